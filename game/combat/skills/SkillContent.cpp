/*
 * Turns the skills JSON into checked settings, driven by one static table that gives a skill class
 * its kind, its own values and what its projectiles must be. Load hands the file to Read, which
 * calls ReadSkill for both slots of a hero entry; ReadSkill looks the class up first, because the
 * kind decides which fields are read at all. Problems are added to the reader and reading goes on,
 * so one pass can report several. The settings keep a pointer into the table, which is built once
 * and not changed afterwards.
 */
#include "combat/skills/SkillContent.h"

#include <cmath>

#include "combat/CombatTypeNames.h"
#include "engine/content/ContentReader.h"
#include "foundation/ContentFile.h"
#include "foundation/ContentVectorReader.h"
#include "heroes/HeroContentList.h"

using engine::ContentLimit;
using ProjectileClass = ProjectileTemplateSettings::Class;

namespace {

// Minimums in the table are inclusive, so a value that must be above zero takes this tiny number
// as its minimum: 0 is refused, 0.001 passes.
constexpr double Positive = 1e-6;

// A row gives name, kind and values, then where needed the required projectile class, the freeze
// flag and the healer flag. A value reads as name, default, minimum, whole number, non-zero:
// rocketCount with 6, 1, true defaults to 6 and refuses 0. The arguments are positional, so a row
// that needs only a later flag passes std::nullopt for the projectile class.
std::vector<SkillClassInfo> MakeClasses() {
    using K = SkillKind;
    // ReadSkill compares a few of these names literally for extra checks, for example
    // AstroShurikenCloneSkill2 and FreezerKaiDamageReduction2; renaming such a row alone would
    // drop its checks without a message.
    return {
        // Projectile skills.
        {"AerobotAirStrike2", K::Projectile, {{"rocketCount", 6, 1, true}, {"airStrikeStartX", 0, -100}, {"airStrikeStartY", 14, 0},
                                              {"airStrikeStartZ", -4, -100}, {"randomPosMultiplier", 2, 0},
                                              {"waitForAirStrikeAfterTurnedOnHeadLightsDuration", 3, 0},
                                              {"waitDurationBetweenRockets", 0.15f, 0}, {"randomTargetPosMultiplier", 2, 0}}},
        {"ArcherArrowRain2", K::Projectile, {{"radius", 3, Positive}, {"height", 30, Positive}, {"upgradedRadius", 4.5f, Positive},
                                             {"arrowCount", 8, 1, true}}},
        {"AstroShurikenStabAttack1", K::Projectile, {{"stabCount", 3, 1, true}, {"upgradeStabCount", 5, 1, true},
                                                     {"stabDegrees", 25, -180}, {"test", 1, -1e9, false, true}},
         ProjectileClass::ComeBack},
        {"BeeWomanBeeAttack1", K::Projectile, {{"upgradeDamageIncrease", 1.5f, 0}}},
        {"BoomtimeBobMultipleBombs1", K::Projectile, {}},
        {"BoomtimeBobSpreadMineTraps2", K::Projectile, {}},
        {"GrannyBuckshotDoubleGun2", K::Projectile, {{"baseShotCount", 2, 1, true}, {"upgradeShotCount", 4, 1, true}}},
        {"HoloKnightSlashWave2", K::Projectile, {{"waveIncreaseValue", 1.2f, Positive}}},
        {"ZezoRazaEpicDash2", K::Projectile, {{"randomTargetPosMultiplier", 0.5f, 0}, {"upgradeCollideRadius", 3.5f, Positive},
                                              {"dashHeight", 20, 0}, {"dashDuration", 2, Positive}},
         ProjectileClass::EpicDash},
        {"ZezoRazaFireBurst1", K::Projectile, {{"rocketCount", 4, 1, true}, {"upgradeRocketCount", 7, 1, true},
                                               {"randomStartPositionMultiplier", 0.2f, 0}, {"waitDurationBetweenRockets", 0.15f, 0},
                                               {"randomTargetPosMultiplier", 2, 0}}},
        {"LeoStarwalkerMagneticPush2", K::Projectile, {{"upgradeDamageIncreaseRatio", 1.5f, 0}}},
        {"RocketRonRocketBurst2", K::Projectile, {{"rocketCount", 3, 1, true}, {"upgradeRocketCount", 5, 1, true}}},
        {"ScientistChemicalBomb2", K::Projectile, {{"rangeIncreaseRatio", 3, Positive}}},
        {"SpaceDocRosieNeedleAttack1", K::Projectile, {{"upgradedFrequency", 4, Positive}}, std::nullopt, false, true},
        {"SpaceSoldierFireBurst2", K::Projectile, {}},
        {"StarFireLaserRifleMastery1", K::Projectile, {{"upgradeDamageIncreaseRatio", 1.5f, 0}}},
        // Fans.
        {"FreezerKaiFreezeArea1", K::MultipleProjectile, {{"baseFreezeDur", 1.5f, Positive}, {"upgradeFreezeDur", 3, Positive}},
         std::nullopt, true},
        {"SamuRyeMultipleAttack2", K::MultipleProjectile, {{"projectileIncreaseCount", 2, 0, true}}},
        // Melee skills.
        {"WolverSerialClawAttack1", K::Melee, {{"speedInAttackMode", 1.5f, Positive}, {"upgradeSkillSpeed", 1.4f, Positive}}},
        {"WolverTornadoAttack2", K::Melee, {{"skillRadius", 2.5f, Positive}, {"damageInterval", 0.5f, 0.05},
                                            {"loopCount", 3, 1, true}, {"upgradeLoopCount", 5, 1, true}}},
        // Skills that place objects (the props' timings, radii and looks' sizes).
        {"AstroShurikenCloneSkill2", K::Placing, {{"cloneNinjasActiveDuration", 8, Positive}, {"spawnCount", 2, 1, true},
                                                  {"upgradeSpawnCount", 3, 1, true}, {"spawnOffsetX", 1.5f, -10},
                                                  {"spawnOffsetY", 0, -10}, {"spawnOffsetZ", -1, -10},
                                                  {"cloneNinjaSpawnDuration", 0.5f, 0}, {"minDistanceToNinjaThreshold", 3, Positive},
                                                  {"maxDistanceToNinjaThreshold", 7, Positive}}},
        {"BeeWomanHoneyTrap2", K::Placing, {{"upgradeAreaIncreaseRation", 1.5f, Positive}, {"potCrackEffectRadius", 2.5f, Positive},
                                            {"duration", 3, Positive}, {"damageInterval", 1, 0.05}}},
        {"BigBubblePikeBomb2", K::Placing, {{"areaIncreaseOnUpgrade", 1.5f, Positive}, {"radius", 2.5f, Positive},
                                            {"duration", 4, Positive}, {"damageInterval", 1, 0.05}, {"followerParticles", 4, 0, true}}},
        {"HumanoidRobotMiniDroidAttack2", K::Placing, {{"miniDroidJumpDuration", 0.5f, Positive}, {"collideRadius", 0.5f, Positive},
                                                       {"blowUpColliderRadius", 2, Positive}, {"blowUpDuration", 8, 0.6},
                                                       {"checkInterval", 0.2f, 0.02}, {"droidSpeed", 4, Positive}}},
        {"LeoStarwalkerEnergyShield1", K::Placing, {{"fieldActiveDuration", 4, Positive}, {"upgradedActiveDuration", 6, Positive},
                                                    {"radiusEffect", 1.1f, Positive}, {"yOffset", 1, 0}}},
        {"SpaceDocRosieHealthField2", K::Placing, {{"fieldActiveDuration", 6, Positive}, {"interval", 1, 0.05},
                                                   {"upgradeMultiplier", 1.5f, Positive}, {"radius", 3, Positive},
                                                   {"followerParticles", 4, 0, true}}},
        {"WelderSamTurretMaker1", K::Placing, {{"turretDuration", 5, Positive}, {"projectileSpeed", 7, Positive},
                                               {"attackRadius", 6, Positive}, {"attackCooldown", 1, 0.05}}},
        // Passives.
        {"BulldozerBettyAdvancedMining1", K::Passive, {}},
        {"BulldozerBettyOffensiveAura2", K::Passive, {}},
        {"FreezerKaiDamageReduction2", K::Passive, {}},
        {"LogerLukeAdvancePlantGrinding1", K::Passive, {}},
        {"LogerLukeMentalHealth2", K::Passive, {}},
        {"SpaceSoldierAccurateShot1", K::Passive, {}},
        {"StarFireShooterTeamSupport2", K::Passive, {{"damageBaseVal", 0.1f, 0}, {"damageUpgradeVal", 0.2f, 0}}},
        {"WelderSamAlliesFever2", K::Passive, {}},
        // Weapon-damage skills.
        {"AerobotMiniGun1", K::WeaponDamage, {}},
        {"ArcherArrowExpert1", K::WeaponDamage, {{"newFireFrequency", 0.6f, 0.05}}},
        {"BigBubblePikeAttack1", K::WeaponDamage, {}},
        {"HoloKnightSwordAoeAttack1", K::WeaponDamage, {}},
        {"HumanoidRobotSuperNovaAttack1", K::WeaponDamage, {}},
        {"RocketRonRocketLauncher1", K::WeaponDamage, {}},
        {"SamuRyeSpearAttack1", K::WeaponDamage, {}},
        {"ScientistScifiGun1", K::WeaponDamage, {}},
        // Plain.
        {"GrannyBuckshotFireBuckshot1", K::Plain, {{"knockBackRatioOnUpgrade", 1, 0}, {"duration", 0.3f, Positive}}},
    };
}

// Decides which kinds read a cooldown, trigger, weapon and use effects. Passive, WeaponDamage and
// Plain skip that block in ReadSkill and keep the defaults of SkillSettings for them.
bool IsActive(SkillKind kind) {
    return kind == SkillKind::Projectile || kind == SkillKind::MultipleProjectile || kind == SkillKind::Melee ||
           kind == SkillKind::Placing;
}

// Reads one skill for slot 1 or 2. Errors do not stop it, and nothing in the returned settings
// tells that some were added: only the reader knows.
SkillSettings ReadSkill(engine::ContentReader& item, int slot, const ProjectileContent* projectiles) {
    SkillSettings skill;
    std::string className = item.StringRequired("class");
    skill.info = SkillContent::FindClass(className);
    // Both name checks skip an empty string; the slot check has to, because back() on an empty
    // string is undefined. For slot 2 the expected last character is '0' + 2, that is '2', which
    // works for single-digit slots only.
    if (skill.info == nullptr && !className.empty()) item.AddError("class", "\"" + className + "\" is no skill class");
    // The digit at the end of a class name is the slot it belongs in.
    if (!className.empty() && className.back() != static_cast<char>('0' + slot))
        item.AddError("class", "\"" + className + "\" is not a skill " + std::to_string(slot) + " class");
    skill.name = item.StringRequired("name");
    skill.description = item.String("description", "");
    skill.upgradeDescription = item.String("upgradeDescription", "");
    skill.icon = item.String("icon", "");
    // An unknown class is treated as Plain, so the null row is not dereferenced and no
    // kind-specific field is read for it.
    const SkillKind kind = skill.info != nullptr ? skill.info->kind : SkillKind::Plain;
    if (IsActive(kind)) {
        skill.baseValue = item.FloatRequired("baseValue", ContentLimit::Between(0, 1e6));
        skill.damagePerLevel = item.Float("damagePerLevel", 0.0f, ContentLimit::Between(0, 1e4));
        // Without a real cooldown a skill would fire on every frame it could.
        skill.cooldown = item.FloatRequired("cooldown", ContentLimit::AboveUpTo(0, 600));
        // Left out, the trigger follows the slot: slot 2 gives Skill2.
        skill.trigger = item.String("trigger", "Skill" + std::to_string(slot));
        skill.weapon = item.Has("weapon") ? CombatTypeNames::ReadWeaponType(item, "weapon") : std::nullopt;
        if (item.Has("useParticle"))
            skill.useParticle = CombatTypeNames::ReadParticleType(item, "useParticle").value_or(ParticleType::None);
        if (item.Has("useSound")) {
            std::string sound = item.StringRequired("useSound");
            // The name is compared with that of each enum value from 0 up to Music, so a sound
            // placed after Music in the enum could not be chosen from content. The optional stays
            // empty when nothing matches, and that is what raises the error below.
            for (int i = 0; i <= static_cast<int>(engine::PlaceholderSound::Music); ++i)
                if (sound == engine::PlaceholderSounds::Name(static_cast<engine::PlaceholderSound>(i)))
                    skill.useSound = static_cast<engine::PlaceholderSound>(i);
            if (!skill.useSound) item.AddError("useSound", "\"" + sound + "\" is no sound");
        }
    }
    if (kind == SkillKind::Projectile || kind == SkillKind::MultipleProjectile) {
        // When the type cannot be read, the red laser takes its place so that the rest of the
        // skill can still be read and checked.
        skill.projectile = CombatTypeNames::ReadProjectileType(item, "projectile").value_or(ProjectileType::LaserBulletRed);
        skill.projectileSpeed = item.FloatRequired("projectileSpeed", ContentLimit::AboveUpTo(0, 200));
        // A given list replaces the default Enemy layer rather than adding to it, so a skill that
        // should hit enemies as well must name them.
        if (item.Has("targetLayers")) skill.targetLayers = item.StringList("targetLayers");
        skill.spawnPoint = ContentVectorReader::Read(item, "spawnPoint", skill.spawnPoint);
        // The cross-checks need both the projectile content and a known class. A caller that
        // passes null still gets its skills read, but a projectile of the wrong kind then goes
        // unreported here.
        if (projectiles != nullptr && skill.info != nullptr) {
            const ProjectileTemplateSettings* kindOf = projectiles->Find(skill.projectile);
            if (kindOf == nullptr) {
                item.AddError("projectile", "no projectile template of this type");
            } else {
                // AstroShurikenStabAttack1 asks for ComeBack and ZezoRazaEpicDash2 for EpicDash;
                // rows without a required class accept any. ClassNames is indexed by the enum
                // value, so the array and the enum must keep the same order.
                if (skill.info->requiredProjectileClass && kindOf->projectileClass != *skill.info->requiredProjectileClass)
                    item.AddError("projectile", std::string("a ") + skill.info->name + " needs projectiles of class \"" +
                                                    std::string(ProjectileTemplateSettings::ClassNames[static_cast<int>(
                                                        *skill.info->requiredProjectileClass)]) + "\"");
                if (skill.info->needsHealer && !kindOf->isHealer)
                    item.AddError("projectile", std::string("a ") + skill.info->name + " needs healing projectiles");
                // One immobilising debuff among several is enough. FreezerKaiFreezeArea1 is the
                // row that demands it.
                bool freezes = false;
                for (const ActiveDebuff& debuff : kindOf->debuffs) freezes = freezes || debuff.effectType == DebuffEffect::Immobilization;
                if (skill.info->needsFreezeDebuff && !freezes)
                    item.AddError("projectile", std::string("a ") + skill.info->name + " needs projectiles that immobilise");
            }
        }
    }
    // A placing skill whose props shoot (the turrets) names their projectile.
    if (kind == SkillKind::Placing && item.Has("projectile"))
        skill.projectile = CombatTypeNames::ReadProjectileType(item, "projectile").value_or(ProjectileType::LaserBulletRed);
    // Fans and placing skills do not read this field and keep the default of one play.
    if (kind == SkillKind::Projectile || kind == SkillKind::Melee) skill.playCount = item.Int("playCount", 1, ContentLimit::Between(1, 20));
    if (kind == SkillKind::MultipleProjectile) {
        skill.projectileCount = item.Int("projectileCount", 5, ContentLimit::Between(1, 50));
        skill.travelDistance = item.FloatRequired("travelDistance", ContentLimit::AboveUpTo(0, 200));
    }
    // Neither value is limited while it is read, since the sensible range depends on the class;
    // the checks by name below add one for two of the passives.
    if (kind == SkillKind::Passive) {
        skill.baseValue = item.FloatRequired("baseValue");
        skill.upgradeValue = item.FloatRequired("upgradeValue");
        const std::string_view passive = skill.info != nullptr ? std::string_view(skill.info->name) : std::string_view();
        // The pickaxe's upgrade is a factor of the two values: no zero divisor, no speed wiped out.
        if (passive == "BulldozerBettyAdvancedMining1") {
            // Written as not above 0, rather than as 0 or less, so that a NaN is refused too. The
            // 0..0.9 check further down is negated for the same effect.
            if (!(skill.baseValue > 0.0f)) item.AddError("baseValue", "divides the upgraded pickaxe speed: must be above 0");
            if (!(skill.upgradeValue > 0.0f)) item.AddError("upgradeValue", "a pickaxe speed must be above 0");
        }
        // A reduction of 1 or more would make the hero immune, or heal him with every hit.
        if (passive == "FreezerKaiDamageReduction2")
            for (const char* field : {"baseValue", "upgradeValue"})
                if (float v = std::string_view(field) == "baseValue" ? skill.baseValue : skill.upgradeValue; !(v >= 0.0f && v <= 0.9f))
                    item.AddError(field, "a damage reduction must lie within 0..0.9");
    }
    // The amount of the upgrade must be given in the content; only the way it is applied has a
    // default, which is to multiply.
    if (kind == SkillKind::WeaponDamage) {
        skill.isMultiply = item.Bool("isMultiply", true);
        skill.upgradeDamageValue = item.FloatRequired("upgradeDamageValue");
    }
    if (skill.info != nullptr) {
        // Static, so that the empty object is built once and outlives the reader made on it.
        static const engine::OrderedJson noValues = engine::OrderedJson::object();
        // A skill without a values object goes through the same loop on an empty one, so the
        // class's defaults are still filled in.
        engine::ContentReader values = item.Has("values") ? item.Child("values") : engine::ContentReader(noValues, item.FileName());
        // The table drives the loop, not the content, so each value of the class lands in the map
        // whether or not it was given.
        for (const SkillValueSpec& spec : skill.info->values) {
            // Counts and lengths stay within what a fight can show.
            ContentLimit limit = ContentLimit::Between(spec.min, 1000);
            // Whole numbers are read as integers but share the float map; up to the limit of 1000
            // a float holds them exactly.
            float value = spec.integer ? static_cast<float>(values.Int(spec.name, static_cast<int>(spec.defaultValue), limit))
                                       : values.Float(spec.name, spec.defaultValue, limit);
            // In the table only the stab attack's value named test carries this flag. Its minimum
            // is far below zero, so negative steps pass and zero alone has to be refused
            // separately.
            if (spec.nonZero && value == 0.0f) values.AddError(spec.name, "divides the fan's step: must not be 0");
            skill.values[spec.name] = value;
        }
        // The call takes no list of allowed names, so it stands after the loop that has asked for
        // the known ones.
        values.RejectUnknownFields();
        const std::string_view cls(skill.info->name);
        // Runs after the loop because it compares final values, defaults included: content that
        // sets only the minimum distance to 8 fails against the default maximum of 7. Equal
        // distances fail as well.
        if (cls == "AstroShurikenCloneSkill2" &&
            skill.Value("maxDistanceToNinjaThreshold") <= skill.Value("minDistanceToNinjaThreshold"))
            values.AddError("maxDistanceToNinjaThreshold", "must be above minDistanceToNinjaThreshold");
        // Equal counts are accepted here. Setting only spawnCount to 4 fails, because the upgrade
        // keeps its default of 3.
        if (cls == "AstroShurikenCloneSkill2" && skill.Value("upgradeSpawnCount") < skill.Value("spawnCount"))
            values.AddError("upgradeSpawnCount", "the upgrade must not take clones away");
    }
    item.RejectUnknownFields();
    return skill;
}

} // namespace

