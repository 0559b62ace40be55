/*
 * Turns the enemy JSON into EnemyContent: the settings of each kind with its attacks, death and
 * reward, the pool check, the telegraph look and the test ground spawners. Load hands Read to
 * ContentFile; Read calls ReadKind for each entry, which calls ReadAttack for each attack.
 * Problems are collected and reading goes on, so one run can report several. Only when no error
 * was found does Read build an animator for each kind, from the text AnimatorJson writes, and only
 * when those succeed too is the result handed out. In each object RejectUnknownFields has to
 * follow the last read, since it refuses what was not asked for.
 */
#include "combat/EnemyContent.h"

#include <algorithm>
#include <set>
#include <span>
#include <sstream>

#include "combat/CombatTypeNames.h"
#include "engine/animation/AnimatorController.h"
#include "engine/content/ContentReader.h"
#include "foundation/ContentColorReader.h"
#include "foundation/ContentFile.h"
#include "foundation/ContentVectorReader.h"

using engine::ContentLimit;

namespace {

// The kind decides which fields are read, and the rest are refused at the end: a hitRadius on a
// slam is an error, not a setting without effect.
EnemyAttackSettings ReadAttack(engine::ContentReader& item) {
    using Kind = EnemyAttackSettings::Kind;
    EnemyAttackSettings attack;
    // The position of the name in KindNames is cast to Kind, so both must keep the same order. A
    // negative result is raised to 0, the first kind, so that the cast stays valid and reading can
    // go on.
    attack.kind = static_cast<Kind>(std::max(
        0, item.EnumValue("kind", std::span<const std::string_view>(EnemyAttackSettings::KindNames))));
    attack.selectionWeight = item.Int("weight", 1, ContentLimit::Between(0, 1000000));
    attack.attackRange = item.FloatRequired("attackRange", ContentLimit::AboveUpTo(0, 100));
    attack.cooldown = item.FloatRequired("cooldown", ContentLimit::AtLeast(0));
    attack.rotationTimeDuringAttack = item.Float("rotationTime", 0.5f, ContentLimit::AtLeast(0));
    attack.active = item.Bool("active", true);
    attack.damage = item.FloatRequired("damage", ContentLimit::Between(0, 10000000));
    // hitAt, endAt and fireAt below are limited to 0 to 1 whatever the clip length, and
    // AnimatorJson writes them unscaled as event times.
    engine::ContentReader animation = item.Child("animation");
    attack.animationLength = animation.FloatRequired("length", ContentLimit::Above(0));
    switch (attack.kind) {
    case Kind::Melee:
    case Kind::PreviewMelee:
        attack.attackAngle = item.Float("attackAngle", 75.0f, ContentLimit::Between(0, 180));
        // Only the preview form has a wind-up; on a plain melee attack this field is refused as
        // unknown.
        if (attack.kind == Kind::PreviewMelee)
            attack.gettingReadyTime = item.Float("gettingReadyTime", 0.3f, ContentLimit::Between(0, 60));
        attack.hitAt = animation.FloatRequired("hitAt", ContentLimit::Between(0, 1));
        attack.endAt = animation.FloatRequired("endAt", ContentLimit::Between(0, 1));
        // Equal times are allowed: hitAt 0.4 with endAt 0.4 passes, with endAt 0.3 it does not.
        if (attack.endAt < attack.hitAt) animation.AddError("endAt", "the attack must end after its hit (hitAt)");
        break;
    case Kind::Slam:
        attack.gettingReadyTime = item.FloatRequired("gettingReadyTime", ContentLimit::Between(0, 60));
        break;
    case Kind::Roll:
        attack.gettingReadyTime = item.FloatRequired("gettingReadyTime", ContentLimit::Between(0, 60));
        attack.hitRadius = item.FloatRequired("hitRadius", ContentLimit::AboveUpTo(0, 50));
        attack.rollDistance = item.FloatRequired("rollDistance", ContentLimit::AboveUpTo(0, 100));
        break;
    case Kind::Explosive:
        attack.hitAt = animation.FloatRequired("hitAt", ContentLimit::Between(0, 1));
        break;
    // Nothing to read here: the fields these four share, and those of single forms, are read after
    // the switch.
    case Kind::Projectile:
    case Kind::AnimationProjectile:
    case Kind::MultipleProjectile:
    case Kind::RingProjectile:
        break;
    }
    if (attack.IsProjectile()) {
        // The fallback fills the field when no type could be read, so that the remaining fields
        // are still checked.
        attack.projectileType = CombatTypeNames::ReadProjectileType(item, "projectile").value_or(ProjectileType::MutantPlantSpit);
        attack.projectileSpeed = item.FloatRequired("projectileSpeed", ContentLimit::AboveUpTo(0, 1000));
        attack.projectileTravelDistance = item.FloatRequired("travelDistance", ContentLimit::AboveUpTo(0, 1000));
    }
    if (attack.kind == Kind::AnimationProjectile || attack.kind == Kind::MultipleProjectile ||
        attack.kind == Kind::RingProjectile) {
        // Each entry becomes one "Fire" event of the clip, in the order given: [0.2, 0.5] makes
        // two shots. A plain projectile attack has no such list, and its clip gets no event.
        attack.fireAt = animation.FloatList("fireAt", ContentLimit::Between(0, 1));
        if (attack.fireAt.empty()) animation.AddError("fireAt", "the clip needs at least one shot event");
    }
    if (attack.kind == Kind::MultipleProjectile) attack.origins = item.IntRequired("origins", ContentLimit::Between(1, 8));
    if (attack.kind == Kind::RingProjectile) {
        attack.projectileAmount = item.IntRequired("projectileAmount", ContentLimit::Between(1, 36));
        attack.firePointRadius = item.Float("firePointRadius", 0.6f, ContentLimit::Between(0, 10));
    }
    // Kept at the very end, after the fields that depend on the kind; moved up, it would refuse
    // those as unknown.
    animation.RejectUnknownFields();
    item.RejectUnknownFields();
    return attack;
}

// Fills all of a kind except its type and its animator, which Read sets. The type must have been
// read from the item before, because the last line here refuses fields nobody asked for.
void ReadKind(engine::ContentReader& item, EnemyKindSettings& kind) {
    kind.name = item.StringRequired("name");
    kind.icon = item.String("icon", "");
    if (item.Has("subtypes")) {
        for (const std::string& name : item.StringList("subtypes")) {
            // An unknown name is reported and left out. Whether a known subtype has an entry of
            // its own can only be checked in Read, after all kinds are in.
            if (auto subtype = CombatTypeNames::ParseEnemyType(name)) kind.subtypes.push_back(*subtype);
            else item.AddError("subtypes", "\"" + name + "\" is no enemy type");
        }
    }
    kind.isBoss = item.Bool("isBoss", false);

    engine::ContentReader pool = item.Child("pool");
    kind.poolSize = pool.IntRequired("size", ContentLimit::Between(1, 200));
    kind.dynamicPool = pool.Bool("dynamic", true);
    pool.RejectUnknownFields();

    engine::ContentReader stats = item.Child("stats");
    kind.maxHealth = stats.FloatRequired("maxHealth", ContentLimit::AboveUpTo(0, 10000000));
    // A speed of 0 is valid, for units that do not walk, while health must be above 0.
    kind.movementSpeed = stats.FloatRequired("movementSpeed", ContentLimit::Between(0, 100));
    kind.acceleration = stats.Float("acceleration", 8.0f, ContentLimit::AtLeast(0));
    stats.RejectUnknownFields();

    engine::ContentReader body = item.Child("body");
    kind.bodyRadius = body.FloatRequired("radius", ContentLimit::AboveUpTo(0, 10));
    kind.bodyHeight = body.FloatRequired("height", ContentLimit::AboveUpTo(0, 20));
    kind.rotationSpeed = body.Float("rotationSpeed", 5.0f, ContentLimit::Above(0));
    kind.color = ContentColorReader::Read(body, "color", engine::Color::Red());
    kind.silhouette = body.String("silhouette", "");
    kind.strollAroundWhenIdle = body.Bool("stroll", true);
    kind.strollAroundInterval = body.Float("strollInterval", 3.0f, ContentLimit::Above(0));
    body.RejectUnknownFields();

    // Without a brain block the defaults of EnemyKindSettings stay. Inside a block, a field left
    // out takes the value given here; these match the defaults in EnemyAttackController, so change
    // both together.
    if (item.Has("brain")) {
        engine::ContentReader brain = item.Child("brain");
        kind.maxChaseDistance = brain.Float("maxChaseDistance", 25.0f, ContentLimit::AboveUpTo(0, 1000));
        kind.aggressionRange = brain.Float("aggressionRange", 15.0f, ContentLimit::AboveUpTo(0, 1000));
        kind.delayBetweenAttackBehaviours = brain.Float("delayBetweenAttackBehaviours", 1.0f, ContentLimit::AtLeast(0));
        kind.isStationary = brain.Bool("isStationary", false);
        kind.randomizeAttackBehaviours = brain.Bool("randomize", false);
        brain.RejectUnknownFields();
    }

    // File order is kept and matters: the index of an attack becomes part of its trigger and state
    // names, so the third one is "Attack2".
    for (engine::ContentReader& attack : item.Array("attacks")) kind.attacks.push_back(ReadAttack(attack));
    if (kind.attacks.empty()) item.AddError("attacks", "a kind needs at least one attack");
    // The animation forms fire on every text event of the model, so they must be its only clip with events.
    int clipEvents = 0;
    bool animationForm = false;
    for (const EnemyAttackSettings& attack : kind.attacks) {
        clipEvents += attack.HasClipEvents() ? 1 : 0;
        animationForm = animationForm || (attack.HasClipEvents() && attack.IsProjectile());
    }
    // A bite next to a ring projectile attack gives two clips with events and is refused. Two
    // bites also give two, but neither is an animation form, so they pass.
    if (animationForm && clipEvents > 1)
        item.AddError("attacks", "an animation, multiple or ring projectile attack fires on every event of the model: "
                                 "no other attack of the kind may be a bite or an explosive or another of these");

    engine::ContentReader death = item.Child("death");
    // The order of the two names must match the order of DeathKind, since the index is cast.
    kind.deathKind = static_cast<EnemyKindSettings::DeathKind>(std::max(0, death.EnumValue("kind", {"animation", "burst"})));
    // Only the fields of the chosen death are read, so a waitTime on a burst is refused. A burst
    // keeps the default deathAnimationLength, which AnimatorJson still writes into the Death
    // state.
    if (kind.deathKind == EnemyKindSettings::DeathKind::Animation) {
        kind.deathAnimationLength = death.Float("animationLength", 1.5f, ContentLimit::Above(0));
        kind.animationWaitTime = death.FloatRequired("waitTime", ContentLimit::AtLeast(0));
        kind.goUndergroundAfterDeath = death.Bool("goUnderground", true);
        kind.goUndergroundDistance = death.Float("distance", 1.5f, ContentLimit::Between(0, 100));
    }
    // Three outcomes: no particle field gives RocketExplosion, a field without a readable type
    // gives None, and a readable one gives that type.
    if (kind.deathKind == EnemyKindSettings::DeathKind::Burst)
        kind.deathParticle = death.Has("particle") ? CombatTypeNames::ReadParticleType(death, "particle").value_or(ParticleType::None)
                                                   : ParticleType::RocketExplosion;
    death.RejectUnknownFields();

    engine::ContentReader reward = item.Child("reward");
    kind.expOnDeath = reward.IntRequired("exp", ContentLimit::Between(0, 1000000));
    // Meat stands in when no resource type could be read.
    kind.rewardResourceType = CombatTypeNames::ReadCollectableType(reward, "resource").value_or(CollectableType::Meat);
    if (reward.Has("customRewards")) {
        for (engine::ContentReader& entry : reward.Array("customRewards")) {
            BossEnemyRewardBehaviour::CustomRewardSet set;
            set.giveChest = entry.Bool("giveChest", false);
            set.giveResource = entry.Bool("giveResource", false);
            entry.RejectUnknownFields();
            kind.customRewards.push_back(set);
        }
    }
    reward.RejectUnknownFields();
    item.RejectUnknownFields();
}

} // namespace

