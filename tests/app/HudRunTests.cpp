// The HUD of the real game: the report's "hud" section after a headless start, and drawn frames under a
// virtual display at the phone's 540x960, checked by what their pixels show: the resource counters' icons
// and amounts at the start, and health bars over the squad and the enemies in a fight.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/UiSystem.h"
#include "foundation/CollectableManager.h"
#include "foundation/Damageable.h"
#include "foundation/DamageableHealthBar.h"
#include "foundation/ResourceUI.h"
#include "foundation/hud/HudBuilder.h"
#include "heroes/Character.h"
#include "heroes/CharactersManager.h"
#include "support/DrawnGame.h"
#include "support/GameRun.h"
#include "support/TempDataDir.h"

namespace {

// Runs the game headless for three seconds and checks the report's "hud" section against the
// "wallet" and "combat" sections of the same report, so no amount or hero count is written into
// the test.
TEST(HudRun, TheReportPlacesTheCountersOnScreenAndHidesTheResourcesNotYetEarned) {
    testsupport::TempDataDir dir;
    ASSERT_EQ(testsupport::RunGame(dir, {"report.json", "run.log"}, {"--seed", "7", "--seconds", "3", "--screen", "540x960"}),
              0);
    engine::OrderedJson report = testsupport::ParseReport(dir.File("report.json"));
    const engine::OrderedJson& hud = report["hud"];
    ASSERT_TRUE(hud.is_object()) << report.dump();
    ASSERT_EQ(hud["counters"].size(), 6u) << hud.dump();
    for (const engine::OrderedJson& counter : hud["counters"]) {
        const std::string type = counter["type"].get<std::string>();
        // Meat and red crystals show from their first gain on (a first fight may drop meat).
        bool later = type == "Meat" || type == "RedCrystal";
        // The four other counters must show even at an amount of 0. Meat at 0 gives false ||
        // false, so it must be hidden; Meat at 2 gives false || true, so it must show; Coin at 0
        // gives true straight away.
        bool shown = counter["shown"].get<bool>();
        EXPECT_EQ(shown, !later || counter["amount"].get<int>() > 0) << counter.dump();
        if (!shown) continue;
        // Inside the top left of the 540x960 screen, at a readable size.
        const engine::OrderedJson& rect = counter["rect"];
        // The rectangle is x, y, width, height in pixels with y counted from the bottom. A right
        // edge below 270 and a bottom edge above 480 keep the counter within the left half and the
        // upper half of the screen.
        EXPECT_GE(rect[0].get<int>(), 0) << counter.dump();
        EXPECT_LT(rect[0].get<int>() + rect[2].get<int>(), 270) << counter.dump();
        EXPECT_GT(rect[1].get<int>(), 480) << counter.dump();
        EXPECT_LE(rect[1].get<int>() + rect[3].get<int>(), 960) << counter.dump();
        EXPECT_GE(rect[3].get<int>(), 36) << counter.dump();
    }
    // A second loop, because the first one skips hidden counters and their amounts have to match
    // the wallet too.
    for (const engine::OrderedJson& counter : hud["counters"])
        EXPECT_EQ(counter["amount"], report["wallet"]["resources"][counter["type"].get<std::string>()]) << counter.dump();
    // The squad's bars stay up (and an enemy's once it is hit).
    EXPECT_GE(hud["healthBars"].get<int>(), report["combat"]["heroesAlive"].get<int>()) << hud.dump();
    EXPECT_TRUE(hud["questPanel"].is_object());
    testsupport::ExpectCleanLog(testsupport::ReadText(dir.File("run.log")));
}

// Pixels of a shot inside a screen rectangle (from the bottom left) that `match` accepts.
template <class Match>
int CountPixels(const engine::Texture2D& shot, const engine::Rect& rect, Match match) {
    // Both edges are cut to whole pixels: x = 10.6 with width 5 covers columns 10 to 14. Pixels
    // outside the shot are left out, so a rectangle off the picture counts 0, which fails a
    // minimum check but passes a maximum one.
    int count = 0;
    for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.y + rect.height); ++y)
        for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.x + rect.width); ++x)
            if (x >= 0 && y >= 0 && x < shot.Width() && y < shot.Height() && match(shot.GetPixel(x, y))) ++count;
    return count;
}

