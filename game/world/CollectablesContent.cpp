/*
 * Turns the collectables JSON into looks, movement presets and storage numbers, and finds a look
 * by resource type. Read fills a local result section by section, gathering errors on the way, and
 * hands it over only if the whole file was accepted. Load starts from Defaults and lets Read
 * replace them, so a rejected file leaves the built-in values complete and not mixed with parts of
 * the file.
 */
#include "world/CollectablesContent.h"

#include <set>
#include <string_view>

#include "engine/content/ContentReader.h"
#include "foundation/ContentColorReader.h"
#include "foundation/ContentFile.h"
#include "foundation/ContentVectorReader.h"
#include "foundation/FoundationTypeNames.h"

namespace {

using engine::ContentLimit;

// The position of a name is cast straight to engine::PrimitiveType, so the order here must follow
// that enum's values.
constexpr std::string_view ShapeNames[] = {"HexPrism", "Box", "Sphere", "Capsule", "Cylinder", "Cone", "Quad", "Plane"};

// Both a missing field and a name not in the list give the fallback, so the caller gets a usable
// shape in either case.
engine::PrimitiveType ReadShape(engine::ContentReader& reader, const char* field, engine::PrimitiveType fallback) {
    if (!reader.Has(field)) return fallback;
    int shape = reader.EnumValue(field, ShapeNames);
    return shape >= 0 ? static_cast<engine::PrimitiveType>(shape) : fallback;
}

// Wood stands in for a type that could not be read, so the rest of the entry can still be checked.
CollectableType ReadType(engine::ContentReader& reader) {
    int type = reader.EnumValue("type", FoundationTypeNames::CollectableTypeNames());
    return type >= 0 ? static_cast<CollectableType>(type) : CollectableType::Wood;
}

// Takes the preset by value: the struct's own values remain for scaleDown and scaleTarget when the
// file omits them, while the three timing fields must be given.
CollectableMovementData ReadMovement(engine::ContentReader& reader, CollectableMovementData m) {
    m.fallDownTime = reader.FloatRequired("fallDownTime", ContentLimit::Above(0));
    // Zero is refused because flight progress grows by this speed, and at zero a model would never
    // reach its target.
    m.moveToTargetSpeed = reader.FloatRequired("moveToTargetSpeed", ContentLimit::Above(0));
    m.waitOnGround = reader.FloatRequired("waitOnGround", ContentLimit::AtLeast(0));
    m.scaleDown = reader.Bool("scaleDown", m.scaleDown);
    m.scaleTarget = ContentVectorReader::Read(reader, "scaleTarget", m.scaleTarget, ContentLimit::AtLeast(0));
    // Comes after the reads above, since a field counts as known once it has been asked for.
    reader.RejectUnknownFields();
    return m;
}

// Each type once; `what` names the list in the error.
template <class T>
void CheckUnique(engine::ContentReader& item, std::set<CollectableType>& seen, const T& entry, const char* what) {
    // The insert reports false when the type is already in the set. The caller still stores the
    // entry, so it is the error that keeps a duplicate out of use.
    if (!seen.insert(entry.type).second) item.AddError("type", std::string("a second ") + what + " for one resource type");
}

} // namespace

// The pointer leads into the models vector, so it lasts only as long as this content stays alive
// and its list is unchanged.
const CollectableModelLook* CollectablesContent::ModelOf(CollectableType type) const {
    for (const CollectableModelLook& model : models)
        if (model.type == type) return &model;
    return nullptr;
}

// Null is an ordinary answer here: unlike models, node looks need not cover every type, and the
// built-in defaults have none.
const ResourceNodeLook* CollectablesContent::NodeLookOf(CollectableType type) const {
    for (const ResourceNodeLook& look : nodeLooks)
        if (look.type == type) return &look;
    return nullptr;
}

