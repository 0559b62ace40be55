#pragma once
// The sound service: one-shot clips in 2D or 3D on a small ring of reused audio sources, which grows by one
// source only when every source is busy. It keeps the player's sound switch in the settings store under
// "SoundOn" (1 on, 0 off; no value means on).
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Sprite.h"
#include "foundation/utilities/AudioClipList.h"

namespace engine {
class AudioSource;
class Transform;
namespace ui {
class Image;
}
}

namespace Zubaris::Utilities {

class SoundManager : public engine::Component {
public:
    static constexpr const char* SoundOnKey = "SoundOn";
    static constexpr const char* SOUND_PREFAB_KEY = "SoundManagerAudioSource";

    /// Parent of the sources made while playing.
    engine::Handle<engine::Transform> audioSourcePool;
    /// The reusable sources; at least one is expected.
    std::vector<engine::Handle<engine::AudioSource>> audioSources;
    int audioSourceIndex = 0;
    /// The settings copied into a new source when every source is busy (none: engine defaults).
    engine::Handle<engine::AudioSource> prefab;
    engine::Handle<engine::AudioSource> music;

    AudioClipList canHit;
    AudioClipList canDrop;
    /// A resource model credited on landing.
    AudioClipList pickup;
    engine::AudioClipPtr confetti;
    engine::AudioClipPtr littleClickSound;
    engine::AudioClipPtr bigClickSound;
    engine::AudioClipPtr countdownCountSound;

    /// The sound buttons whose picture shows the switch, and their two pictures.
    std::vector<engine::Handle<engine::ui::Image>> soundButtonImages;
    engine::ui::SpritePtr settingsSoundOn;
    engine::ui::SpritePtr settingsSoundOff;

    /// The scene's sound service, or null (it is never created on demand).
    static SoundManager* Instance();

    bool IsSoundOn() const { return _soundOn; }

    /// Plays `audio` on a free source and returns it; null when the clip is missing, sound is off, or (low
    /// priority) the source in turn is busy.
    engine::AudioSource* Play2DAudio(const engine::AudioClipPtr& audio, float volume = 1.0f, float delay = 0.0f,
                                     float pitch = 1.0f, bool isLowPriorty = false);
    engine::AudioSource* Play3DAudio(const engine::AudioClipPtr& audio, engine::Vector3 position, float volume = 1.0f,
                                     float delay = 0.0f, float pitch = 1.0f, bool spatialize = true,
                                     bool isLowPriorty = false);

    void SoundOn();
    void SoundOff();
    /// Flips the switch and plays the little click (heard only when the switch is on afterwards).
    void ToggleSound();
    void PlayLittleClick();
    void PlayBigClick();
    void PlayCountdownCount();
    /// Tweens the music's volume to 1 (flag) or 0 in 0.4 s.
    void FadeMusic(bool flag);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    /// A source for a new sound, or null: the ring walk of both play calls.
    engine::AudioSource* ChooseSource(bool isLowPriorty);
    void SetSwitch(bool on);

    bool _soundOn = true;
    static inline engine::Handle<SoundManager> _instance;
};

} // namespace Zubaris::Utilities
