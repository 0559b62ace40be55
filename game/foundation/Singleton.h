#pragma once
// Base of the scene-wide managers. Instance() finds the manager on first use and never creates one: the one
// that came into play, or else the one a search of the scene finds (inactive objects included). What it found
// is kept in the runtime's SingletonRegistry, per manager type. A manager
// marked dontDestroyOnLoad survives scene loads, and a later copy of it (from the next load of the same scene)
// removes its own object.
//
// A manager that a lower subsystem knows through a base component of its own names that base as TBase (it must
// derive from engine::Component).
//
// A manager that overrides OnCreate must call Singleton<T>::OnCreate() first, or the survival rule is lost
// (and every first use searches the scene).
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "foundation/SingletonRegistry.h"

template <class T, class TBase = engine::Component>
class Singleton : public TBase {
public:
    /// Editor setting: the manager's object is kept across scene loads.
    bool dontDestroyOnLoad = false;

    /// The scene's manager of type T, or null when the scene has none.
    static T* Instance() {
        std::lock_guard guard(_lock);
        if (!engine::Runtime::HasCurrent()) return nullptr;
        SingletonRegistry::Record& record = Entry();
        if (T* recorded = AsManager(record.instance.Get())) return recorded;
        record.instance.Reset();
        // The manager that came into play is taken without a search: the first hit or shot of a walk would
        // otherwise walk every object of a full scene. Two of them are left to the search, which reports it.
        if (!record.secondCreated)
            if (T* created = AsManager(record.created.Get())) {
                record.instance.Reset(created);
                engine::Log::Info("[Singleton] Using instance already created: " + created->GetGameObject().Name());
                return created;
            }
        // A scene without this manager is not searched again until another one was made: callers ask on
        // every hit or shot, and a search walks every object of the scene.
        if (record.missedAt == record.made) return nullptr;
        std::vector<T*> found = engine::FindObjectsOfType<T>(true);
        if (found.empty()) {
            record.missedAt = record.made;
            return nullptr;
        }
        record.missedAt = SingletonRegistry::NoMiss;
        record.secondCreated = false;
        record.instance.Reset(found.front());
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
    Singleton() {
        std::lock_guard guard(_lock);
        if (engine::Runtime::HasCurrent()) ++Entry().made;
    }

    void OnCreate() override {
        std::lock_guard guard(_lock);
        SingletonRegistry::Record& record = Entry();
        if (!dontDestroyOnLoad) {
            NoteCreated(record);
            return;
        }
        T* recorded = AsManager(record.instance.Get());
        if (recorded != nullptr && static_cast<engine::Component*>(recorded) != this) {
            // The manager kept from an earlier load of this scene stays; this copy goes.
            RemoveCopy(this->GetGameObject());
            return;
        }
        NoteCreated(record);
        record.instance.Reset(engine::FindObjectOfType<T>(true));
        engine::GameObject::DontDestroyOnLoad(this->GetGameObject());
    }

private:
    static SingletonRegistry::Record& Entry() { return SingletonRegistry::Current().Of(Slot()); }
    static std::size_t Slot() {
        static const std::size_t slot = SingletonRegistry::NewSlot();
        return slot;
    }
    static T* AsManager(engine::Component* component) { return static_cast<T*>(component); }

    void NoteCreated(SingletonRegistry::Record& record) {
        T* self = static_cast<T*>(this);
        T* earlier = AsManager(record.created.Get());
        if (earlier != nullptr && earlier != self) record.secondCreated = true;
        record.created.Reset(self);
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

    // Instance() may be asked from more than one thread.
    static inline std::mutex _lock;
};