// The pointer leads into kinds, so it holds only until that list changes or the content is
// assigned anew. After a successful Read each known enemy type has an entry.
const EnemyKindSettings* EnemyContent::Find(EEnemyType type) const {
    for (const EnemyKindSettings& kind : kinds)
        if (kind.type == type) return &kind;
    return nullptr;
}

// Writes the parameters, then the states, then the transitions, looping over the attacks once for
// each part. The loops are tied together only by the names built from the index, so a name changed
// in one must change in the others. Each list opens with fixed entries and each later entry brings
// its own leading comma, which keeps the JSON valid for any number of attacks. The text put in is
// fixed names and numbers, so nothing needs escaping.
std::string EnemyContent::AnimatorJson(const EnemyKindSettings& kind) {
    using Kind = EnemyAttackSettings::Kind;
    // Writes one event, for example {"time": 0.4, "function": "AnimationEvent", "string":
    // "Attack"}. The function is the same for all events and only the string tells them apart.
    // Commas between events are left to the caller.
    auto event = [](std::ostringstream& out, float time, const char* text, bool fireOnExit) {
        out << R"({"time": )" << time << R"(, "function": "AnimationEvent", "string": ")" << text << '"'
            << (fireOnExit ? R"(, "fireOnExit": true})" : "}");
    };
    // Floats go out with the stream's default six significant digits, so 0.1234567 becomes
    // 0.123457.
    std::ostringstream json;
    json << R"({"parameters": [{"name": "MovementSpeed", "type": "float"}, {"name": "MovementOffset", "type": "float"},)"
         << R"({"name": "IsMoving", "type": "bool"}, {"name": "Death", "type": "trigger"})";
    for (size_t i = 0; i < kind.attacks.size(); ++i) {
        json << R"(, {"name": "Attack)" << i << R"(", "type": "trigger"})";
        // A roll needs three triggers, one per phase. For index 2 they are Attack2Ready to wind
        // up, Attack2Roll to start rolling and Attack2 to stop.
        if (kind.attacks[i].kind == Kind::Roll)
            json << R"(, {"name": "Attack)" << i << R"(Ready", "type": "trigger"}, {"name": "Attack)" << i
                 << R"(Roll", "type": "trigger"})";
    }
    json << R"(], "layers": [{"name": "Base", "defaultState": "Idle", "states": [)"
         << R"({"name": "Idle", "length": 1.5, "loop": true}, {"name": "Walk", "length": 1.0, "loop": true})";
    for (size_t i = 0; i < kind.attacks.size(); ++i) {
        const EnemyAttackSettings& attack = kind.attacks[i];
        // Both phases loop because a trigger ends them, not the length of the clip. The state is
        // called Rolling, while its trigger is called Roll.
        if (attack.kind == Kind::Roll)
            json << R"(, {"name": "Attack)" << i << R"(Ready", "length": 0.6, "loop": true}, {"name": "Attack)" << i
                 << R"(Rolling", "length": 0.5, "loop": true})";
        json << R"(, {"name": "Attack)" << i << R"(", "length": )" << attack.animationLength << R"(, "events": [)";
        switch (attack.kind) {
        case Kind::Melee:
        case Kind::PreviewMelee:
            // The end is also reported when the clip is cut short, so the bite never waits for ever.
            event(json, attack.hitAt, "Attack", false);
            json << ", ";
            event(json, attack.endAt, "AttackCompleted", true);
            break;
        // Reports only its hit; there is no "AttackCompleted" event as there is for a bite.
        case Kind::Explosive:
            event(json, attack.hitAt, "Attack", false);
            break;
        case Kind::AnimationProjectile:
        case Kind::MultipleProjectile:
        case Kind::RingProjectile:
            for (size_t k = 0; k < attack.fireAt.size(); ++k) {
                if (k > 0) json << ", ";
                event(json, attack.fireAt[k], "Fire", false);
            }
            break;
        // These clips carry no events, so their list stays empty.
        case Kind::Projectile:
        case Kind::Slam:
        case Kind::Roll:
            break;
        }
        json << "]}";
    }
    // Death can be entered from any state, and no transition leads from it back to Idle or Walk.
    json << R"(, {"name": "Death", "length": )" << kind.deathAnimationLength << "}]"
         << R"(, "transitions": [{"from": "*", "to": "Death", "conditions": [{"parameter": "Death", "mode": "if"}]},)"
         << R"({"from": "Idle", "to": "Walk", "conditions": [{"parameter": "IsMoving", "mode": "if"}]},)"
         << R"({"from": "Walk", "to": "Idle", "conditions": [{"parameter": "IsMoving", "mode": "ifNot"}]})";
    for (size_t i = 0; i < kind.attacks.size(); ++i) {
        // A roll winds up in its ready loop, rolls in its rolling loop and ends in its stop clip (Attack<i>).
        const bool roll = kind.attacks[i].kind == Kind::Roll;
        // One name serves as both the first state of the attack and the trigger that enters it. An
        // attack starts from Idle or Walk only, so one attack cannot lead straight into another.
        const std::string start = "Attack" + std::to_string(i) + (roll ? "Ready" : "");
        for (const char* from : {"Idle", "Walk"})
            json << R"(, {"from": ")" << from << R"(", "to": ")" << start << R"(", "conditions": [{"parameter": ")"
                 << start << R"(", "mode": "if"}]})";
        // For index 1: Attack1Ready goes to Attack1Rolling on the trigger Attack1Roll, and from
        // there to Attack1 on the trigger Attack1.
        if (roll)
            json << R"(, {"from": "Attack)" << i << R"(Ready", "to": "Attack)" << i << R"(Rolling", "conditions": [)"
                 << R"({"parameter": "Attack)" << i << R"(Roll", "mode": "if"}]}, {"from": "Attack)" << i
                 << R"(Rolling", "to": "Attack)" << i << R"(", "conditions": [{"parameter": "Attack)" << i
                 << R"(", "mode": "if"}]})";
        // The clip plays to its end and returns to Idle; a unit that is moving then goes on to
        // Walk through IsMoving.
        json << R"(, {"from": "Attack)" << i << R"(", "to": "Idle", "exitTime": 1.0})";
    }
    json << "]}]}";
    return json.str();
}

