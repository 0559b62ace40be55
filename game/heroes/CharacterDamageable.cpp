#include "heroes/CharacterDamageable.h"

#include <algorithm>
#include <cmath>

#include "heroes/CharactersManager.h"

namespace {
// Without a first-run sequence in the scene (tools, tests) the sequence counts as finished.
bool OnBoardingRunning() {
    CharactersManager* roster = CharactersManager::Instance();
    OnBoardSequenceState* onBoard = roster != nullptr ? roster->onBoardSequenceManager.Get() : nullptr;
    return onBoard != nullptr && !onBoard->onBoardSequenceFinished;
}
} // namespace

void CharacterDamageable::ReceiveDamage(float amount, engine::GameObject* inflictor, engine::Vector3 hit_direction,
                                        engine::Vector3 hit_position) {
    if (preventDamageFlag) return;
    // A hit that would kill takes all but a sliver (and nothing from a hero already down to it).
    if (std::isfinite(amount) && OnBoardingRunning() && CurrentHealth() - amount <= 0.0f)
        amount = std::max(CurrentHealth() - OnBoardingSliver, 0.0f);
    if (auto* stats = GetStatsController())
        if (const auto* reduction = stats->GetStatByType(Kelvo::StatsController::StatType::DamageReduction))
            amount *= 1.0f - std::clamp(reduction->Value(), 0.0f, 1.0f);
    AutoHealingDamageable::ReceiveDamage(amount, inflictor, hit_direction, hit_position);
}
