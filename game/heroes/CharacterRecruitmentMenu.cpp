/*
 * Runs the pub's recruitment screen: deals heroes onto cards, takes payment for a weighted roll,
 * plays its show and offers further rolls on the cards left. Control moves between four part
 * states (Rest, Rolling, FurtherRollOffer, Redealing), with playingRecruitSequence,
 * isWaitingForCardRefresh and isOneMoreSequence deciding which clicks count and whether the redeal
 * timer runs. A roll is settled in PayAndCredit before the coroutine shows it, so the show can be
 * cut without changing the result. Each finished recruitment leads through SendOutRecruit to a
 * fresh deal. Build has to run before Initialize, which subscribes to the widgets Build creates.
 */
#include "heroes/CharacterRecruitmentMenu.h"

#include <algorithm>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "foundation/CollectableData.h"
#include "foundation/CollectableManager.h"
#include "foundation/ResourceManager.h"
#include "foundation/menus/MenuLayout.h"
#include "foundation/menus/MenuViewTransition.h"
#include "foundation/menus/UiRoot.h"
#include "foundation/extensions/ListExtentions.h"
#include "foundation/utilities/SkippableWaitForSeconds.h"
#include "heroes/CharacterData.h"
#include "heroes/CharactersManager.h"
#include "heroes/HeroTypeNames.h"
#include "heroes/NewHeroMenu.h"

namespace {

// Seconds of step time the spotlight spends circling before it heads for the picked card. The wait
// between steps starts at FirstStepTime and grows by StepGrowth, so the light slows down.
constexpr float SpinTime = 5.0f;
constexpr float FirstStepTime = 0.07f;
constexpr float StepGrowth = 0.01f;
// Compared with >=, so a hero at exactly level 30 already makes the further roll dearer.
constexpr int AboveLevelForDearerRoll = 30;

// Falls back to the word "resources" when there is no catalogue or the type is not in it, so price
// and shortage texts still read as a sentence.
std::string ResourceName(CollectableType type) {
    CollectableManager* catalogue = CollectableManager::Instance();
    const CollectableData* data = catalogue != nullptr ? catalogue->GetCollectableDataFromType(type) : nullptr;
    return data != nullptr ? data->name : std::string("resources");
}

// An amount of 50 with no catalogue entry reads "50 resources".
std::string PriceText(const ResourceAmountPair& price) {
    return std::to_string(price.amount) + " " + ResourceName(price.collectableType);
}

void SetTextOf(const engine::Handle<engine::ui::Text>& handle, const std::string& text) {
    if (engine::ui::Text* t = handle.Get()) t->SetText(text);
}

} // namespace

// Takes the tuning over without touching any widget, so it can run before the view is built. The
// option count is held to 1..3 because Build makes three multiplier buttons and BuildCard three
// background sheets.
void CharacterRecruitmentMenu::ApplyContent(const RecruitmentContent& content) {
    defaultRequiredResourceToRecruit = content.defaultRequiredResourceToRecruit;
    defaultRequiredOneMoreTime = content.defaultRequiredOneMoreTime;
    aboveLevel30OneMoreTime = content.aboveLevel30OneMoreTime;
    secondRollOneMoreTime = content.secondRollOneMoreTime;
    _multiplierOptions = std::clamp(content.multiplierOptions, 1, 3);
    _cardAmounts = content.cardAmounts;
    // What is left of the running countdown is kept across the change of tuning: 500 seconds left
    // under a new switch time of 300 becomes 300, while 200 left stays 200.
    const float left = heroSwitchTimer.countdownTimer;
    heroSwitchTimer.time = content.heroSwitchTime;
    // A countdown never runs longer than a full one (a save from other tuning, a clock set back).
    heroSwitchTimer.countdownTimer = std::min(left, content.heroSwitchTime);
}

// Subscribes the timer and the buttons, then brings the widgets in line with the current state.
// The guard at the top keeps a second call from subscribing twice, which would make one click act
// twice. Missing widgets are passed over silently, so handles must be filled beforehand. The
// callbacks hold handles instead of pointers and look the menu up again when they fire.
void CharacterRecruitmentMenu::Initialize() {
    if (IsInitialized()) return;
    MenuBehaviour::Initialize();
    engine::Handle<CharacterRecruitmentMenu> self(this);
    heroSwitchTimer.OnCompleted.Subscribe(*this, [self] {
        if (CharacterRecruitmentMenu* menu = self.Get()) menu->TriggerSetupCards();
    });
    for (size_t i = 0; i < multiplierButtons.size(); ++i)
        if (engine::ui::Button* button = multiplierButtons[i].Get())
            button->OnClick().Subscribe(*this, [self, i] {
                if (CharacterRecruitmentMenu* menu = self.Get()) menu->OnMultiplierChanged(static_cast<int>(i));
            });
    if (engine::ui::Button* button = recruitButton.Get())
        button->OnClick().Subscribe(*this, [self] {
            if (CharacterRecruitmentMenu* menu = self.Get()) menu->TryRecruit();
        });
    if (engine::ui::Button* button = oneMoreTimeButton.Get())
        button->OnClick().Subscribe(*this, [self] {
            if (CharacterRecruitmentMenu* menu = self.Get()) menu->TryOneMore();
        });
    if (engine::ui::Button* button = oneMoreGiveUpButton.Get())
        button->OnClick().Subscribe(*this, [self] {
            if (CharacterRecruitmentMenu* menu = self.Get()) menu->OnGiveUpClicked();
        });
    // The card handle is captured as well as the menu's, and the hero is looked up at click time,
    // since the same card object shows another hero after each deal. A click on a card without a
    // known hero does nothing.
    for (const auto& handle : cards) {
        CharacterPubCard* card = handle.Get();
        if (card == nullptr) continue;
        card->recruitmentMenu.Reset(this);
        engine::Handle<CharacterPubCard> cardHandle(card);
        if (engine::ui::Button* button = card->cardButton.Get())
            button->OnClick().Subscribe(*this, [self, cardHandle] {
                CharacterRecruitmentMenu* menu = self.Get();
                CharacterPubCard* c = cardHandle.Get();
                if (menu == nullptr || c == nullptr) return;
                if (CharacterData* hero = c->CurrentCharacterData()) menu->OnClickedCharacterCard(*hero);
            });
    }
    // The opening state: the rest part shown, the stored multiplier clamped and written to price,
    // buttons and cards, and the bonus already held drawn on its bar.
    SetPartsState(Rest);
    OnMultiplierChanged(_multiplierIndex);
    SetBonus(bonus);
}

