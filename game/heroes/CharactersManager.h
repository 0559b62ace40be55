#pragma once
// The hero roster and the party: every hero definition and the owned heroes, the seven party slots with the
// leader, the dead heroes and their respawn countdowns, the party-wide stat modifiers of skills and the two
// party stats (unlocked slots, respawn time). It starts the hero side from the saved record, spawns the
// party's units, turns the joystick's finger events into stop, move and auto-target, recruits heroes, reacts
// to level-ups and reports a wiped-out party.
//
// Invariants: every non-empty slot holds the type of exactly one party hero and every party hero one slot;
// slots at or beyond the unlocked count are empty after spawning; a removal never empties the party; the
// dead list holds only party heroes; the leader is a party hero whenever the party has one.
#include <array>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/json/JsonRecord.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "foundation/ParticleType.h"
#include "foundation/Pool.h"
#include "foundation/Singleton.h"
#include "foundation/StatModifier.h"
#include "foundation/StatsController.h"
#include "heroes/save/PDCharactersManager.h"
#include "heroes/CharacterData.h"
#include "heroes/Character.h"
#include "heroes/CharacterRarities.h"
#include "heroes/CharacterRespawnCooldown.h"
#include "heroes/CharactersStatsManager.h"
#include "heroes/OnBoardSequenceState.h"

namespace engine::ui {
class Text;
}
class Character;
class CharactersInteractionManager;
class CharactersMovementManager;

class CharactersManager : public Singleton<CharactersManager> {
public:
    static constexpr int MAX_CHARACTER_COUNT = 7;
    using Slots = std::array<ECharacterType, MAX_CHARACTER_COUNT>;

    // Scene references.
    engine::Handle<CharactersInteractionManager> interactionManager;
    engine::Handle<CharactersMovementManager> movementManager;
    engine::Handle<CharactersStatsManager> statManager;
    engine::Handle<OnBoardSequenceState> onBoardSequenceManager;
    /// Hero units are created under it; switched on when the party is spawned.
    engine::Handle<engine::Transform> charactersRoot;
    Pool<CharacterRespawnCooldown> respawnCooldownPool;

    /// Every hero definition, one per hero type.
    std::vector<CharacterData> characterDatas;
    /// The look and recruitment weight of each rarity.
    CharacterRarities rarities;
    /// The party of a new game.
    std::vector<ECharacterType> defaultSpawnCharacters;
    /// Each shows "{party size}/{unlocked slots}".
    std::vector<engine::Handle<engine::ui::Text>> teamCountTexts;
    /// Shows the party's total CP.
    engine::Handle<engine::ui::Text> totalCPTextMesh;

    /// The hero type in each party slot (None = empty).
    Slots characterSlots = EmptySlots();

    engine::Event<ECharacterType> CharacterAddedToParty;
    engine::Event<ECharacterType> CharacterRemovedFromParty;
    engine::Event<Character*> LeaderChanged;
    engine::Event<> OnCharacterCurrencyChanged;
    engine::Event<> OnCharacterRecruitedFromPub;
    engine::Event<> OnAnyCharacterLevelUpgraded;
    /// The whole party is dead: the menus open the game-over screen (which sends the squad back to base) and
    /// the ad facade shows an interstitial.
    engine::Event<> PartyDefeated;
    /// A game whose first-run sequence is not finished has started; the argument is whether its story intro
    /// was watched. The first-run sequence begins on it.
    engine::Event<bool> OnBoardingSequenceRequested;
    /// A pooled effect of this kind is wanted at this point (the particle pools show it).
    engine::Event<ParticleType, engine::Vector3> EffectRequested;

    // ---- Properties ----
    Kelvo::StatsController::StatsController* StatsController() const { return _statsController.Get(); }
    std::vector<CharacterData>& CharacterDatas() { return characterDatas; }
    const std::vector<engine::Handle<Character>>& CharactersInParty() const { return _charactersInParty; }
    const Slots& CharacterSlots() const { return characterSlots; }
    const std::vector<ECharacterType>& OwnedCharacters() const { return _ownedCharacters; }
    std::vector<ECharacterType>& OwnedCharactersForSorting() { return _ownedCharacters; }
    Character* Leader() const { return _leader.Get(); }
    const std::vector<engine::Handle<Character>>& DeadCharacters() const { return _deadCharacters; }
    int CurrentTotalCP() const { return _currentTotalCP; }
    /// The UnlockedCharacterSlots stat, truncated (0 without the party's stats).
    int UnlockedSlots() const;
    /// The RespawnCooldown stat in seconds (0 without the party's stats).
    float RespawnCooldown() const;
    /// The party mid point on the ground plane (x, z).
    engine::Vector2 CharactersMidPoint2D() const;
    engine::Vector3 CharactersMidPoint() const;
    bool IsInitialized() const { return _initialized; }

