/*
 * Reads the main quest chain from JSON and hands it to the quest manager. Read works in two
 * passes: it first collects the quest kinds by id, then builds each quest and copies its kind in,
 * so a quest holds no link back to the kind table. Which further fields a quest needs depends on
 * that kind. ApplyTo then replaces the manager's chain and timings with copies of what was read.
 */
#include "meta/MainQuestContent.h"

#include <map>
#include <set>

#include "combat/CombatTypeNames.h"
#include "engine/content/ContentReader.h"
#include "foundation/ContentFile.h"
#include "foundation/FoundationTypeNames.h"
#include "meta/QuestManager.h"

using engine::ContentLimit;

namespace {

// The value EnumValue finds is cast straight to QuestType, so the order of these names has to
// match the enum's values.
constexpr std::string_view QuestTypeNames[] = {"UnlockProp", "CollectResources", "KillEnemies",
                                               "KillAllEnemiesOnSpawner", "UpgradeTeamInAcademy", "UpgradeTeamToLevel"};

} // namespace

bool MainQuestContent::Load(MainQuestContent& out, const std::string& file) {
    return ContentFile::Load(file, "the main quest chain", out, &MainQuestContent::Read);
}

bool MainQuestContent::Read(const engine::OrderedJson& json, const std::string& fileName, MainQuestContent& out,
                            std::vector<std::string>& errors) {
    engine::ContentReader r(json, fileName);
    // Starts from the struct's defaults, which also serve as the fallbacks for the optional
    // numbers below. Filling a local record keeps half-read content out of the caller's.
    MainQuestContent result;
    result.handPointerDelay = r.Float("handPointerDelay", result.handPointerDelay, ContentLimit::Above(0));
    result.claimDelay = r.Float("claimDelay", result.claimDelay, ContentLimit::AtLeast(0));
    result.panDuration = r.Float("panDuration", result.panDuration, ContentLimit::Above(0));
    result.panFov = r.Float("panFov", result.panFov, ContentLimit::Between(20, 100));

    std::map<std::string, QuestTypeAsset> types;
    for (engine::ContentReader& t : r.Array("questTypes")) {
        QuestTypeAsset asset;
        asset.id = t.StringRequired("id");
        asset.questType = static_cast<QuestType>(t.EnumValue("questType", QuestTypeNames));
        asset.questTextFormat = t.StringRequired("questTextFormat");
        // The first definition of an id stays in the map and a repeat is reported. An empty id is
        // not stored, so no quest can refer to it.
        if (!asset.id.empty() && !types.emplace(asset.id, asset).second) t.AddError("id", "names a second quest kind \"" + asset.id + "\"");
        t.RejectUnknownFields();
    }

    std::set<int> ids;
    for (engine::ContentReader& q : r.Array("quests")) {
        Entry entry;
        QuestData& quest = entry.quest;
        quest.questId = q.IntRequired("questId", ContentLimit::AtLeast(0));
        // The insert doubles as the duplicate test: with ids 1, 2, 1 the third quest gets the
        // error.
        if (!ids.insert(quest.questId).second)
            q.AddError("questId", "is used by an earlier quest; each quest keeps its saved progress under its own id");
        const std::string typeId = q.StringRequired("type");
        // The kind is copied into the quest here and has to be set before the kind is read below.
        // An empty type gets no second message.
        if (auto it = types.find(typeId); it != types.end()) quest.questTypeData = it->second;
        else if (!typeId.empty()) q.AddError("type", "\"" + typeId + "\" is not one of \"questTypes\"");
        const QuestType kind = quest.questTypeData.questType;
        // The upper limit of 1.0e9 stays below the 32-bit maximum of about 2.1e9.
        quest.requiredAmount = q.Int("requiredAmount", 1, ContentLimit::Between(1, 1.0e9));
        // The fields for one kind are read only for that kind. A collectableType on a KillEnemies
        // quest is therefore never asked for, and RejectUnknownFields below can report it as a
        // stray field.
        if (kind == QuestType::CollectResources)
            quest.collectableType = static_cast<CollectableType>(q.EnumValue("collectableType", FoundationTypeNames::CollectableTypeNames()));
        if (kind == QuestType::KillEnemies) {
            std::string enemy = q.StringRequired("enemyType");
            if (auto type = CombatTypeNames::ParseEnemyType(enemy)) quest.enemyType = *type;
            else if (!enemy.empty()) q.AddError("enemyType", "\"" + enemy + "\" is no enemy kind");
        }
        if (kind == QuestType::UnlockProp || kind == QuestType::UpgradeTeamInAcademy) entry.prop = q.StringRequired("prop");
        if (kind == QuestType::KillAllEnemiesOnSpawner) entry.spawner = q.StringRequired("spawner");
        engine::ContentReader reward = q.Child("reward");
        quest.reward.collectableType =
            static_cast<CollectableType>(reward.EnumValue("type", FoundationTypeNames::CollectableTypeNames()));
        quest.reward.amount = reward.IntRequired("amount", ContentLimit::Between(1, 1.0e9));
        reward.RejectUnknownFields();
        quest.autoPan = q.Bool("autoPan", false);
        quest.showWithHandPointerWhenNotCompletedForAWhile = q.Bool("hintWhenIdle", false);
        quest.showWithHandPointerForClaimReward = q.Bool("hintOnClaim", false);
        q.RejectUnknownFields();
        result.quests.push_back(std::move(entry));
    }
    // An empty chain counts as an error, whether the list is missing or has no entries.
    if (result.quests.empty()) r.AddError("quests", "needs at least one quest");
    return ContentFile::Finish(r, result, out, errors);
}

void MainQuestContent::ApplyTo(QuestManager& manager) const {
    // Clearing first makes a repeated call replace the chain; otherwise the quests would be added
    // twice.
    manager.quests.clear();
    manager.handPointerTimer = Timer(handPointerDelay);
    manager.completedOnEntryClaimDelay = claimDelay;
    manager.panToObjectData.fov = panFov;
    manager.panToObjectData.panTimer = Ticker(panDuration);
    for (const Entry& entry : quests) {
        // Works on a copy, so this content stays unchanged and can be applied again. The names are
        // joined to the quest here because Read keeps them beside it in the entry; they stay empty
        // for kinds that need no prop or spawner.
        QuestData quest = entry.quest;
        quest.unlockablePropName = entry.prop;
        quest.oneTimeEnemySpawnerName = entry.spawner;
        manager.quests.push_back(std::move(quest));
    }
}