// Closing stops a running show; opening puts the screen into a consistent state again. An open
// offer of a further roll survives a close and reopen, because isOneMoreSequence is left as it is
// and neither branch below is taken for it.
void CharacterRecruitmentMenu::ToggleMenu(bool flag) {
    if (!flag) {
        // The roll was credited when it was paid: stopping its show loses nothing; opening again sends it out.
        if (playingRecruitSequence) StopRoutine(_rollRoutine);
        MenuBehaviour::ToggleMenu(false);
        return;
    }
    MenuBehaviour::ToggleMenu(true);
    // Empty handles do not count as undealt. HasDeal also fails for a hero the roster does not
    // know, so a saved card naming such a hero causes a new deal.
    const bool undealt = std::any_of(cards.begin(), cards.end(), [](const engine::Handle<CharacterPubCard>& card) {
        return card && !card->HasDeal();
    });
    // Closing leaves playingRecruitSequence true, and that is how opening learns that a show was
    // interrupted. An unfinished redeal is treated the same way: TriggerSetupCards stops the old
    // routine and starts another, so the cards cannot stay waiting.
    if (playingRecruitSequence || isWaitingForCardRefresh) {
        playingRecruitSequence = false;
        isWaitingForCardRefresh = false;
        SendOutRecruit(false);
    } else if (cards.empty() || undealt) {
        // Nothing dealt yet (a new game, or a save that held fewer cards): the cards come face down and are dealt.
        for (const auto& handle : cards)
            if (CharacterPubCard* card = handle.Get()) card->ShowBack(true);
        TriggerSetupCards();
    }
    OnMultiplierChanged(_multiplierIndex);
}

// Negative values become 0, but there is no upper limit: a roll at a high multiplier may carry the
// count past the requirement, and the text then shows it as it is. The count returns to 0 when
// RefreshCharacters spends it on a bonus deal.
void CharacterRecruitmentMenu::SetBonus(int value) {
    bonus = std::max(0, value);
    SetTextOf(bonusProgressText, std::to_string(bonus) + "/" + std::to_string(REQUIRED_BONUS_AMOUNT));
    if (engine::ui::Image* fill = bonusFill.Get())
        fill->SetFillAmount(static_cast<float>(bonus) / static_cast<float>(REQUIRED_BONUS_AMOUNT));
}

// Price of the first roll. With a base amount of 100 and a multiplier of 3 it is 300 of the same
// resource; the cards gained grow by the same factor through GainedAmount.
ResourceAmountPair CharacterRecruitmentMenu::RollPrice() const {
    return {defaultRequiredResourceToRecruit.collectableType, defaultRequiredResourceToRecruit.amount * Multiplier()};
}

// Also serves as a refresh: Initialize and ToggleMenu pass the stored index back in. The clamp
// brings an index from other tuning into range, so index 2 with two options becomes 1. Buttons
// beyond the option count are hidden, the chosen one is highlighted, and the cards are told so
// that their gained amount matches the price shown.
void CharacterRecruitmentMenu::OnMultiplierChanged(int index) {
    _multiplierIndex = std::clamp(index, 0, _multiplierOptions - 1);
    SetTextOf(recruitPriceText, "Recruit  " + PriceText(RollPrice()));
    for (size_t i = 0; i < multiplierButtons.size(); ++i)
        if (engine::ui::Button* button = multiplierButtons[i].Get()) {
            button->GetGameObject().SetActive(static_cast<int>(i) < _multiplierOptions);
            if (auto* image = button->GetGameObject().GetComponent<engine::ui::Image>())
                image->SetColor(static_cast<int>(i) == _multiplierIndex ? engine::Color(0.95f, 0.7f, 0.15f, 1.0f)
                                                                       : engine::Color(0.3f, 0.36f, 0.5f, 1.0f));
        }
    for (const auto& handle : cards)
        if (CharacterPubCard* card = handle.Get()) card->ChangeMultiplier(Multiplier());
}

// Shows the same deals again after a hero has changed, for example by a level-up. Cards without a
// deal are left alone and stay face down.
void CharacterRecruitmentMenu::RefreshCards() {
    for (const auto& handle : cards)
        if (CharacterPubCard* card = handle.Get(); card != nullptr && card->HasDeal()) {
            // Read before SetCard and put back after it, so a card already won in this recruitment
            // keeps its mark and stays out of further rolls.
            const bool picked = card->isPicked;
            card->SetCard(card->currentCardData, Multiplier());
            card->SetPicked(picked);
        }
}

// Starts a redeal, whether from the timer, the end of a recruitment or the opening of the menu.
// Raising isWaitingForCardRefresh first blocks recruiting and card clicks and halts the countdown
// in Update until RefreshCharacters clears it.
void CharacterRecruitmentMenu::TriggerSetupCards() {
    isWaitingForCardRefresh = true;
    heroSwitchTimer.countdownTimer = 0.0f;
    SetPartsState(Redealing);
    // Stopping the earlier routine keeps two overlapping redeals from dealing twice, the second
    // replacing cards the player has already seen.
    StopRoutine(_redealRoutine);
    _redealRoutine = StartRoutine(Redeal(engine::Handle<CharacterRecruitmentMenu>(this)));
}