    // ---- Start-up and the party ----
    /// Start-up from the saved record (none for a new game): party movement, the training levels, the saved
    /// (checked) party with its leader and the first-run sequence. Called by the roster's save adapter.
    virtual void Initialize(const PDCharactersManager* data);
    /// Fills the 7 slots from a 7-entry array; entries at or beyond the unlocked count stay empty.
    void SpawnCharacters(const Slots& characterArray, int leaderIndex);
    /// Spawns the hero into the slot. Refused (logged) for a bad slot or type, a taken slot or a hero already
    /// in the party.
    void AddToParty(ECharacterType type, int slot, bool isLeader);
    /// Adds the hero to the first empty slot among the unlocked ones; false when there is none.
    bool AddToFirstAvailableSlotInParty(ECharacterType type, bool isLeader);
    void RemoveFromParty(int slotIndex);
    void RemoveFromParty(ECharacterType type);
    void RemoveFromParty(Character* character);
    /// The party hero whose type is in that slot leads (an empty slot changes nothing).
    void SetLeader(int slotIndex);
    void SetLeader(Character* character);
    /// The party hero of that type, or null.
    Character* FindPartyHero(ECharacterType type) const;
    /// A hero leaves the party list for a while (a dash): formation and targeting leave it out, it keeps its
    /// slot, and a leader hands the lead to the first other hero. Refused (false) for the only party hero, so
    /// the party is never empty.
    bool StepOutOfParty(Character& hero);
    /// The hero that stepped out comes back at the end of the party list. When it no longer belongs (its slot
    /// was emptied or filled by another unit meanwhile) the unit is destroyed and false returned.
    bool StepBackIntoParty(Character& hero);
    /// Heroes that stepped out and are not back yet.
    const std::vector<engine::Handle<Character>>& AwayCharacters() const { return _awayCharacters; }
    /// The first slot holding the leader's type, or -1.
    int GetCurrentLeaderIndex() const;
    /// Rebuilds the party from the strongest owned heroes (by CP), the strongest leading.
    void AutoAssign();
    /// The hero's unit made from its template at the position, under charactersRoot; null (logged) when the
    /// hero has no definition or template.
    Character* SpawnCharacterFromType(ECharacterType type, engine::Vector3 position);

    // ---- Definitions, recruitment and level-ups ----
    /// The first definition of that type, or null.
    CharacterData* GetCharacterDataFromType(ECharacterType type);
    const CharacterData* GetCharacterDataFromType(ECharacterType type) const;
    /// A random owned definition of the rarity, or null.
    CharacterData* GetRandomOwnedCharacterWithRarity(CharacterRarity rarity);
    bool CheckIfThereIsUpgradeableCharacter() const;
    void Recruit(CharacterData& data, int addedCurrency, bool recruitedFromPub);
    void Recruit(ECharacterType type, int addedCurrency);
    /// Called by CharacterData::IncreaseLevel after the level went up.
    virtual void OnCharacterLevelUpgraded(CharacterData& data);

    // ---- Death and respawn ----
    void OnCharacterDied(Character& character);
    void OnCharacterResurrected(Character& character);

    // ---- Party-wide modifiers (one per source) ----
    void AddOrChangeStatModifierEffector(float value, const Kelvo::StatsController::StatSource& source,
                                         Kelvo::StatsController::StatType statType,
                                         Kelvo::StatsController::StatModifierType modifierType);
    void RemoveModifier(const Kelvo::StatsController::StatSource& source);
    const std::vector<std::pair<Kelvo::StatsController::StatSource, Kelvo::StatsController::StatModifier>>&
    PartyModifiers() const {
        return _partyModifiers;
    }

    // ---- Counters and weapons ----
    void UpdateTeamCountTexts();
    void RecalculateTotalCP();
    void ToggleWeaponInteractions(bool flag);

    // ---- The joystick's finger events ----
    void OnFingerDown();
    void OnTouchUpdate(engine::Vector3 input);
    void OnFingerUp();

    /// The party's state for the --report file: leader, slots, mid point and every party hero.
    engine::OrderedJson BuildReport() const;

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

private:
    static Slots EmptySlots() {
        Slots slots;
        slots.fill(ECharacterType::None);
        return slots;
    }
    /// The saved slots brought into line: known, defined, owned heroes, each once.
    Slots CheckedSavedSlots(const std::vector<ECharacterType>& saved) const;
    /// Party heroes by position in the party list (destroyed ones are left out).
    std::vector<Character*> PartyHeroes() const;
    void AddPartyModifiers(Character& hero) const;
    /// A new unit of the hero, initialised, with the party-wide modifiers, at full health (not yet in the party).
    Character* CreatePartyHero(ECharacterType type);
    /// Takes the hero out of the dead list and hands its countdown back to the pool (detached from the hero).
    void ReleaseDeath(Character& hero);
    void DestroyUnit(Character& hero);
    /// Destroys every party unit (start-up run a second time, auto-assign).
    void ClearParty();
    void EnsureLeader();
    void SubscribeToInput();
    void UnsubscribeFromInput();

    engine::Handle<Kelvo::StatsController::StatsController> _statsController;
    std::vector<engine::Handle<Character>> _charactersInParty;
    std::vector<engine::Handle<Character>> _deadCharacters;
    std::vector<engine::Handle<Character>> _awayCharacters;
    engine::Handle<Character> _leader;
    std::vector<std::pair<Kelvo::StatsController::StatSource, Kelvo::StatsController::StatModifier>> _partyModifiers;
    std::vector<ECharacterType> _ownedCharacters;
    int _currentTotalCP = 0;
    bool _initialized = false;
    engine::Handle<engine::Component> _inputSubscription;
};
