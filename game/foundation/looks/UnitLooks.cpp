/*
 * Reads the looks content, checks unit colours against the heroes' hue band and builds bodies and
 * shadows from the result. Read collects problems while filling a local UnitLooks, and Load falls
 * back to an empty one on failure. An empty silhouette list means not loaded: the colour checks
 * then accept everything and BuildBody uses its plain shape. The hue checks rest on WrapHue and
 * HueDistance, which treat hue as a circle.
 */
#include "foundation/looks/UnitLooks.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "foundation/ContentColorReader.h"
#include "foundation/ContentFile.h"
#include "foundation/ContentVectorReader.h"

namespace {

// The index found in ShapeNames picks the entry in Shapes, so both lists must keep the same order
// and length.
constexpr std::string_view ShapeNames[] = {"Box", "Sphere", "Capsule", "Cylinder", "Cone"};
constexpr engine::PrimitiveType Shapes[] = {engine::PrimitiveType::Box, engine::PrimitiveType::Sphere,
                                            engine::PrimitiveType::Capsule, engine::PrimitiveType::Cylinder,
                                            engine::PrimitiveType::Cone};
// A silhouette's lowest point may miss the ground by this much (body heights).
constexpr float GroundTolerance = 1e-3f;

// The size of each shared primitive mesh, so that a part's size is its real extent.
engine::Vector3 NativeSize(engine::PrimitiveType shape) {
    switch (shape) {
    case engine::PrimitiveType::Capsule:
    case engine::PrimitiveType::Cylinder: return {1.0f, 2.0f, 1.0f};
    default: return {1.0f, 1.0f, 1.0f};
    }
}

// Up to 1 the shade multiplies the colour: 0.5 turns a red of 0.4 into 0.2. Above 1 the excess is
// the share of white mixed in: 1.5 turns 0.4 into 0.7. Alpha is kept in both cases.
engine::Color Shaded(engine::Color color, float shade) {
    if (shade <= 1.0f) return {color.r * shade, color.g * shade, color.b * shade, color.a};
    return engine::Color::Lerp(color, engine::Color(1, 1, 1, color.a), shade - 1.0f);
}

std::string Degrees(float value) {
    std::ostringstream text;
    text << std::lround(value);
    return text.str();
}

// The remainder keeps the sign of its input, so negative results get a full turn added: -30
// becomes 330, while 360 becomes 0.
float WrapHue(float degrees) {
    float h = std::fmod(degrees, 360.0f);
    return h < 0.0f ? h + 360.0f : h;
}

UnitLooks::Part ReadPart(engine::ContentReader& r) {
    UnitLooks::Part part;
    int shape = r.EnumValue("shape", std::span<const std::string_view>(ShapeNames));
    // A negative index means no shape was matched; the part then keeps its default capsule.
    if (shape >= 0) part.shape = Shapes[shape];
    part.center = ContentVectorReader::ReadRequired(r, "center");
    part.size = ContentVectorReader::ReadRequired(r, "size", engine::ContentLimit::AboveUpTo(0, 10));
    part.shade = r.Float("shade", 1.0f, engine::ContentLimit::Between(0, 2));
    r.RejectUnknownFields();
    return part;
}

} // namespace

// Errors are added to the readers rather than ending the read, so one pass can report several. The
// values go into a local result, and ContentFile::Finish receives it together with the caller's
// out and errors.
bool UnitLooks::Read(const engine::OrderedJson& json, const std::string& fileName, UnitLooks& out,
                     std::vector<std::string>& errors) {
    engine::ContentReader root(json, fileName);
    UnitLooks result;
    engine::ContentReader palette = root.Child("palette");
    std::vector<float> band = palette.FloatList("heroHues", engine::ContentLimit::Between(0, 360));
    if (band.size() != 2) palette.AddError("heroHues", "expected two hues [from, to]");
    else {
        result.heroHueFrom = band[0];
        result.heroHueTo = band[1];
    }
    result.foeMargin = palette.FloatRequired("foeMargin", engine::ContentLimit::Between(0, 90));
    result.greyBelowSaturation = palette.FloatRequired("greyBelowSaturation", engine::ContentLimit::Between(0, 1));
    palette.RejectUnknownFields();
    engine::ContentReader shadow = root.Child("shadow");
    result.shadowColor = ContentColorReader::Read(shadow, "color", result.shadowColor);
    result.shadowRadiusScale = shadow.FloatRequired("radiusScale", engine::ContentLimit::AboveUpTo(0, 5));
    shadow.RejectUnknownFields();
    std::set<std::string> names;
    for (engine::ContentReader& entry : root.Array("silhouettes")) {
        Silhouette silhouette;
        silhouette.name = entry.StringRequired("name");
        // Insert reports false for a name already in the set. Empty names are left out, so two
        // unnamed entries are not also called duplicates.
        if (!silhouette.name.empty() && !names.insert(silhouette.name).second)
            entry.AddError("name", "\"" + silhouette.name + "\" is listed twice");
        for (engine::ContentReader& part : entry.Array("parts")) silhouette.parts.push_back(ReadPart(part));
        if (silhouette.parts.empty()) entry.AddError("parts", "a silhouette needs at least one part");
        else {
            // The start value is far above any real part, so the first part replaces it. A part
            // with centre 0.5 and height 1 reaches 0 and passes; with height 0.8 it stops at 0.1
            // and is reported.
            float lowest = 1e9f;
            for (const Part& part : silhouette.parts) lowest = std::min(lowest, part.center.y - part.size.y * 0.5f);
            // Parts below the ground would sink the unit, parts all above it make it float.
            if (std::fabs(lowest) > GroundTolerance) {
                std::ostringstream text;
                text << "the lowest part must reach the ground (y 0), not " << lowest;
                entry.AddError("parts", text.str());
            }
        }
        entry.RejectUnknownFields();
        result.silhouettes.push_back(std::move(silhouette));
    }
    if (!names.count(HeroSilhouette)) root.AddError("silhouettes", "the \"hero\" silhouette is missing");
    return ContentFile::Finish(root, result, out, errors);
}