// Looks among the read values first, then at the default in the class row, and gives 0 when
// neither has the key. The middle step serves settings that have a class but were not filled by
// ReadSkill. A misspelt key also gives 0 without a message, so keys must match the table letter by
// letter.
float SkillSettings::Value(const char* key) const {
    auto it = values.find(key);
    if (it != values.end()) return it->second;
    if (info != nullptr)
        for (const SkillValueSpec& spec : info->values)
            if (std::string_view(spec.name) == key) return spec.defaultValue;
    return 0.0f;
}

// The table is built at the first call and only once, even if several threads ask together. It is
// const because FindClass and the settings hold pointers to its rows, which a growing vector would
// invalidate.
const std::vector<SkillClassInfo>& SkillContent::Classes() {
    static const std::vector<SkillClassInfo> classes = MakeClasses();
    return classes;
}

// Needs the exact name, upper and lower case included; null is the normal answer for an unknown
// one and must be checked by the caller.
const SkillClassInfo* SkillContent::FindClass(std::string_view name) {
    for (const SkillClassInfo& info : Classes())
        if (name == info.name) return &info;
    return nullptr;
}

// Returns the first entry for the hero, or null. The pointer leads into the heroes vector, so it
// must not be kept across a change or a reload of this content.
const HeroSkillsSettings* SkillContent::Find(ECharacterType hero) const {
    for (const HeroSkillsSettings& entry : heroes)
        if (entry.hero == hero) return &entry;
    return nullptr;
}

