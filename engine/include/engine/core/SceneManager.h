#pragma once
// Scenes are built in code: the build list maps a build index to a named builder that creates the
// scene's objects. Loading destroys every object not kept across loads, then runs the builder.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

class Runtime;

struct SceneEntry {
    std::string name;
    std::function<void()> build;
};

/// Progress of an asynchronous load; done on a later frame than the request.
class AsyncOperation {
public:
    bool IsDone() const { return _done; }
    float Progress() const { return _done ? 1.0f : 0.0f; }
    Event<> completed;

private:
    friend class SceneManager;
    bool _done = false;
};

class SceneManager {
public:
    explicit SceneManager(Runtime& runtime) : _runtime(runtime) {}

    /// The current runtime's scene manager.
    static SceneManager& Get();

    void SetBuildList(std::vector<SceneEntry> scenes) { _buildList = std::move(scenes); }
    int SceneCount() const { return static_cast<int>(_buildList.size()); }
    /// Name of a build index ("" when out of range).
    std::string SceneName(int buildIndex) const;

    /// Loads a scene. Called inside a frame it completes at the end of that frame (the calling code
    /// finishes first); outside a frame at once. An unknown index is refused with a log line.
    bool LoadScene(int buildIndex);
    /// Loads on a later frame; the operation's `completed` event fires when the new scene is built.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    /// Loads the active scene again by its build index.
    bool ReloadActiveScene() { return LoadScene(_activeIndex); }

    int ActiveSceneIndex() const { return _activeIndex; }
    std::string ActiveSceneName() const { return SceneName(_activeIndex); }
    bool HasPendingLoad() const { return _pendingIndex >= 0; }

    /// Raised after a scene has been built, with its build index.
    Event<int> sceneLoaded;

    // Called by the runtime at the end of each frame.
    void ProcessPending();

private:
    void LoadNow(int buildIndex);

    Runtime& _runtime;
    std::vector<SceneEntry> _buildList;
    int _activeIndex = -1;
    int _pendingIndex = -1;
    int _pendingDelayFrames = 0;
    std::shared_ptr<AsyncOperation> _pendingOperation;
};

} // namespace engine
