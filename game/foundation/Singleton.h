#pragma once
// Base of the scene-wide managers. Instance() finds the manager on first use and never creates one: the one
// that came into play, or else the one a search of the scene finds (inactive objects included). A manager
// marked dontDestroyOnLoad survives scene loads, and a later copy of it (from the next load of the same scene)
// removes its own object.
//
// A manager that a lower subsystem knows through a base component of its own names that base as TBase (it must
// derive from engine::Component).
//
// A manager that overrides OnCreate must call Singleton<T>::OnCreate() first, or the survival rule is lost
// (and every first use searches the scene).
#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"

template <class T, class TBase = engine::Component>
class Singleton : public TBase {
public:
    /// Editor setting: the manager's object is kept across scene loads.
    bool dontDestroyOnLoad = false;

    /// The scene's manager of type T, or null when the scene has none.
    static T* Instance() {
        std::lock_guard guard(_lock);
        if (T* recorded = _instance.Get()) return recorded;
        _instance.Reset();
        if (!engine::Runtime::HasCurrent()) return nullptr;
        // The manager that came into play is taken without a search: the first hit or shot of a walk would
        // otherwise walk every object of a full scene. Two of them are left to the search, which reports it.
        if (!_secondCreated)
            if (T* created = _created.Get()) {
                _instance.Reset(created);
                engine::Log::Info("[Singleton] Using instance already created: " + created->GetGameObject().Name());
                return created;
            }
        // A scene without this manager is not searched again until another one was made: callers ask on
        // every hit or shot, and a search walks every object of the scene.
        const uint64_t made = _made.load();
        if (_missedAt == made) return nullptr;
        std::vector<T*> found = engine::FindObjectsOfType<T>(true);
        if (found.empty()) {
            _missedAt = made;
            return nullptr;
        }
        _missedAt = NoMiss;
        _secondCreated = false;
        _instance.Reset(found.front());
        if (found.size() > 1) {
            engine::Log::Error(
                "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening "
                "the scene might fix it.");
        } else {
            engine::Log::Info("[Singleton] Using instance already created: " + found.front()->GetGameObject().Name());
        }
        return found.front();
    }

protected:
    Singleton() { ++_made; }

    void OnCreate() override {
        std::lock_guard guard(_lock);
        if (!dontDestroyOnLoad) {
            NoteCreated();
            return;
        }
        T* recorded = _instance.Get();
        if (recorded != nullptr && static_cast<engine::Component*>(recorded) != this) {
            // The manager kept from an earlier load of this scene stays; this copy goes.
            RemoveCopy(this->GetGameObject());
            return;
        }
        NoteCreated();
        _instance.Reset(engine::FindObjectOfType<T>(true));
        engine::GameObject::DontDestroyOnLoad(this->GetGameObject());
    }

private:
    void NoteCreated() {
        T* self = static_cast<T*>(this);
        T* earlier = _created.Get();
        if (earlier != nullptr && earlier != self) _secondCreated = true;
        _created.Reset(self);
    }

    // Out of play at once, destroyed at the end of the frame. Outside a frame the engine destroys at once,
    // which must not happen while this object's activation is still running: the destruction waits for the
    // next frame then.
    static void RemoveCopy(engine::GameObject& copy) {
        copy.SetActive(false);
        if (engine::Runtime::Current().InFrame()) {
            engine::GameObject::Destroy(&copy);
            return;
        }
        engine::Handle<engine::GameObject> handle(&copy);
        engine::DelayedCall::After(0.0f, [handle] { engine::GameObject::Destroy(handle.Get()); }, true);
    }

    static inline engine::Handle<T> _instance;
    static inline engine::Handle<T> _created;  // the last manager of this type that came into play
    static inline bool _secondCreated = false;  // another one came into play since the last search
    static constexpr uint64_t NoMiss = ~uint64_t{0};
    static inline std::atomic<uint64_t> _made{0};  // managers of this type constructed so far, active or not
    static inline uint64_t _missedAt = NoMiss;     // _made when the last search found nothing
    static inline std::mutex _lock;
};