UnitLooks UnitLooks::Load(const std::string& relativePath) {
    UnitLooks looks;
    // A fresh object is returned on failure, so no partly filled looks can reach the caller.
    if (!ContentFile::Load(relativePath, "the unit looks", looks, &UnitLooks::Read)) return UnitLooks{};
    return looks;
}

// The pointer leads into the silhouettes vector and is valid only until that vector changes. Names
// must match exactly; null means there is no such silhouette.
const UnitLooks::Silhouette* UnitLooks::Find(const std::string& name) const {
    for (const Silhouette& silhouette : silhouettes)
        if (silhouette.name == name) return &silhouette;
    return nullptr;
}

// The shorter way round is taken: 350 and 10 differ by 340 directly, which gives 20.
float UnitLooks::HueDistance(float a, float b) {
    float d = std::fabs(WrapHue(a) - WrapHue(b));
    return d > 180.0f ? 360.0f - d : d;
}

// Measuring from the band's start makes a band across 0 work like any other. For 330..30 the span
// is 60: hue 10 lies 40 past the start and is inside, while hue 50 lies 80 past it and is 20 from
// the nearer end.
float UnitLooks::DistanceFromHeroHues(float hue) const {
    const float h = WrapHue(hue);
    const float from = WrapHue(heroHueFrom);
    const float span = WrapHue(heroHueTo - heroHueFrom);
    if (WrapHue(h - from) <= span) return 0.0f;
    return std::min(HueDistance(h, from), HueDistance(h, from + span));
}

std::string UnitLooks::HeroColorProblem(engine::Color color) const {
    if (!IsLoaded()) return {};
    float h = 0, s = 0, v = 0;
    engine::Color::RGBToHSV(color, h, s, v);
    // Saturation is tested before hue, because the hue of a near-grey says little about how it
    // looks.
    if (s < greyBelowSaturation) return "a hero's colour must not be grey (saturation below " + Degrees(greyBelowSaturation * 100) + "%)";
    // RGBToHSV gives hue as a fraction of a turn, while the band is in degrees, hence the factor
    // 360.
    if (DistanceFromHeroHues(h * 360.0f) > 0.0f)
        return "hue " + Degrees(h * 360.0f) + " is outside the heroes' hues " + Degrees(heroHueFrom) + ".." +
               Degrees(heroHueTo) + " (" + DefaultFile + ")";
    return {};
}

std::string UnitLooks::FoeColorProblem(engine::Color color) const {
    if (!IsLoaded()) return {};
    float h = 0, s = 0, v = 0;
    engine::Color::RGBToHSV(color, h, s, v);
    if (s < greyBelowSaturation) return {};
    const float distance = DistanceFromHeroHues(h * 360.0f);
    // A distance equal to the margin passes. With a band of 330..30 and a margin of 30, hue 50 is
    // 20 away and is refused.
    if (distance < foeMargin)
        return "hue " + Degrees(h * 360.0f) + " is " + Degrees(distance) + " degrees from the heroes' hues " +
               Degrees(heroHueFrom) + ".." + Degrees(heroHueTo) + "; an enemy keeps " + Degrees(foeMargin) + " away (" +
               DefaultFile + ")";
    return {};
}

std::vector<engine::Renderer*> UnitLooks::BuildBody(engine::Transform& parent, const std::string& silhouette,
                                                    engine::Color color, float radius, float height) const {
    // Static, so the reference taken below stays valid and the fallback is made only once.
    static const Silhouette plain{"plain", {Part{}}};
    const Silhouette* found = Find(silhouette);
    const Silhouette& shape = found != nullptr ? *found : plain;
    const engine::Vector3 body{radius * 2.0f, height, radius * 2.0f};
    std::vector<engine::Renderer*> renderers;
    for (size_t i = 0; i < shape.parts.size(); ++i) {
        const Part& part = shape.parts[i];
        // Parts are named Body, Body1, Body2 and so on, so the first keeps the plain name whatever
        // the silhouette.
        const std::string name = i == 0 ? std::string("Body") : "Body" + std::to_string(i);
        engine::GameObject& object = engine::Primitives::Create(part.shape, name, Shaded(color, part.shade), &parent);
        engine::Transform& transform = object.GetTransform();
        const engine::Vector3 native = NativeSize(part.shape);
        transform.SetLocalPosition({part.center.x * body.x, part.center.y * body.y, part.center.z * body.z});
        // Dividing by the mesh's own size makes the part's size its real extent. A capsule of size
        // 0.5 in a body 2 high must be 1 tall; its mesh is 2 tall, so the scale is 0.5.
        transform.SetLocalScale({part.size.x * body.x / native.x, part.size.y * body.y / native.y,
                                 part.size.z * body.z / native.z});
        // Parts without a renderer are skipped, so the list can be shorter than the parts and its
        // indices need not match theirs.
        if (auto* renderer = object.GetComponent<engine::Renderer>()) renderers.push_back(renderer);
    }
    return renderers;
}

void UnitLooks::AddShadow(engine::Transform& unit, float radius) const {
    engine::GameObject& object = unit.GetGameObject();
    engine::BlobShadow* shadow = object.GetComponent<engine::BlobShadow>();
    // An existing shadow is reused, so calling this again for a unit reconfigures it instead of
    // stacking a second one.
    if (shadow == nullptr) shadow = &object.AddComponent<engine::BlobShadow>();
    shadow->Configure(radius * shadowRadiusScale, shadowColor);
}
