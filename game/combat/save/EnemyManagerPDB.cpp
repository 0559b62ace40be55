/*
 * Copies kill counts between the enemy registry and its save record, keyed by enemy kind. Without
 * a registry, saving writes an empty record and loading does nothing.
 */
#include "combat/save/EnemyManagerPDB.h"

#include "foundation/save/SavedValueCheck.h"

std::string EnemyManagerPDB::SaveAndGetSerializedData() {
    PDEnemyManager record;
    if (EnemyManager* enemies = component.Get())
        for (const EnemyTypeData& kind : enemies->enemyDatas) record.enemyTypeSaveDatas.Set(kind.type, kind.savedData);
    return ToSerializedData(record);
}

void EnemyManagerPDB::LoadFromData(PDEnemyManager& record) {
    EnemyManager* enemies = component.Get();
    if (enemies == nullptr) return;
    SavedValueCheck check("Save record of " + Describe());
    for (auto& [type, saved] : record.enemyTypeSaveDatas) {
        std::string field = "enemyTypeSaveDatas[" + std::to_string(static_cast<int>(type)) + "]";
        // Tested before the lookup so that a number outside the known kinds is reported, while a
        // known kind missing from this scene is passed over silently.
        if (!IsKnownEnemyType(type)) {
            check.Skipped(field, "not an enemy kind");
            continue;
        }
        EnemyTypeData* kind = enemies->GetEnemyTypeData(type);
        if (kind == nullptr) continue;  // a kind this scene does not place
        check.AtLeast(saved.killCount, 0, field + ".killCount");
        kind->savedData.killCount = saved.killCount;
    }
}

// Leaves the counts in enemyDatas as they are.
void EnemyManagerPDB::SetDefault() {}
