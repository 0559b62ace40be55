#pragma once
// Advances every audio source's playback each frame and mixes the playing ones into an SDL audio
// device on its own thread: the system's device normally, SDL's dummy device when headless or when
// no device opens. The device opens at the first sound.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/EngineSystem.h"
#include "engine/math/Vector3.h"

namespace engine {

class AudioSource;
class AudioListener;

class AudioSystem : public EngineSystem {
public:
    AudioSystem();
    ~AudioSystem() override;
    static AudioSystem& Get();
    int Order() const override { return 60; }
    void Update() override;

    void Register(AudioSource& source);
    void Unregister(AudioSource& source);
    void Register(AudioListener& listener);
    void Unregister(AudioListener& listener);
    /// Where 3D sounds are heard from this frame.
    Vector3 ListenerPosition() const;
    Vector3 ListenerRight() const;

    /// 0..1 over everything.
    float MasterVolume() const { return _masterVolume; }
    void SetMasterVolume(float volume);

    /// The device's driver ("dummy" headless; empty until the first sound or when none opened).
    std::string DriverName() const;
    int ActiveVoices() const;

    // Used by audio sources.
    /// Starts a voice; returns its id (0 when no device could be opened: the source still keeps time).
    int StartVoice(const AudioClipPtr& clip, float gainLeft, float gainRight, float pitch, float delaySeconds, bool loop);
    void SetVoice(int voice, float gainLeft, float gainRight, float pitch);
    void PauseVoice(int voice, bool paused);
    void StopVoice(int voice);

    struct Device;

private:
    std::unique_ptr<Device> _device;
    std::vector<AudioSource*> _sources;
    std::vector<AudioListener*> _listeners;
    float _masterVolume = 1.0f;
};

} // namespace engine
