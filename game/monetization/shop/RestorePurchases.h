#pragma once
// The shop's restore button: owned non-consumables (the ad removal, bought bundles) come back from the store.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"

class RestorePurchases : public engine::Component {
protected:
    void OnCreate() override;

private:
    engine::Handle<engine::ui::Button> _button;
};