// Takes the menu as a handle by value, since the menu may be gone when the coroutine resumes; it
// is looked up again after the wait.
engine::Routine CharacterRecruitmentMenu::Redeal(engine::Handle<CharacterRecruitmentMenu> self) {
    if (CharacterRecruitmentMenu* menu = self.Get())
        for (const auto& handle : menu->cards)
            if (CharacterPubCard* card = handle.Get()) card->ShowBack(true);
    // Real time, so a paused or slowed game clock does not hold the cards face down.
    co_await engine::WaitForSecondsRealtime(self ? self->redealDuration : 0.0f);
    if (CharacterRecruitmentMenu* menu = self.Get()) menu->CardsReadyForRefresh();
}

// The deal comes first because it resets the timer, and SetPartsState writes the timer text: the
// other way round the text would show the zero set by TriggerSetupCards.
void CharacterRecruitmentMenu::CardsReadyForRefresh() {
    RefreshCharacters();
    SetPartsState(Rest);
}

// Chooses the heroes, gives each card its hero and base amount, and restarts the countdown. An
// ordinary deal draws from the whole roster with equal chances. Once the bonus is full, one card
// is Legendary, the others are Rare or Epic, and the bonus is spent.
void CharacterRecruitmentMenu::RefreshCharacters() {
    CharactersManager* roster = CharactersManager::Instance();
    // Pointers into the roster's own vector, valid as long as that vector is not resized, so they
    // are used up within this method and not kept.
    std::vector<const CharacterData*> dealt;
    if (roster != nullptr) {
        const std::vector<CharacterData>& heroes = roster->characterDatas;
        // Draws without replacement: the pool is a copy and loses each hero drawn, so no hero
        // appears twice in a deal. An exhausted pool ends the draw early, which leaves fewer
        // heroes than cards.
        auto draw = [&dealt](std::vector<const CharacterData*> pool, size_t count) {
            for (size_t n = 0; n < count && !pool.empty(); ++n) {
                const size_t at = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(pool.size())));
                dealt.push_back(pool[at]);
                pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(at));
            }
        };
        if (bonus < REQUIRED_BONUS_AMOUNT) {
            std::vector<const CharacterData*> all;
            for (const CharacterData& hero : heroes) all.push_back(&hero);
            draw(all, cards.size());
        } else {
            // With three cards this gives one Legendary and two from the Rare and Epic pool. If
            // the roster has no Legendary, the second draw still asks for two, and the third card
            // stays without a hero.
            std::vector<const CharacterData*> legendary, rareOrEpic;
            for (const CharacterData& hero : heroes) {
                if (hero.rarity == CharacterRarity::Legendary) legendary.push_back(&hero);
                if (hero.rarity == CharacterRarity::Rare || hero.rarity == CharacterRarity::Epic) rareOrEpic.push_back(&hero);
            }
            draw(legendary, 1);
            // The test for an empty card list matters because size() is unsigned: 0 - 1 would wrap
            // to a huge count.
            draw(rareOrEpic, cards.size() > 0 ? cards.size() - 1 : 0);
            // Without the shuffle the Legendary would sit on the first card in each bonus deal.
            Kelvo::Extensions::ListExtentions::Shuffle(dealt);
            SetBonus(0);
        }
    }
    if (dealt.size() < cards.size())
        engine::Log::Error("CharacterRecruitmentMenu: the roster holds too few heroes for a deal of " +
                           std::to_string(cards.size()) + " cards; the others stay face down");
    for (size_t i = 0; i < cards.size(); ++i) {
        CharacterPubCard* card = cards[i].Get();
        if (card == nullptr) continue;
        if (i >= dealt.size()) {
            // Clearing the deal makes HasDeal false, which keeps the card out of PickCard and
            // StartRoll and makes the next opening of the menu try a new deal.
            card->currentCardData = {};
            card->ShowBack(true);
            continue;
        }
        const CharacterData& hero = *dealt[i];
        const int rarity = static_cast<int>(hero.rarity);
        // A rarity outside the known four has no range in _cardAmounts, so such a hero keeps the
        // amount of 1 instead of indexing past the array.
        int amount = 1;
        if (IsKnownCharacterRarity(rarity)) {
            const RecruitmentContent::CardRange range = _cardAmounts[static_cast<size_t>(rarity)];
            amount = engine::Random::Range(range.min, range.max);
        }
        card->SetCard({static_cast<std::int32_t>(hero.CharacterType()), amount}, Multiplier());
    }
    // Restarting the timer and dropping the flag together hand control back to Update, which
    // counts down again from a full switch time.
    heroSwitchTimer.ResetTimer();
    isWaitingForCardRefresh = false;
}

// Weighted draw over cards that are dealt and not yet picked. Each card's index goes into the list
// as many times as its rarity's weight: weights of 5, 3 and 1 give nine entries, so the first card
// wins five times in nine. Returns -1 when no card is left.
int CharacterRecruitmentMenu::PickCard() const {
    CharactersManager* roster = CharactersManager::Instance();
    std::vector<int> draw;
    for (size_t i = 0; i < cards.size(); ++i) {
        const CharacterPubCard* card = cards[i].Get();
        if (card == nullptr || card->isPicked || !card->HasDeal()) continue;
        const CharacterRarityData* look = roster != nullptr ? roster->rarities.GetRarityData(card->rarity) : nullptr;
        // A floor of 1 keeps a card drawable when its rarity has no record or a weight of zero or
        // less; a negative weight cast to size_t would otherwise ask for an enormous insert.
        const int weight = std::max(1, look != nullptr ? look->pubRecruitWeight : 1);
        draw.insert(draw.end(), static_cast<size_t>(weight), static_cast<int>(i));
    }
    if (draw.empty()) return -1;
    return draw[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(draw.size())))];
}

