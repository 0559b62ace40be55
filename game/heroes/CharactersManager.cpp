/*
 * Keeps the party: which hero types fill the slots, which units stand for them, who leads, who is
 * dead and which modifiers they share. Initialize builds the party from a saved record or from the
 * defaults, and later changes go through the add, remove, step-out and auto-assign methods. The
 * slots hold types while the party list holds handles to units, and both must be changed together,
 * except for a hero that has stepped out and keeps its slot. Finger events switch the party
 * between moving and automatic targeting.
 */
#include "heroes/CharactersManager.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/json/JsonSerializer.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/random/Random.h"
#include "engine/ui/Text.h"
#include "foundation/Ads.h"
#include "foundation/MenuManager.h"
#include "foundation/save/SavedValueCheck.h"
#include "foundation/save/Vector3Json.h"
#include "heroes/Character.h"
#include "heroes/CharacterControlInputManager.h"
#include "heroes/CharacterDamageable.h"
#include "heroes/CharacterNavigationController.h"
#include "heroes/CharacterStatsController.h"
#include "heroes/CharactersInteractionManager.h"
#include "heroes/CharactersMovementManager.h"
#include "heroes/ICharacterLevelRewards.h"
#include "heroes/ICharacterSkills.h"
#include "heroes/ICharacterWeapons.h"

using Kelvo::StatsController::StatModifier;
using Kelvo::StatsController::StatModifierType;
using Kelvo::StatsController::StatSource;
using Kelvo::StatsController::StatType;

namespace {
std::string TypeText(ECharacterType type) { return std::to_string(static_cast<int>(type)); }
} // namespace

// ---- Properties -----------------------------------------------------------------------------------------

int CharactersManager::UnlockedSlots() const {
    // The stat's value is cut to a whole number and clamped, so 2.9 gives 2 slots. Without the
    // stats controller or the stat the result is 0 and no hero can be placed, which is why
    // Initialize looks up the controller before it spawns anyone.
    Kelvo::StatsController::StatsController* stats = _statsController.Get();
    const Kelvo::StatsController::Stat* stat =
        stats != nullptr ? stats->GetStatByType(StatType::UnlockedCharacterSlots) : nullptr;
    if (stat == nullptr) return 0;
    return std::clamp(static_cast<int>(stat->Value()), 0, MAX_CHARACTER_COUNT);
}

float CharactersManager::RespawnCooldown() const {
    Kelvo::StatsController::StatsController* stats = _statsController.Get();
    const Kelvo::StatsController::Stat* stat = stats != nullptr ? stats->GetStatByType(StatType::RespawnCooldown) : nullptr;
    // Without the stat the wait is 0, and a countdown of 0 completes on its first update.
    return stat != nullptr ? stat->Value() : 0.0f;
}

engine::Vector2 CharactersManager::CharactersMidPoint2D() const {
    CharactersMovementManager* movement = movementManager.Get();
    return movement != nullptr ? movement->MidPoint2D() : engine::Vector2::Zero();
}

engine::Vector3 CharactersManager::CharactersMidPoint() const {
    CharactersMovementManager* movement = movementManager.Get();
    return movement != nullptr ? movement->MidPoint() : engine::Vector3::Zero();
}

std::vector<Character*> CharactersManager::PartyHeroes() const {
    // The result is a separate list of the units that still exist, so a caller can loop over it
    // while the party list itself changes. Its size is the party's real size, since handles to
    // destroyed units are left out.
    std::vector<Character*> heroes;
    for (const auto& handle : _charactersInParty)
        if (Character* hero = handle.Get()) heroes.push_back(hero);
    return heroes;
}

// ---- Start-up -------------------------------------------------------------------------------------------

CharactersManager::Slots CharactersManager::CheckedSavedSlots(const std::vector<ECharacterType>& saved) const {
    SavedValueCheck check("Save record of the hero roster");
    // A refused entry leaves its own slot empty and the later ones do not move up, so positions
    // still match the record and its leader index. A saved list of A, A, B becomes A, None, B.
    Slots slots = EmptySlots();
    for (size_t i = 0; i < slots.size() && i < saved.size(); ++i) {
        ECharacterType type = saved[i];
        if (type == ECharacterType::None) continue;
        std::string field = "chosenCharacters[" + std::to_string(i) + "]";
        const CharacterData* data = GetCharacterDataFromType(type);
        if (data == nullptr) {
            check.Skipped(field, "hero " + TypeText(type) + " has no definition; the slot stays empty");
        } else if (!data->IsOwned()) {
            check.Skipped(field, "hero " + TypeText(type) + " is not owned; the slot stays empty");
        } else if (std::find(slots.begin(), slots.end(), type) != slots.end()) {
            check.Skipped(field, "hero " + TypeText(type) + " is already in an earlier slot; the slot stays empty");
        } else {
            slots[i] = type;
        }
    }
    return slots;
}

