/*
 * Checks the effects layer: pooled particles, sound sources, flying messages and the labels that
 * change their text over time. The EffectsTest fixture builds the managers through EffectsBuilder
 * from a very small content set, so pools and sources run out after one or two uses. Time moves
 * only when a test steps the runtime, and the expected moments follow from the durations in that
 * content. The clip list, the counter and the content reader are tested without a runtime.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/PlaceholderSounds.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/settings/SettingsStore.h"
#include "engine/ui/Text.h"
#include "foundation/EffectsBuilder.h"
#include "foundation/EffectsContent.h"
#include "foundation/IncreasingNumberText.h"
#include "foundation/ParticlePoolObject.h"
#include "foundation/utilities/AudioClipList.h"
#include "foundation/utilities/Counter.h"
#include "foundation/utilities/FlyingMessageManager.h"
#include "foundation/utilities/ParticleManager.h"
#include "foundation/utilities/SoundManager.h"
#include "foundation/utilities/StringCountdown.h"
#include "foundation/utilities/TextAnimator.h"
#include "support/LogLines.h"

using Zubaris::Utilities::AudioClipList;
using Zubaris::Utilities::FlyingMessageManager;
using Zubaris::Utilities::ParticleManager;
using Zubaris::Utilities::SoundManager;

namespace {

// A pooled effect whose stop notification a test can raise itself, as a careless particle layer might twice.
class ProbeEffect : public ParticlePoolObject {
public:
    void RaiseStopped() { OnParticleSystemStopped(); }
};

// A burst whose particles live exactly 0.2 s, as minimum and maximum are equal. With a duration of
// 0.1 s the effect is over after about 0.3 s, well inside the one-second steps used below.
ParticleTemplateSettings Spark(ParticleType type) {
    ParticleTemplateSettings s;
    s.type = type;
    s.poolSize = 2;
    s.duration = 0.1f;
    s.burst = 5;
    s.lifetime = {0.2f, 0.2f};
    return s;
}

EffectsContent Content() {
    EffectsContent content;
    content.particles = {Spark(ParticleType::MeleeHit), Spark(ParticleType::Ice)};
    // With two sources a third sound finds both busy, and with one message a second show has to
    // reuse the first.
    content.sound.sourceCount = 2;
    content.messages.poolSize = 1;
    content.messages.flyDuration = 1.0f;
    content.messages.fadeStartDelay = 0.5f;
    content.messages.fadeDuration = 1.5f;  // longer than the rise: the old fade outlives the show
    return content;
}

// Builds a new set of managers for every test, so pools, sources and the ring index start fresh.
class EffectsTest : public ::testing::Test {
protected:
    void SetUp() override { objects = EffectsBuilder::Build(Content(), nullptr); }

    // The effects of one kind that are out of their pool at the moment. Handles that give null are
    // skipped.
    std::set<ParticlePoolObject*> Playing(ParticleType type) {
        std::set<ParticlePoolObject*> out;
        for (const auto& handle : objects.particles->GetPoolByType(type)->SpawnedObjects())
            if (ParticlePoolObject* effect = handle.Get(); effect != nullptr && !effect->IsAvailableInPool()) out.insert(effect);
        return out;
    }

    engine::Runtime runtime;
    EffectsBuilder::Objects objects;
};

} // namespace

TEST_F(EffectsTest, AnEffectPlaysReturnsToItsPoolWhenItStopsAndIsNeverHandedOutTwice) {
    ParticlePoolObject* first = objects.particles->Spawn(ParticleType::MeleeHit, {1, 0, 0});
    ParticlePoolObject* second = objects.particles->Spawn(ParticleType::MeleeHit, {2, 0, 0});
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    // Inside the particles' 0.2 s life, so there is something to count.
    runtime.StepSeconds(0.1f);
    EXPECT_GT(first->Particle()->ParticleCount(), 0) << "it plays from its own settings";
    // 1.1 s in all. No test code releases the effects, so an empty set means that they returned by
    // themselves.
    runtime.StepSeconds(1.0f);
    EXPECT_TRUE(Playing(ParticleType::MeleeHit).empty()) << "both released themselves when they stopped";
    EXPECT_EQ(objects.particles->Spawn(ParticleType::None, {}), nullptr);
}

TEST_F(EffectsTest, ASecondStopNotificationDoesNotReleaseTheEffectAgain) {
    auto& pool = *objects.particles->GetPoolByType(ParticleType::Ice);
    // Has to come before the first Ice effect is taken, since the pool creates its objects from
    // this prefab. The cast and the ASSERT below stop the test if an effect of another class comes
    // out.
    pool.prefab = engine::Prefab("Probe", [](engine::GameObject& root) {
        root.AddComponent<engine::ParticleSystem>();
        root.AddComponent<ProbeEffect>().particleType = ParticleType::Ice;
    });
    auto* probe = dynamic_cast<ProbeEffect*>(pool.GetNextObject());
    ASSERT_NE(probe, nullptr);
    probe->RaiseStopped();
    probe->RaiseStopped();
    // Neither of the two is released in between, so they have to be different objects.
    ParticlePoolObject* a = pool.GetNextObject();
    ParticlePoolObject* b = pool.GetNextObject();
    EXPECT_NE(a, b) << "a double release would hand the same effect to two callers";
}

// The template's own duration is 0.1 s, so the effect has to restart again and again to fill 3 s.
// Those restarts must not count as the stop that sends it back to its pool.
TEST_F(EffectsTest, AnEffectGivenADurationFollowsItsTargetForThatLongAndOnlyThenReturns) {
    auto& enemy = engine::GameObject::Create("Enemy");
    ParticlePoolObject* ice = objects.particles->Spawn(ParticleType::Ice, {});
    ASSERT_NE(ice, nullptr);
    ice->SetDuration(3.0f);
    ice->Follow(enemy.GetTransform(), {0, 1, 0});
    for (int second = 1; second <= 2; ++second) {
        enemy.GetTransform().SetPosition({static_cast<float>(second), 0, 0});
        runtime.StepSeconds(1.0f);
        EXPECT_FALSE(ice->IsAvailableInPool()) << "the restart of a new duration is no stop";
        // The offset given to Follow() is added to the target: after the first second the effect
        // is at (1, 1, 0).
        EXPECT_LT(engine::Vector3::Distance(ice->GetTransform().Position(), {static_cast<float>(second), 1, 0}), 1e-4f);
    }
    // 4 s in all, past the 3 s and the 0.2 s that the last particles live.
    runtime.StepSeconds(2.0f);
    EXPECT_TRUE(ice->IsAvailableInPool());
}

TEST_F(EffectsTest, AKindWithoutAPoolIsReportedAndGivesNone) {
    testsupport::LogLines log;
    // Content() has templates for MeleeHit and Ice only. Callers must expect null for other kinds.
    EXPECT_EQ(objects.particles->GetPoolByType(ParticleType::PufBlast), nullptr);
    EXPECT_EQ(log.Count("ERROR PARTICLE MAANGER"), 1);
}

// Each case breaks one rule and names a fragment of the message it expects, so a rejection for
// some other reason does not pass.
TEST(EffectsContentFile, RejectsNoneDuplicatesAndEffectsThatShowNothing) {
    struct Case {
        const char* json;
        const char* error;
    };
    for (Case c : {Case{R"({"particles": [{"type": "None"}]})", "None has no pool"},
                   Case{R"({"particles": [{"type": "MeleeHit"}, {"type": "MeleeHit"}]})", "second template"},
                   Case{R"({"particles": [{"type": "Fire"}]})", "type"},
                   Case{R"({"particles": [{"type": "Ice", "burst": 0, "rate": 0}]})", "shows nothing"},
                   Case{R"({"particles": [{"type": "Ice", "lifetime": [1, 0.5]}]})", "min <= max"},
                   Case{R"({"sound": {"sourceCount": 0}})", "sourceCount"}}) {
        SCOPED_TRACE(c.json);
        EffectsContent out;
        std::vector<std::string> errors;
        EXPECT_FALSE(EffectsContent::Read(engine::OrderedJson::parse(c.json), "effects.json", out, errors));
        // The lines below read front(), which is undefined on an empty vector.
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors.front().find(c.error), std::string::npos) << errors.front();
        EXPECT_NE(errors.front().find("effects.json"), std::string::npos) << "errors name the file";
    }
    EffectsContent shipped;
    std::vector<std::string> errors;
    // A template may leave fields out. The burst alone is enough for it to count as showing
    // something.
    engine::OrderedJson file = engine::OrderedJson::parse(R"({"particles": [{"type": "TreeHit", "burst": 3}]})");
    EXPECT_TRUE(EffectsContent::Read(file, "effects.json", shipped, errors));
}

// No frame is stepped here, so the clips keep playing and the sources stay busy through the whole
// test.
TEST_F(EffectsTest, BusySourcesMakeANewOneAtTheRingIndexButNeverForALowPriorityRequest) {
    SoundManager* sound = objects.sound;
    const engine::AudioClipPtr& clip = engine::PlaceholderSounds::Get(engine::PlaceholderSound::Hit);
    engine::AudioSource* a = sound->Play2DAudio(clip);
    engine::AudioSource* b = sound->Play2DAudio(clip);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(sound->audioSourceIndex, 0) << "the ring wrapped";
    // The final true marks the request as low priority: with no free source it is dropped and
    // gives null.
    EXPECT_EQ(sound->Play2DAudio(clip, 1.0f, 0.0f, 1.0f, true), nullptr);
    EXPECT_EQ(sound->Play3DAudio(clip, {}, 1.0f, 0.0f, 1.0f, true, true), nullptr);
    EXPECT_EQ(sound->audioSources.size(), 2u) << "a low-priority request never makes a source";
    engine::AudioSource* c = sound->Play2DAudio(clip);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(sound->audioSources.size(), 3u);
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);
    // Looks the new source up by identity. The ring stood at 0, so it is found there and the index
    // moves on to 1, modulo the new size of 3.
    size_t at = 0;
    while (at < sound->audioSources.size() && sound->audioSources[at].Get() != c) ++at;
    EXPECT_EQ(sound->audioSourceIndex, static_cast<int>((at + 1) % 3)) << "inserted where the ring stood, which moves on past it";
    EXPECT_EQ(sound->Play2DAudio(nullptr), nullptr);
}

TEST_F(EffectsTest, TheSoundSwitchIsKeptUnderSoundOnAndSilencesEverything) {
    // The settings store is shared beyond this fixture, so a value left in it would decide the
    // first check. The key is deleted again at the end for the same reason.
    engine::SettingsStore::Main().DeleteKey(SoundManager::SoundOnKey);
    runtime.Step();  // the first frame reads the switch: no value means on
    SoundManager* sound = objects.sound;
    EXPECT_TRUE(sound->IsSoundOn());
    sound->ToggleSound();
    EXPECT_FALSE(sound->IsSoundOn());
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(engine::SettingsStore::Main().GetInt(SoundManager::SoundOnKey, -1), 0);
    EXPECT_EQ(sound->Play2DAudio(engine::PlaceholderSounds::Get(engine::PlaceholderSound::Hit)), nullptr);
    // Toggling plays a click itself, so the switch must already be off when that click is
    // requested.
    for (const auto& handle : sound->audioSources) EXPECT_FALSE(handle->IsPlaying()) << "the click was not heard either";
    sound->ToggleSound();
    EXPECT_TRUE(sound->IsSoundOn());
    // Which of the two sources carries the click depends on the ring, so either will do.
    EXPECT_TRUE(sound->audioSources[0]->IsPlaying() || sound->audioSources[1]->IsPlaying()) << "the click plays";
    engine::SettingsStore::Main().DeleteKey(SoundManager::SoundOnKey);
}

TEST(AudioClipListOrder, FirstRoundInStoredOrderThenEachRoundShuffled) {
    AudioClipList list;
    for (const char* name : {"a", "b", "c"}) list.clips.push_back(engine::PlaceholderSounds::Tone(name, 440.0f, 0.1f));
    std::vector<std::string> first;
    for (int i = 0; i < 3; ++i) first.push_back(list.GetNextClip()->Name());
    EXPECT_EQ(first, (std::vector<std::string>{"a", "b", "c"}));
    for (int round = 0; round < 4; ++round) {
        std::set<std::string> seen;
        for (int i = 0; i < 3; ++i) seen.insert(list.GetNextClip()->Name());
        // A set drops repeats, so three names from three calls means that no clip came twice in
        // the round.
        EXPECT_EQ(seen.size(), 3u) << "every round plays each clip once";
    }
    EXPECT_EQ(AudioClipList{}.GetNextClip(), nullptr);
}

TEST_F(EffectsTest, AMessageRisesTwoUnitsInItsFlyTimeThenReturnsAndAReusedOneIsNotFadedByTheOldShow) {
    FlyingMessageManager* messages = objects.messages;
    // Without an offset the message starts at the given point, and its y is the distance it has
    // risen.
    messages->showOffset = {};
    messages->ShowFlyingMessage("+1", {0, 0, 0}, engine::Color(0, 1, 0, 1), 1.0f);
    ASSERT_EQ(messages->PlayingCount(), 1);
    auto* message = messages->pool.SpawnedObjects()[0].Get();
    runtime.StepSeconds(0.5f);
    // Only bounds are checked halfway, so the shape of the movement stays free.
    EXPECT_GT(message->GetTransform().Position().y, 0.5f);
    EXPECT_LT(message->GetTransform().Position().y, 2.0f);
    // 1.05 s in all, just past the fly time of 1 s. The first show's fade has started at 0.5 s and
    // would run until 2 s.
    runtime.StepSeconds(0.55f);
    EXPECT_EQ(messages->PlayingCount(), 0);
    EXPECT_NEAR(message->GetTransform().Position().y, 2.0f, 1e-3f);

    messages->ShowFlyingMessage("+1", {0, 0, 0}, engine::Color(0, 1, 0, 1), 1.0f);
    ASSERT_EQ(messages->pool.SpawnedObjects()[0].Get(), message) << "the pool of one reuses the message";
    runtime.StepSeconds(0.2f);
    // 1.25 s after the first show began, so its fade would be half done: (1.25 - 0.5) / 1.5 = 0.5.
    // The second show's own fade is due only at 0.5 s, which makes full opacity the only right
    // answer.
    EXPECT_FLOAT_EQ(message->textMesh->GetColor().a, 1.0f) << "the fade of the first show was stopped";
    EXPECT_EQ(message->textMesh->Text(), "+1");
}

// No seed is set, so the range {2, 3} must leave nothing to chance: two false answers, then a true
// one, and the count starts over.
TEST(CounterCheck, RangeTwoToThreeAnswersTrueEveryThirdCall) {
    Zubaris::Utilities::Counter counter;
    counter.range = {2, 3};
    std::vector<bool> answers;
    for (int i = 0; i < 6; ++i) answers.push_back(counter.Check());
    EXPECT_EQ(answers, (std::vector<bool>{false, false, true, false, false, true}));
}

class TextEffectsTest : public ::testing::Test {
protected:
    // The label is a child object, so hiding it leaves the object that carries the tested
    // component active.
    engine::ui::Text& MakeText(engine::GameObject& parent) {
        return engine::GameObject::Create("Label", &parent.GetTransform()).AddComponent<engine::ui::Text>();
    }
    engine::Runtime runtime;
};

TEST_F(TextEffectsTest, AccumulatingLabelAddsUpAndHidesWhenItsWaitEndsOnAnExactZero) {
    auto& object = engine::GameObject::Create("Counter");
    auto& label = object.AddComponent<IncreasingNumberText>();
    engine::ui::Text& text = MakeText(object);
    label.textMesh.Reset(&text);
    label.IncreaseCount(5);
    runtime.Step(0.25f);
    // Added while the label is still waiting, so it joins the 5 already shown.
    label.IncreaseCount(5);
    EXPECT_EQ(text.GetText(), "+10");
    // A quarter is exact in binary, so four steps sum to precisely 1 and the timer meets 0 itself,
    // not a value just below it.
    runtime.StepFrames(4, 0.25f);  // exactly 1 s: the timer lands on 0
    EXPECT_FALSE(text.GetGameObject().ActiveSelf());
    label.IncreaseCount(3);
    EXPECT_EQ(text.GetText(), "+3") << "the count starts again from 0";
}

TEST_F(TextEffectsTest, RevealShowsOneMoreCharacterPerIntervalAndStartsOverWhenAskedAgain) {
    auto& object = engine::GameObject::Create("Tutorial");
    auto& reveal = object.AddComponent<Zubaris::Utilities::TextAnimator>();
    engine::ui::Text& text = MakeText(object);
    reveal.feedee.Reset(&text);
    // Ten characters in 0.5 s make one every 0.05 s. The first appears at once, so four frames
    // later five are visible.
    reveal.time = 0.5f;
    reveal.Animate("abcdefghij", 0.0f);
    EXPECT_EQ(text.GetText(), "a");
    runtime.StepFrames(4, 0.05f);
    EXPECT_EQ(text.GetText(), "abcde");
    reveal.Animate("abcdefghij", 0.0f);
    EXPECT_EQ(text.GetText(), "a") << "a new reveal starts from an empty text";
    // Nine more characters are needed; the three spare frames absorb rounding in the step.
    runtime.StepFrames(12, 0.05f);
    EXPECT_EQ(text.GetText(), "abcdefghij");
    EXPECT_FALSE(reveal.isAnimating);
    // In UTF-8 these three characters take 1, 2 and 3 bytes, so a split by bytes would give six
    // parts.
    EXPECT_EQ(Zubaris::Utilities::TextAnimator::SplitCharacters("+é✓").size(), 3u) << "characters, not bytes";
}

TEST_F(TextEffectsTest, CountdownOfThreeShowsTwoOneZeroAtSixthsOfAHalfSecondThenClears) {
    auto& object = engine::GameObject::Create("Countdown");
    auto& countdown = object.AddComponent<Zubaris::Utilities::StringCountdown>();
    engine::ui::Text& text = MakeText(object);
    countdown.feedee.Reset(&text);
    int calls = 0;
    countdown.Animate(3, 0.5f, [&calls] { ++calls; });
    EXPECT_EQ(text.GetText(), "2") << "the first drop comes at once";
    std::vector<std::string> shown;
    for (int i = 0; i < 4; ++i) {
        // One interval is 0.5 / 3 s. The extra millisecond makes sure a step passes the boundary
        // despite rounding.
        runtime.Step(1.0f / 6.0f + 0.001f);
        shown.push_back(text.GetText());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"1", "0", "", ""}));
    // One call per unit of the starting number, although the text changes four times: 2, 1, 0 and
    // empty.
    EXPECT_EQ(calls, 3);
    testsupport::LogLines log;
    // A count of zero is reported in the log and shows nothing.
    countdown.Animate(0, 0.5f, nullptr);
    EXPECT_EQ(log.Count("No countdown!"), 1);
    EXPECT_EQ(text.GetText(), "");
}