// Settles a roll completely: chooses the card, takes the price, credits the hero and marks the
// card. Returns the card's index, or -1 with nothing taken or credited. The card is chosen before
// paying so that the player is not charged when there is nothing to win; a pick that cannot be
// paid for is simply dropped.
int CharacterRecruitmentMenu::PayAndCredit(const ResourceAmountPair& price) {
    CharactersManager* roster = CharactersManager::Instance();
    ResourceManager* wallet = ResourceManager::Instance();
    const int picked = PickCard();
    if (roster == nullptr || wallet == nullptr || picked < 0) {
        engine::Log::Warning("CharacterRecruitmentMenu: no card to roll for (or no roster or wallet)");
        return -1;
    }
    CharacterPubCard& card = *cards[static_cast<size_t>(picked)];
    CharacterData* hero = card.CurrentCharacterData();
    if (hero == nullptr) return -1;
    // A negative result means the wallet refused. From here on the roll is paid, and no later step
    // in this method can fail.
    if (wallet->TakeResourceIfAvailable(price.collectableType, price.amount, true) < 0) {
        ShowMessage("Not enough " + ResourceName(price.collectableType));
        return -1;
    }
    ShowMessage("");
    // Taken before the winner is marked, so the card just won still counts: winning the only hero
    // of level 30 or more still leads to the dearer offer afterwards.
    _unpickedAtLastRoll = 0;
    _aboveLevel30AtLastRoll = false;
    for (const auto& handle : cards)
        if (const CharacterPubCard* c = handle.Get(); c != nullptr && !c->isPicked && c->HasDeal()) {
            ++_unpickedAtLastRoll;
            if (const CharacterData* h = c->CurrentCharacterData(); h->savedData.ownedLevel >= AboveLevelForDearerRoll)
                _aboveLevel30AtLastRoll = true;
        }
    // Has to be read before Recruit credits the cards, because a hero counts as new only while
    // both level and owned cards are 0. The value is passed to RecruitSequence, which shows the
    // new-hero menu by it.
    _lastPickedIsNew = hero->savedData.ownedLevel == 0 && hero->savedData.ownedCharacterCurrency == 0;
    roster->Recruit(*hero, card.GainedAmount(), true);
    // Sets the bare flag and leaves the visible mark to SetPicked in RecruitSequence, so the
    // result is not given away before the spotlight lands.
    card.isPicked = true;
    // The bonus grows by the multiplier, so one roll at x3 advances it as far as three rolls at
    // x1.
    SetBonus(bonus + card.multiplier);
    return picked;
}

// First roll of a deal. Refused during a show, a redeal or an open offer; in the last case
// TryOneMore is the way to roll, at its own price.
bool CharacterRecruitmentMenu::TryRecruit() {
    if (playingRecruitSequence || isWaitingForCardRefresh || isOneMoreSequence) return false;
    const int credited = PayAndCredit(RollPrice());
    if (credited < 0) return false;
    StartRoll(credited);
    return true;
}

// Further roll on the cards left, at the price TriggerOneMore stored. If payment fails,
// isOneMoreSequence stays set, so the offer remains open for another try or for giving up.
bool CharacterRecruitmentMenu::TryOneMore() {
    if (!isOneMoreSequence || playingRecruitSequence) return false;
    const int credited = PayAndCredit(_oneMorePrice);
    if (credited < 0) return false;
    StartRoll(credited);
    return true;
}

// Starts the show for a roll already credited. The winner has isPicked set by now and needs the
// extra test to be included: with card 0 won earlier and card 2 won now, the candidates are 1 and
// 2.
void CharacterRecruitmentMenu::StartRoll(int picked) {
    std::vector<int> candidates;
    for (size_t i = 0; i < cards.size(); ++i) {
        const CharacterPubCard* card = cards[i].Get();
        if (card != nullptr && card->HasDeal() && (!card->isPicked || static_cast<int>(i) == picked))
            candidates.push_back(static_cast<int>(i));
    }
    playingRecruitSequence = true;
    isOneMoreSequence = false;
    SetPartsState(Rolling);
    StopRoutine(_rollRoutine);
    _rollRoutine = StartRoutine(RecruitSequence(engine::Handle<CharacterRecruitmentMenu>(this), picked,
                                                std::move(candidates), _lastPickedIsNew));
}