// Starts the roster from a record, or as a new game when the record is null. The ownership data in
// characterDatas must be loaded before this call, because the saved slots are checked against it.
void CharactersManager::Initialize(const PDCharactersManager* data) {
    // A second start-up (a reload of the record) rebuilds the party from scratch.
    if (_initialized) ClearParty();
    _initialized = true;
    _statsController = GetComponent<Kelvo::StatsController::StatsController>();
    CharactersMovementManager* movement = movementManager.Get();
    CharactersStatsManager* training = statManager.Get();
    OnBoardSequenceState* onBoard = onBoardSequenceManager.Get();

    if (data != nullptr) {
        bool finished = data->isOnBoardingSequenceFinished;
        if (onBoard != nullptr) {
            onBoard->onBoardSequenceFinished = finished;
            onBoard->isStoryIntroWatched = data->isStoryIntroWatched;
        }
        // Movement is set up before the spawn because new units take their position and movement
        // state from it.
        if (movement != nullptr) movement->Initialize(!finished);
        // The main upgrades (extra slots among them) come before the party is spawned.
        if (training != nullptr) training->mainUpgradedLevel = data->unlockedMainUpgrades;
        SpawnCharacters(CheckedSavedSlots(data->chosenCharacters), data->leaderIndex);
        // Reached when no saved entry passed the checks or no unit could be made. Levels below 1
        // are raised to 1 so that the default heroes count as owned, while higher levels stay as
        // they are.
        if (_charactersInParty.empty() && !defaultSpawnCharacters.empty()) {
            engine::Log::Warning("CharactersManager: no saved party hero could be placed; the default party is used");
            for (ECharacterType type : defaultSpawnCharacters)
                if (CharacterData* hero = GetCharacterDataFromType(type); hero != nullptr && hero->savedData.ownedLevel < 1)
                    hero->savedData.ownedLevel = 1;
            Slots defaults = EmptySlots();
            std::copy_n(defaultSpawnCharacters.begin(), std::min(defaults.size(), defaultSpawnCharacters.size()),
                        defaults.begin());
            SpawnCharacters(defaults, 0);
        } else if (!_charactersInParty.empty() && GetCurrentLeaderIndex() != data->leaderIndex) {
            // SpawnCharacters has already chosen another leader through EnsureLeader; this only
            // records that the saved index was not used.
            SavedValueCheck("Save record of the hero roster")
                .Skipped("leaderIndex", "slot " + std::to_string(data->leaderIndex) +
                                            " holds no party hero; the first party hero leads");
        }
        if (training != nullptr) training->statUpgradedLevel = data->unlockedStatUpgrades;
        if (!finished) OnBoardingSequenceRequested.Raise(data->isStoryIntroWatched);
    } else {
        if (onBoard != nullptr) {
            onBoard->onBoardSequenceFinished = false;
            onBoard->isStoryIntroWatched = false;
        }
        if (movement != nullptr) movement->Initialize(true);
        if (training != nullptr) {
            training->statUpgradedLevel = 0;
            training->mainUpgradedLevel = 0;
        }
        // The smaller of the two sizes limits the copy: a short default list leaves the remaining
        // slots at None, and a long one is cut off.
        Slots defaults = EmptySlots();
        std::copy_n(defaultSpawnCharacters.begin(), std::min(defaults.size(), defaultSpawnCharacters.size()),
                    defaults.begin());
        // Level 1 before spawning, so that their level rewards apply.
        for (ECharacterType type : defaults)
            if (CharacterData* hero = GetCharacterDataFromType(type)) hero->savedData.ownedLevel = 1;
        SpawnCharacters(defaults, 0);
        OnBoardingSequenceRequested.Raise(false);
    }

    // Rebuilt after both branches, because either of them may have raised default heroes to level
    // 1.
    _ownedCharacters.clear();
    for (const CharacterData& hero : characterDatas)
        if (hero.IsOwned()) _ownedCharacters.push_back(hero.CharacterType());
    // The squad starts on its gathering ring rather than stacked on the mid point.
    if (movement != nullptr && !movement->IsInTown()) movement->TeleportToMidPoint();
    // Play begins as if a finger had just been lifted: movement stops, weapons are switched on
    // and, outside a town, automatic targeting starts.
    OnFingerUp();
}

