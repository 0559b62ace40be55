#pragma once
// Opens a world menu while the squad's mid point is within reach of it and closes it when the squad walks off.
// Its buttons that must not be pressed in a fight (combat-locked) go dull while the squad has an enemy target
// or an enemy stands within reach. It sleeps with its area: an unloaded area closes the menu at once.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Button.h"
#include "foundation/IAreaLoadable.h"
#include "world/WorldCanvasMenu.h"

class CharactersManager;

class MenuToggleByDistance : public engine::Component, public IAreaLoadable {
public:
    engine::Handle<WorldCanvasMenu> menu;
    float menuToggleDistance = 6.0f;  ///< [Units: m] [Limit: >= 0]
    std::vector<engine::Handle<engine::ui::Button>> disableButtonsWhenInCombat;
    /// The enemies' physics layers (set when the scene is composed).
    std::uint32_t enemyLayerMask = 0;
    /// The squad (the roster when none).
    engine::Handle<CharactersManager> party;
    /// Where the squad stands on the ground (x, z); the squad's mid point when empty.
    std::function<engine::Vector2()> squadMidPoint;

    bool IsLoaded() const { return _isLoaded; }

    void LoadableInitialize() override;
    void OnAreaLoaded() override;
    void OnAreaUnloaded() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void LockCombatButtons();

    engine::Vector2 _vector2Pos;
    bool _isLoaded = true;
};