// Plays the roll: the spotlight circles the candidates, slows, stops on the winner, and the result
// is revealed. It decides nothing about the prize. The menu is looked up again after waits, since
// it may have been destroyed in the meantime.
engine::Routine CharacterRecruitmentMenu::RecruitSequence(engine::Handle<CharacterRecruitmentMenu> self, int picked,
                                                          std::vector<int> candidates, bool pickedIsNew) {
    co_await engine::WaitForSeconds(1.0f);
    CharacterRecruitmentMenu* menu = self.Get();
    if (menu == nullptr || candidates.empty()) co_return;
    // Lights one card and darkens the other candidates. Cards won in earlier rolls are not among
    // them and keep the darkening TriggerOneMore gave them. The spotlight can take over the card's
    // anchored position because Build puts both under the same panel.
    auto light = [self](int index, const std::vector<int>& lit) {
        CharacterRecruitmentMenu* m = self.Get();
        if (m == nullptr) return;
        for (int i : lit)
            if (CharacterPubCard* card = m->cards[static_cast<size_t>(i)].Get()) card->ToggleDarkenBG(i != index);
        CharacterPubCard* card = m->cards[static_cast<size_t>(index)].Get();
        engine::ui::RectTransform* spot = m->spotLight.Get();
        if (card == nullptr || spot == nullptr) return;
        if (auto* rect = engine::ui::RectTransform::Find(card->GetGameObject())) spot->SetAnchoredPosition(rect->AnchoredPosition());
        spot->GetGameObject().SetActive(true);
    };
    size_t at = 0;
    light(candidates[at], candidates);
    if (candidates.size() > 1) {
        // Waits run 0.07, 0.08, 0.09 and so on. After 25 steps they add up to 4.75 seconds, after
        // 26 to 5.07, which ends the loop with step at 0.33. With three candidates, 26 steps from
        // position 0 end on position 2.
        float spin = SpinTime, step = FirstStepTime;
        do {
            at = (at + 1) % candidates.size();
            light(candidates[at], candidates);
            auto wait = std::make_shared<Zubaris::Utilities::SkippableWaitForSeconds>(step);
            co_await engine::WaitCustom(wait);
            // A skip leaves before the step grows; the walk below still runs, at the current pace,
            // so the light ends on the winner either way.
            if (wait->IsSkipped()) break;
            spin -= step;
            step += StepGrowth;
        } while (spin > 0.0f);
        // Walks on from wherever the spin ended to the card already chosen. This ends because
        // StartRoll puts the winner among the candidates, and takes at most one step fewer than
        // there are candidates.
        while (candidates[at] != picked) {
            at = (at + 1) % candidates.size();
            light(candidates[at], candidates);
            co_await engine::WaitForSeconds(step);
        }
    }
    light(picked, candidates);

    menu = self.Get();
    if (menu == nullptr) co_return;
    if (engine::GameObject* title = menu->obtainedHeroTitle.Get()) title->SetActive(true);
    CharacterPubCard* card = menu->cards[static_cast<size_t>(picked)].Get();
    if (card != nullptr) {
        // Only now does the card show what PayAndCredit did: the mark, the hero's new level and
        // card count, and the amount gained.
        card->SetPicked(true);
        card->ToggleDarkenBG(false);
        card->RefreshTexts();
        SetTextOf(card->characterCurrencyToBeGainedText, "+" + std::to_string(card->GainedAmount()));
    }
    auto reveal = std::make_shared<Zubaris::Utilities::SkippableWaitForSeconds>(3.0f);
    co_await engine::WaitCustom(reveal);

    menu = self.Get();
    if (menu == nullptr) co_return;
    card = menu->cards[static_cast<size_t>(picked)].Get();
    if (pickedIsNew && card != nullptr)
        if (NewHeroMenu* heroMenu = menu->newHeroMenu.Get())
            if (CharacterData* hero = card->CurrentCharacterData()) {
                heroMenu->SetupHero(*hero, true);
                engine::Handle<NewHeroMenu> shown(heroMenu);
                // Holds the sequence until the player closes the new-hero menu. The handle turns
                // false if that menu is destroyed, which also ends the wait.
                co_await engine::WaitWhile([shown] { return shown && shown->IsOpen(); });
            }

    menu = self.Get();
    if (menu == nullptr) co_return;
    // Decides what follows. From three dealt cards, the first roll leaves two and leads to an
    // offer, the second leaves one and leads to an offer at the second-roll price, and the third
    // leaves none and brings a new deal.
    int unpicked = 0;
    for (const auto& handle : menu->cards)
        if (const CharacterPubCard* c = handle.Get(); c != nullptr && c->HasDeal() && !c->isPicked) ++unpicked;
    menu->playingRecruitSequence = false;
    if (unpicked == 0) menu->SendOutRecruit(false);
    else menu->TriggerOneMore(unpicked == 1, menu->_aboveLevel30AtLastRoll);
}

// Opens the offer of a further roll. The countdown is set to 0 and stands still, since Update
// returns early while isOneMoreSequence is set; the next deal restarts it.
void CharacterRecruitmentMenu::TriggerOneMore(bool isSecondRoll, bool hasAboveLevel30) {
    isOneMoreSequence = true;
    heroSwitchTimer.countdownTimer = 0.0f;
    // Won cards are darkened and the ones still to be won are lit, undoing the darkening left by
    // the show.
    for (const auto& handle : cards)
        if (CharacterPubCard* card = handle.Get()) card->ToggleDarkenBG(card->isPicked);
    if (engine::ui::RectTransform* spot = spotLight.Get()) spot->GetGameObject().SetActive(false);
    // The second-roll price takes precedence, so the level condition matters only while more than
    // one card is left. The amount is used as configured, without the multiplier.
    _oneMorePrice = isSecondRoll ? secondRollOneMoreTime : hasAboveLevel30 ? aboveLevel30OneMoreTime : defaultRequiredOneMoreTime;
    SetTextOf(oneMorePriceText, "One more  " + PriceText(_oneMorePrice));
    SetPartsState(FurtherRollOffer);
}

// Declining ends the recruitment. Heroes already won stay credited, and the cards not won are
// replaced by a new deal.
void CharacterRecruitmentMenu::OnGiveUpClicked() {
    if (!isOneMoreSequence || playingRecruitSequence) return;
    isOneMoreSequence = false;
    SendOutRecruit(false);
}

// Clears the marks of the finished recruitment. The picked flags have to go, since PickCard and
// StartRoll pass over picked cards and the next deal reuses the same card objects.
void CharacterRecruitmentMenu::SendOutRecruit(bool /*quick*/) {
    SetPartsState(Rest);
    isOneMoreSequence = false;
    if (engine::GameObject* title = obtainedHeroTitle.Get()) title->SetActive(false);
    for (const auto& handle : cards)
        if (CharacterPubCard* card = handle.Get()) {
            card->SetPicked(false);
            card->ToggleDarkenBG(false);
        }
    if (engine::ui::RectTransform* spot = spotLight.Get()) spot->GetGameObject().SetActive(false);
    // Every finished recruitment is followed by a fresh deal.
    TriggerSetupCards();
}