// Replaces the whole party with the given slots. Pass a separate array and not characterSlots
// itself, since ClearParty would empty it before it is read.
void CharactersManager::SpawnCharacters(const Slots& characterArray, int leaderIndex) {
    if (!_charactersInParty.empty()) ClearParty();
    if (engine::Transform* root = charactersRoot.Get()) root->GetGameObject().SetActive(true);
    const int unlocked = UnlockedSlots();
    for (int slot = 0; slot < MAX_CHARACTER_COUNT; ++slot) {
        ECharacterType type = characterArray[static_cast<size_t>(slot)];
        // The slot is emptied first because AddToParty refuses a slot that is taken.
        characterSlots[static_cast<size_t>(slot)] = ECharacterType::None;
        // With 2 unlocked slots only slots 0 and 1 are filled; a hero listed in slot 2 is left out
        // and its slot stays None.
        if (type == ECharacterType::None || slot >= unlocked) continue;
        AddToParty(type, slot, slot == leaderIndex);
    }
    // Covers a leader index that points to an empty or locked slot, or to a hero that could not be
    // made.
    EnsureLeader();
}

// ---- The party ------------------------------------------------------------------------------------------

Character* CharactersManager::SpawnCharacterFromType(ECharacterType type, engine::Vector3 position) {
    // Makes the unit only. It is not initialized, has no party modifiers and belongs to no slot
    // until CreatePartyHero and its callers see to that. A null result means that nothing usable
    // was spawned.
    CharacterData* data = GetCharacterDataFromType(type);
    if (data == nullptr) {
        engine::Log::Error("CharactersManager: hero type " + TypeText(type) + " has no definition; no unit is spawned");
        return nullptr;
    }
    const engine::Prefab* prefab = engine::PrefabRegistry::Find(data->prefab);
    if (prefab == nullptr) {
        engine::Log::Error("CharactersManager: the unit template '" + data->prefab + "' of " + data->characterName +
                           " is not registered; no unit is spawned");
        return nullptr;
    }
    engine::GameObject& object = prefab->Instantiate(charactersRoot.Get(), position, engine::Quaternion::Identity());
    Character* character = object.GetComponent<Character>();
    // The template must carry a Character of the requested type, because slots and units are
    // matched by type everywhere else in the roster.
    if (character == nullptr || character->CharacterType != type) {
        engine::Log::Error("CharactersManager: the unit template '" + data->prefab + "' does not make a " +
                           data->characterName + "; no unit is spawned");
        // Destruction waits for the end of the frame, so the wrong unit is switched off at once.
        object.SetActive(false);
        engine::GameObject::Destroy(&object);
        return nullptr;
    }
    // The speed is copied at spawn, so a later change of characterBaseSpeed does not reach this
    // unit through here.
    if (CharactersMovementManager* movement = movementManager.Get())
        if (CharacterNavigationController* navigation = character->GetComponent<CharacterNavigationController>())
            navigation->baseSpeed = movement->characterBaseSpeed;
    return character;
}

void CharactersManager::AddPartyModifiers(Character& hero) const {
    CharacterStatsController* stats = hero.StatsController();
    if (stats == nullptr) return;
    // Gives a newcomer the party-wide effects that were added before it joined; those added later
    // reach it through AddOrChangeStatModifierEffector.
    for (const auto& [source, modifier] : _partyModifiers) stats->AddStatModifier(modifier);
}

Character* CharactersManager::CreatePartyHero(ECharacterType type) {
    // Initialization comes first, then the party modifiers, then the health reset, so that full
    // health includes any bonus from those modifiers. The caller still has to enter the hero in
    // the party list and in a slot.
    Character* hero = SpawnCharacterFromType(type, CharactersMidPoint());
    if (hero == nullptr) return nullptr;
    hero->Initialize();
    AddPartyModifiers(*hero);
    // The unit starts at full health of its stats as they now stand.
    if (CharacterDamageable* health = hero->Damageable()) health->ResetHealth();
    hero->SetCharacterState(CharacterState::Idle);
    if (CharactersMovementManager* movement = movementManager.Get()) {
        // The newcomer takes over the party's current movement state, so it fits in when it joins
        // during a walk.
        hero->SetMovementState(movement->GetMovementState());
        hero->UpdateDistanceToMidPoint(movement->MidPoint2D());
    }
    return hero;
}

// Refuses a bad index, a taken slot or a hero already present, and changes nothing in those cases.
// It does not test whether the slot is unlocked; SpawnCharacters and
// AddToFirstAvailableSlotInParty do that before calling.
void CharactersManager::AddToParty(ECharacterType type, int slot, bool isLeader) {
    if (slot < 0 || slot >= MAX_CHARACTER_COUNT) {
        engine::Log::Error("CharactersManager: AddToParty with slot " + std::to_string(slot) + "; nothing added");
        return;
    }
    if (characterSlots[static_cast<size_t>(slot)] != ECharacterType::None) {
        engine::Log::Error("CharactersManager: slot " + std::to_string(slot) + " is taken; hero " + TypeText(type) +
                           " is not added");
        return;
    }
    if (FindPartyHero(type) != nullptr) {
        engine::Log::Error("CharactersManager: hero " + TypeText(type) + " is already in the party");
        return;
    }
    Character* hero = CreatePartyHero(type);
    if (hero == nullptr) return;
    CharactersMovementManager* movement = movementManager.Get();
    // List, slot and leader are set before the event is raised, so listeners already see the
    // finished party.
    _charactersInParty.emplace_back(hero);
    characterSlots[static_cast<size_t>(slot)] = type;
    if (isLeader) SetLeader(hero);
    CharacterAddedToParty.Raise(type);
    if (movement != nullptr) movement->RefreshCharactersInTown();
    UpdateTeamCountTexts();
    RecalculateTotalCP();
}

