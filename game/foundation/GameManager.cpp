/*
 * Runs the start-up steps and the scene-wide actions through handles, singletons and function
 * hooks that are tested before use. During start-up a missing part is logged and its step skipped,
 * while the others still run. The save is loaded first because later steps build on it, and the
 * subscription made there leads each save back to OnSave until OnDestroy ends it.
 */
#include "GameManager.h"

#include "AnalyticsManager.h"
#include "PersistentDataManager.h"
#include "PlayerLevelManager.h"
#include "SaveManager.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"

namespace {
void Missing(const char* what) { engine::Log::Warning(std::string("GameManager: no ") + what + " in the scene; skipped"); }
} // namespace

void GameManager::OnStart() {
    engine::Time::SetTargetFrameRate(120);
    InitializeLevelsAndSaveData();
    // An unset hook and one that returns false are treated alike. The first test is needed because
    // calling an empty std::function throws.
    if (!initializeWorld || !initializeWorld()) Missing("EnvironmentManager");
    SaveManager* save = saveManager.Get();
    // Read only after the save has been loaded, so the level starts from the stored experience;
    // without a save it starts from 0.
    if (PlayerLevelManager* level = PlayerLevelManager::Instance()) level->Inititalize(save ? save->state.currentPlayerEXP : 0);
    else Missing("PlayerLevelManager");
    if (PersistentDataManager* data = persistentDataManager.Get()) data->Initialize();
    else engine::Log::Error("GameManager: persistentDataManager is not set; nothing saved is restored");
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->OnLoad();
    else Missing("AnalyticsManager");
    ReportContentProblems();
    // Set even if steps were skipped: it tells that the sequence ran, not that every part was
    // found.
    _started = true;
}

void GameManager::ReportContentProblems() {
    const std::vector<std::string> files = engine::ContentLoader::Problems();
    if (files.empty()) return;
    std::string list;
    for (const std::string& file : files) list += (list.empty() ? "" : ", ") + file;
    engine::Log::Error("The game started with content errors in " + std::to_string(files.size()) + " file(s): " + list +
                       "; the saved records of what they describe are kept unchanged");
}

void GameManager::InitializeLevelsAndSaveData() {
    SaveManager* save = saveManager.Get();
    if (save == nullptr) {
        engine::Log::Error("GameManager: saveManager is not set; the game runs without a save");
        return;
    }
    save->Load();
    // The first argument makes this object the owner of the subscription, which is the key
    // OnDestroy uses to remove it.
    save->OnBeforeSave.Subscribe(*this, [this] { OnSave(); });
}

void GameManager::OnSave() {
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->Save();
}

void GameManager::SetGameplayState(GameplayState newState, bool affectUIInput) {
    gameplayState = newState;
    // Every state other than Game switches the input off.
    bool game = newState == GameplayState::Game;
    if (setHeroInput) setHeroInput(game);
    if (affectUIInput)
        if (engine::Component* events = uiEventSystem.Get()) events->SetEnabled(game);
}

void GameManager::ResetAtTheBase() {
    if (!teleportToBase || !teleportToBase()) Missing("TeleportManager");
}

void GameManager::RestartScene() {
    engine::SceneManager& scenes = engine::SceneManager::Get();
    scenes.LoadScene(scenes.ActiveSceneIndex());
}

void GameManager::OnDestroy() {
    // The listener captures this object, so it must be gone before the object is. The save manager
    // may have been destroyed earlier, hence the check.
    if (SaveManager* save = saveManager.Get()) save->OnBeforeSave.UnsubscribeOwner(this);
}