// When openLevelUpMenu is set, it takes over the click completely. Otherwise the hero is levelled
// up right here if it is owned and has enough cards, with a message for each refusal. Clicks are
// allowed during an open offer, which is why RefreshCards has to preserve the picked marks.
void CharacterRecruitmentMenu::OnClickedCharacterCard(CharacterData& hero) {
    if (playingRecruitSequence || isWaitingForCardRefresh) return;
    if (openLevelUpMenu) {
        openLevelUpMenu(hero);
        return;
    }
    if (!hero.IsOwned()) {
        ShowMessage(hero.characterName + " is not recruited yet");
        return;
    }
    if (!hero.HasEnoughCurrencyToUpgrade()) {
        ShowMessage(hero.characterName + " needs " + hero.GetCharacterCurrencyText() + " cards to level up");
        return;
    }
    hero.IncreaseLevel();
    ShowMessage(hero.characterName + " reached level " + std::to_string(hero.savedData.ownedLevel));
    RefreshCards();
}

// Looks just at cards that can still be won; picked cards and cards without a deal do not count.
bool CharacterRecruitmentMenu::IsThereAnotherNonCommon() const {
    for (const auto& handle : cards)
        if (const CharacterPubCard* card = handle.Get(); card != nullptr && !card->isPicked && card->HasDeal() &&
                                                         card->rarity != CharacterRarity::Common)
            return true;
    return false;
}

// Rolling and Redealing match neither test, so both parts are hidden then, and with them the
// recruit, multiplier and offer buttons.
void CharacterRecruitmentMenu::SetPartsState(int state) {
    _partsState = state;
    if (engine::GameObject* rest = restPart.Get()) rest->SetActive(state == Rest);
    if (engine::GameObject* offer = oneMorePart.Get()) offer->SetActive(state == FurtherRollOffer);
    RefreshTimerText();
}

// An empty text clears the line on screen and is not logged.
void CharacterRecruitmentMenu::ShowMessage(const std::string& text) {
    if (!text.empty()) engine::Log::Info("Pub: " + text);
    SetTextOf(messageText, text);
}

void CharacterRecruitmentMenu::RefreshTimerText() {
    SetTextOf(heroSwitchTimerText, "New heroes in " + heroSwitchTimer.GetRemainingTimeMinSecFormat());
}

// The countdown runs whether or not the menu is open, so the heroes can change while it is closed;
// just the text is limited to an open menu. It stands still during a redeal, a show or an offer,
// so a deal cannot be swapped under a running recruitment.
void CharacterRecruitmentMenu::Update() {
    if (isWaitingForCardRefresh || playingRecruitSequence || isOneMoreSequence) return;
    heroSwitchTimer.Tick(engine::Time::DeltaTime());
    if (IsOpen()) RefreshTimerText();
    if (engine::ui::Button* redeal = instantRefreshButton.Get()) redeal->SetInteractable(CanRedealNow());
}

// Describes the current deal as ordered JSON. A card without a deal still gets an entry, with
// empty names and an amount of 0, so positions in the list match positions on screen.
engine::OrderedJson CharacterRecruitmentMenu::Report() const {
    engine::OrderedJson out = engine::OrderedJson::object();
    engine::OrderedJson list = engine::OrderedJson::array();
    for (const auto& handle : cards) {
        const CharacterPubCard* card = handle.Get();
        engine::OrderedJson entry = engine::OrderedJson::object();
        const bool dealt = card != nullptr && card->HasDeal();
        entry["type"] = dealt ? std::string(HeroTypeNames::Name(static_cast<ECharacterType>(card->currentCardData.character)))
                              : std::string();
        // Indexed by the rarity's value, so the order must follow the CharacterRarity enum.
        static constexpr const char* RarityNames[] = {"Common", "Rare", "Epic", "Legendary"};
        entry["rarity"] = dealt ? RarityNames[static_cast<int>(card->rarity)] : "";
        entry["bought"] = card != nullptr && card->isPicked;
        // The base amount, before the multiplier, which is reported separately below.
        entry["cards"] = dealt ? card->currentCardData.characterCurrencyAmount : 0;
        list.push_back(entry);
    }
    out["cards"] = list;
    out["redealIn"] = static_cast<double>(heroSwitchTimer.countdownTimer);
    out["bonus"] = bonus;
    out["multiplier"] = Multiplier();
    return out;
}