// Works on a local result, so on failure out keeps its former content. Errors are appended to what
// the caller already has in the list.
bool EnemyContent::Read(const engine::OrderedJson& json, const std::string& fileName, EnemyContent& out,
                        std::vector<std::string>& errors) {
    engine::ContentReader root(json, fileName);
    EnemyContent result;
    result.enemyLayer = root.StringRequired("enemyLayer");
    result.targetLayers = root.StringList("targetLayers");
    if (result.targetLayers.empty()) root.AddError("targetLayers", "enemies need a layer to hit");
    engine::ContentReader poolCheck = root.Child("poolCheck");
    result.poolCheckInterval = poolCheck.FloatRequired("interval", ContentLimit::Above(0));
    result.poolUnusedDuration = poolCheck.FloatRequired("unusedFor", ContentLimit::AtLeast(0));
    poolCheck.RejectUnknownFields();
    // Optional: a colour or width left out keeps the default of the telegraph settings.
    if (root.Has("telegraphs")) {
        engine::ContentReader look = root.Child("telegraphs");
        result.telegraphs.background = ContentColorReader::Read(look, "background", result.telegraphs.background);
        result.telegraphs.filler = ContentColorReader::Read(look, "filler", result.telegraphs.filler);
        result.telegraphs.stripWidth = look.Float("stripWidth", result.telegraphs.stripWidth, ContentLimit::AboveUpTo(0, 20));
        look.RejectUnknownFields();
    }

    std::set<EEnemyType> seen;
    for (engine::ContentReader& item : root.Array("kinds")) {
        EnemyKindSettings kind;
        // Read before ReadKind, which would otherwise refuse "type" as unknown. An entry without a
        // valid type is still read in full, so its other errors show up in the same run, and is
        // dropped afterwards.
        std::optional<EEnemyType> type = CombatTypeNames::ReadEnemyType(item, "type");
        ReadKind(item, kind);
        if (!type) continue;
        kind.type = *type;
        // The first entry of a type is kept and a later one is reported. Either way loading fails
        // in the end.
        if (!seen.insert(*type).second) {
            item.AddError("type", "a second entry of " + CombatTypeNames::Name(*type));
            continue;
        }
        result.kinds.push_back(std::move(kind));
    }
    if (root.Has("testGroundSpawners")) {
        for (engine::ContentReader& item : root.Array("testGroundSpawners")) {
            AreaSpawner spawner;
            spawner.name = item.StringRequired("name");
            spawner.enemyType = item.StringRequired("enemyType");
            // The type is stored as text, so its spelling is checked here. An empty name is left
            // out of this check.
            if (!spawner.enemyType.empty() && !CombatTypeNames::ParseEnemyType(spawner.enemyType))
                item.AddError("enemyType", "\"" + spawner.enemyType + "\" is no enemy type");
            spawner.enemyCount = item.IntRequired("enemyCount", ContentLimit::Between(1, 50));
            spawner.timeToReplenishAnEnemy = item.FloatRequired("timeToReplenishAnEnemy", ContentLimit::Above(0));
            spawner.spawnAreaRadius = item.Float("spawnAreaRadius", 3.0f, ContentLimit::Between(0, 100));
            spawner.activationRange = item.Float("activationRange", 20.0f, ContentLimit::AboveUpTo(0, 1000));
            spawner.position = ContentVectorReader::ReadRequired(item, "position");
            // Notes the file and the place of the entry in it, so that a spawner can be traced
            // back to the content.
            spawner.source = fileName + ": " + item.Path();
            item.RejectUnknownFields();
            result.testGroundSpawners.push_back(spawner);
        }
    }
    root.RejectUnknownFields();
    // Each enemy type needs an entry. An entry whose type could not be read is not in seen, so its
    // intended type is reported as missing too.
    for (std::string_view name : CombatTypeNames::EnemyTypeNames())
        if (!seen.count(*CombatTypeNames::ParseEnemyType(name)))
            root.AddError("kinds", "no entry for enemy type " + std::string(name));
    // Done after the loop over the kinds, because a kind may name a subtype whose entry comes
    // later in the file.
    for (const EnemyKindSettings& kind : result.kinds)
        for (EEnemyType subtype : kind.subtypes)
            if (!seen.count(subtype))
                root.AddError("kinds", CombatTypeNames::Name(kind.type) + " names the unknown subtype " +
                                           CombatTypeNames::Name(subtype));
    // Animators are built only from settings without errors, so that a bad value is reported at
    // its field and not a second time as a broken animator.
    if (root.Ok()) {
        for (EnemyKindSettings& kind : result.kinds) {
            engine::AnimatorController::LoadResult animator =
                engine::AnimatorController::Parse(AnimatorJson(kind), fileName + ": " + CombatTypeNames::Name(kind.type));
            if (!animator.Ok()) {
                root.AddError("kinds", "the animator of " + CombatTypeNames::Name(kind.type) + " could not be built");
                // Goes on with the next kind, so that all animators that fail are reported
                // together.
                continue;
            }
            kind.animator = animator.controller;
        }
    }
    // Asked a second time because building the animators may have added errors.
    if (!root.Ok()) {
        errors.insert(errors.end(), root.Errors().begin(), root.Errors().end());
        return false;
    }
    out = std::move(result);
    return true;
}

// Read itself takes parsed JSON and opens no file, so it can also be used on content held in
// memory.
bool EnemyContent::Load(EnemyContent& out, const std::string& relativePath) {
    return ContentFile::Load(relativePath, "enemies", out, &EnemyContent::Read);
}
