#pragma once
// Base of the scene-wide managers: Instance() finds the one in the scene (inactive ones included) on
// first use and caches it weakly, so a destroyed manager is looked up again. It never creates one.
// This is the small form the managers need today; the save-store work completes it (per-type lock,
// copies that survive scene loads).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Runtime.h"

template <class T>
class Singleton : public engine::Component {
public:
    /// The scene's instance, or null when there is none.
    static T* Instance() {
        if (T* cached = Cache().Get()) return cached;
        if (!engine::Runtime::HasCurrent()) return nullptr;
        T* found = engine::FindObjectOfType<T>(true);
        Cache().Reset(found);
        return found;
    }

private:
    static engine::Handle<T>& Cache() {
        static engine::Handle<T> cache;
        return cache;
    }
};