namespace {

constexpr engine::Vector2 CardSize{310.0f, 444.0f};

// Builds a bar from a backing box and a horizontal fill inset by 4 on each side: a 560 by 56 bar
// gets a 552 by 48 fill. The fill starts empty until someone sets its amount. backOut may be null
// when the caller has no use for the backing.
engine::ui::Image& FilledBar(engine::ui::RectTransform& parent, const std::string& name, engine::Vector2 position,
                             engine::Vector2 size, engine::Color back, engine::Color front, engine::ui::Image** backOut) {
    engine::ui::RectTransform& backRect = MenuLayout::Box(parent, name, position, size);
    engine::ui::Image& backImage = MenuLayout::Fill(backRect, back, false);
    if (backOut != nullptr) *backOut = &backImage;
    engine::ui::RectTransform& fillRect = MenuLayout::Box(backRect, "Fill", {0.0f, 0.0f}, {size.x - 8.0f, size.y - 8.0f});
    engine::ui::Image& fill = MenuLayout::Fill(fillRect, front, false);
    fill.SetType(engine::ui::ImageType::Filled);
    fill.SetFillMethod(engine::ui::FillMethod::Horizontal);
    fill.SetFillAmount(0.0f);
    return fill;
}

// Builds one card's widgets and stores their handles on the component. Creation order is the
// stacking order, from the background sheets up to the card back, which is made last so that it
// covers everything while the card is face down.
CharacterPubCard& BuildCard(engine::ui::RectTransform& parent, int index, engine::Vector2 position) {
    engine::ui::RectTransform& rect = MenuLayout::Box(parent, "Card" + std::to_string(index + 1), position, CardSize);
    // Fully transparent and as large as the card; as the button's target graphic it makes the
    // whole card clickable.
    engine::ui::Image& hit = MenuLayout::Fill(rect, {0.0f, 0.0f, 0.0f, 0.0f}, true);
    CharacterPubCard& card = rect.GetGameObject().AddComponent<CharacterPubCard>();
    auto& button = rect.GetGameObject().AddComponent<engine::ui::Button>();
    button.SetTargetGraphic(&hit);
    card.cardButton.Reset(&button);
    // The stack behind the card grows by one sheet per multiplier step; the first sheet is the card's face.
    card.cardBackgrounds.resize(3);
    // Runs from the rearmost sheet to the face. Sheet 2 is 290 wide and 504 high, shifted down by
    // 30: moving by half the growth keeps the top edges level, so each sheet shows 30 units below
    // the one in front.
    for (int i = 2; i >= 0; --i) {
        const float grow = 30.0f * static_cast<float>(i);
        engine::ui::RectTransform& sheet =
            MenuLayout::Box(rect, "Background" + std::to_string(i), {0.0f, -grow * 0.5f}, {CardSize.x - 10.0f * i, CardSize.y + grow});
        card.cardBackgrounds[static_cast<size_t>(i)].Reset(&MenuLayout::Fill(sheet, MenuLayout::NeutralColor(), false));
    }
    engine::ui::RectTransform& portraitRect = MenuLayout::Box(rect, "Portrait", {0.0f, 70.0f}, {170.0f, 170.0f});
    auto& portrait = portraitRect.GetGameObject().AddComponent<engine::ui::Image>();
    portrait.SetRaycastTarget(false);
    portrait.SetPreserveAspect(true);
    card.characterImage.Reset(&portrait);
    card.characterNameText.Reset(&MenuLayout::Label(rect, "Name", "", {0.0f, -55.0f}, {300.0f, 90.0f}, 40.0f));
    card.characterCurrencyToBeGainedText.Reset(&MenuLayout::Label(rect, "Gained", "", {70.0f, 185.0f}, {160.0f, 64.0f}, 52.0f,
                                                                  {1.0f, 0.85f, 0.25f, 1.0f}, engine::ui::TextAnchor::MiddleRight));
    card.currentLevelText.Reset(&MenuLayout::Label(rect, "Level", "", {-85.0f, 185.0f}, {130.0f, 64.0f}, 40.0f,
                                                   engine::Color::White(), engine::ui::TextAnchor::MiddleLeft));
    engine::ui::Image* fillBack = nullptr;
    card.progressFill.Reset(&FilledBar(rect, "Progress", {0.0f, -150.0f}, {270.0f, 52.0f}, {0.1f, 0.1f, 0.1f, 1.0f},
                                       {0.4f, 0.8f, 1.0f, 1.0f}, &fillBack));
    card.progressFillBackground.Reset(fillBack);
    // Same position and size as the progress bar and created after it, so the count is drawn over
    // the fill.
    card.currentOwnedCharacterCurrencyText.Reset(
        &MenuLayout::Label(rect, "Owned", "", {0.0f, -150.0f}, {270.0f, 52.0f}, 38.0f));
    engine::ui::RectTransform& tag = MenuLayout::Box(rect, "NewTag", {-95.0f, 120.0f}, {110.0f, 54.0f});
    MenuLayout::Fill(tag, {0.2f, 0.75f, 0.3f, 1.0f}, false);
    MenuLayout::Label(tag, "Text", "NEW", {0.0f, 0.0f}, {110.0f, 54.0f}, 38.0f);
    card.newTag.Reset(&tag.GetGameObject());
    engine::ui::RectTransform& darken = MenuLayout::Box(rect, "Darken", {0.0f, 0.0f}, CardSize);
    card.darkenBG.Reset(&MenuLayout::Fill(darken, {0.0f, 0.0f, 0.0f, 0.62f}, false));
    darken.GetGameObject().SetActive(false);
    engine::ui::RectTransform& obtained = MenuLayout::Box(rect, "Obtained", {0.0f, 150.0f - CardSize.y * 0.5f}, {290.0f, 80.0f});
    MenuLayout::Fill(obtained, {0.2f, 0.62f, 0.3f, 1.0f}, false);
    MenuLayout::Label(obtained, "Text", "Recruited!", {0.0f, 0.0f}, {290.0f, 80.0f}, 44.0f);
    card.obtainedImg.Reset(&obtained.GetGameObject());
    obtained.GetGameObject().SetActive(false);
    engine::ui::RectTransform& back = MenuLayout::Box(rect, "CardBack", {0.0f, 0.0f}, CardSize);
    MenuLayout::Fill(back, {0.16f, 0.22f, 0.42f, 1.0f}, false);
    MenuLayout::Label(back, "Mark", "?", {0.0f, 0.0f}, CardSize, 160.0f, {0.5f, 0.6f, 0.9f, 1.0f});
    card.cardBack.Reset(&back.GetGameObject());
    return card;
}

} // namespace

