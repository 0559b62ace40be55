/*
 * Connects the manager to the touch source on its object and passes the source's three finger
 * events to the derived class's handlers. Two handles are kept: the source last found, and the one
 * actually subscribed to. Subscribe compares them, so it can be called repeatedly without doubling
 * the handlers.
 */
#include "heroes/AInputManager.h"

#include "engine/log/Log.h"
#include "heroes/AInputProvider.h"

void AInputManager::OnCreate() {
    // A manager in a scene without a source is legal (tools, partial scenes): it stays deaf until one is added
    // and FindInputProvider is called.
    if (!FindInputProvider()) engine::Log::Info("Input Provider Is Missing!");
}

bool AInputManager::FindInputProvider() {
    _inputProvider = GetComponent<AInputProvider>();
    // An inactive manager just remembers the source; OnEnable subscribes later.
    if (IsActiveAndEnabled()) Subscribe();
    return _inputProvider.Get() != nullptr;
}

void AInputManager::OnEnable() { Subscribe(); }

void AInputManager::OnDisable() { Unsubscribe(); }

void AInputManager::Subscribe() {
    AInputProvider* provider = _inputProvider.Get();
    if (provider == _subscribedTo.Get()) return;
    // Drops the old source before taking the new one, also when the new one is null.
    Unsubscribe();
    if (provider == nullptr) return;
    provider->OnFingerDown.Subscribe(*this, [this](engine::Vector3 p) { InputProvider_OnFingerDown(p); });
    provider->OnFingerUpdate.Subscribe(*this, [this](engine::Vector3 p) { InputProvider_OnFingerUpdate(p); });
    provider->OnFingerUp.Subscribe(*this, [this](engine::Vector3 p) { InputProvider_OnFingerUp(p); });
    _subscribedTo = provider;
}

void AInputManager::Unsubscribe() {
    // Uses the subscribed handle, as _inputProvider may already point to a replacement.
    if (AInputProvider* provider = _subscribedTo.Get()) {
        provider->OnFingerDown.UnsubscribeOwner(this);
        provider->OnFingerUpdate.UnsubscribeOwner(this);
        provider->OnFingerUp.UnsubscribeOwner(this);
    }
    // Without this, the next OnEnable would see the same source and skip subscribing.
    _subscribedTo.Reset();
}

void AInputManager::ResetInputManager() {
    _isGettingInput = false;
    _inputDirection = engine::Vector3::Zero();
    _inputSpeed = 0.0f;
}
