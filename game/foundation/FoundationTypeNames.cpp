/*
 * Keeps the type names in constant tables indexed by enum value and hands them out as spans. The
 * tables have static storage, so a span stays valid for the whole run.
 */
#include "foundation/FoundationTypeNames.h"

#include <iterator>

#include "foundation/CollectableType.h"
#include "foundation/ParticleType.h"

namespace {
constexpr std::string_view CollectableNames[] = {"Wood", "Crystal", "Meat", "Coin", "HardCurrencyGem", "RedCrystal"};
constexpr std::string_view ParticleNames[] = {"None", "RocketExplosion", "MeleeHit", "Ice", "Honey",
                                              "EnergyShieldHit", "PufBlast", "TeleporterCharacterParticle",
                                              "TreeHit", "CrystalHit"};

static_assert(std::size(CollectableNames) == CollectableTypeCount);
// Ties the table's length to the enum from both sides: with ten names, value 9 must be known and
// 10 must not, so a type added without a name stops the build.
static_assert(IsKnownParticleType(static_cast<int>(std::size(ParticleNames)) - 1) &&
              !IsKnownParticleType(static_cast<int>(std::size(ParticleNames))));
} // namespace

std::span<const std::string_view> FoundationTypeNames::CollectableTypeNames() { return CollectableNames; }
std::span<const std::string_view> FoundationTypeNames::ParticleTypeNames() { return ParticleNames; }

std::string FoundationTypeNames::CollectableTypeName(CollectableType type) {
    const int value = static_cast<int>(type);
    // The check must precede the indexing; value 6, one past the last name, gives "6".
    return IsKnownCollectableType(value) ? std::string(CollectableNames[value]) : std::to_string(value);
}