// Creates the view and fills the menu's handles. Texts for prices, timer and bonus are left empty
// here; Initialize and later state changes write them.
void CharacterRecruitmentMenu::Build(UiRoot& ui, CharacterRecruitmentMenu& menu, const RecruitmentContent& content) {
    menu.ApplyContent(content);
    const MenuEntry entry = ui.content.EntryOr("CharacterRecruitmentMenu");
    menu.isAdditiveMenu = entry.additive;
    engine::ui::RectTransform& view = ui.AddMenuView("CharacterRecruitmentMenu");
    auto& transition = menu.GetGameObject().AddComponent<MenuViewTransition>();
    transition.view.Reset(&view.GetGameObject());

    engine::ui::RectTransform& panel = MenuLayout::Box(view, "Panel", {0.0f, 0.0f}, {1040.0f, 1560.0f});
    MenuLayout::Fill(panel, MenuLayout::PanelColor(), true);
    MenuLayout::Label(panel, "Title", entry.title, {0.0f, 700.0f}, {900.0f, 110.0f}, 76.0f, {1.0f, 0.85f, 0.25f, 1.0f});
    menu.heroSwitchTimerText.Reset(&MenuLayout::Label(panel, "Timer", "", {-110.0f, 615.0f}, {640.0f, 64.0f}, 42.0f));
    menu.instantRefreshButton.Reset(&MenuLayout::MakeButton(panel, "RedealNow", "<sprite=19> Redeal", {330.0f, 615.0f},
                                                            {300.0f, 84.0f}, MenuLayout::NeutralColor()));
    MenuLayout::Label(panel, "BonusLabel", "Bonus", {-330.0f, 530.0f}, {320.0f, 60.0f}, 38.0f,
                      engine::Color::White(), engine::ui::TextAnchor::MiddleLeft);
    menu.bonusFill.Reset(&FilledBar(panel, "BonusBar", {130.0f, 530.0f}, {560.0f, 56.0f}, {0.1f, 0.1f, 0.1f, 1.0f},
                                    {1.0f, 0.7f, 0.18f, 1.0f}, nullptr));
    menu.bonusProgressText.Reset(&MenuLayout::Label(panel, "BonusText", "", {130.0f, 530.0f}, {560.0f, 56.0f}, 40.0f));

    // Created before the cards so that it lies behind them, and larger than a card (346 by 540
    // against 310 by 444), so it shows as a glowing rim.
    engine::ui::RectTransform& spot = MenuLayout::Box(panel, "SpotLight", {0.0f, 170.0f}, {CardSize.x + 36.0f, CardSize.y + 96.0f});
    MenuLayout::Fill(spot, {1.0f, 0.9f, 0.35f, 0.9f}, false);
    menu.spotLight.Reset(&spot);
    spot.GetGameObject().SetActive(false);
    // A menu that already has cards keeps them. Otherwise three are placed with centres at -335, 0
    // and 335, face down until the first deal.
    if (menu.cards.empty())
        for (int i = 0; i < 3; ++i) {
            CharacterPubCard& card = BuildCard(panel, i, {-335.0f + 335.0f * static_cast<float>(i), 190.0f});
            card.ShowBack(true);
            menu.cards.emplace_back(&card);
        }
    spot.SetAnchoredPosition({spot.AnchoredPosition().x, 190.0f});

    engine::ui::RectTransform& title = MenuLayout::Box(panel, "ObtainedTitle", {0.0f, -140.0f}, {700.0f, 90.0f});
    MenuLayout::Label(title, "Text", "New recruit!", {0.0f, 0.0f}, {700.0f, 90.0f}, 62.0f, {0.5f, 1.0f, 0.5f, 1.0f});
    menu.obtainedHeroTitle.Reset(&title.GetGameObject());
    title.GetGameObject().SetActive(false);

    engine::ui::RectTransform& rest = MenuLayout::Box(panel, "Rest", {0.0f, -330.0f}, {1000.0f, 300.0f});
    menu.restPart.Reset(&rest.GetGameObject());
    // All three buttons are made whatever the tuning says; OnMultiplierChanged hides those beyond
    // the option count.
    for (int i = 0; i < 3; ++i) {
        engine::ui::Button& option = MenuLayout::MakeButton(rest, "Multiplier" + std::to_string(i + 1), "x" + std::to_string(i + 1),
                                                            {-220.0f + 220.0f * static_cast<float>(i), 80.0f}, {190.0f, 100.0f},
                                                            MenuLayout::NeutralColor());
        menu.multiplierButtons.emplace_back(&option);
    }
    engine::ui::Button& recruit =
        MenuLayout::MakeButton(rest, "Recruit", "", {0.0f, -70.0f}, {640.0f, 130.0f}, MenuLayout::ConfirmColor());
    menu.recruitButton.Reset(&recruit);
    menu.recruitPriceText.Reset(MenuLayout::Caption(recruit));

    // Occupies the same place as the rest part. SetPartsState shows at most one of the two, and
    // this one starts hidden.
    engine::ui::RectTransform& offer = MenuLayout::Box(panel, "OneMore", {0.0f, -330.0f}, {1000.0f, 300.0f});
    menu.oneMorePart.Reset(&offer.GetGameObject());
    engine::ui::Button& oneMore =
        MenuLayout::MakeButton(offer, "OneMoreButton", "", {0.0f, 60.0f}, {640.0f, 130.0f}, MenuLayout::ConfirmColor());
    menu.oneMoreTimeButton.Reset(&oneMore);
    menu.oneMorePriceText.Reset(MenuLayout::Caption(oneMore));
    menu.oneMoreGiveUpButton.Reset(
        &MenuLayout::MakeButton(offer, "GiveUp", "Done", {0.0f, -90.0f}, {380.0f, 110.0f}, MenuLayout::NeutralColor()));
    offer.GetGameObject().SetActive(false);

    menu.messageText.Reset(&MenuLayout::Label(panel, "Message", "", {0.0f, -540.0f}, {950.0f, 70.0f}, 40.0f,
                                              {1.0f, 0.6f, 0.5f, 1.0f}));
    engine::ui::Button& close =
        MenuLayout::MakeButton(panel, "Close", entry.closeText, {0.0f, -675.0f}, {380.0f, 120.0f}, MenuLayout::CancelColor());
    menu.closeButtons.emplace_back(&close);
}