bool CharactersManager::AddToFirstAvailableSlotInParty(ECharacterType type, bool isLeader) {
    const int unlocked = UnlockedSlots();
    for (int slot = 0; slot < unlocked; ++slot) {
        // With A, None, B and three unlocked slots, the hero goes to slot 1.
        if (characterSlots[static_cast<size_t>(slot)] != ECharacterType::None) continue;
        size_t before = _charactersInParty.size();
        AddToParty(type, slot, isLeader);
        // AddToParty returns nothing, so success is read from the growth of the list. Only the
        // first free slot is tried.
        return _charactersInParty.size() > before;
    }
    return false;
}

void CharactersManager::RemoveFromParty(int slotIndex) {
    if (slotIndex < 0 || slotIndex >= MAX_CHARACTER_COUNT) return;
    // An empty slot passes None on, for which FindPartyHero returns null, so nothing is removed.
    RemoveFromParty(characterSlots[static_cast<size_t>(slotIndex)]);
}

Character* CharactersManager::FindPartyHero(ECharacterType type) const {
    if (type == ECharacterType::None) return nullptr;
    // Only heroes now in the party list are searched. One that has stepped out is not found,
    // although its slot still names it.
    for (Character* hero : PartyHeroes())
        if (hero->CharacterType == type) return hero;
    return nullptr;
}

bool CharactersManager::StepOutOfParty(Character& hero) {
    auto member = std::find_if(_charactersInParty.begin(), _charactersInParty.end(),
                               [&hero](const auto& h) { return h.Get() == &hero; });
    // The last remaining hero may not leave, so the party is not emptied this way.
    if (member == _charactersInParty.end() || PartyHeroes().size() <= 1) return false;
    // The handle moves from the party list to the away list and the slot keeps the type, which
    // holds the place for the hero's return.
    _charactersInParty.erase(member);
    _awayCharacters.emplace_back(&hero);
    if (Leader() == &hero) {
        std::vector<Character*> rest = PartyHeroes();
        // The first hero left in the list takes over the lead.
        SetLeader(rest.empty() ? nullptr : rest.front());
    }
    return true;
}

bool CharactersManager::StepBackIntoParty(Character& hero) {
    auto away = std::find_if(_awayCharacters.begin(), _awayCharacters.end(),
                             [&hero](const auto& h) { return h.Get() == &hero; });
    if (away == _awayCharacters.end()) return false;
    _awayCharacters.erase(away);
    // The roster may have changed while the hero was away: its slot may have been cleared, or
    // another unit of its type may have joined.
    const bool hasSlot = std::find(characterSlots.begin(), characterSlots.end(), hero.CharacterType) != characterSlots.end();
    if (!hasSlot || FindPartyHero(hero.CharacterType) != nullptr) {
        engine::Log::Warning("CharactersManager: " + TypeText(hero.CharacterType) +
                             " came back to a party that no longer holds it; the unit is removed");
        DestroyUnit(hero);
        // False after this point means that the unit is being destroyed, so the caller must not go
        // on using it.
        return false;
    }
    _charactersInParty.emplace_back(&hero);
    // A leader chosen in the meantime stays. The returning hero takes the lead only if the party
    // has no valid leader and it is first in the list.
    EnsureLeader();
    return true;
}

void CharactersManager::RemoveFromParty(ECharacterType type) {
    if (Character* hero = FindPartyHero(type)) RemoveFromParty(hero);
}

void CharactersManager::RemoveFromParty(Character* character) {
    // As with stepping out, the last hero stays in the party.
    if (character == nullptr || PartyHeroes().size() <= 1) return;
    auto slot = std::find(characterSlots.begin(), characterSlots.end(), character->CharacterType);
    auto member = std::find_if(_charactersInParty.begin(), _charactersInParty.end(),
                               [character](const auto& h) { return h.Get() == character; });
    // The hero must have both a slot and a list entry; otherwise neither is touched, which keeps
    // the two in step.
    if (slot == characterSlots.end() || member == _charactersInParty.end()) return;
    // Kept for the event below, which is raised after the unit has been switched off.
    const ECharacterType type = character->CharacterType;
    _charactersInParty.erase(member);
    *slot = ECharacterType::None;
    if (character == Leader()) {
        // The new leader is warped to the old one's position, so the lead does not jump to another
        // spot on the map.
        engine::Vector3 position = character->GetTransform().Position();
        std::vector<Character*> rest = PartyHeroes();
        SetLeader(rest.empty() ? nullptr : rest.front());
        if (Character* leader = Leader())
            if (CharacterNavigationController* navigation = leader->NavigationController()) navigation->Warp(position);
    }
    // The respawn countdown hangs on the hero's transform, so it goes back to its pool before the
    // unit is destroyed.
    ReleaseDeath(*character);
    DestroyUnit(*character);
    if (CharactersMovementManager* movement = movementManager.Get()) movement->RefreshCharactersInTown();
    CharacterRemovedFromParty.Raise(type);
    RecalculateTotalCP();
}

