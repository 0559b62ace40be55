/*
 * Checks when an audio source counts as busy as time is stepped by hand, and how its settings are
 * limited and copied. Each test gets a fresh fixture with its own runtime and a half-second clip,
 * makes sources through one helper, then alternates steps of the runtime with checks. Step lengths
 * are chosen to land clearly before or after a sound's end.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/PlaceholderSounds.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

class AudioTest : public ::testing::Test {
protected:
    AudioSource& Source(const char* name) {
        auto& s = GameObject::Create(name).AddComponent<AudioSource>();
        s.SetClip(clip);
        return s;
    }
    // Declared before the clip, so it is constructed first and destroyed last.
    Runtime runtime;
    // 0.5 s of tone.
    AudioClipPtr clip = PlaceholderSounds::Tone("Beep", 440.0f, 0.5f);
};

TEST_F(AudioTest, ASourceIsBusyUntilItsClipEndsAtItsPitch) {
    AudioSource& s = Source("Voice");
    EXPECT_FALSE(s.IsPlaying());
    s.Play();
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_EQ(AudioSystem::Get().DriverName(), "dummy");  // headless: SDL's dummy device
    runtime.StepSeconds(0.4f);
    EXPECT_TRUE(s.IsPlaying());
    // 0.55 s in total, just past the clip's 0.5 s.
    runtime.StepSeconds(0.15f);
    EXPECT_FALSE(s.IsPlaying());

    s.SetPitch(2.0f);
    s.Play();
    // At pitch 2 the 0.5 s clip lasts 0.25 s, so 0.3 s is enough.
    runtime.StepSeconds(0.3f);
    EXPECT_FALSE(s.IsPlaying());
}

TEST_F(AudioTest, DelayedPlayCountsAsBusyAndTimeScaleDoesNotSlowSound) {
    AudioSource& s = Source("Delayed");
    Time::SetTimeScale(0.0001f);
    s.PlayDelayed(1.0f);
    runtime.StepSeconds(0.9f);
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_FLOAT_EQ(s.Time(), 0.0f);
    // 1.2 s since the call: the 1 s delay is over and the clip is about 0.2 s in.
    runtime.StepSeconds(0.3f);
    EXPECT_GT(s.Time(), 0.1f);
    runtime.StepSeconds(0.5f);
    EXPECT_FALSE(s.IsPlaying());
    Time::SetTimeScale(1.0f);
}

// The sound service picks the first source that is not playing, in a ring; every source busy means
// a new one. This is the engine side of that: which sources are free as time passes.
TEST_F(AudioTest, ARingOfSourcesFreesEachWhenItsSoundEnds) {
    std::vector<AudioSource*> ring = {&Source("A"), &Source("B")};
    auto pick = [&](size_t& index) -> AudioSource* {
        // The index moves on even past a busy source. With two sources this looks three times, so
        // a failed pick leaves the index one further on.
        for (size_t tries = 0; tries <= ring.size(); ++tries) {
            AudioSource* s = ring[index];
            index = (index + 1) % ring.size();
            if (!s->IsPlaying()) return s;
        }
        return nullptr;
    };
    size_t index = 0;
    pick(index)->Play();
    runtime.StepSeconds(0.2f);
    pick(index)->Play();
    EXPECT_EQ(pick(index), nullptr);  // both busy
    runtime.StepSeconds(0.35f);       // A ends at 0.5 s, B at 0.7 s
    // The failed pick left the index at B, which is still busy at 0.55 s, so the search wraps
    // round to A.
    EXPECT_EQ(pick(index), ring[0]);
    runtime.StepSeconds(0.2f);
    EXPECT_FALSE(ring[1]->IsPlaying());
}

TEST_F(AudioTest, LoopsUntilStoppedAndSwitchingOffStops) {
    AudioSource& s = Source("Music");
    s.SetLoop(true);
    s.Play();
    runtime.StepSeconds(2.0f);
    EXPECT_TRUE(s.IsPlaying());
    s.Pause();
    EXPECT_FALSE(s.IsPlaying());
    s.UnPause();
    EXPECT_TRUE(s.IsPlaying());
    s.GetGameObject().SetActive(false);
    EXPECT_FALSE(s.IsPlaying());
    s.Play();  // refused while inactive
    EXPECT_FALSE(s.IsPlaying());
}

TEST_F(AudioTest, SettingsAreClampedAndCopiedFromATemplate) {
    AudioSource& t = Source("Template");
    t.SetVolume(3.0f);
    t.SetPitch(-9.0f);
    t.SetSpatialBlend(1.0f);
    t.SetSpatialize(true);
    t.SetPriority(300);
    EXPECT_FLOAT_EQ(t.Volume(), 1.0f);
    EXPECT_FLOAT_EQ(t.Pitch(), -3.0f);
    EXPECT_EQ(t.Priority(), 256);
    // Made without the helper, so its clip can only come from the copy.
    AudioSource& copy = GameObject::Create("Copy").AddComponent<AudioSource>();
    copy.CopySettingsFrom(t);
    EXPECT_EQ(copy.Clip(), clip);
    EXPECT_FLOAT_EQ(copy.SpatialBlend(), 1.0f);
    EXPECT_TRUE(copy.Spatialize());
    EXPECT_FALSE(copy.IsPlaying());
    for (int i = 0; i <= static_cast<int>(PlaceholderSound::Music); ++i) {
        const AudioClipPtr& c = PlaceholderSounds::Get(static_cast<PlaceholderSound>(i));
        // Stops the test here, since the next line dereferences the clip.
        ASSERT_NE(c, nullptr);
        EXPECT_GT(c->Length(), 0.0f);
    }
    EXPECT_EQ(AudioClip::Create("bad", {0.0f}, 3, 44100), nullptr);
}

} // namespace
