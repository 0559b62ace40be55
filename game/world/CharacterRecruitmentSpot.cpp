/*
 * Shows a recruitable hero lying in its camp and plays the recruiting once the cost is paid.
 * Initialize takes over the paid state, area loading and unloading bring the model and the camp in
 * and out, and Unlock starts a timed routine that credits the hero and clears the spot. The
 * isUnlocked flag ties these together: once set, loading the area shows nothing and Unlock does
 * nothing.
 */
#include "world/CharacterRecruitmentSpot.h"

#include "engine/core/Runtime.h"
#include "engine/render/Primitives.h"
#include "foundation/GameManager.h"
#include "foundation/utilities/FlyingMessageManager.h"
#include "foundation/utilities/ParticleManager.h"
#include "heroes/CharacterData.h"
#include "heroes/CharactersManager.h"
#include "heroes/NewHeroMenu.h"

using Zubaris::Utilities::FlyingMessageManager;
using Zubaris::Utilities::ParticleManager;

// Looked up afresh on each call. Gives null without a roster or when the roster has no data for
// the type, so callers need a fallback.
CharacterData* CharacterRecruitmentSpot::Data() const {
    CharactersManager* roster = CharactersManager::Instance();
    return roster != nullptr ? roster->GetCharacterDataFromType(characterType) : nullptr;
}

const std::string& CharacterRecruitmentSpot::PropName() const {
    const CharacterData* hero = Data();
    // The returned reference points at this cached member, which the next call overwrites; copy
    // the text to keep it.
    _name = hero != nullptr ? hero->characterName : propName;
    return _name;
}

const std::string& CharacterRecruitmentSpot::PropIcon() const {
    const CharacterData* hero = Data();
    _icon = hero != nullptr ? hero->characterPic : propIcon;
    return _icon;
}

void CharacterRecruitmentSpot::LoadableInitialize() {
    // Only reports the problem; the spot goes on working with propName, propIcon and the default
    // colour.
    if (Data() == nullptr)
        engine::Log::Error("CharacterRecruitmentSpot '" + GetGameObject().Name() + "': its hero has no definition");
}

void CharacterRecruitmentSpot::OnAreaLoaded() {
    if (isUnlocked) return;
    SpawnModel();
    if (engine::GameObject* props = propsRoot.Get()) props->SetActive(true);
}

void CharacterRecruitmentSpot::OnAreaUnloaded() {
    RemoveModel();
    if (engine::GameObject* props = propsRoot.Get()) props->SetActive(false);
}

void CharacterRecruitmentSpot::SpawnModel() {
    // A live model blocks a second one, so repeated area loads do not stack capsules.
    if (spawnedCharacter) return;
    const CharacterData* hero = Data();
    engine::Transform* root = characterSpawnRoot ? characterSpawnRoot.Get() : &GetTransform();
    // The menu model stands in as a capsule in the rarity's colour, lying on its side ("IsDead").
    engine::Color color{0.7f, 0.7f, 0.75f, 1.0f};
    // The grey above stays when the roster, the hero or its rarity entry is not found.
    if (CharactersManager* roster = CharactersManager::Instance(); roster != nullptr && hero != nullptr)
        if (const CharacterRarityData* look = roster->rarities.GetRarityData(hero->rarity)) color = look->rarityColor;
    engine::GameObject& model = engine::Primitives::Create(engine::PrimitiveType::Capsule, "LyingHero", color, root);
    model.GetTransform().SetLocalPosition({0.0f, 0.45f, 0.0f});
    // The quarter turn about z lays the capsule down; UnlockSequence sets the angles back to zero
    // to stand it up.
    model.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    model.GetTransform().SetLocalScale({0.9f, 0.9f, 0.9f});
    spawnedCharacter.Reset(&model);
}

void CharacterRecruitmentSpot::RemoveModel() {
    if (engine::GameObject* model = spawnedCharacter.Get()) engine::GameObject::Destroy(model);
    // Cleared at once so that SpawnModel can create a new model on the next load.
    spawnedCharacter.Reset();
}