void CharactersManager::DestroyUnit(Character& hero) {
    // Clears the reference without raising LeaderChanged; callers choose the next leader
    // themselves.
    if (_leader.Get() == &hero) _leader.Reset();
    // Out of play now (sensors, agent, collider); the object itself goes at the end of the frame.
    hero.GetGameObject().SetActive(false);
    engine::GameObject::Destroy(&hero.GetGameObject());
}

// Removes every unit, including those that have stepped out, and empties the slots. It raises no
// removal or leader events, and the party has no leader until the caller sets one.
void CharactersManager::ClearParty() {
    for (Character* hero : PartyHeroes()) {
        ReleaseDeath(*hero);
        DestroyUnit(*hero);
    }
    for (const auto& away : _awayCharacters)
        if (Character* hero = away.Get()) DestroyUnit(*hero);
    _awayCharacters.clear();
    _charactersInParty.clear();
    _deadCharacters.clear();
    characterSlots = EmptySlots();
    _leader.Reset();
}

void CharactersManager::SetLeader(int slotIndex) {
    if (slotIndex < 0 || slotIndex >= MAX_CHARACTER_COUNT) return;
    // An empty slot, or one whose hero is away, leaves the leader unchanged.
    if (Character* hero = FindPartyHero(characterSlots[static_cast<size_t>(slotIndex)])) SetLeader(hero);
}

void CharactersManager::SetLeader(Character* character) {
    _leader.Reset(character);
    // Clearing the leader with null is silent; listeners are told only about a real hero.
    if (character != nullptr) LeaderChanged.Raise(character);
}

void CharactersManager::EnsureLeader() {
    Character* leader = Leader();
    std::vector<Character*> heroes = PartyHeroes();
    // Does nothing for an empty party or when the leader is still a member. Otherwise the hero
    // that has been in the list longest takes the lead.
    if (heroes.empty() || (leader != nullptr && std::find(heroes.begin(), heroes.end(), leader) != heroes.end())) return;
    SetLeader(heroes.front());
}

int CharactersManager::GetCurrentLeaderIndex() const {
    Character* leader = Leader();
    if (leader == nullptr) return -1;
    // The result is a slot, not a position in the party list: with slots None, A, B and B leading,
    // it is 2.
    for (int slot = 0; slot < MAX_CHARACTER_COUNT; ++slot)
        if (characterSlots[static_cast<size_t>(slot)] == leader->CharacterType) return slot;
    return -1;
}

void CharactersManager::AutoAssign() {
    std::vector<CharacterData*> owned;
    for (CharacterData& data : characterDatas)
        if (data.IsOwned()) owned.push_back(&data);
    // Strongest first, and the stable sort keeps the definition order for equal points. With
    // points 50, 80, 80 and two slots, both 80s are chosen and the one defined earlier comes
    // first.
    std::stable_sort(owned.begin(), owned.end(),
                     [](const CharacterData* a, const CharacterData* b) { return a->GetCombatPoints() > b->GetCombatPoints(); });
    const size_t n = std::min(static_cast<size_t>(UnlockedSlots()), owned.size());
    // Tested before ClearParty, so that a roster with nothing to place keeps its present party.
    if (n == 0) {
        engine::Log::Warning("CharactersManager: auto-assign has no owned hero or no unlocked slot; the party stays");
        return;
    }
    ClearParty();
    CharactersMovementManager* movement = movementManager.Get();
    // Moves on only when a unit was made, so a failure leaves no gap: if the second of three
    // heroes fails, the third gets slot 1.
    int slot = 0;
    for (size_t i = 0; i < n; ++i) {
        ECharacterType type = owned[i]->CharacterType();
        Character* hero = CreatePartyHero(type);
        if (hero == nullptr) continue;
        _charactersInParty.emplace_back(hero);
        characterSlots[static_cast<size_t>(slot++)] = type;
        CharacterAddedToParty.Raise(type);
    }
    // The literal 0 matches the int overload exactly, so this means slot 0, the strongest hero
    // placed, and not a null Character. It waits until the loop is done because a leader is looked
    // up among the party's heroes.
    SetLeader(0);
    if (movement != nullptr) movement->RefreshCharactersInTown();
    UpdateTeamCountTexts();
    RecalculateTotalCP();
}

