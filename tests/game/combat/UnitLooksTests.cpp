// Friend and foe at a glance: the silhouettes units are built from, the palette that keeps every enemy's
// hue away from every hero's, the shadow under each unit and units standing on the ground.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "combat/CombatTypeNames.h"
#include "combat/EnemyContent.h"
#include "combat/EnemyTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/MeshRenderer.h"
#include "foundation/ContentColorReader.h"
#include "foundation/looks/UnitLooks.h"
#include "heroes/CharacterDataLoader.h"
#include "heroes/HeroTypeNames.h"
#include "heroes/HeroUnitTemplates.h"
#include "heroes/LayerTable.h"
#include "support/ContentFiles.h"
#include "support/LogLines.h"

namespace {

using testsupport::AnyErrorContains;
using testsupport::JoinedErrors;
using testsupport::ShippedContent;

// A read error is recorded as a failure with its messages, but the calling test goes on with the
// looks it gets.
UnitLooks ShippedLooks() {
    UnitLooks looks;
    std::vector<std::string> errors;
    EXPECT_TRUE(UnitLooks::Read(ShippedContent(UnitLooks::DefaultFile), UnitLooks::DefaultFile, looks, errors))
        << JoinedErrors(errors);
    return looks;
}

// The lowest and highest points of a unit's body (its model; the shadow and the ground marks of attacks
// are not part of it).
struct Extent {
    // The limits start reversed, so the first renderer replaces both. A unit without a model keeps
    // them and fails the height checks, because 1e9 is nowhere near the ground.
    float low = 1e9f, high = -1e9f;
};
Extent BodyExtent(const engine::GameObject& unit) {
    Extent e;
    const engine::Transform* model = unit.GetTransform().Find("Model");
    if (model == nullptr) return e;
    // Goes through the renderers below the model only, and takes their bounds in world space, so
    // the unit's own position counts in the result.
    for (const engine::MeshRenderer* renderer : model->GetGameObject().GetComponentsInChildren<engine::MeshRenderer>()) {
        e.low = std::min(e.low, renderer->WorldBounds().Min().y);
        e.high = std::max(e.high, renderer->WorldBounds().Max().y);
    }
    return e;
}

TEST(UnitLooksTest, HueDistancesGoRoundTheWheelAndTheHeroBandMayWrap) {
    struct Case {
        float a, b, distance;
    };
    // The shorter way round counts: 10 and 350 are 340 apart one way and 20 the other. Values
    // outside 0 to 360 are wrapped first, so 400 is the same as 40 and lies 20 from 20.
    for (const Case& c : {Case{10, 350, 20}, Case{0, 180, 180}, Case{90, 300, 150}, Case{-30, 30, 60}, Case{400, 20, 20}})
        EXPECT_NEAR(UnitLooks::HueDistance(c.a, c.b), c.distance, 1e-3f) << c.a << " " << c.b;

    UnitLooks looks;
    looks.silhouettes = {{"hero", {UnitLooks::Part{}}}};
    looks.heroHueFrom = 330;  // a band over red: 330..30
    looks.heroHueTo = 30;
    looks.foeMargin = 20;
    struct Hue {
        float hue, distance;
    };
    // Inside the band the distance is 0, outside it is the way to the nearer end: 40 is 10 past
    // the end at 30, 300 is 30 short of 330, and 180 is 150 from both ends.
    for (const Hue& h : {Hue{0, 0}, Hue{345, 0}, Hue{29, 0}, Hue{40, 10}, Hue{300, 30}, Hue{180, 150}})
        EXPECT_NEAR(looks.DistanceFromHeroHues(h.hue), h.distance, 1e-3f) << h.hue;
    EXPECT_NE(looks.FoeColorProblem(engine::Color::HSVToRGB(40.0f / 360.0f, 0.8f, 0.9f)), "");  // 10 from the band
    // Hue 60 is 30 from the band, more than the margin of 20, and an empty text means that there
    // is no problem.
    EXPECT_EQ(looks.FoeColorProblem(engine::Color::HSVToRGB(60.0f / 360.0f, 0.8f, 0.9f)), "");
    EXPECT_EQ(looks.FoeColorProblem(engine::Color(0.6f, 0.58f, 0.58f)), "");  // a grey enemy has no hue to mistake
    // Pure red tones have hue 0, which lies inside the band only because the band wraps past 360.
    EXPECT_EQ(looks.HeroColorProblem(engine::Color(0.9f, 0.2f, 0.2f)), "");
    // Green has hue 120, which is 90 beyond the end of the band.
    EXPECT_NE(looks.HeroColorProblem(engine::Color(0.2f, 0.9f, 0.2f)), "");
    EXPECT_NE(looks.HeroColorProblem(engine::Color(0.5f, 0.5f, 0.5f)), "");  // nor may a hero be grey
}

TEST(UnitLooksTest, EveryShippedEnemyHueStaysAwayFromEveryShippedHeroHue) {
    const UnitLooks looks = ShippedLooks();
    EnemyContent enemies;
    ASSERT_TRUE(EnemyContent::Load(enemies));
    HeroCatalogue catalogue;
    std::vector<std::string> errors;
    ASSERT_TRUE(CharacterDataLoader::Read(ShippedContent("heroes.json"), "heroes.json", catalogue, errors))
        << JoinedErrors(errors);
    std::vector<std::pair<std::string, engine::Color>> heroes;
    for (const CharacterData& hero : catalogue.characterDatas) {
        // Each hero's colour sits in a unit file of its own, named after the hero's type.
        const std::string file = "units/" + std::string(HeroTypeNames::Name(hero.CharacterType())) + ".json";
        engine::OrderedJson json = ShippedContent(file);
        engine::ContentReader reader(json, file);
        heroes.emplace_back(file, ContentColorReader::Read(reader, "color", engine::Color::White()));
    }
    // With no heroes the loops below would pass without having compared anything.
    ASSERT_FALSE(heroes.empty());
    for (const auto& [file, color] : heroes) EXPECT_EQ(looks.HeroColorProblem(color), "") << file;
    for (const EnemyKindSettings& kind : enemies.kinds) {
        SCOPED_TRACE(CombatTypeNames::Name(kind.type));
        // Every shipped kind has a silhouette of its own family, never the heroes'.
        ASSERT_NE(looks.Find(kind.silhouette), nullptr) << kind.silhouette;
        EXPECT_NE(kind.silhouette, UnitLooks::HeroSilhouette);
        float h = 0, s = 0, v = 0;
        engine::Color::RGBToHSV(kind.color, h, s, v);
        // A colour this pale has no clear hue, so comparing it with the heroes' would mean
        // nothing.
        if (s < looks.greyBelowSaturation) continue;
        for (const auto& [file, color] : heroes) {
            float hh = 0, hs = 0, hv = 0;
            engine::Color::RGBToHSV(color, hh, hs, hv);
            // The conversion gives hues from 0 to 1, while distances and the margin are in
            // degrees, hence the factor of 360.
            EXPECT_GE(UnitLooks::HueDistance(h * 360.0f, hh * 360.0f), looks.foeMargin) << file;
        }
    }
    testsupport::LogLines log;
    // The check on the loaded content has to come to the same verdict as the comparison by hand
    // above, and without logging a problem.
    EXPECT_TRUE(EnemyTemplates::CheckLooks(enemies, looks));
    EXPECT_EQ(log.Problems(), 0) << log.All();
}

// Three kinds break one rule each: a hue too near the heroes', an unknown silhouette and the
// heroes' own silhouette.
TEST(UnitLooksTest, EnemyLooksThatBreakThePaletteOrNameNoSilhouetteAreReportedByKindAndField) {
    const UnitLooks looks = ShippedLooks();
    EnemyContent enemies;
    EnemyKindSettings blue;
    blue.type = EEnemyType::Slimy;
    // This blue has a hue of 225 degrees: 60 * (4 + (0.2 - 0.4) / 0.8).
    blue.color = engine::Color(0.2f, 0.4f, 1.0f);  // a hero's blue
    blue.silhouette = "slime";
    EnemyKindSettings odd;
    odd.type = EEnemyType::Droid;
    odd.silhouette = "dragon";
    EnemyKindSettings disguised;
    disguised.type = EEnemyType::Mine;
    disguised.silhouette = UnitLooks::HeroSilhouette;
    enemies.kinds = {blue, odd, disguised};
    testsupport::LogLines log;
    // One call has to report all three kinds, so the check must not stop at the first problem.
    EXPECT_FALSE(EnemyTemplates::CheckLooks(enemies, looks));
    EXPECT_TRUE(log.Contains("enemies.json: Slimy: body.color: hue ")) << log.All();
    EXPECT_TRUE(log.Contains("enemies.json: Droid: body.silhouette: \"dragon\" is none of the silhouettes")) << log.All();
    EXPECT_TRUE(log.Contains("enemies.json: Mine: body.silhouette: an enemy must not take the heroes' silhouette"))
        << log.All();
}

TEST(UnitLooksTest, BrokenLooksNameTheirFileAndField) {
    const engine::OrderedJson shipped = ShippedContent(UnitLooks::DefaultFile);
    struct Case {
        const char* what;
        // A plain function pointer is enough, because the lambdas in the table capture nothing.
        void (*breakIt)(engine::OrderedJson&);
        const char* expected;
    };
    // The changes go by position, so they depend on the order in the shipped file: the silhouette
    // at index 0 has to be the hero's, or renaming it would not make that one go missing.
    const Case cases[] = {
        {"floating silhouette", [](engine::OrderedJson& j) { j["silhouettes"][1]["parts"][0]["center"][1] = 0.6; },
         "looks.json: silhouettes[1].parts: the lowest part must reach the ground"},
        {"sunken silhouette", [](engine::OrderedJson& j) { j["silhouettes"][2]["parts"][0]["center"][1] = 0.0; },
         "silhouettes[2].parts: the lowest part must reach the ground"},
        {"unknown shape", [](engine::OrderedJson& j) { j["silhouettes"][0]["parts"][1]["shape"] = "Teapot"; },
         "silhouettes[0].parts[1].shape"},
        {"no hero", [](engine::OrderedJson& j) { j["silhouettes"][0]["name"] = "astronaut"; }, "the \"hero\" silhouette is missing"},
        {"one hue", [](engine::OrderedJson& j) { j["palette"]["heroHues"] = {200}; }, "palette.heroHues"},
        {"bad shadow", [](engine::OrderedJson& j) { j["shadow"]["color"] = "dark"; }, "shadow.color"},
    };
    for (const Case& c : cases) {
        // Every case starts from a fresh copy, so one change cannot hide or cause the error of
        // another.
        engine::OrderedJson json = shipped;
        c.breakIt(json);
        UnitLooks looks;
        std::vector<std::string> errors;
        EXPECT_FALSE(UnitLooks::Read(json, UnitLooks::DefaultFile, looks, errors)) << c.what;
        // Only a part of the message is compared: the path of the field and, in some cases, the
        // reason.
        EXPECT_TRUE(AnyErrorContains(errors, c.expected)) << c.what << ":\n" << JoinedErrors(errors);
        // After a failed read the looks must not count as loaded, even if some of their parts were
        // fine.
        EXPECT_FALSE(looks.IsLoaded()) << c.what;
    }
}

// Built from the shipped content, every hero and every enemy kind stands with its lowest point on the
// ground (its origin, where the navigation mesh puts it) and has a shadow under it.
TEST(UnitLooksTest, EveryHeroAndEnemyStandsOnTheGroundWithAShadow) {
    engine::Runtime runtime;
    ASSERT_TRUE(LayerTable::Load());
    constexpr float Tolerance = 0.01f;
    HeroCatalogue heroes;
    std::vector<std::string> errors;
    ASSERT_TRUE(CharacterDataLoader::Read(ShippedContent("heroes.json"), "heroes.json", heroes, errors))
        << JoinedErrors(errors);
    {
        // Lives only for this block, so that it catches just what the registration logs.
        testsupport::LogLines log;  // a hero outside the heroes' hues would be reported here
        // The result is the number of heroes registered, so a hero that was left out shows up
        // here.
        ASSERT_EQ(HeroUnitTemplates::Register(heroes.characterDatas), static_cast<int>(heroes.characterDatas.size()));
        EXPECT_EQ(log.Problems(), 0) << log.All();
    }
    for (const CharacterData& hero : heroes.characterDatas) {
        const engine::Prefab* prefab = engine::PrefabRegistry::Find(hero.prefab);
        ASSERT_NE(prefab, nullptr) << hero.prefab;
        // Placed away from the origin but at height 0, so the lowest point of the body has to come
        // out at 0 in the world too.
        engine::GameObject& unit = prefab->Instantiate(nullptr, {4.0f, 0.0f, -3.0f});
        Extent e = BodyExtent(unit);
        EXPECT_NEAR(e.low, 0.0f, Tolerance) << hero.prefab;
        // Guards against a body that touches the ground but is flat or hardly there.
        EXPECT_GT(e.high, 1.0f) << hero.prefab;
        EXPECT_NE(unit.GetComponent<engine::BlobShadow>(), nullptr) << hero.prefab;
    }
    // Read once and shared by the prefabs of all kinds.
    const std::shared_ptr<const UnitLooks> looks = std::make_shared<const UnitLooks>(ShippedLooks());
    EnemyContent enemies;
    ASSERT_TRUE(EnemyContent::Load(enemies));
    EnemyTemplates::Layers layers;
    // The prefabs below are built with these layers, so they have to be resolved first.
    ASSERT_TRUE(EnemyTemplates::ResolveLayers(enemies, layers));
    for (const EnemyKindSettings& kind : enemies.kinds) {
        const std::string name = CombatTypeNames::Name(kind.type);
        engine::GameObject& unit = EnemyTemplates::MakePrefab(kind, layers, enemies.telegraphs, looks).Instantiate();
        Extent e = BodyExtent(unit);
        EXPECT_NEAR(e.low, 0.0f, Tolerance) << name;
        // A fifth either way is allowed: a body height of 2 accepts a top between 1.6 and 2.4.
        EXPECT_NEAR(e.high, kind.bodyHeight, kind.bodyHeight * 0.2f) << name;  // the silhouette fills the body
        const engine::BlobShadow* shadow = unit.GetComponent<engine::BlobShadow>();
        ASSERT_NE(shadow, nullptr) << name;
        // The shadow has to reach past the body, or it would be hidden beneath it.
        EXPECT_GT(shadow->Radius(), kind.bodyRadius) << name;
        ASSERT_NE(shadow->Disc(), nullptr);
        // The disc lies slightly above the ground and not at height 0, where it would coincide
        // with the ground's surface.
        EXPECT_NEAR(shadow->Disc()->WorldBounds().center.y, engine::BlobShadow::DefaultLift, 1e-3f) << name;
    }
}

} // namespace
