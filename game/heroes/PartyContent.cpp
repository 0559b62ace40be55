/*
 * Reads the party settings section by section and checks each value as well as the rules that tie
 * values together. Read collects the problems in one reader instead of stopping at the first, so a
 * single load can report several. Layer names become bit masks through LayerTable, which must be
 * loaded before this file. Load runs Read through ContentFile.
 */
#include "heroes/PartyContent.h"

#include <algorithm>
#include <string_view>

#include "engine/content/ContentReader.h"
#include "foundation/ContentFile.h"
#include "heroes/HeroTypeNames.h"
#include "heroes/LayerTable.h"

using engine::ContentLimit;

// LayerTable::Mask calls the lambda for each name it does not know, and the lambda turns that into
// an error of `field`. The returned mask still holds the layers that were found.
uint32_t PartyContent::ReadLayerMask(engine::ContentReader& reader, const char* field) {
    return LayerTable::Mask(reader.StringList(field), [&](const std::string& name) {
        reader.AddError(field, "\"" + name + "\" is not in the layer table");
    });
}

// Fields are written straight into `out` as they are read, so after a false result it may be
// partly filled. The hero list is appended to and not cleared first: `out` must come in with an
// empty list, or heroes already there count as listed twice.
bool PartyContent::Read(const engine::OrderedJson& json, const std::string& fileName, PartySettings& out,
                        std::vector<std::string>& errors) {
    engine::ContentReader r(json, fileName);
    for (const std::string& name : r.StringList("defaultSpawnCharacters")) {
        ECharacterType type = HeroTypeNames::Find(name);
        // Unknown and repeated names are reported but not stored, so the size checks further down
        // count only valid, distinct heroes.
        if (type == ECharacterType::None) r.AddError("defaultSpawnCharacters", "\"" + name + "\" is not a hero type");
        else if (std::find(out.defaultSpawnCharacters.begin(), out.defaultSpawnCharacters.end(), type) !=
                 out.defaultSpawnCharacters.end())
            r.AddError("defaultSpawnCharacters", "\"" + name + "\" is listed twice");
        else out.defaultSpawnCharacters.push_back(type);
    }

    engine::ContentReader stats = r.Child("stats");
    // The upper limit of 7 is also the slot count the respawn pool is checked against below;
    // change them together.
    out.unlockedCharacterSlots = stats.IntInRange("UnlockedCharacterSlots", 1, 7);
    out.respawnCooldown = stats.FloatRequired("RespawnCooldown", ContentLimit::Above(0));
    stats.RejectUnknownFields();
    if (out.defaultSpawnCharacters.empty()) r.AddError("defaultSpawnCharacters", "a new game needs at least one hero");
    // Needs both the list and the slot count, so it comes after the stats. Five valid heroes with
    // 4 unlocked slots fail, four pass.
    if (static_cast<int>(out.defaultSpawnCharacters.size()) > out.unlockedCharacterSlots)
        r.AddError("defaultSpawnCharacters", "lists " + std::to_string(out.defaultSpawnCharacters.size()) +
                                                 " heroes but only " + std::to_string(out.unlockedCharacterSlots) +
                                                 " slots are unlocked");

    engine::ContentReader pool = r.Child("respawnCooldownPool");
    out.respawnPoolSize = pool.IntRequired("size", ContentLimit::Between(1, 1000));
    out.respawnPoolDynamic = pool.BoolRequired("dynamic");
    pool.RejectUnknownFields();
    // Every slot may need a countdown at the same time. A size of 5 passes when the pool may grow
    // and fails when it is fixed.
    if (!out.respawnPoolDynamic && out.respawnPoolSize < 7)
        pool.AddError("size", "a pool that does not grow needs a countdown for each of the 7 slots");

    engine::ContentReader movement = r.Child("movement");
    out.characterBaseSpeed = movement.FloatRequired("characterBaseSpeed", ContentLimit::AboveUpTo(0, 100));
    out.targetPointDistance = movement.FloatRequired("targetPointDistance", ContentLimit::AboveUpTo(0, 100));
    out.useTimeCheckForPathUpdate = movement.Bool("useTimeCheckForPathUpdate", false);
    // Optional, but its limit applies even when useTimeCheckForPathUpdate is false.
    out.pathUpdateInterval = movement.Float("pathUpdateInterval", 0.1f, ContentLimit::Above(0));
    out.obstaclesLayerMask = ReadLayerMask(movement, "obstacleLayers");
    movement.RejectUnknownFields();

    engine::ContentReader targeting = r.Child("targeting");
    out.rangedCheckRadius = targeting.FloatRequired("rangedCheckRadius", ContentLimit::AboveUpTo(0, 100));
    out.meleeCheckRadius = targeting.FloatRequired("meleeCheckRadius", ContentLimit::AboveUpTo(0, 100));
    out.checkInterval = targeting.FloatRequired("checkInterval", ContentLimit::Above(0));
    out.enemyLayerMask = ReadLayerMask(targeting, "enemyLayers");
    out.resourceLayerMask = ReadLayerMask(targeting, "resourceLayers");
    targeting.RejectUnknownFields();

    engine::ContentReader joystick = r.Child("joystick");
    int source = joystick.EnumValue("source", {"multiTouch", "classic"});
    // The list position becomes the enum value, so "multiTouch" and "classic" must stay in the
    // order of InputSource. A negative result means no match, and the setting keeps the value it
    // had.
    if (source >= 0) out.inputSource = static_cast<PartySettings::InputSource>(source);
    out.considerFingerOverUI = joystick.Bool("considerFingerOverUI", false);
    int axis = joystick.EnumValue("inputType", {"XZ", "XY"});
    // Same rule as for the source: the names must follow the order of InputAxis.
    if (axis >= 0) out.inputType = static_cast<InputAxis>(axis);
    out.dynamicJoystick = joystick.BoolRequired("dynamicJoystick");
    out.joystickDeadzone = joystick.FloatInRange("joystickDeadzone", 0.0f, 1.0f);
    out.joystickMaxDistance = joystick.FloatRequired("joystickMaxDistance", ContentLimit::Above(0));
    joystick.RejectUnknownFields();

    engine::ContentReader startPoints = r.Child("startPoints");
    out.onBoardingStartPoint = startPoints.StringRequired("onBoarding");
    out.firstTownLeaderSpawnPoint = startPoints.StringRequired("firstTownLeader");
    startPoints.RejectUnknownFields();
    out.testGround = r.StringRequired("testGround");
    r.RejectUnknownFields();
    // Appended, so errors the caller had already gathered stay in front.
    errors.insert(errors.end(), r.Errors().begin(), r.Errors().end());
    return r.Ok();
}

bool PartyContent::Load(PartySettings& out, const std::string& relativePath) {
    return ContentFile::Load(relativePath, "the party settings", out, &PartyContent::Read);
}
