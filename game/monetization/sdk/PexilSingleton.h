#pragma once
// Base of the SDK core: made on first use of Instance() as a new scene object named after the type followed by
// " (singleton)", kept across scene loads. A runtime that ends takes its object with it; the next runtime's
// first use makes a new one. The first use is safe against concurrent callers.
#include <mutex>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Runtime.h"

template <class T>
class PexilSingleton : public engine::Component {
public:
    static T& Instance() {
        std::lock_guard guard(_lock);
        if (T* existing = Existing()) return *existing;
        engine::GameObject& object = engine::GameObject::Create(std::string(T::TypeName) + " (singleton)");
        engine::GameObject::DontDestroyOnLoad(object);
        T& created = object.AddComponent<T>();
        _instance.Reset(&created);
        _runtime = &engine::Runtime::Current();
        return created;
    }
    /// The instance when one exists, without making one.
    static T* Existing() {
        if (!engine::Runtime::HasCurrent() || _runtime != &engine::Runtime::Current()) return nullptr;
        return _instance.Get();
    }

protected:
    /// Called when the component is created.
    virtual void AwakeImpl() {}
    void OnCreate() override { AwakeImpl(); }

private:
    static inline engine::Handle<T> _instance;
    static inline engine::Runtime* _runtime = nullptr;  // whose object it is (tests run several runtimes)
    static inline std::recursive_mutex _lock;
};
