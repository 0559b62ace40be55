/*
 * Asks the scene manager for sceneIndex when the component starts.
 */
#include "SceneLoaderOnStart.h"

#include "engine/core/SceneManager.h"

namespace game {

void SceneLoaderOnStart::OnStart() { engine::SceneManager::Get().LoadSceneAsync(sceneIndex); }

} // namespace game
