#pragma once
// Presents a hero that has just joined: its rarity, name, combat points, attack and health. It opens above
// the menu that recruited the hero, and its close button works only after a moment, so that the tap that
// ended the reveal does not close it unseen.
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/menus/MenuBehaviour.h"

class CharacterData;
class UiRoot;

class NewHeroMenu : public MenuBehaviour {
public:
    engine::Handle<engine::ui::Image> rarityTag;
    engine::Handle<engine::ui::Text> rarityText;
    engine::Handle<engine::ui::Text> heroNameText;
    engine::Handle<engine::ui::Text> cpText;
    engine::Handle<engine::ui::Text> atkText;
    engine::Handle<engine::ui::Text> hpText;
    engine::Handle<engine::ui::Image> portrait;
    engine::Handle<engine::ui::Button> closeButton;
    /// [Units: real seconds] the close button stays unusable after opening.
    float closeLockDuration = 2.0f;

    void SetupHero(const CharacterData& hero, bool openMenu);
    void ToggleMenu(bool flag) override;

    /// The "NewHeroMenu" menu of the content, laid out under the UI root.
    static NewHeroMenu& Build(UiRoot& ui);

protected:
    void Update() override;

private:
    float _closeLockLeft = 0.0f;
};
