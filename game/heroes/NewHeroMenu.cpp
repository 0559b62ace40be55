/*
 * Fills a pop-up with one hero's details and holds its close button back for a moment after
 * opening. Build creates the widgets and stores handles to them; SetupHero writes the hero into
 * them and can open the menu. ToggleMenu starts the lock, and Update counts it down and frees the
 * button. The handles are tested before use, so a missing widget is skipped.
 */
#include "heroes/NewHeroMenu.h"

#include "engine/core/Time.h"
#include "engine/ui/IconAtlas.h"
#include "foundation/menus/MenuLayout.h"
#include "foundation/menus/UiRoot.h"
#include "heroes/CharacterData.h"
#include "heroes/CharactersManager.h"

void NewHeroMenu::SetupHero(const CharacterData& hero, bool openMenu) {
    CharactersManager* roster = CharactersManager::Instance();
    // Null when there is no roster or the rarity has no data. The tag then keeps its colour and
    // the rarity text is cleared, so no earlier hero's rarity name stays on show.
    const CharacterRarityData* look = roster != nullptr ? roster->rarities.GetRarityData(hero.rarity) : nullptr;
    if (engine::ui::Image* tag = rarityTag.Get(); tag != nullptr && look != nullptr) tag->SetColor(look->rarityColor);
    if (engine::ui::Text* text = rarityText.Get()) text->SetText(look != nullptr ? look->rarityName : std::string());
    if (engine::ui::Text* text = heroNameText.Get()) text->SetText(hero.characterName);
    if (engine::ui::Text* text = cpText.Get()) text->SetText("<sprite=14> " + std::to_string(hero.GetCombatPoints()));
    if (engine::ui::Text* text = atkText.Get()) text->SetText("<sprite=12> " + std::to_string(hero.GetAttackPoints()));
    if (engine::ui::Text* text = hpText.Get()) text->SetText("<sprite=11> " + std::to_string(hero.GetMaxHP()));
    if (engine::ui::Image* image = portrait.Get()) {
        const engine::ui::SpriteAtlasPtr& atlas = engine::ui::IconAtlas::Shared();
        engine::ui::SpritePtr sprite = atlas->Find(hero.characterPic);
        // A hero whose picture is not in the atlas gets its rarity's icon. The sum needs the icon
        // ids from HeroCommon on to follow the order of the rarity values.
        image->SetSprite(sprite ? sprite : atlas->Get(static_cast<int>(engine::ui::IconId::HeroCommon) + static_cast<int>(hero.rarity)));
    }
    if (openMenu) OpenMenu();
}

void NewHeroMenu::ToggleMenu(bool flag) {
    MenuBehaviour::ToggleMenu(flag);
    // Opening starts the full lock and disables the button; closing clears both, so no countdown
    // runs on in a closed menu.
    _closeLockLeft = flag ? closeLockDuration : 0.0f;
    if (engine::ui::Button* button = closeButton.Get()) button->SetInteractable(!flag);
}

void NewHeroMenu::Update() {
    if (_closeLockLeft <= 0.0f) return;
    // Unscaled time keeps the lock at real seconds even when game time is slowed or stopped. With
    // 2.0 s and frames of 0.1 s the button comes back after about 20 frames.
    _closeLockLeft -= engine::Time::UnscaledDeltaTime();
    // True once per opening: on later frames the test at the top returns first.
    if (_closeLockLeft <= 0.0f)
        if (engine::ui::Button* button = closeButton.Get()) button->SetInteractable(true);
}

NewHeroMenu& NewHeroMenu::Build(UiRoot& ui) {
    NewHeroMenu& menu = ui.AddMenu<NewHeroMenu>("NewHeroMenu");
    // Always above the menu that recruited the hero, whose roll waits for this one to close.
    menu.isAdditiveMenu = true;
    const MenuEntry entry = ui.content.EntryOr("NewHeroMenu");
    engine::ui::RectTransform& panel = MenuLayout::Box(UiRoot::RectOf(menu), "Panel", {0.0f, 0.0f}, {860.0f, 980.0f});
    MenuLayout::Fill(panel, MenuLayout::PanelColor(), true);
    MenuLayout::Label(panel, "Title", entry.title, {0.0f, 400.0f}, {800.0f, 110.0f}, 72.0f, {1.0f, 0.85f, 0.25f, 1.0f});
    // The rarity text is a child of this tag and has its size, so the two move together. The tag
    // is white until SetupHero gives it the rarity's colour.
    engine::ui::RectTransform& tagRect = MenuLayout::Box(panel, "RarityTag", {0.0f, 290.0f}, {360.0f, 80.0f});
    menu.rarityTag.Reset(&MenuLayout::Fill(tagRect, engine::Color::White(), false));
    menu.rarityText.Reset(&MenuLayout::Label(tagRect, "RarityText", "", {0.0f, 0.0f}, {360.0f, 80.0f}, 48.0f,
                                             {0.08f, 0.08f, 0.1f, 1.0f}));
    engine::ui::RectTransform& portraitRect = MenuLayout::Box(panel, "Portrait", {0.0f, 90.0f}, {260.0f, 260.0f});
    auto& image = portraitRect.GetGameObject().AddComponent<engine::ui::Image>();
    image.SetRaycastTarget(false);
    image.SetPreserveAspect(true);
    menu.portrait.Reset(&image);
    menu.heroNameText.Reset(&MenuLayout::Label(panel, "HeroName", "", {0.0f, -100.0f}, {800.0f, 100.0f}, 66.0f));
    // The three stat labels are 260 wide and stand 260 apart, so they touch without overlapping; a
    // wider one needs new offsets for its neighbours.
    menu.cpText.Reset(&MenuLayout::Label(panel, "CP", "", {-260.0f, -220.0f}, {260.0f, 80.0f}, 50.0f));
    menu.atkText.Reset(&MenuLayout::Label(panel, "ATK", "", {0.0f, -220.0f}, {260.0f, 80.0f}, 50.0f));
    menu.hpText.Reset(&MenuLayout::Label(panel, "HP", "", {260.0f, -220.0f}, {260.0f, 80.0f}, 50.0f));
    engine::ui::Button& close =
        MenuLayout::MakeButton(panel, "Close", entry.closeText, {0.0f, -380.0f}, {380.0f, 130.0f}, MenuLayout::ConfirmColor());
    menu.closeButton.Reset(&close);
    // The button is kept twice: closeButton is the handle the lock switches, closeButtons is the
    // inherited list.
    menu.closeButtons.emplace_back(&close);
    return menu;
}
