/*
 * Switches between the scenes of the build list. A load requested during a frame is only noted as
 * a pending index, which ProcessPending later hands to LoadNow; LoadScene outside a frame loads at
 * once. There is a single pending slot, so a later request replaces the index of an earlier one.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"

namespace engine {

SceneManager& SceneManager::Get() { return Runtime::Current().Scenes(); }

std::string SceneManager::SceneName(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= SceneCount()) return {};
    return _buildList[static_cast<size_t>(buildIndex)].name;
}

bool SceneManager::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= SceneCount()) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " is not in the build list");
        return false;
    }
    if (_runtime.InFrame()) {
        _pendingIndex = buildIndex;
        _pendingDelayFrames = 0;
        return true;
    }
    LoadNow(buildIndex);
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    if (buildIndex < 0 || buildIndex >= SceneCount()) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " is not in the build list");
        op->_done = true;
        return op;
    }
    _pendingIndex = buildIndex;
    // Completes at the end of the next frame, never within the requesting one.
    _pendingDelayFrames = _runtime.InFrame() ? 1 : 0;
    _pendingOperation = op;
    return op;
}

void SceneManager::ProcessPending() {
    if (_pendingIndex < 0) return;
    // With a delay of 1, the first call only counts down to 0 and the second one loads.
    if (_pendingDelayFrames > 0) {
        --_pendingDelayFrames;
        return;
    }
    // The slot is emptied before loading, so a request made while the scene builds or by a
    // sceneLoaded handler is kept for a later call.
    int index = _pendingIndex;
    std::shared_ptr<AsyncOperation> op = std::move(_pendingOperation);
    _pendingIndex = -1;
    _pendingOperation.reset();
    LoadNow(index);
    if (op) {
        op->_done = true;
        op->completed.Raise();
    }
}

void SceneManager::LoadNow(int buildIndex) {
    _runtime.NotifySceneUnloading();
    _runtime.DestroySceneObjects();
    // Set before build() runs, so code called from there already finds the new index.
    _activeIndex = buildIndex;
    _runtime.BeginDeferredActivation();
    const auto& build = _buildList[static_cast<size_t>(buildIndex)].build;
    if (build) build();
    _runtime.EndDeferredActivation();
    sceneLoaded.Raise(buildIndex);
}

} // namespace engine