// ---- Definitions, recruitment and level-ups -------------------------------------------------------------

CharacterData* CharactersManager::GetCharacterDataFromType(ECharacterType type) {
    // The search lives in the const overload. Casting const away is allowed because this method
    // runs on a non-const object.
    return const_cast<CharacterData*>(std::as_const(*this).GetCharacterDataFromType(type));
}

const CharacterData* CharactersManager::GetCharacterDataFromType(ECharacterType type) const {
    for (const CharacterData& data : characterDatas)
        if (data.CharacterType() == type) return &data;
    return nullptr;
}

CharacterData* CharactersManager::GetRandomOwnedCharacterWithRarity(CharacterRarity rarity) {
    std::vector<CharacterData*> candidates;
    for (CharacterData& data : characterDatas)
        if (data.IsOwned() && data.rarity == rarity) candidates.push_back(&data);
    // An empty list must return here, since a range of 0 to 0 holds no valid index.
    if (candidates.empty()) return nullptr;
    return candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
}

bool CharactersManager::CheckIfThereIsUpgradeableCharacter() const {
    return std::any_of(characterDatas.begin(), characterDatas.end(),
                       [](const CharacterData& data) { return data.HasEnoughCurrencyToUpgrade(); });
}

// Serves new and owned heroes alike. A hero at level 0 with no cards that gains 12 ends at level 1
// with 12 cards; one at level 3 with 5 cards ends at level 3 with 17.
void CharactersManager::Recruit(CharacterData& data, int addedCurrency, bool recruitedFromPub) {
    ECharacterType type = data.CharacterType();
    if (std::find(_ownedCharacters.begin(), _ownedCharacters.end(), type) == _ownedCharacters.end())
        _ownedCharacters.push_back(type);
    // The sum stops at the largest int instead of wrapping to a negative count.
    data.savedData.ownedCharacterCurrency = engine::Mathf::AddSaturated(data.savedData.ownedCharacterCurrency, addedCurrency);
    if (data.savedData.ownedLevel == 0) data.savedData.ownedLevel = 1;
    // Raised after the data is updated, so listeners read the new level and card count.
    if (recruitedFromPub) OnCharacterRecruitedFromPub.Raise();
    OnCharacterCurrencyChanged.Raise();
}

void CharactersManager::Recruit(ECharacterType type, int addedCurrency) {
    CharacterData* data = GetCharacterDataFromType(type);
    if (data == nullptr) {
        engine::Log::Error("CharactersManager: cannot recruit hero " + TypeText(type) + ": it has no definition");
        return;
    }
    // Passes false, so recruiting by type does not raise the pub event.
    Recruit(*data, addedCurrency, false);
}

void CharactersManager::OnCharacterLevelUpgraded(CharacterData& data) {
    // Only a unit now in the party needs its rewards applied here. This comes before the events
    // and the new total, so both reflect the upgraded hero.
    for (Character* hero : PartyHeroes())
        if (hero->CharacterType == data.CharacterType())
            if (ICharacterLevelRewards* rewards = hero->LevelRewards()) rewards->ManageLevelRewardUpgrades();
    OnAnyCharacterLevelUpgraded.Raise();
    OnCharacterCurrencyChanged.Raise();
    RecalculateTotalCP();
}

// ---- Death and respawn ----------------------------------------------------------------------------------

void CharactersManager::OnCharacterDied(Character& character) {
    // Heroes outside the party and deaths already recorded are ignored, so a repeated report does
    // not take a second countdown from the pool.
    std::vector<Character*> heroes = PartyHeroes();
    if (std::find(heroes.begin(), heroes.end(), &character) == heroes.end()) return;
    for (const auto& dead : _deadCharacters)
        if (dead.Get() == &character) return;
    engine::Transform& transform = character.GetTransform();
    if (CharacterRespawnCooldown* cooldown =
            respawnCooldownPool.GetNextObject(transform.Position(), engine::Quaternion::Identity())) {
        cooldown->GetTransform().SetParent(&transform, true);
        // The completion holds a handle and not a reference, because the hero may be destroyed
        // before the countdown ends; it then does nothing.
        engine::Handle<Character> hero(&character);
        cooldown->Setup(RespawnCooldown(), [hero] {
            if (Character* c = hero.Get())
                if (CharacterDamageable* health = c->Damageable()) health->HealToMax();
        });
        // Remembered on the hero so that ReleaseDeath can return the countdown to the pool,
        // whether the hero resurrects or leaves the party.
        character.attachedCooldown.Reset(cooldown);
    } else {
        engine::Log::Error("CharactersManager: no respawn countdown is free; " + character.GetGameObject().Name() +
                           " comes back only when healed");
    }
    // Recorded even when no countdown was free, because the test for a beaten party counts these
    // entries.
    _deadCharacters.emplace_back(&character);
    // Entries of destroyed units are dropped first, or they would spoil the comparison of sizes
    // below.
    std::erase_if(_deadCharacters, [](const auto& h) { return h.Get() == nullptr; });
    // Three heroes in the party and three recorded deaths mean defeat. Heroes that have stepped
    // out are not counted.
    if (_deadCharacters.size() == heroes.size()) {
        engine::Log::Info("CharactersManager: the whole party is dead");
        PartyDefeated.Raise();
        // The game-over screen takes the squad back to the base; a wipe is also where an interstitial may run.
        if (MenuManager* menus = MenuManager::Instance())
            if (MenuBehaviour* gameOver = menus->gameOverMenu.Get()) menus->ToggleOnMenu(*gameOver, false);
        Ads::Current().ShowInterstitial();
    }
}

