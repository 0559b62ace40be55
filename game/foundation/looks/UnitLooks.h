#pragma once
// How units look (content/looks.json): the silhouettes that unit bodies are put together from, the
// palette that keeps friend and foe apart, and the soft shadow under every unit.
//
// A silhouette is a few primitive parts in body units: x and z in body widths (twice the radius), y in
// body heights, with the origin on the ground at the unit's feet. Its lowest point is on the ground, so
// every unit stands on the ground rather than floating over it.
//
// The palette gives heroes a band of hues; an enemy's hue must stay `foeMargin` degrees away from that
// band, so no enemy can take the hue of any hero. Greys (saturation below `greyBelowSaturation`) have
// no hue to mistake; heroes must not be grey.
#include <memory>
#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/MeshPrimitives.h"

namespace engine {
class Renderer;
class Transform;
}

class UnitLooks {
public:
    static constexpr const char* DefaultFile = "looks.json";
    static constexpr const char* HeroSilhouette = "hero";

    struct Part {
        engine::PrimitiveType shape = engine::PrimitiveType::Capsule;
        /// [Units: body widths across, body heights up] the part's centre and full size.
        engine::Vector3 center{0.0f, 0.5f, 0.0f};
        engine::Vector3 size{1.0f, 1.0f, 1.0f};
        /// [Limit: 0..2] 1 the body's colour, below darker, above towards white.
        float shade = 1.0f;
    };
    struct Silhouette {
        std::string name;
        std::vector<Part> parts;
    };

    /// [Units: degrees] the heroes' hues, from..to going up (to may be below from to wrap past 360).
    float heroHueFrom = 0.0f;
    float heroHueTo = 360.0f;
    /// [Units: degrees] the least distance of an enemy's hue from the heroes' band.
    float foeMargin = 0.0f;
    /// [Limit: 0..1]
    float greyBelowSaturation = 0.2f;
    /// Colour and darkness (alpha) of the shadow at its centre; its radius in body radii.
    engine::Color shadowColor{0.0f, 0.0f, 0.0f, 0.45f};
    float shadowRadiusScale = 1.3f;
    std::vector<Silhouette> silhouettes;

    static bool Read(const engine::OrderedJson& json, const std::string& fileName, UnitLooks& out,
                     std::vector<std::string>& errors);
    /// The shipped looks; broken content is logged and gives empty looks (plain bodies, no palette check).
    static UnitLooks Load(const std::string& relativePath = DefaultFile);
    bool IsLoaded() const { return !silhouettes.empty(); }
    const Silhouette* Find(const std::string& name) const;

    /// [Units: degrees] 0..180 around the colour wheel.
    static float HueDistance(float a, float b);
    /// The colour's distance from the heroes' band (0 inside it).
    float DistanceFromHeroHues(float hue) const;
    /// Why a colour does not suit a hero or an enemy ("" when it does).
    std::string HeroColorProblem(engine::Color color) const;
    std::string FoeColorProblem(engine::Color color) const;

    /// Builds the body under `parent` as the silhouette's parts in `color` for a body of that radius and
    /// height; returns the parts' renderers. An unknown silhouette (or empty looks) gives one capsule.
    std::vector<engine::Renderer*> BuildBody(engine::Transform& parent, const std::string& silhouette, engine::Color color,
                                             float radius, float height) const;
    /// Puts the soft shadow under a unit of that radius.
    void AddShadow(engine::Transform& unit, float radius) const;
};
