/*
 * Links a UI toggle to a stored 1 or 0: the stored value is applied at start, and later changes
 * are written back until the component is destroyed.
 */
#include "foundation/TogglePrefController.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/settings/SettingsStore.h"

void TogglePrefController::OnCreate() { _toggle = GetComponent<engine::ui::Toggle>(); }

void TogglePrefController::OnStart() {
    engine::ui::Toggle* toggle = _toggle.Get();
    if (toggle == nullptr) {
        engine::Log::Error("TogglePrefController on " + GetGameObject().Name() + " has no toggle");
        return;
    }
    int stored = engine::SettingsStore::Main().GetInt(GetGameObject().Name(), defaultValue ? 1 : 0);
    // Set silently, then raised by hand before this component subscribes: other listeners get the
    // value, but a default is not written to the store.
    toggle->SetIsOnWithoutNotify(stored == 1);
    toggle->OnValueChanged().Raise(toggle->IsOn());
    _listener = toggle->OnValueChanged().Subscribe(*this, [this](bool value) { Toggle(value); });
}

void TogglePrefController::OnDestroy() {
    if (engine::ui::Toggle* toggle = _toggle.Get()) toggle->OnValueChanged().Unsubscribe(_listener);
}

void TogglePrefController::Toggle(bool value) { engine::SettingsStore::Main().SetInt(GetGameObject().Name(), value ? 1 : 0); }
