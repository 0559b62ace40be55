/*
 * Moves one reusable healing field between its resting place and the ground. The start brings it
 * home and shows it inactive, the use detaches it, and the end activates it and starts the timer
 * that puts it back. The _dropped flag marks the detached state. Two delayed calls cover the rest:
 * one completes a use whose animation raised no events, the other ends the field's time.
 */
#include "combat/skills/SpaceDocRosieHealthField2.h"

#include "combat/skills/props/HealthField.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "heroes/CharacterAnimatorController.h"

void SpaceDocRosieHealthField2::OnPropsReady() {
    // The resting pose is taken once only: a later call while the field lies detached would record
    // no parent and a place on the ground as its home.
    if (_restingTaken) return;
    if (HealthField* field = healthField.Get()) {
        _restingTaken = true;
        engine::Transform& t = field->GetTransform();
        _restingParent.Reset(t.Parent());
        _restingPosition = t.LocalPosition();
        _restingRotation = t.LocalRotation();
        field->GetGameObject().SetActive(false);
    }
}

void SpaceDocRosieHealthField2::OnDestroy() {
    _fallback.Kill();
    _switchOff.Kill();
    PlacingSkill::OnDestroy();
}

void SpaceDocRosieHealthField2::Upgrade() {
    PlacingSkill::Upgrade();
    _damageIncreaseRatio = upgradeMultiplier;
}

void SpaceDocRosieHealthField2::SkillAnimStarted() {
    PlacingSkill::SkillAnimStarted();
    HealthField* field = healthField.Get();
    if (field == nullptr) return;
    // The last use's field goes off now: this use's switch-off is the one that counts.
    _switchOff.Kill();
    PutFieldBack();
    field->GetGameObject().SetActive(true);
    field->SetHealthFieldActive(false, CurrentValue(), interval);
    _fallback.Kill();
    engine::Handle<SpaceDocRosieHealthField2> self(this);
    _fallback = engine::Tweens::DelayedCall(FallbackDelay, [self] {
        SpaceDocRosieHealthField2* skill = self.Get();
        HealthField* look = skill != nullptr ? skill->healthField.Get() : nullptr;
        // By now the animation may have done its work: an active field or an ended use leaves
        // nothing to complete.
        if (look == nullptr || look->IsActive() || !skill->IsRunning()) return;
        skill->OnSkillUsed();
        skill->SkillEnd();
    }).SetTarget(this);
}

void SpaceDocRosieHealthField2::OnSkillUsed() {
    HealthField* field = healthField.Get();
    if (field == nullptr || _dropped || !IsRunning()) return;
    _dropped = true;
    OwnProp(field->GetGameObject());
    engine::Transform& t = field->GetTransform();
    // Without a parent the field no longer follows the hero as she walks on, and the rotation it
    // had on her is cleared.
    t.SetParent(nullptr, true);
    t.SetRotation(engine::Quaternion::Identity());
}

void SpaceDocRosieHealthField2::SkillEnd() {
    // One end per use: late animation events after the fallback (or the reverse) change nothing.
    if (!IsRunning()) return;
    _fallback.Kill();
    // An end that comes without the use event drops the field first, so it is not activated while
    // still attached to her.
    if (!_dropped) OnSkillUsed();
    HealthField* field = healthField.Get();
    if (field != nullptr) field->SetHealthFieldActive(true, CurrentValue(), interval);
    PlacingSkill::SkillEnd();
    _switchOff.Kill();
    engine::Handle<SpaceDocRosieHealthField2> self(this);
    _switchOff = engine::Tweens::DelayedCall(fieldActiveDuration, [self] {
        if (SpaceDocRosieHealthField2* skill = self.Get()) skill->PutFieldBack();
    }).SetTarget(this);
}

void SpaceDocRosieHealthField2::ExitCombat() {
    // The cast completes: the field stays on the ground for its time rather than healing on her back.
    if (!IsRunning()) return;
    if (CharacterAnimatorController* animator = Animator(weapon.Get())) animator->DoAttackPose(false);
    SkillEnd();
}

void SpaceDocRosieHealthField2::PutFieldBack() {
    _dropped = false;
    HealthField* field = healthField.Get();
    if (field == nullptr) return;
    // Hands the field its own value and interval back, so that only the active state changes.
    field->SetHealthFieldActive(false, field->Value(), field->Interval());
    field->GetGameObject().SetActive(false);
    engine::Transform& t = field->GetTransform();
    t.SetParent(_restingParent.Get(), false);
    t.SetLocalPositionAndRotation(_restingPosition, _restingRotation);
}
