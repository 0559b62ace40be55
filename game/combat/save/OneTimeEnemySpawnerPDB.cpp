#include "combat/save/OneTimeEnemySpawnerPDB.h"

std::string OneTimeEnemySpawnerPDB::SaveAndGetSerializedData() {
    PDOneTimeEnemySpawner record;
    if (OneTimeEnemySpawner* spawner = component.Get()) record.isEverythingKilled = spawner->isEveryoneKilled;
    return ToSerializedData(record);
}

void OneTimeEnemySpawnerPDB::LoadFromData(PDOneTimeEnemySpawner& record) {
    OneTimeEnemySpawner* spawner = component.Get();
    if (spawner == nullptr) return;
    spawner->isEveryoneKilled = record.isEverythingKilled;
    // Only a cleared pack is switched off: the spawner's per-frame work wakes its enemies when the squad comes
    // near, so switching off a pack still to be fought would leave its enemies standing idle for good.
    if (record.isEverythingKilled) spawner->SetEnabled(false);
}

void OneTimeEnemySpawnerPDB::SetDefault() {
    if (OneTimeEnemySpawner* spawner = component.Get()) spawner->isEveryoneKilled = false;
}
