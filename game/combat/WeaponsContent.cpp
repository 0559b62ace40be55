/*
 * Turns the weapons JSON into settings per hero and checks that they fit together. Load passes
 * Read to the shared file loader; Read walks the heroes, and ReadWeapon fills one weapon at a time
 * with the help of ReadBox and ReadPose. Errors are collected on the readers instead of stopping
 * at the first one, so reading goes on with fallback values. Which fields a weapon may have
 * depends on its class, so the class is read before them.
 */
#include "combat/WeaponsContent.h"

#include <set>

#include "combat/CombatTypeNames.h"
#include "engine/content/ContentReader.h"
#include "foundation/ContentColorReader.h"
#include "foundation/ContentFile.h"
#include "foundation/ContentVectorReader.h"
#include "heroes/HeroContentList.h"

using engine::ContentLimit;

namespace {

// A missing box keeps the whole fallback, while a box that gives only its centre or only its size
// takes the other half from the fallback. Sizes here are full sizes, not half extents.
engine::Bounds ReadBox(engine::ContentReader& parent, const char* field, engine::Bounds fallback) {
    if (!parent.Has(field)) return fallback;
    engine::ContentReader box = parent.Child(field);
    engine::Bounds bounds(ContentVectorReader::Read(box, "center", fallback.center),
                          ContentVectorReader::Read(box, "size", fallback.Size(), ContentLimit::Above(0)));
    // Has to follow the reads: no list of names is passed, so the reader can only know the fields
    // it was asked for before.
    box.RejectUnknownFields();
    return bounds;
}

// An absent pose stays nullopt, which keeps it distinct from a pose that is present but leaves
// both vectors at their zero fallback.
std::optional<Zubaris::Utilities::TransformData> ReadPose(engine::ContentReader& poses, const char* field) {
    if (!poses.Has(field)) return std::nullopt;
    engine::ContentReader pose = poses.Child(field);
    Zubaris::Utilities::TransformData data(ContentVectorReader::Read(pose, "position", {}),
                                           ContentVectorReader::Read(pose, "euler", {}));
    pose.RejectUnknownFields();
    return data;
}

WeaponSettings ReadWeapon(engine::ContentReader& item) {
    WeaponSettings weapon;
    weapon.type = CombatTypeNames::ReadWeaponType(item, "type").value_or(WeaponType::LaserGun);
    // The position in the name list is the enum number, so the list must keep the order of
    // WeaponSettings::Class: "melee" is at index 2, which is Melee. A negative result is raised to
    // 0, which is Range.
    weapon.weaponClass = static_cast<WeaponSettings::Class>(std::max(0, item.EnumValue("class", {"range", "multipleRange", "melee"})));
    weapon.damageLayers = item.StringList("damageLayers");
    if (weapon.damageLayers.empty()) item.AddError("damageLayers", "a weapon needs a layer to damage");
    weapon.useDamageStat = item.Bool("useDamageStat", true);
    weapon.weaponDamage = item.Float("weaponDamage", 0.1f, ContentLimit::Between(0, 10000000));
    weapon.doWaitingSkill = item.Bool("doWaitingSkill", false);
    weapon.attackTrigger = item.StringRequired("attackTrigger");
    weapon.holdPosition = ContentVectorReader::Read(item, "holdPosition", weapon.holdPosition);
    weapon.color = ContentColorReader::Read(item, "color", weapon.color);
    weapon.sensorInterval = item.Float("sensorInterval", 0.1f, ContentLimit::Above(0));
    weapon.sensorBox = ReadBox(item, "sensor", weapon.sensorBox);
    // Gun fields are asked for only here and hitBox only in the else branch, so a field of the
    // wrong class is never read and the closing RejectUnknownFields can catch it.
    if (weapon.weaponClass != WeaponSettings::Class::Melee) {
        weapon.projectileType = CombatTypeNames::ReadProjectileType(item, "projectile").value_or(ProjectileType::LaserBulletRed);
        weapon.projectileSpeed = item.FloatRequired("projectileSpeed", ContentLimit::AboveUpTo(0, 1000));
        weapon.firePeriod = item.FloatRequired("firePeriod", ContentLimit::Above(0));
        weapon.startAttackWithoutDelay = item.Bool("startAttackWithoutDelay", false);
        weapon.knockbackEffectMultiplier = item.Float("recoil", 0.05f, ContentLimit::AtLeast(0));
        if (item.Has("spawnPoints")) {
            // The default spawn point is dropped first, so listed points replace it: two entries
            // give two points, not three.
            weapon.spawnPoints.clear();
            for (engine::ContentReader& point : item.Array("spawnPoints"))
                weapon.spawnPoints.push_back(ContentVectorReader::Read(point, "position", {}));
            if (weapon.spawnPoints.empty()) item.AddError("spawnPoints", "a gun needs a spawn point");
        }
        if (item.Has("poses")) {
            engine::ContentReader poses = item.Child("poses");
            weapon.idlePose = ReadPose(poses, "idle");
            weapon.runningPose = ReadPose(poses, "running");
            weapon.firingPose = ReadPose(poses, "firing");
            poses.RejectUnknownFields();
        }
    } else {
        weapon.hitBox = ReadBox(item, "hitBox", weapon.hitBox);
    }
    // A burst weapon has already gone through the gun branch above, so it needs projectileSpeed
    // and firePeriod as well as these three required burst values.
    if (weapon.weaponClass == WeaponSettings::Class::MultipleRange) {
        engine::ContentReader burst = item.Child("burst");
        weapon.burstPeriod = burst.FloatRequired("period", ContentLimit::Above(0));
        weapon.projectilesPerBurst = burst.IntRequired("projectiles", ContentLimit::Between(1, 100));
        weapon.delayBetweenProjectiles = burst.FloatRequired("delay", ContentLimit::AtLeast(0));
        burst.RejectUnknownFields();
    }
    item.RejectUnknownFields();
    return weapon;
}

} // namespace

