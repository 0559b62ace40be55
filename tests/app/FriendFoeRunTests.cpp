// Friend and foe told apart in a drawn frame of the game: around every hero the picture shows the hero's
// colour inside the heroes' hues, around every enemy in sight its own colour well away from them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "combat/EEnemyState.h"
#include "combat/Enemy.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "foundation/looks/UnitLooks.h"
#include "heroes/Character.h"
#include "heroes/CharactersManager.h"
#include "support/DrawnGame.h"

namespace {

float Hue(engine::Color c) {
    float h = 0, s = 0, v = 0;
    engine::Color::RGBToHSV(c, h, s, v);
    return h * 360.0f;
}

// A lit surface of this base colour: the light changes its brightness, not its hue or (much) its saturation.
bool Shows(engine::Color32 pixel, engine::Color base) {
    float ph, ps, pv, bh, bs, bv;
    engine::Color::RGBToHSV(pixel.ToColor(), ph, ps, pv);
    engine::Color::RGBToHSV(base, bh, bs, bv);
    return UnitLooks::HueDistance(ph * 360.0f, bh * 360.0f) < 12.0f && std::fabs(ps - bs) < 0.2f && pv > 0.2f;
}

engine::Color BodyColor(const engine::GameObject& unit) {
    const engine::MeshRenderer* renderer = unit.GetComponentInChildren<engine::MeshRenderer>();
    return renderer != nullptr && renderer->SharedMaterial() ? renderer->SharedMaterial()->GetColor() : engine::Color();
}

struct Samples {
    int looked = 0, shown = 0;
    std::vector<float> hues;  // of the pixels that show the body
};

Samples Around(const engine::Texture2D& shot, engine::Vector3 screen, engine::Color body, int reach) {
    Samples s;
    for (int dy = -reach; dy <= reach; dy += 2)
        for (int dx = -reach; dx <= reach; dx += 2) {
            int x = int(screen.x) + dx, y = int(screen.y) + dy;
            if (x < 0 || y < 0 || x >= shot.Width() || y >= shot.Height()) continue;
            ++s.looked;
            engine::Color32 pixel = shot.GetPixel(x, y);
            if (!Shows(pixel, body)) continue;
            ++s.shown;
            s.hues.push_back(Hue(pixel.ToColor()));
        }
    return s;
}

TEST(FriendFoePicture, HeroesAndEnemiesInAFightAreToldApartByTheirPixels) {
    testsupport::DrawnGame game;
    std::string error;
    ASSERT_TRUE(game.Start(error)) << error;
    // A new game: the squad stands by the first-run fight, its packs in the picture ahead.
    game.Run(240);
    engine::TexturePtr shot = game.Shot();
    ASSERT_NE(shot, nullptr);
    engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 60.0f);  // a 9:16 screen
    const UnitLooks looks = UnitLooks::Load();
    ASSERT_TRUE(looks.IsLoaded());

    CharactersManager* party = CharactersManager::Instance();
    ASSERT_NE(party, nullptr);
    ASSERT_FALSE(party->CharactersInParty().empty());
    for (const engine::Handle<Character>& handle : party->CharactersInParty()) {
        Character* hero = handle.Get();
        ASSERT_NE(hero, nullptr);
        engine::Vector3 s = camera->WorldToScreenPoint(hero->GetTransform().Position() + engine::Vector3(0, 0.8f, 0));
        ASSERT_GT(s.z, 0.0f);
        Samples samples = Around(*shot, s, BodyColor(hero->GetGameObject()), 6);
        EXPECT_GT(samples.shown, samples.looked / 4) << hero->GetGameObject().Name();
        for (float hue : samples.hues) EXPECT_EQ(looks.DistanceFromHeroHues(hue), 0.0f) << hero->GetGameObject().Name();
    }

    int enemiesSeen = 0;
    for (Enemy* enemy : engine::FindObjectsOfType<Enemy>()) {
        if (enemy->State() == EEnemyState::Dead) continue;
        engine::Color body = BodyColor(enemy->GetGameObject());
        float h = 0, sat = 0, v = 0;
        engine::Color::RGBToHSV(body, h, sat, v);
        if (sat < looks.greyBelowSaturation) continue;  // greys have no hue to compare
        engine::Vector3 s = camera->WorldToScreenPoint(enemy->GetTransform().Position() + engine::Vector3(0, 0.4f, 0));
        if (s.z <= 0.0f || s.x < 8 || s.y < 8 || s.x > 532 || s.y > 800) continue;  // out of the picture, or under the HUD
        Samples samples = Around(*shot, s, body, 4);
        if (samples.shown <= samples.looked / 4) continue;  // hidden behind something
        ++enemiesSeen;
        // What the player sees of it is far from every hero's hue (lighting may shift it a little).
        for (float hue : samples.hues)
            EXPECT_GE(looks.DistanceFromHeroHues(hue), looks.foeMargin * 0.5f) << enemy->GetGameObject().Name();
    }
    EXPECT_GE(enemiesSeen, 1) << "no enemy in sight";
}

} // namespace
