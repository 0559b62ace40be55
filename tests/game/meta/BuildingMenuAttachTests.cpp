// A built building's open button opens the menu of its kind; a building whose menu is not in the game hides
// its button.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "foundation/MenuManager.h"
#include "meta/hud/BuildingMenuAttach.h"
#include "world/Building.h"

namespace {

// OpenMenu is overridden without calling the base, so a press is only counted and no real menu has
// to work.
struct CountingMenu : MenuBehaviour {
    int opened = 0;
    void OpenMenu() override { ++opened; }
};

// The runtime member exists before each test body and outlives it, so the objects a test creates
// have a scene throughout.
class BuildingMenuAttachTest : public ::testing::Test {
protected:
    // Type and button are set before the caller adds BuildingMenuAttach, which looks up the menu
    // and may hide the button as soon as it is added. The button is handed back through the
    // reference.
    Building& MakeBuilding(BuildingType type, engine::ui::Button*& button) {
        engine::GameObject& object = engine::GameObject::Create("Building");
        Building& building = object.AddComponent<Building>();
        building.buildingType = type;
        button = &engine::GameObject::Create("Open", &object.GetTransform()).AddComponent<engine::ui::Button>();
        building.openButton.Reset(button);
        return building;
    }

    engine::Runtime runtime;
};

TEST_F(BuildingMenuAttachTest, ThePubsButtonOpensTheRecruitmentMenuAndABuildingWithoutAMenuHidesItsButton) {
    auto& menus = engine::GameObject::Create("MenuManager").AddComponent<MenuManager>();
    auto& pubMenu = engine::GameObject::Create("Pub").AddComponent<CountingMenu>();
    // The recruitment menu is the only one registered, which is why the training ground below
    // finds none.
    menus.characterRecruitmentMenu.Reset(&pubMenu);

    engine::ui::Button* pubButton = nullptr;
    Building& pub = MakeBuilding(BuildingType::CharacterRecruitmentPub, pubButton);
    const auto& pubAttach = pub.GetGameObject().AddComponent<BuildingMenuAttach>();
    EXPECT_EQ(pubAttach.AttachedMenu(), &pubMenu);
    // Raises the click directly, so no touch input or frame is needed.
    pubButton->OnClick().Raise();
    EXPECT_EQ(pubMenu.opened, 1);
    EXPECT_TRUE(pubButton->GetGameObject().ActiveSelf());

    engine::ui::Button* trainingButton = nullptr;
    Building& training = MakeBuilding(BuildingType::TrainingGround, trainingButton);
    const auto& trainingAttach = training.GetGameObject().AddComponent<BuildingMenuAttach>();
    EXPECT_EQ(trainingAttach.AttachedMenu(), nullptr);
    // ActiveSelf reads the button's own flag, so this shows that the button itself was switched
    // off, not the building above it.
    EXPECT_FALSE(trainingButton->GetGameObject().ActiveSelf()) << "no dead button on a building without its menu";
}

} // namespace
