#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Toggle.h"

/// Keeps a UI toggle's state in the settings store under the object's name (so names of these toggles
/// must be unique). On its first frame it shows the stored state (or `defaultValue`) and raises the
/// toggle's value-changed event once so that its listeners apply the stored setting.
class TogglePrefController : public engine::Component {
public:
    bool defaultValue = true;

    /// The toggle's value-changed listener: stores 1 or 0 (written to disk with the next save).
    void Toggle(bool value);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    engine::Handle<engine::ui::Toggle> _toggle;
    engine::EventToken _listener = 0;
};