bool CollectablesContent::Read(const engine::OrderedJson& json, const std::string& fileName, CollectablesContent& out,
                               std::vector<std::string>& errors) {
    engine::ContentReader root(json, fileName);
    CollectablesContent result;

    std::set<CollectableType> seenModels;
    for (engine::ContentReader& item : root.Array("models")) {
        CollectableModelLook model;
        model.type = ReadType(item);
        model.shape = ReadShape(item, "shape", model.shape);
        model.size = ContentVectorReader::ReadRequired(item, "size", ContentLimit::Above(0));
        model.color = ContentColorReader::Read(item, "color", model.color);
        model.poolSize = item.Int("poolSize", model.poolSize, ContentLimit::AtLeast(1));
        item.RejectUnknownFields();
        CheckUnique(item, seenModels, model, "model");
        result.models.push_back(model);
    }
    // The set holds distinct types, so its size equals the type count exactly when no type is
    // missing; a list of the right length with one type repeated still fails.
    if (root.Has("models") && seenModels.size() != static_cast<size_t>(CollectableTypeCount))
        root.AddError("models", "every resource type needs its model (" + std::to_string(CollectableTypeCount) +
                                    " types, " + std::to_string(seenModels.size()) + " given)");

    std::set<CollectableType> seenLooks;
    for (engine::ContentReader& item : root.Array("nodeLooks")) {
        ResourceNodeLook look;
        look.type = ReadType(item);
        look.baseShape = ReadShape(item, "baseShape", look.baseShape);
        // A base size of zero is accepted, whereas the pieces need a positive size.
        look.baseSize = ContentVectorReader::Read(item, "baseSize", look.baseSize, ContentLimit::AtLeast(0));
        look.baseColor = ContentColorReader::Read(item, "baseColor", look.baseColor);
        look.pieceShape = ReadShape(item, "pieceShape", look.pieceShape);
        look.pieceSize = ContentVectorReader::ReadRequired(item, "pieceSize", ContentLimit::Above(0));
        look.pieceColor = ContentColorReader::Read(item, "pieceColor", look.pieceColor);
        look.pieceSpacing = item.Float("pieceSpacing", look.pieceSpacing, ContentLimit::AtLeast(0));
        look.colliderRadius = item.Float("colliderRadius", look.colliderRadius, ContentLimit::Above(0));
        item.RejectUnknownFields();
        CheckUnique(item, seenLooks, look, "node look");
        result.nodeLooks.push_back(look);
    }

    engine::ContentReader presets = root.Child("movementPresets");
    engine::ContentReader fallback = presets.Child("default");
    // Each preset starts from the struct's built-in values, not from the file's "default" preset,
    // so an optional field set there does not carry over to the other two.
    result.defaultMovement = ReadMovement(fallback, result.defaultMovement);
    engine::ContentReader taker = presets.Child("resourceTaker");
    result.resourceTakerMovement = ReadMovement(taker, result.resourceTakerMovement);
    engine::ContentReader red = presets.Child("redCrystal");
    result.redCrystalMovement = ReadMovement(red, result.redCrystalMovement);
    presets.RejectUnknownFields();

    engine::ContentReader storage = root.Child("storage");
    result.storage.base = storage.IntRequired("base", ContentLimit::AtLeast(0));
    result.storage.perBuilding = storage.IntRequired("perBuilding", ContentLimit::AtLeast(0));
    result.storage.perRewarded = storage.IntRequired("perRewarded", ContentLimit::AtLeast(0));
    result.storage.rewardedLimit = storage.IntRequired("rewardedLimit", ContentLimit::AtLeast(0));
    storage.RejectUnknownFields();
    root.RejectUnknownFields();

    // Errors are added after those the caller already holds, and `out` stays untouched on failure,
    // which Load relies on to keep its defaults.
    if (!root.Ok()) {
        errors.insert(errors.end(), root.Errors().begin(), root.Errors().end());
        return false;
    }
    out = std::move(result);
    return true;
}

CollectablesContent CollectablesContent::Defaults() {
    CollectablesContent content;
    // Casting the counter relies on the resource types being numbered from 0 without gaps. Only
    // the type is set; shape, size, colour and pool size come from the struct's initialisers.
    for (int i = 0; i < CollectableTypeCount; ++i) {
        CollectableModelLook model;
        model.type = static_cast<CollectableType>(i);
        content.models.push_back(model);
    }
    return content;
}

CollectablesContent CollectablesContent::Load(const std::string& relativePath) {
    CollectablesContent content = Defaults();
    ContentFile::Load(relativePath, "the collectable looks and storage tuning were", content, &CollectablesContent::Read);
    return content;
}