void CharactersManager::ReleaseDeath(Character& hero) {
    // Also clears out entries whose unit no longer exists. For a living hero without a countdown
    // the call changes nothing about that hero.
    std::erase_if(_deadCharacters, [&hero](const auto& h) { return h.Get() == nullptr || h.Get() == &hero; });
    if (CharacterRespawnCooldown* cooldown = hero.attachedCooldown.Get()) respawnCooldownPool.ReleaseItem(cooldown);
    hero.attachedCooldown.Reset();
}

void CharactersManager::OnCharacterResurrected(Character& character) {
    ReleaseDeath(character);
    CharactersMovementManager* movement = movementManager.Get();
    if (movement == nullptr) return;
    // The hero joins in with what the party is doing: Walking while it moves, Idle otherwise.
    character.SetCharacterState(movement->GetMovementState() == CharactersMovementManager::MovementState::Moving
                                    ? CharacterState::Walking
                                    : CharacterState::Idle);
}

// ---- Party-wide modifiers -------------------------------------------------------------------------------

void CharactersManager::AddOrChangeStatModifierEffector(float value, const StatSource& source, StatType statType,
                                                        StatModifierType modifierType) {
    // Each source has one entry. Setting 0.1 and later 0.2 under the same source leaves a single
    // modifier of 0.2, not a sum of 0.3. On a change only the value is replaced; the entry keeps
    // its first stat and modifier type.
    for (auto& [existingSource, modifier] : _partyModifiers) {
        if (!(existingSource == source)) continue;
        if (modifier.StatType() != statType) engine::Log::Error("MODIFIER ERROR");
        modifier.SetValue(value);
        for (Character* hero : PartyHeroes())
            if (CharacterStatsController* stats = hero->StatsController()) stats->ChangeStatModifier(modifier);
        return;
    }
    StatModifier modifier(statType, modifierType, value, source);
    // Stored as well as applied, so that heroes who join later receive it through
    // AddPartyModifiers.
    _partyModifiers.emplace_back(source, modifier);
    for (Character* hero : PartyHeroes())
        if (CharacterStatsController* stats = hero->StatsController()) stats->AddStatModifier(modifier);
}

void CharactersManager::RemoveModifier(const StatSource& source) {
    auto entry = std::find_if(_partyModifiers.begin(), _partyModifiers.end(),
                              [&source](const auto& e) { return e.first == source; });
    if (entry == _partyModifiers.end()) engine::Log::Error("REMOVE MODIFIER ERROR");
    else _partyModifiers.erase(entry);
    // Runs even when the list had no entry, so the heroes are cleared of that source in either
    // case.
    for (Character* hero : PartyHeroes())
        if (CharacterStatsController* stats = hero->StatsController()) stats->RemoveStatModifiersBySource(source);
}

// ---- Counters and weapons -------------------------------------------------------------------------------

void CharactersManager::UpdateTeamCountTexts() {
    // Two heroes with three unlocked slots read as "2/3".
    std::string text = std::to_string(PartyHeroes().size()) + "/" + std::to_string(UnlockedSlots());
    for (const auto& handle : teamCountTexts)
        if (engine::ui::Text* widget = handle.Get()) widget->SetText(text);
}

void CharactersManager::RecalculateTotalCP() {
    int total = 0;
    for (Character* hero : PartyHeroes())
        if (const CharacterData* data = GetCharacterDataFromType(hero->CharacterType))
            total = engine::Mathf::AddSaturated(total, data->GetCombatPoints());
    _currentTotalCP = total;
    if (engine::ui::Text* widget = totalCPTextMesh.Get()) widget->SetText(std::to_string(total));
}

void CharactersManager::ToggleWeaponInteractions(bool flag) {
    for (Character* hero : PartyHeroes())
        if (ICharacterWeapons* weapons = hero->Weapons()) weapons->ToggleWeaponCheck(flag);
}

// ---- Finger events --------------------------------------------------------------------------------------

void CharactersManager::OnEnable() { SubscribeToInput(); }