// The result points into the heroes vector, so it must not be kept across a change to that vector.
// A hero without an entry gives null.
const HeroWeaponsSettings* WeaponsContent::Find(ECharacterType hero) const {
    for (const HeroWeaponsSettings& entry : heroes)
        if (entry.hero == hero) return &entry;
    return nullptr;
}

bool WeaponsContent::Read(const engine::OrderedJson& json, const std::string& fileName, WeaponsContent& out,
                          std::vector<std::string>& errors) {
    engine::ContentReader root(json, fileName);
    // Filled apart from the caller's object; out is touched only through ContentFile::Finish.
    WeaponsContent result;
    result.heroes = HeroContentList::Read<HeroWeaponsSettings>(root, [](engine::ContentReader& item, ECharacterType type) {
        HeroWeaponsSettings hero;
        hero.hero = type;
        hero.defaultWeapon = CombatTypeNames::ReadWeaponType(item, "defaultWeapon").value_or(WeaponType::LaserGun);
        hero.weaponCheckPosition = ContentVectorReader::Read(item, "checkPosition", hero.weaponCheckPosition);
        hero.weaponCheckRadius = item.FloatRequired("checkRadius", ContentLimit::AboveUpTo(0, 100));
        for (engine::ContentReader& weapon : item.Array("weapons")) hero.weapons.push_back(ReadWeapon(weapon));
        // The default must be one of the hero's own weapons, so an empty weapon list fails this
        // check too.
        bool hasDefault = false;
        for (const WeaponSettings& weapon : hero.weapons) hasDefault = hasDefault || weapon.type == hero.defaultWeapon;
        if (!hasDefault) item.AddError("defaultWeapon", "the hero carries no weapon of its default kind");
        // The centre may lie behind the hero, but the far edge must stay in front: radius 5 at z
        // -2 reaches 3, while radius 2 at z -2 reaches 0 and is an error.
        if (hero.weaponCheckRadius + hero.weaponCheckPosition.z <= 0.0f)
            item.AddError("checkRadius", "the attack reach (checkRadius + checkPosition z) must be above 0");
        return hero;
    });
    return ContentFile::Finish(root, result, out, errors);
}

bool WeaponsContent::Load(WeaponsContent& out, const std::string& relativePath) {
    return ContentFile::Load(relativePath, "weapons", out, &WeaponsContent::Read);
}
