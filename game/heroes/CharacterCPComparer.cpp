/*
 * Ranks two hero types by looking both up in the roster and comparing known before unknown, then
 * rarity, then combat points, stopping at the first difference.
 */
#include "heroes/CharacterCPComparer.h"

#include "heroes/CharactersManager.h"

namespace {
struct SortKey {
    bool known = false;
    int rarity = 0;
    int cp = 0;
};

SortKey KeyOf(CharactersManager* roster, ECharacterType type) {
    const CharacterData* data = roster != nullptr ? roster->GetCharacterDataFromType(type) : nullptr;
    // Without a roster both keys stay unknown, so any two types compare equal.
    if (data == nullptr) return {};
    return {true, static_cast<int>(data->rarity), data->GetCombatPoints()};
}
} // namespace

int CharacterCPComparer::Compare(ECharacterType a, ECharacterType b) const {
    CharactersManager* roster = CharactersManager::Instance();
    SortKey ka = KeyOf(roster, a), kb = KeyOf(roster, b);
    if (ka.known != kb.known) return ka.known ? -1 : 1;
    if (ka.rarity != kb.rarity) return ka.rarity > kb.rarity ? -1 : 1;
    if (ka.cp != kb.cp) return ka.cp > kb.cp ? -1 : 1;
    return 0;
}