// Returns the hue on a scale of 0 to 1, not in degrees, and hands saturation and value back
// through the two references.
float Hue(engine::Color32 pixel, float& saturation, float& value) {
    float h;
    engine::Color::RGBToHSV(pixel.ToColor(), h, saturation, value);
    return h;
}

// Starts a drawn game for each test and lets it run a little before the test looks at it. A failed
// start is a fatal failure in SetUp, so GoogleTest then skips the test body.
class HudPicture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(game.Start(error)) << error;
        game.Run(90);
    }

    // A fatal assertion can't be used in a function that returns a value, so a missing picture is
    // only recorded here and null is returned. Callers must check the result themselves before
    // reading pixels.
    engine::TexturePtr Shot() {
        engine::TexturePtr shot = game.Shot();
        EXPECT_NE(shot, nullptr);
        if (shot) {
            EXPECT_EQ(shot->Width(), 540);
        }
        return shot;
    }
    // Gives the object's place in screen pixels, in the same coordinates as the shot's GetPixel.
    // On failure it records the error and returns a default rectangle, and the calling test
    // carries on.
    static engine::Rect RectOf(const engine::GameObject& object) {
        engine::Rect r;
        const engine::ui::RectTransform* rect = engine::ui::RectTransform::Find(object);
        EXPECT_NE(rect, nullptr) << object.Name();
        if (rect != nullptr) {
            EXPECT_TRUE(HudBuilder::ScreenRect(*rect, r)) << object.Name();
        }
        return r;
    }

    // GoogleTest builds a new fixture object for each test, so the damage dealt and the enemies
    // moved in one test happen in a game of its own.
    testsupport::DrawnGame game;
};

// Reaches each counter through the catalogue's entry for its type, then reads three places in one
// shared shot: the icon, the amount text and a corner of the backing.
TEST_F(HudPicture, AtTheStartTheCountersShowTheirIconsInTheResourcesColoursAndTheirAmountsInWhite) {
    engine::TexturePtr shot = Shot();
    ASSERT_NE(shot, nullptr);
    CollectableManager* catalogue = CollectableManager::Instance();
    ASSERT_NE(catalogue, nullptr);
    struct Expect {
        CollectableType type;
        // On the 0 to 1 scale: 0.13 is about 47 degrees (yellow), 0.58 about 209 (blue) and 0.45
        // about 162 (blue-green).
        float hue;  // of the atlas icon's main colour
    } expects[] = {{CollectableType::Coin, 0.13f}, {CollectableType::Crystal, 0.58f}, {CollectableType::HardCurrencyGem, 0.45f}};
    for (const Expect& e : expects) {
        const ResourceUI* counter = catalogue->GetCollectableDataFromType(e.type)->ui.Get();
        ASSERT_NE(counter, nullptr);
        ASSERT_TRUE(counter->GetGameObject().ActiveInHierarchy());
        engine::Rect icon = RectOf(counter->iconImage->GetGameObject());
        // Hue is a circle, so the shorter way round counts: 0.98 and 0.03 differ by 0.95 directly
        // but by 0.05 across the end. The limits on saturation and value drop greys, whites and
        // dark pixels, whose hue means little.
        int coloured = CountPixels(*shot, icon, [&e](engine::Color32 p) {
            float s, v;
            float h = Hue(p, s, v);
            float d = std::fabs(h - e.hue);
            return std::min(d, 1.0f - d) < 0.07f && s > 0.35f && v > 0.35f;
        });
        // A sixth of the rectangle is enough, since the rest may show other colours or what lies
        // behind: a 36 x 36 icon needs more than 216 matching pixels.
        EXPECT_GT(coloured, static_cast<int>(icon.width * icon.height) / 6)
            << catalogue->GetCollectableDataFromType(e.type)->name << ": " << coloured << " of "
            << icon.width * icon.height << " icon pixels in its colour";
        engine::Rect amount = RectOf(counter->amountText->GetGameObject());
        int white = CountPixels(*shot, amount, [](engine::Color32 p) { return p.r > 200 && p.g > 200 && p.b > 200; });
        EXPECT_GT(white, 20) << "the amount " << counter->amountText->GetText() << " reads in white";
        // The counter's dark backing keeps it legible over the pale ground.
        engine::Rect whole = RectOf(counter->GetGameObject());
        // One pixel, 4 in from the right edge and 4 up from the bottom. Its channels must add up
        // to less than 360, an average below 120: (100, 110, 120) gives 330 and passes.
        engine::Color32 corner = shot->GetPixel(static_cast<int>(whole.x + whole.width - 4), static_cast<int>(whole.y + 4));
        EXPECT_LT(int(corner.r) + int(corner.g) + int(corner.b), 3 * 120);
    }
}

