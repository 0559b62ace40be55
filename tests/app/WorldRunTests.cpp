// The world as a player meets it: a drawn frame of the game shows the ground tiles and the squad (the frame
// rate reads in the debug panel), and a drag walks the squad through streamed areas before it fights once the
// finger lifts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <string>
#include <utility>

#include "SceneBuilders.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/debug/DebugPanel.h"
#include "engine/json/JsonSerializer.h"
#include "engine/math/Color.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/random/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture2D.h"
#include "foundation/FrameRateHud.h"
#include "foundation/GameSession.h"
#include "heroes/Character.h"
#include "heroes/CharactersManager.h"
#include "support/DrawnGame.h"
#include "support/GameRun.h"
#include "support/TempDataDir.h"
#include "support/VirtualDisplay.h"
#include "world/EnvironmentManager.h"

namespace {

float HueDistance(float a, float b) {
    float d = std::fabs(a - b);
    return std::min(d, 1.0f - d);
}

// Whether a drawn pixel shows a lit surface of this base colour: the light changes its brightness, not
// its hue or (much) its saturation.
bool Shows(engine::Color32 pixel, engine::Color base) {
    float ph, ps, pv, bh, bs, bv;
    engine::Color::RGBToHSV(pixel.ToColor(), ph, ps, pv);
    engine::Color::RGBToHSV(base, bh, bs, bv);
    return HueDistance(ph, bh) < 0.035f && std::fabs(ps - bs) < 0.2f && pv > 0.2f;
}

engine::Color BaseColor(const engine::GameObject& object) {
    const engine::MeshRenderer* renderer = object.GetComponentInChildren<engine::MeshRenderer>();
    return renderer != nullptr && renderer->SharedMaterial() ? renderer->SharedMaterial()->GetColor() : engine::Color();
}

TEST(WorldPicture, AFrameOfTheGameShowsTheGroundTilesAndEverySquadHero) {
    testsupport::DrawnGame game;
    std::string error;
    ASSERT_TRUE(game.Start(error)) << error;
    game.Run(90);
    engine::TexturePtr shot = game.Shot();
    ASSERT_NE(shot, nullptr);
    ASSERT_EQ(shot->Width(), 540);
    engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);

    // The ground: the squad's area and its neighbours are drawn in their tile colours.
    EnvironmentManager* world = EnvironmentManager::Instance();
    ASSERT_NE(world, nullptr);
    EnvironmentArea* here = world->GetArea(world->CurrentAreaIndex());
    ASSERT_NE(here, nullptr);
    std::vector<engine::Color> ground;
    for (const char* name : {"Tiles A", "Tiles B"}) {
        engine::Transform* tiles = here->GetTransform().Find(name);
        ASSERT_NE(tiles, nullptr) << name;
        ground.push_back(BaseColor(tiles->GetGameObject()));
    }
    int groundPixels = 0, samples = 0;
    for (int y = 0; y < shot->Height(); y += 4)
        for (int x = 0; x < shot->Width(); x += 4, ++samples) {
            engine::Color32 c = shot->GetPixel(x, y);
            if (Shows(c, ground[0]) || Shows(c, ground[1])) ++groundPixels;
        }
    EXPECT_GT(groundPixels, samples * 2 / 5) << groundPixels << " of " << samples << " samples show ground";

    // Every hero of the squad: its body's colour around the point the camera puts its middle.
    CharactersManager* party = CharactersManager::Instance();
    ASSERT_NE(party, nullptr);
    ASSERT_EQ(party->CharactersInParty().size(), 3u);
    for (const engine::Handle<Character>& handle : party->CharactersInParty()) {
        Character* hero = handle.Get();
        ASSERT_NE(hero, nullptr);
        engine::Color body = BaseColor(hero->GetGameObject());
        engine::Vector3 s = camera->WorldToScreenPoint(hero->GetTransform().Position() + engine::Vector3(0, 0.9f, 0));
        ASSERT_GT(s.z, 0.0f);
        int shown = 0, looked = 0;
        for (int dy = -6; dy <= 6; dy += 2)
            for (int dx = -6; dx <= 6; dx += 2) {
                int x = int(s.x) + dx, y = int(s.y) + dy;
                if (x < 0 || y < 0 || x >= shot->Width() || y >= shot->Height()) continue;
                ++looked;
                if (Shows(shot->GetPixel(x, y), body)) ++shown;
            }
        EXPECT_GT(shown, looked / 4) << hero->GetGameObject().Name() << " at " << s.x << "," << s.y << ": " << shown
                                     << " of " << looked << " pixels show its colour";
    }

    // The frame rate reads in the debug panel, not on the game's HUD.
    auto hud = engine::FindObjectsOfType<FrameRateHud>();
    ASSERT_EQ(hud.size(), 1u);
    EXPECT_NE(hud[0]->Line().find(" FPS "), std::string::npos) << hud[0]->Line();
    EXPECT_EQ(engine::DebugPanel::Get().GetLabel(FrameRateHud::DebugLabel), hud[0]->Line());
}

std::pair<int, int> Pair(const engine::OrderedJson& json) { return {json[0].get<int>(), json[1].get<int>()}; }

TEST(WorldRun, ADragWalksTheSquadThroughStreamedAreasAndOnceLiftedTheSquadFights) {
    testsupport::TempDataDir dir;
    // The finger goes down, drags up (north) and holds for 25 s, then lifts; the run lasts 40 s.
    std::ofstream(dir.File("walk.json")) << R"([{"frame": 5, "action": "down", "x": 540, "y": 700},
        {"frame": 8, "action": "move", "x": 540, "y": 1000}, {"frame": 1500, "action": "up", "x": 540, "y": 1000}])";
    ASSERT_EQ(testsupport::RunGame(dir, {"report.json", "run.log"},
                                   {"--seed", "7", "--seconds", "40", "--input-script", dir.File("walk.json")}),
              0);
    engine::OrderedJson report = testsupport::ParseReport(dir.File("report.json"));
    const engine::OrderedJson& world = report["world"];
    ASSERT_TRUE(world.is_object()) << report.dump();

    // A new game starts in the first-run area (0,-5); the walk north crossed at least two borders, and each
    // crossing put a new mesh live after the first synchronous one. The fight afterwards may draw the squad
    // over a side border, depending on where the packs stand when it ends.
    std::pair<int, int> area = Pair(world["squadArea"]);
    EXPECT_LE(std::abs(area.first), 1) << world.dump();
    EXPECT_GE(area.second, -3) << world.dump();
    EXPECT_GE(world["navMeshBuilds"].get<int>(), 1 + (area.second + 5)) << world.dump();
    // Loaded: exactly the block around the squad (all nine exist there).
    std::set<std::pair<int, int>> loaded, block;
    for (const engine::OrderedJson& index : world["loadedAreas"]) loaded.insert(Pair(index));
    for (engine::Vector2Int index : EnvironmentManager::BlockIndexes({area.first, area.second}))
        block.insert({index.x, index.y});
    EXPECT_EQ(loaded, block) << world.dump();

    // The heroes stand in the squad's area, alive, and with the finger lifted they fought the packs there.
    const engine::OrderedJson& party = report["party"];
    EXPECT_GT(party["midpoint"]["z"].get<double>(), -75.0) << party.dump();
    int kills = 0;
    for (const auto& [type, count] : report["combat"]["kills"].items()) kills += count.get<int>();
    EXPECT_GT(kills, 0) << report["combat"].dump();
    EXPECT_EQ(report["combat"]["heroesAlive"], 3);
    testsupport::ExpectCleanLog(testsupport::ReadText(dir.File("run.log")));
}

} // namespace
