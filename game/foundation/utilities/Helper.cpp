/*
 * Provides one shared component that runs delayed calls as routines, and turns scene paths into
 * bare names. The component is looked up again whenever its cached handle no longer resolves.
 */
#include "foundation/utilities/Helper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"

namespace Zubaris::Utilities {

namespace {
// The callback is taken by value, so the routine owns it during the wait; an empty one is skipped.
engine::Routine InvokeLater(Helper::InvokerDelegate func, float time) {
    co_await engine::WaitForSeconds(time);
    if (func) func();
}
} // namespace

engine::Handle<Helper>& Helper::instance() {
    static engine::Handle<Helper> cached;
    return cached;
}

Helper& Helper::Instance() {
    if (Helper* cached = instance().Get()) return *cached;
    Helper* found = engine::FindObjectOfType<Helper>(true);
    if (found == nullptr) found = &engine::GameObject::Create("Helper").AddComponent<Helper>();
    instance().Reset(found);
    return *found;
}

void Helper::Invoker(InvokerDelegate func, float time) { StartRoutine(InvokeLater(std::move(func), time)); }

std::string Helper::GetSceneName(int buildIndex) {
    std::string name = engine::SceneManager::Get().SceneName(buildIndex);
    auto slash = name.find_last_of("/\\");
    if (slash != std::string::npos) name = name.substr(slash + 1);
    auto dot = name.rfind('.');
    // "Levels/Town.unity" gives "Town"; a dot in first place is kept, so ".town" stays whole.
    if (dot != std::string::npos && dot > 0) name = name.substr(0, dot);
    return name;
}

} // namespace Zubaris::Utilities
