/*
 * Mixes voices into stereo float output on SDL's audio thread, while the main thread starts,
 * changes and stops them by integer id. The device opens on the first StartVoice, and id 0 stands
 * for no voice. Stopping marks a voice as done, and the mixing callback erases it. Update advances
 * the registered sources, which send their gains back through SetVoice. Those gains depend on the
 * first registered listener, or else the main camera, or else fixed defaults.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

namespace engine {

// The SDL device and the voices its thread mixes. Every access to the voices from the main thread
// holds SDL's device lock, which keeps the mixing callback out.
struct AudioSystem::Device {
    // Playback state of one sound. The clip pointer keeps the samples alive while they are mixed,
    // even if the source lets go of them.
    struct Voice {
        int id;
        AudioClipPtr clip;
        double position = 0.0;  // in clip frames
        long long delayFrames = 0;
        float gainLeft = 1.0f, gainRight = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        bool paused = false;
        bool done = false;
    };

    SDL_AudioDeviceID id = 0;
    // The rate asked for, replaced by the device's real one once it opens.
    int rate = 48000;
    std::string driver;
    // Opening is attempted once; after a failure, later sounds get id 0 at once instead of probing
    // the drivers again.
    bool tried = false;
    std::vector<Voice> voices;
    int nextVoice = 1;

    // Closing here stops the callback before the voices it reads are destroyed.
    ~Device() { Close(); }

    bool Open() {
        if (id != 0) return true;
        if (tried) return false;
        tried = true;
        // Headless runs and machines without a sound device use SDL's dummy driver, which consumes
        // the mix in real time and plays nothing.
        std::vector<const char*> drivers;
        // A null name leaves the choice of driver to SDL.
        if (!Application::IsHeadless()) drivers.push_back(nullptr);
        drivers.push_back("dummy");
        for (const char* name : drivers) {
            if (name != nullptr) SDL_SetHint(SDL_HINT_AUDIODRIVER, name);
            bool up = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
            // The hint is cleared right after use, so it does not force the dummy driver on a
            // later init.
            if (name != nullptr) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
            if (!up) continue;
            SDL_AudioSpec want{}, have{};
            want.freq = rate;
            want.format = AUDIO_F32SYS;
            want.channels = 2;
            want.samples = 1024;
            want.callback = &Device::Mix;
            want.userdata = this;
            // Only the frequency may differ from the request; SDL converts format and channels
            // itself, so Mix can rely on stereo floats.
            id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
            if (id != 0) {
                rate = have.freq;
                const char* d = SDL_GetCurrentAudioDriver();
                driver = d != nullptr ? d : "";
                // SDL opens devices paused. Starting only now means the callback never sees the
                // rate before it is final.
                SDL_PauseAudioDevice(id, 0);
                return true;
            }
            // Balances the init above, so that the next driver starts from a closed subsystem.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
        Log::Warning(std::string("Audio: no output device could be opened (") + SDL_GetError() +
                     "); sounds keep their timing and stay silent");
        return false;
    }

    void Close() {
        if (id == 0) return;
        SDL_CloseAudioDevice(id);
        id = 0;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // Call with the device lock held, and drop the pointer before unlocking: the callback may
    // erase voices and move the rest.
    Voice* Find(int voice) {
        for (Voice& v : voices)
            if (v.id == voice) return &v;
        return nullptr;
    }

    // Runs on SDL's thread with the device lock already held by SDL, so it takes no lock itself.
    // The length is in bytes: 8192 bytes are 1024 stereo frames.
    static void Mix(void* userdata, Uint8* stream, int length) {
        auto* self = static_cast<Device*>(userdata);
        auto* out = reinterpret_cast<float*>(stream);
        const int frames = length / int(sizeof(float) * 2);
        // Voices are added on top of each other, so the buffer must start from silence.
        std::fill(out, out + frames * 2, 0.0f);
        for (Voice& v : self->voices) {
            if (v.done || v.paused || !v.clip) continue;
            const AudioClip& c = *v.clip;
            const int clipFrames = c.Frames();
            if (clipFrames == 0) {
                v.done = true;
                continue;
            }
            // Clip frames to move per output frame: a 44100 Hz clip on a 48000 Hz device steps
            // 0.91875 at pitch 1, and backwards at a negative pitch.
            const double step = double(c.Frequency()) / double(self->rate) * double(v.pitch);
            const float* s = c.Samples().data();
            for (int f = 0; f < frames; ++f) {
                // The delay is counted in output frames, so a sound can begin in the middle of a
                // buffer.
                if (v.delayFrames > 0) {
                    --v.delayFrames;
                    continue;
                }
                if (v.position < 0.0 || v.position >= double(clipFrames)) {
                    if (!v.loop) {
                        v.done = true;
                        break;
                    }
                    // The inner fmod keeps the sign, so the length is added and wrapped again: in
                    // a 100 frame clip, -0.5 becomes 99.5 and 100.4 becomes 0.4.
                    v.position = std::fmod(std::fmod(v.position, double(clipFrames)) + clipFrames, double(clipFrames));
                }
                // Takes the frame at or below the position, without interpolation; the range check
                // above keeps the index inside the clip.
                auto i = static_cast<size_t>(v.position);
                float l, r;
                if (c.Channels() == 1) l = r = s[i];
                else {
                    l = s[i * 2];
                    r = s[i * 2 + 1];
                }
                out[f * 2] += l * v.gainLeft;
                out[f * 2 + 1] += r * v.gainRight;
                v.position += step;
            }
        }
        // Several voices together can pass full scale, so the limit is applied to the finished
        // sum.
        for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
        // Erased after the loop, since removing voices inside it would upset the iteration.
        // Stopped voices leave here too, even paused ones.
        std::erase_if(self->voices, [](const Voice& v) { return v.done; });
    }
};

AudioSystem::AudioSystem() : _device(std::make_unique<Device>()) {
    // The listener falls back to the main camera, which lives in the render system: made now rather
    // than from inside Update, where a new system would shift the runtime's walk over its systems.
    Runtime::Current().GetSystem<RenderSystem>();
}

AudioSystem::~AudioSystem() = default;

AudioSystem& AudioSystem::Get() { return Runtime::Current().GetSystem<AudioSystem>(); }

void AudioSystem::Register(AudioSource& source) {
    // A source listed twice would advance twice per update, so repeats are ignored.
    if (std::find(_sources.begin(), _sources.end(), &source) == _sources.end()) _sources.push_back(&source);
}
void AudioSystem::Unregister(AudioSource& source) { std::erase(_sources, &source); }
void AudioSystem::Register(AudioListener& listener) {
    if (std::find(_listeners.begin(), _listeners.end(), &listener) == _listeners.end()) _listeners.push_back(&listener);
}
void AudioSystem::Unregister(AudioListener& listener) { std::erase(_listeners, &listener); }

Vector3 AudioSystem::ListenerPosition() const {
    if (!_listeners.empty()) return _listeners.front()->GetTransform().Position();
    if (Camera* c = Camera::Main()) return c->GetTransform().Position();
    return Vector3::Zero();
}

Vector3 AudioSystem::ListenerRight() const {
    if (!_listeners.empty()) return _listeners.front()->GetTransform().Right();
    if (Camera* c = Camera::Main()) return c->GetTransform().Right();
    return Vector3::Right();
}

void AudioSystem::SetMasterVolume(float volume) { _masterVolume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : _masterVolume; }

std::string AudioSystem::DriverName() const { return _device->driver; }

// Counts paused and delayed voices as well, and stopped ones until the callback removes them.
int AudioSystem::ActiveVoices() const {
    if (_device->id == 0) return 0;
    SDL_LockAudioDevice(_device->id);
    int n = static_cast<int>(_device->voices.size());
    SDL_UnlockAudioDevice(_device->id);
    return n;
}

void AudioSystem::Update() {
    const float dt = Time::UnscaledDeltaTime();
    std::vector<AudioSource*> sources = _sources;  // sources may stop (and unregister) while advancing
    // A source that left during this pass may be gone, so its address is looked up in the live
    // list before it is used. Sources added meanwhile wait for the next update.
    for (AudioSource* s : sources)
        if (std::find(_sources.begin(), _sources.end(), s) != _sources.end()) s->Advance(dt);
}

int AudioSystem::StartVoice(const AudioClipPtr& clip, float gainLeft, float gainRight, float pitch, float delaySeconds,
                            bool loop) {
    // Callers keep their own timing when this gives 0, and the other voice calls ignore that id.
    if (!clip || !_device->Open()) return 0;
    Device::Voice v;
    v.id = _device->nextVoice++;
    v.clip = clip;
    v.gainLeft = gainLeft;
    v.gainRight = gainRight;
    v.pitch = pitch;
    v.loop = loop;
    // Worked out after Open, which may change the rate: 0.5 s at 48000 Hz is 24000 frames.
    v.delayFrames = static_cast<long long>(std::max(delaySeconds, 0.0f) * float(_device->rate));
    // Backwards playback starts from the end.
    if (pitch < 0.0f) v.position = double(clip->Frames()) - 1.0;
    // The voice is complete before the lock is taken, so the mixer is held up only for the
    // insertion.
    SDL_LockAudioDevice(_device->id);
    _device->voices.push_back(std::move(v));
    SDL_UnlockAudioDevice(_device->id);
    return _device->nextVoice - 1;
}

void AudioSystem::SetVoice(int voice, float gainLeft, float gainRight, float pitch) {
    if (_device->id == 0 || voice == 0) return;
    SDL_LockAudioDevice(_device->id);
    // A voice that ended by itself is no longer found, and the call then does nothing.
    if (Device::Voice* v = _device->Find(voice)) {
        v->gainLeft = gainLeft;
        v->gainRight = gainRight;
        v->pitch = pitch;
    }
    SDL_UnlockAudioDevice(_device->id);
}

void AudioSystem::PauseVoice(int voice, bool paused) {
    if (_device->id == 0 || voice == 0) return;
    SDL_LockAudioDevice(_device->id);
    if (Device::Voice* v = _device->Find(voice)) v->paused = paused;
    SDL_UnlockAudioDevice(_device->id);
}

void AudioSystem::StopVoice(int voice) {
    if (_device->id == 0 || voice == 0) return;
    SDL_LockAudioDevice(_device->id);
    // Only flagged here; the callback skips it and then erases it.
    if (Device::Voice* v = _device->Find(voice)) v->done = true;
    SDL_UnlockAudioDevice(_device->id);
}

} // namespace engine
