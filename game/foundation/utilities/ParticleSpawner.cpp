/*
 * Makes poolLength copies of a template under this object and hands them out in rotation, whether
 * or not the copy in turn has finished playing. The setters act on the copy at index, while
 * SpawnNext, SpawnNextDynamicTarget and GetNext move index on as their last step, so a caller sets
 * colour, scale or emission first and spawns afterwards. The lists of colour changers and
 * animators run parallel to particles and are read with the same index.
 */
#include "foundation/utilities/ParticleSpawner.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "foundation/utilities/FollowTarget.h"
#include "foundation/utilities/ParticleSystemColorChanger.h"

namespace Zubaris::Utilities {

namespace {
constexpr engine::AnimatorId TimeParameter{"Time"};
}

void ParticleSpawner::Initialize() {
    if (_initialized) return;
    // Set before the template is checked, so a failed set-up is not tried again; particles then
    // stays empty and the spawn calls do nothing.
    _initialized = true;
    if (!prefab.IsValid()) {
        engine::Log::Error("ParticleSpawner '" + Name() + "': no template; nothing is spawned");
        return;
    }
    for (int i = 0; i < poolLength; ++i) {
        engine::GameObject& copy = prefab.Instantiate(&GetTransform());
        // A copy waits inactive until its turn; nothing in this class switches it off again after
        // that.
        copy.SetActive(false);
        auto* system = copy.GetComponent<engine::ParticleSystem>();
        if (system == nullptr) {
            engine::Log::Error("ParticleSpawner '" + Name() + "': the template has no particle system");
            // The copy already exists in the scene, so it has to be removed here. The loop ends
            // because further copies would come from the same template.
            engine::GameObject::Destroy(&copy);
            return;
        }
        particles.emplace_back(system);
        // Stored even if the copy lacks the component, which keeps entry i matched to
        // particles[i]; readers test the handle for null.
        if (changeColors || changeTextures) colorChangers.emplace_back(copy.GetComponent<ParticleSystemColorChanger>());
        if (hasAnimator) _particleAnimators.emplace_back(copy.GetComponent<engine::Animator>());
    }
}

engine::ParticleSystem* ParticleSpawner::Current() const {
    if (index < 0 || index >= static_cast<int>(particles.size())) return nullptr;
    return particles[static_cast<size_t>(index)].Get();
}

void ParticleSpawner::Advance() {
    if (particles.empty()) return;
    // With five copies index runs 0, 1, 2, 3, 4, 0. The return above keeps the modulo from
    // dividing by zero.
    index = (index + 1) % static_cast<int>(particles.size());
}

void ParticleSpawner::ApplyNextTexture(engine::ParticleSystem& copy) {
    if (!changeTextures) return;
    if (engine::ParticleSystemRenderer* renderer = copy.GetRenderer())
        renderer->GetMaterial()->SetTexture(_baseMapId, textures.GetNext());
}

void ParticleSpawner::SpawnNext(engine::Vector3 position) {
    engine::ParticleSystem* copy = Current();
    if (copy == nullptr) return;
    // Moved before activation and Play, so that the effect starts at the new place and not where
    // the copy was last used.
    copy->GetTransform().SetPosition(position);
    copy->GetGameObject().SetActive(true);
    copy->Play();
    ApplyNextTexture(*copy);
    Advance();
}

void ParticleSpawner::SpawnNextDynamicTarget(engine::Transform& target, engine::Vector3 offset) {
    engine::ParticleSystem* copy = Current();
    if (copy == nullptr) return;
    // Following is optional: a copy without the component is placed once at the target's position
    // plus offset and stays there.
    if (auto* follow = copy->GetComponent<FollowTarget>()) {
        follow->offset = offset;
        follow->StartFollow(target);
    }
    copy->GetTransform().SetPosition(target.Position() + offset);
    copy->GetGameObject().SetActive(true);
    copy->Play();
    ApplyNextTexture(*copy);
    Advance();
}

// Unlike SpawnNext, this neither moves nor plays the copy. Setters called afterwards reach the
// following copy, so further changes must go through the returned pointer.
engine::ParticleSystem* ParticleSpawner::GetNext() {
    engine::ParticleSystem* copy = Current();
    if (copy == nullptr) return nullptr;
    copy->GetGameObject().SetActive(true);
    ApplyNextTexture(*copy);
    Advance();
    return copy;
}

void ParticleSpawner::SetPosition(engine::Vector3 position) {
    if (engine::ParticleSystem* copy = Current()) copy->GetTransform().SetPosition(position);
}

void ParticleSpawner::SetRotation(engine::Quaternion rotation) {
    if (engine::ParticleSystem* copy = Current()) copy->GetTransform().SetRotation(rotation);
}

void ParticleSpawner::SetPositionAndRotation(engine::Vector3 position, engine::Quaternion rotation) {
    if (engine::ParticleSystem* copy = Current()) copy->GetTransform().SetPositionAndRotation(position, rotation);
}

void ParticleSpawner::SetScale(engine::Vector3 scale) {
    if (engine::ParticleSystem* copy = Current()) copy->GetTransform().SetLocalScale(scale);
}

void ParticleSpawner::SetStartColor(engine::Color color) {
    // The changer is used only if wanted and present; otherwise control falls through to the
    // copy's own start colour.
    if (changeColors && index >= 0 && index < static_cast<int>(colorChangers.size())) {
        if (ParticleSystemColorChanger* changer = colorChangers[static_cast<size_t>(index)].Get()) {
            changer->ChangeColor(color);
            return;
        }
    }
    if (engine::ParticleSystem* copy = Current()) copy->Main().startColor = copy->Main().startColorMax = color;
}

void ParticleSpawner::SetEmissionBurstCount(int burstIndex, int amount) {
    engine::ParticleSystem* copy = Current();
    if (copy == nullptr) return;
    auto& bursts = copy->Emission().bursts;
    if (burstIndex >= 0 && burstIndex < static_cast<int>(bursts.size())) bursts[static_cast<size_t>(burstIndex)].count = amount;
}

void ParticleSpawner::SetAnimationT(float animT) {
    // The list is filled only with hasAnimator set; without it the list is empty and this test
    // rejects the call.
    if (index < 0 || index >= static_cast<int>(_particleAnimators.size())) return;
    if (engine::Animator* animator = _particleAnimators[static_cast<size_t>(index)].Get()) animator->SetFloat(TimeParameter, animT);
}

void ParticleSpawner::SetShapeMesh(engine::MeshPtr mesh) {
    if (engine::ParticleSystem* copy = Current()) copy->Shape().mesh = std::move(mesh);
}

void ParticleSpawner::SetShapeBoxScale(engine::Vector3 scale, bool effectChildren) {
    engine::ParticleSystem* copy = Current();
    if (copy == nullptr) return;
    if (!effectChildren) {
        copy->Shape().scale = scale;
        return;
    }
    // Each system found gets the same scale value, not one relative to its parent.
    for (engine::ParticleSystem* system : copy->GetGameObject().GetComponentsInChildren<engine::ParticleSystem>(true))
        system->Shape().scale = scale;
}

} // namespace Zubaris::Utilities
