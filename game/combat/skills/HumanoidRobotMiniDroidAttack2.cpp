/*
 * Sends packed droids off the hero's back and restores the packs afterwards. OnSkillUsed starts a
 * jump through Launch, the end of the jump swaps the pack for the live droid and throws it, and
 * the droid's onAttackFinish leads to Finished, which puts the pack back. Launch clears
 * _isMiniDroidAvailable for the first droid, Finished sets it, and Update does nothing in between.
 */
#include "combat/skills/HumanoidRobotMiniDroidAttack2.h"

#include "combat/skills/props/MiniDroidBehaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "heroes/Character.h"

void HumanoidRobotMiniDroidAttack2::OnPropsReady() {
    if (MiniDroidBehaviour* droid = miniDroid.Get()) {
        // OnPropsReady runs again with each SetWeapon on an active skill; without this, Finished
        // would run several times per attack.
        droid->onAttackFinish.UnsubscribeOwner(this);
        droid->onAttackFinish.Subscribe(*this, [this] { Finished(miniDroidBackPack.Get(), miniDroid.Get(), true); });
    }
    if (MiniDroidBehaviour* droid = miniDroid2.Get()) {
        droid->onAttackFinish.UnsubscribeOwner(this);
        droid->onAttackFinish.Subscribe(*this, [this] { Finished(miniDroidBackPack2.Get(), miniDroid2.Get(), false); });
    }
}

void HumanoidRobotMiniDroidAttack2::OnDisable() {
    for (MiniDroidBehaviour* droid : {miniDroid.Get(), miniDroid2.Get()})
        if (droid != nullptr) droid->onAttackFinish.UnsubscribeOwner(this);
    PlacingSkill::OnDisable();
}

void HumanoidRobotMiniDroidAttack2::OnStart() {
    if (engine::GameObject* second = miniDroidBackPack2.Get()) second->SetActive(false);
}

void HumanoidRobotMiniDroidAttack2::Update() {
    if (!_isMiniDroidAvailable) return;
    PlacingSkill::Update();
}

void HumanoidRobotMiniDroidAttack2::OnSkillUsed() {
    if (!StateIsUsingSkill() || CurrentTarget() == nullptr) return;
    Launch(_jump, miniDroidJumpPoint.Get(), miniDroidBackPack.Get(), miniDroid.Get());
    if (skillLevel >= 2) Launch(_jump2, miniDroidJumpPoint2.Get(), miniDroidBackPack2.Get(), miniDroid2.Get());
}

void HumanoidRobotMiniDroidAttack2::Launch(engine::Tween& slot, engine::Transform* jumpPoint, engine::GameObject* backPack,
                                           MiniDroidBehaviour* droid) {
    if (jumpPoint == nullptr || backPack == nullptr || droid == nullptr) return;
    slot.Kill();
    // The rotation started below is not kept in slot, so it has to be stopped through the pack's
    // transform.
    engine::Tweens::Kill(&backPack->GetTransform());
    // Comes after the null check: with a prop missing, no Finished would follow to set the flag
    // again. The second droid never touches it.
    if (droid == miniDroid.Get()) _isMiniDroidAvailable = false;
    // Registered before the pack leaves the hero, so that OnDestroy finds both props while they
    // are loose. OwnProp ignores repeats from later launches.
    OwnProp(*backPack);
    OwnProp(droid->GetGameObject());
    engine::Transform& pack = backPack->GetTransform();
    pack.SetParent(nullptr, true);
    backPack->SetActive(true);
    engine::Tweens::Rotate(pack, jumpPoint->Rotation(), miniDroidJumpDuration);
    // The skill, pack or droid may be gone when the jump ends, so the callback holds handles and
    // checks each one.
    engine::Handle<HumanoidRobotMiniDroidAttack2> self(this);
    engine::Handle<engine::GameObject> packHandle(backPack);
    engine::Handle<MiniDroidBehaviour> droidHandle(droid);
    slot = engine::Tweens::Jump(pack, jumpPoint->Position(), 2.0f, 1, miniDroidJumpDuration).OnComplete([self, packHandle, droidHandle] {
        HumanoidRobotMiniDroidAttack2* skill = self.Get();
        engine::GameObject* landed = packHandle.Get();
        MiniDroidBehaviour* walker = droidHandle.Get();
        if (skill == nullptr || landed == nullptr || walker == nullptr) return;
        landed->SetActive(false);
        walker->GetGameObject().SetActive(true);
        walker->SetStats(skill->CurrentValue());
        // The target is read on landing, so it can differ from the one checked in OnSkillUsed or
        // be null by now.
        walker->ThrowMiniDroid(skill->Hero(), landed->GetTransform().Position(), landed->GetTransform().EulerAngles(),
                               skill->CurrentTarget());
    });
}

void HumanoidRobotMiniDroidAttack2::Finished(engine::GameObject* backPack, MiniDroidBehaviour* droid, bool first) {
    if (first) _isMiniDroidAvailable = true;
    if (backPack != nullptr) {
        engine::GameObject* holder = miniDroidBackPackHolder.Get();
        engine::Transform& pack = backPack->GetTransform();
        // Without a holder the pack hangs on the skill's own transform; the local reset then puts
        // it at the parent's origin.
        pack.SetParent(holder != nullptr ? &holder->GetTransform() : &GetTransform(), false);
        pack.SetLocalPositionAndRotation(engine::Vector3::Zero(), engine::Quaternion::Identity());
        backPack->SetActive(true);
    }
    if (droid != nullptr) droid->GetGameObject().SetActive(false);
}
