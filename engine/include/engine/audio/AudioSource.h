#pragma once
// Plays a clip, in 2D (spatialBlend 0) or from the object's position in 3D (spatialBlend 1). Playback
// time is real time (unaffected by the game's time scale) and is kept on the main thread, so
// IsPlaying() is the same with a sound device, with SDL's dummy device and headless. A source is busy
// (IsPlaying) from Play or PlayDelayed until its clip ends, delay included; a looping one until
// stopped. Disabling the source or its object stops it.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    ~AudioSource() override;

    const AudioClipPtr& Clip() const { return _clip; }
    void SetClip(AudioClipPtr clip) { _clip = std::move(clip); }
    float Volume() const { return _volume; }
    void SetVolume(float volume);  ///< clamped to 0..1
    float Pitch() const { return _pitch; }
    void SetPitch(float pitch);  ///< clamped to -3..3 (negative plays backwards)
    float SpatialBlend() const { return _spatialBlend; }
    void SetSpatialBlend(float blend);  ///< clamped to 0..1
    bool Spatialize() const { return _spatialize; }
    void SetSpatialize(bool on) { _spatialize = on; }
    /// 0 is the most important, 256 the least (default 128).
    int Priority() const { return _priority; }
    void SetPriority(int priority);
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    bool Mute() const { return _mute; }
    void SetMute(bool mute) { _mute = mute; }
    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool on) { _playOnAwake = on; }
    float MinDistance() const { return _minDistance; }
    float MaxDistance() const { return _maxDistance; }
    /// 3D fall-off: full volume within min, fading to silence at max. Refused unless 0 < min < max.
    void SetDistances(float minDistance, float maxDistance);

    void Play() { PlayDelayed(0.0f); }
    /// Plays after `delay` real seconds (negative: at once); the source counts as playing meanwhile.
    void PlayDelayed(float delay);
    /// Plays a clip over whatever this source plays, without changing its clip.
    void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);
    void Stop();
    void Pause();
    void UnPause();
    bool IsPlaying() const;
    /// Seconds into the clip (0 while waiting for a delay).
    float Time() const { return _position; }

    /// Takes every setting of another source (clip included), not its playing state.
    void CopySettingsFrom(const AudioSource& other);

    // Driven by the audio system.
    void Advance(float realSeconds);
    int VoiceId() const { return _voice; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct OneShot {
        int voice;
        float left;
    };
    void PushGains();

    AudioClipPtr _clip;
    float _volume = 1.0f;
    float _pitch = 1.0f;
    float _spatialBlend = 0.0f;
    bool _spatialize = false;
    int _priority = 128;
    bool _loop = false;
    bool _mute = false;
    bool _playOnAwake = false;
    float _minDistance = 1.0f;
    float _maxDistance = 500.0f;

    bool _playing = false;
    bool _paused = false;
    float _delay = 0.0f;
    float _position = 0.0f;
    int _voice = 0;
    std::vector<OneShot> _oneShots;
};

} // namespace engine