// Builds into a local result, so a half-read list is not written to out while reading; Finish then
// receives the reader, the result and both outputs.
bool SkillContent::Read(const engine::OrderedJson& json, const std::string& fileName, SkillContent& out,
                        std::vector<std::string>& errors, const ProjectileContent* projectiles) {
    engine::ContentReader root(json, fileName);
    SkillContent result;
    result.heroes = HeroContentList::Read<HeroSkillsSettings>(root, [projectiles](engine::ContentReader& item, ECharacterType type) {
        HeroSkillsSettings hero;
        hero.hero = type;
        // The child readers are named variables because ReadSkill takes a non-const reference,
        // which cannot bind to a temporary.
        engine::ContentReader first = item.Child("skill1");
        hero.skill1 = ReadSkill(first, 1, projectiles);
        engine::ContentReader second = item.Child("skill2");
        hero.skill2 = ReadSkill(second, 2, projectiles);
        return hero;
    });
    return ContentFile::Finish(root, result, out, errors);
}

// The loader's callback has no parameter for the projectile content, so the lambda captures the
// pointer and passes it on. Load the projectiles before this call if the skills are to be checked
// against them; null leaves those checks out.
bool SkillContent::Load(SkillContent& out, const ProjectileContent* projectiles, const std::string& relativePath) {
    return ContentFile::Load(relativePath, "skills", out,
                             [projectiles](const engine::OrderedJson& json, const std::string& fileName, SkillContent& loaded,
                                           std::vector<std::string>& errors) {
                                 return Read(json, fileName, loaded, errors, projectiles);
                             });
}