// Works in two rounds, first a hero and then two enemies: deal damage, let the game run on, take a
// new shot and compare the pixels on both sides of the point where the fill should end.
TEST_F(HudPicture, InAFightTheBarsOverTheSquadAndTheEnemiesShowTheirHealthAsFill) {
    CharactersManager* party = CharactersManager::Instance();
    ASSERT_NE(party, nullptr);
    ASSERT_FALSE(party->CharactersInParty().empty());
    Character* hero = party->CharactersInParty().front().Get();
    ASSERT_NE(hero, nullptr);
    Damageable* health = hero->GetGameObject().GetComponent<Damageable>();
    DamageableHealthBar* bar = hero->GetGameObject().GetComponent<DamageableHealthBar>();
    ASSERT_NE(health, nullptr);
    ASSERT_NE(bar, nullptr);
    // A hero hit down to 40 %: a yellow fill over the left 40 % of its bar and the dark frame beyond.
    health->ReceiveDamage(health->MaxHealth() * 0.6f, nullptr, {}, {});
    // The shot comes after the game has run on, so that the bar in the picture can follow the new
    // health.
    game.Run(2);
    engine::TexturePtr shot = Shot();
    ASSERT_NE(shot, nullptr);
    ASSERT_NE(bar->View(), nullptr);
    ASSERT_TRUE(bar->View()->GetGameObject().ActiveInHierarchy());
    engine::Rect r = RectOf(bar->fill->GetGameObject());
    // The insets below need this width: at 30 pixels the left part is still 8 wide and the right
    // part 13.
    ASSERT_GT(r.width, 30.0f) << "a bar wide enough to read at 540x960";
    auto yellow = [](engine::Color32 p) { return p.r > 200 && p.g > 150 && p.b < 90; };
    // The gaps keep the bar's edges and the blurred end of the fill out of the count. For a bar
    // 100 wide, the left part covers 2 to 38 and the right part 43 to 98, with the fill ending at
    // 40.
    engine::Rect left(r.x + 2, r.y + 1, r.width * 0.4f - 4, r.height - 2);
    engine::Rect right(r.x + r.width * 0.4f + 3, r.y + 1, r.width * 0.6f - 5, r.height - 2);
    int leftYellow = CountPixels(*shot, left, yellow);
    int rightYellow = CountPixels(*shot, right, yellow);
    EXPECT_GT(leftYellow, static_cast<int>(left.width * left.height * 0.8f)) << leftYellow;
    EXPECT_LT(rightYellow, static_cast<int>(right.width * right.height * 0.1f)) << rightYellow;
    // The bar stands over the hero's head.
    engine::Vector3 head = engine::Camera::Main()->WorldToScreenPoint(hero->GetTransform().Position() +
                                                                       engine::Vector3(0.0f, 1.0f, 0.0f));
    EXPECT_NEAR(r.x + r.width * 0.5f, head.x, 12.0f);
    // Screen y grows upwards, so a greater value means higher in the picture.
    EXPECT_GT(r.y, head.y);

    // Enemies at full health show no bar.
    for (DamageableHealthBar* enemyBar : engine::FindObjectsOfType<DamageableHealthBar>()) {
        // Heroes are told from enemies by their Character component. Bars without autoHide, or
        // already below full, are left out of this check.
        if (enemyBar->GetGameObject().GetComponent<Character>() != nullptr) continue;
        if (enemyBar->autoHide && enemyBar->FillAmount() == 1.0f) {
            EXPECT_FALSE(enemyBar->IsShown()) << enemyBar->GetGameObject().Name();
        }
    }
    // The two enemies nearest the squad come up to it and take a hit of a quarter of their health: red bars,
    // three quarters full, over them.
    std::vector<std::pair<float, DamageableHealthBar*>> enemies;
    // Distances are taken from the first party member, the one whose bar was checked above.
    // Squared lengths give the same order as real ones.
    for (DamageableHealthBar* enemyBar : engine::FindObjectsOfType<DamageableHealthBar>())
        if (enemyBar->GetGameObject().GetComponent<Character>() == nullptr)
            enemies.emplace_back((enemyBar->GetTransform().Position() - hero->GetTransform().Position()).SqrMagnitude(),
                                 enemyBar);
    ASSERT_GE(enemies.size(), 2u);
    std::sort(enemies.begin(), enemies.end());
    for (int i = 0; i < 2; ++i) {
        DamageableHealthBar* enemyBar = enemies[static_cast<size_t>(i)].second;
        auto* agent = enemyBar->GetGameObject().GetComponent<engine::NavMeshAgent>();
        // One enemy goes to each side, 6 units apart and each about 4.2 from the hero, so that
        // their bars stand at separate places in the picture.
        engine::Vector3 near = hero->GetTransform().Position() + engine::Vector3(i == 0 ? 3.0f : -3.0f, 0.0f, 3.0f);
        // An enemy with an agent is moved through it; without an agent, or when the warp is
        // refused, its transform is set directly.
        if (agent == nullptr || !agent->Warp(near)) enemyBar->GetTransform().SetPosition(near);
        Damageable* d = enemyBar->GetGameObject().GetComponent<Damageable>();
        ASSERT_NE(d, nullptr);
        d->ReceiveDamage(d->MaxHealth() * 0.25f, nullptr, {}, {});
    }
    game.Run(2);
    shot = Shot();
    ASSERT_NE(shot, nullptr);
    for (int i = 0; i < 2; ++i) {
        DamageableHealthBar* enemyBar = enemies[static_cast<size_t>(i)].second;
        ASSERT_TRUE(enemyBar->IsShown()) << enemyBar->GetGameObject().Name();
        engine::Rect e = RectOf(enemyBar->fill->GetGameObject());
        // The fill is read from the bar, not taken as 0.75, because the game keeps running and the
        // enemy's health may have changed by other hits.
        float fill = enemyBar->FillAmount();
        // With a fill of 0.75 on a bar 40 wide, the filled part covers 2 to 28 and the empty part
        // 33 to 38.
        engine::Rect filled(e.x + 2, e.y + 1, e.width * fill - 4, e.height - 2);
        engine::Rect empty(e.x + e.width * fill + 3, e.y + 1, e.width * (1.0f - fill) - 5, e.height - 2);
        auto red = [](engine::Color32 p) { return p.r > 170 && p.g < 90 && p.b < 90; };
        int inFill = CountPixels(*shot, filled, red), beyond = CountPixels(*shot, empty, red);
        EXPECT_GT(inFill, static_cast<int>(filled.width * filled.height * 0.8f)) << enemyBar->GetGameObject().Name();
        // The extra 1 is for small remainders: a tenth of fewer than ten pixels rounds down to 0,
        // and a count of 0 would not be less than that.
        EXPECT_LT(beyond, static_cast<int>(empty.width * empty.height * 0.1f) + 1) << enemyBar->GetGameObject().Name();
    }
}

} // namespace