// Tries again at start, because the input manager may not exist yet when this component is
// enabled.
void CharactersManager::OnStart() { SubscribeToInput(); }

void CharactersManager::OnDisable() { UnsubscribeFromInput(); }

void CharactersManager::SubscribeToInput() {
    CharacterControlInputManager* input = CharacterControlInputManager::Instance();
    // Being subscribed already ends the call, so enabling and starting together do not handle a
    // finger event twice.
    if (input == nullptr || _inputSubscription.Get() == input) return;
    UnsubscribeFromInput();
    input->OnFingerDown.Subscribe(*this, [this] { OnFingerDown(); });
    input->OnTouchUpdate.Subscribe(*this, [this](engine::Vector3 v) { OnTouchUpdate(v); });
    input->OnFingerUp.Subscribe(*this, [this] { OnFingerUp(); });
    // Remembers which manager was used, so that unsubscribing reaches that one even if the
    // instance has changed since.
    _inputSubscription.Reset(input);
}

void CharactersManager::UnsubscribeFromInput() {
    // If the manager is already gone the cast gives null, and only the stored handle is cleared.
    if (auto* input = dynamic_cast<CharacterControlInputManager*>(_inputSubscription.Get())) {
        input->OnFingerDown.UnsubscribeOwner(this);
        input->OnTouchUpdate.UnsubscribeOwner(this);
        input->OnFingerUp.UnsubscribeOwner(this);
    }
    _inputSubscription.Reset();
}

void CharactersManager::OnFingerDown() {
    // Targets are dropped and weapons switched off while the finger is down, so the party follows
    // the finger instead of fighting.
    if (CharactersInteractionManager* interaction = interactionManager.Get()) interaction->StopChecking(true);
    ToggleWeaponInteractions(false);
}

void CharactersManager::OnTouchUpdate(engine::Vector3 input) {
    if (CharactersMovementManager* movement = movementManager.Get()) movement->MovementUpdate(input);
}

void CharactersManager::OnFingerUp() {
    CharactersMovementManager* movement = movementManager.Get();
    // Movement stops before targeting starts, so the stop cannot cancel a move that the first
    // check gives a hero.
    if (movement != nullptr) movement->StopMovement();
    // In a town the party does not look for targets; without a movement manager it counts as being
    // outside.
    if (movement == nullptr || !movement->IsInTown())
        if (CharactersInteractionManager* interaction = interactionManager.Get()) interaction->StartChecking();
    ToggleWeaponInteractions(true);
}

// ---- Report ---------------------------------------------------------------------------------------------

engine::OrderedJson CharactersManager::BuildReport() const {
    engine::OrderedJson report = engine::OrderedJson::object();
    Character* leader = Leader();
    // A missing leader is reported as -1.
    report["leader"] = leader != nullptr ? static_cast<int>(leader->CharacterType) : -1;
    engine::OrderedJson slots = engine::OrderedJson::array();
    // Slots are listed with the empty ones, so the index in the report is the slot number. A hero
    // that has stepped out still shows here but not under the heroes below.
    for (ECharacterType type : characterSlots) slots.push_back(static_cast<int>(type));
    report["slots"] = std::move(slots);
    report["midpoint"] = engine::JsonSerializer::ToJsonValue(CharactersMidPoint());
    engine::OrderedJson heroes = engine::OrderedJson::array();
    for (Character* hero : PartyHeroes()) {
        engine::OrderedJson entry = engine::OrderedJson::object();
        entry["type"] = static_cast<int>(hero->CharacterType);
        const CharacterData* data = GetCharacterDataFromType(hero->CharacterType);
        entry["level"] = data != nullptr ? data->savedData.ownedLevel : 0;
        entry["position"] = engine::JsonSerializer::ToJsonValue(hero->GetTransform().Position());
        entry["state"] = CharacterStateName(hero->State());
        const CharacterDamageable* health = hero->Damageable();
        // A hero without a health component is reported with 0 health.
        entry["health"] = engine::JsonSerializer::ToJsonValue(health != nullptr ? health->CurrentHealth() : 0.0f);
        engine::OrderedJson skills = engine::OrderedJson::array();
        if (const ICharacterSkills* heroSkills = hero->Skills()) {
            for (const SkillReportEntry& skill : heroSkills->SkillStates()) {
                engine::OrderedJson item = engine::OrderedJson::object();
                item["type"] = skill.type;
                item["level"] = skill.level;
                item["unlocked"] = skill.unlocked;
                item["cooldownLeft"] = engine::JsonSerializer::ToJsonValue(skill.cooldownLeft);
                skills.push_back(std::move(item));
            }
        }
        // Written even when the hero has no skills, so each hero entry has the key, with an empty
        // array if need be.
        entry["skills"] = std::move(skills);
        heroes.push_back(std::move(entry));
    }
    report["heroes"] = std::move(heroes);
    return report;
}