void CharacterRecruitmentSpot::Initialize(bool unlocked) {
    isUnlocked = unlocked;
    LoadableInitialize();
    // The camp starts hidden whether or not the spot is paid; OnAreaLoaded shows it for a spot
    // still waiting.
    if (engine::GameObject* props = propsRoot.Get()) props->SetActive(false);
    if (unlocked) RemoveModel();
}

void CharacterRecruitmentSpot::Unlock() {
    if (isUnlocked) return;
    // Set before the routine starts, so a second event during the show cannot recruit again.
    isUnlocked = true;
    StartRoutine(UnlockSequence(engine::Handle<CharacterRecruitmentSpot>(this)));
}

// Static and working through a handle, because the spot can be destroyed while the routine waits.
// After each wait the handle must be resolved again before the spot is used. The roster and hero
// pointers are kept across the waits, so both have to outlive the routine.
engine::Routine CharacterRecruitmentSpot::UnlockSequence(engine::Handle<CharacterRecruitmentSpot> self) {
    CharacterRecruitmentSpot* spot = self.Get();
    CharactersManager* roster = CharactersManager::Instance();
    CharacterData* hero = spot != nullptr ? spot->Data() : nullptr;
    // Leaves before the gameplay state is changed, so a spot without a usable hero does not switch
    // the game to the UI state.
    if (spot == nullptr || roster == nullptr || hero == nullptr) co_return;
    GameManager* game = GameManager::Instance();
    if (game != nullptr) game->SetGameplayState(GameplayState::UI, false);
    if (auto* camera = Zubaris::Utilities::CameraFollow::Instance()) {
        spot->panData.targetTransform.Reset(&spot->GetTransform());
        camera->PanToObject(spot->panData, false);
    }
    // Must be read before Recruit, which may change the answer; the party slot and the
    // presentation below depend on the old state.
    const bool wasOwned = hero->IsOwned();
    // Credited first: the show that follows can be cut short without losing the hero.
    roster->Recruit(*hero, spot->gainCharacterCurrency, false);
    bool joined = false;
    // A hero already owned is not placed in the party, so joined stays false and the puff at the
    // squad is left out.
    if (!wasOwned) joined = roster->AddToFirstAvailableSlotInParty(hero->CharacterType(), false);

    if (engine::GameObject* model = spot->spawnedCharacter.Get()) model->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    co_await engine::WaitForSeconds(1.0f);
    spot = self.Get();
    if (spot == nullptr) co_return;
    // Searched for on first use and then kept in the handle; a menu assigned beforehand is used as
    // it is.
    if (!spot->newHeroMenu) spot->newHeroMenu.Reset(engine::FindObjectOfType<NewHeroMenu>(true));
    if (!wasOwned)
        if (NewHeroMenu* menu = spot->newHeroMenu.Get()) menu->SetupHero(*hero, true);
    co_await engine::WaitForSeconds(1.0f);
    spot = self.Get();
    if (spot == nullptr) co_return;
    ParticleManager* particles = ParticleManager::Instance();
    // Puffs at the squad's middle only when the hero really got a slot; the spot itself puffs
    // below in either case.
    if (joined && particles != nullptr) particles->Spawn(ParticleType::PufBlast, roster->CharactersMidPoint());
    const engine::Vector3 above = spot->GetTransform().Position() + engine::Vector3(0.0f, 2.0f, 0.0f);
    if (FlyingMessageManager* messages = FlyingMessageManager::Instance())
        messages->ShowFlyingMessage("+" + std::to_string(spot->gainCharacterCurrency), above, spot->flyingNumberColor, 1.0f);
    if (particles != nullptr) particles->Spawn(ParticleType::PufBlast, spot->GetTransform().Position());
    // The standing hero stays visible through both waits, about two seconds, and goes together
    // with the puff.
    spot->RemoveModel();
    if (engine::GameObject* props = spot->propsRoot.Get()) props->SetActive(false);
    if (GameManager* g = GameManager::Instance()) g->SetGameplayState(GameplayState::Game, false);
}
