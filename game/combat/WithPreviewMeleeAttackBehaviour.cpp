#include "combat/WithPreviewMeleeAttackBehaviour.h"

#include "combat/StandartConeFillPreview.h"

void WithPreviewMeleeAttackBehaviour::PerformAttack() {
    if (IsPerforming()) return;
    SimpleMeleeAttackBehaviour::PerformAttack();
    // The cone's mesh reaches twice its scale, so half the range shows the bite's full reach.
    if (StandartConeFillPreview* cone = coneFillPreview.Get()) cone->Initialize(gettingReadyTime, attackRange * 0.5f, false);
}
