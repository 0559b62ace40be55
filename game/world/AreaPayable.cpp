/*
 * Turns one content entry of an area into a filled payable. Bad values are reported on the reader
 * while reading carries on, so the result can hold fallback values and the reader's errors decide
 * whether it is usable. The kind read near the start selects which building or hero fields are
 * read at all. The later slot and distance checks compare against fields filled before them, so
 * the order of the reads matters.
 */
#include "world/AreaPayable.h"

#include <set>

#include "foundation/ContentColorReader.h"
#include "foundation/ContentVectorReader.h"
#include "foundation/FoundationTypeNames.h"
#include "heroes/HeroTypeNames.h"

using engine::ContentLimit;

AreaPayable AreaPayable::Read(engine::ContentReader& item, const std::string& areaFile) {
    AreaPayable payable;
    payable.source = areaFile + ": " + item.Path();
    payable.name = item.StringRequired("name");
    // The index is cast straight to Kind, so this list must keep the enum's order: "building" at
    // index 1 becomes Kind::Building. A negative index is raised to 0, which leaves a prop.
    payable.kind = static_cast<Kind>(std::max(0, item.EnumValue("kind", {"prop", "building", "recruitmentSpot"})));
    payable.propName = item.String("propName", payable.name);
    if (payable.kind == Kind::Building) {
        // Must list the names in the order of BuildingType, since the index is cast to it:
        // "Teleporter" at index 3 is BuildingType::Teleporter.
        int type = item.EnumValue("buildingType", {"LockedAreaFan", "TrainingGround", "CharacterRecruitmentPub",
                                                   "Teleporter", "QuestCenter", "Storage"});
        payable.buildingType = static_cast<BuildingType>(std::max(0, type));
        payable.requiredLevel = item.Int("requiredLevel", 1, ContentLimit::Between(1, 60));
    }
    if (payable.kind == Kind::RecruitmentSpot) {
        payable.hero = item.StringRequired("hero");
        // An empty name skips the lookup; this message is for a given name that matches no hero
        // type.
        if (!payable.hero.empty() && HeroTypeNames::Find(payable.hero) == ECharacterType::None)
            item.AddError("hero", "\"" + payable.hero + "\" is no hero type");
        payable.heroCards = item.Int("heroCards", payable.heroCards, ContentLimit::Between(0, 1000));
    }
    payable.position = ContentVectorReader::ReadRequired(item, "position");
    payable.rotationY = item.Float("rotationY", 0.0f);
    std::set<CollectableType> types;
    for (engine::ContentReader& entry : item.Array("cost")) {
        int type = entry.EnumValue("type", FoundationTypeNames::CollectableTypeNames());
        int amount = entry.IntRequired("amount", ContentLimit::Between(1, 1000000));
        // Stands before the skips below, so an entry with a bad type still has its other fields
        // checked.
        entry.RejectUnknownFields();
        // A negative type has no enum value to cast to, so the entry is dropped from the cost.
        if (type < 0) continue;
        // One entry per type: the paying takes "the first remaining entry of the taken type".
        if (!types.insert(static_cast<CollectableType>(type)).second) {
            entry.AddError("type", "is listed twice in this cost");
            continue;
        }
        payable.cost.emplace_back(static_cast<CollectableType>(type), amount);
    }
    // Also reports a list whose entries were all dropped above. A cost field that is absent
    // altogether is not reported here.
    if (item.Has("cost") && payable.cost.empty()) item.AddError("cost", "a payable needs at least one resource");
    payable.takeInterval = item.Float("takeInterval", payable.takeInterval, ContentLimit::Above(0));
    payable.slots = item.Int("slots", 0, ContentLimit::Between(0, 6));
    // Dropped and repeated entries do not count. With three cost entries, slots 2 is an error,
    // while 3 passes and 0 means one slot per entry.
    if (payable.slots > 0 && payable.slots < static_cast<int>(payable.cost.size()))
        item.AddError("slots", "the board needs a slot for each of the " + std::to_string(payable.cost.size()) +
                                   " resources of the cost");
    payable.showProgress = item.Bool("showProgress", false);
    payable.payRadius = item.Float("payRadius", payable.payRadius, ContentLimit::Above(0));
    payable.showDistance = item.Float("showDistance", payable.showDistance, ContentLimit::Above(0));
    // The defaults take part too: a payRadius of 12 with no showDistance fails, because the
    // default of 11 is smaller.
    if (payable.showDistance < payable.payRadius) item.AddError("showDistance", "must be at least payRadius");
    if (item.Has("size")) payable.size = ContentVectorReader::ReadRequired(item, "size", ContentLimit::Above(0));
    payable.color = ContentColorReader::Read(item, "color", payable.color);
    engine::ContentReader save = item.Child("save");
    payable.save.set = save.StringRequired("set");
    payable.save.id = save.IntRequired("id");
    save.RejectUnknownFields();
    return payable;
}
