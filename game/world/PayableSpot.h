#pragma once
// The pad in front of something payable. It shows the pay board while the squad is near and pays while
// the squad stands on it: every frame the squad's mid point is within `payRadius` the taker is (re)started,
// so resources gathered while standing there are paid too. It plays the part of the board's
// distance-toggled world menu: OnToggled reports the board shown or hidden, Disable hides it for good.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/GameObject.h"

class CharactersManager;
class ResourceTaker;

class PayableSpot : public engine::Component {
public:
    float payRadius = 2.0f;      ///< [Units: m] [Limit: > 0]
    float showDistance = 11.0f;  ///< [Units: m] [Limit: >= payRadius]
    engine::Handle<engine::GameObject> board;
    engine::Handle<ResourceTaker> taker;
    /// The squad (the roster when none).
    engine::Handle<CharactersManager> party;
    engine::Event<bool> OnToggled;

    bool IsShown() const { return _shown; }
    bool IsSquadOnSpot() const { return _onSpot; }
    /// Hides the board and stops paying for good (the cost is paid).
    void Disable();

protected:
    void OnCreate() override;
    void Update() override;
    void OnDisable() override;

private:
    void Show(bool shown);

    bool _shown = false;
    bool _onSpot = false;
};
