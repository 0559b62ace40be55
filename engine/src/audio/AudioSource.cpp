/*
 * Keeps a source's playback clock on the main thread and steers the matching voices in
 * AudioSystem. PlayDelayed resets the clock and starts a voice; AudioSystem::Update then calls
 * Advance, which moves the clock and pushes fresh gains and pitch. The clock also runs when the
 * voice id is 0, so timing and looping carry on without a device. One-shots are tracked apart, as
 * a voice id and the seconds left.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"

namespace engine {

namespace {

// Left and right gains of a source: its 2D part plays centred, its 3D part falls off with distance
// and pans by the listener's right axis.
void Gains(const AudioSource& s, float scale, float& left, float& right) {
    AudioSystem& audio = AudioSystem::Get();
    // Muting only zeroes the gain; the voice keeps moving, so unmuting resumes at the current
    // position.
    float v = s.Mute() ? 0.0f : s.Volume() * scale * audio.MasterVolume();
    float l2 = v, r2 = v;
    float blend = s.SpatialBlend();
    if (blend <= 0.0f) {
        left = l2;
        right = r2;
        return;
    }
    Vector3 offset = s.GetTransform().Position() - audio.ListenerPosition();
    float d = offset.Magnitude();
    // Full volume up to the minimum distance, then inverse falloff: with min 2, a source 8 away
    // gets 0.25. At the maximum it drops straight to 0.
    float att = d <= s.MinDistance() ? 1.0f : (d >= s.MaxDistance() ? 0.0f : s.MinDistance() / d);
    // A source on top of the listener has no direction, so it is centred instead of dividing by
    // almost zero.
    float pan = d > 1e-4f ? Mathf::Clamp(Vector3::Dot(offset / d, audio.ListenerRight()), -1.0f, 1.0f) : 0.0f;
    if (!s.Spatialize()) pan *= 0.7f;  // plain 3D keeps some of both ears
    // Equal-power pan, scaled by the root of 2 so a centred source has gain 1 per side and matches
    // the 2D part; hard right gives 0 and about 1.41.
    float l3 = v * att * std::sqrt((1.0f - pan) * 0.5f) * 1.41421356f;
    float r3 = v * att * std::sqrt((1.0f + pan) * 0.5f) * 1.41421356f;
    left = l2 + (l3 - l2) * blend;
    right = r2 + (r3 - r2) * blend;
}

} // namespace

AudioSource::~AudioSource() {
    if (Runtime::HasCurrent())
        if (auto* audio = Runtime::Current().FindSystem<AudioSystem>()) {
            audio->Unregister(*this);
            if (_voice != 0) audio->StopVoice(_voice);
            for (const OneShot& o : _oneShots) audio->StopVoice(o.voice);
        }
}

// The setters keep the old value on NaN or infinity, as one NaN gain would spoil the whole mix.
void AudioSource::SetVolume(float volume) { _volume = std::isfinite(volume) ? Mathf::Clamp01(volume) : _volume; }
void AudioSource::SetPitch(float pitch) { _pitch = std::isfinite(pitch) ? Mathf::Clamp(pitch, -3.0f, 3.0f) : _pitch; }
void AudioSource::SetSpatialBlend(float blend) {
    _spatialBlend = std::isfinite(blend) ? Mathf::Clamp01(blend) : _spatialBlend;
}
void AudioSource::SetPriority(int priority) { _priority = Mathf::Clamp(priority, 0, 256); }

void AudioSource::SetDistances(float minDistance, float maxDistance) {
    // Written as a negated test so that NaN distances are refused too.
    if (!(minDistance > 0.0f && maxDistance > minDistance)) {
        Log::Warning("AudioSource '" + Name() + "': distances need 0 < min < max; kept as they were");
        return;
    }
    _minDistance = minDistance;
    _maxDistance = maxDistance;
}

void AudioSource::OnEnable() {
    AudioSystem::Get().Register(*this);
    if (_playOnAwake && _clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
    AudioSystem::Get().Unregister(*this);
}

void AudioSource::PlayDelayed(float delay) {
    if (!IsActiveAndEnabled()) {
        Log::Warning("AudioSource '" + Name() + "': cannot play while disabled or inactive");
        return;
    }
    if (!_clip) return;
    AudioSystem& audio = AudioSystem::Get();
    // A restart replaces the main voice only; one-shots already sounding go on.
    if (_voice != 0) audio.StopVoice(_voice);
    _delay = std::isfinite(delay) && delay > 0.0f ? delay : 0.0f;
    _position = 0.0f;
    _playing = true;
    _paused = false;
    float l = 0, r = 0;
    Gains(*this, 1.0f, l, r);
    _voice = audio.StartVoice(_clip, l, r, _pitch, _delay, _loop);
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
    if (!clip || !IsActiveAndEnabled()) return;
    float l = 0, r = 0;
    Gains(*this, Mathf::Clamp01(volumeScale), l, r);
    // The floor keeps the division finite at pitch 0. A 2 second clip at pitch -2 has 1 second
    // left to play.
    float pitch = std::max(std::fabs(_pitch), 0.01f);
    int voice = AudioSystem::Get().StartVoice(clip, l, r, _pitch, 0.0f, false);
    _oneShots.push_back({voice, clip->Length() / pitch});
}

void AudioSource::Stop() {
    // With no runtime there are no voices to reach, but the source's own state is still reset
    // below.
    if (Runtime::HasCurrent()) {
        AudioSystem& audio = AudioSystem::Get();
        if (_voice != 0) audio.StopVoice(_voice);
        for (const OneShot& o : _oneShots) audio.StopVoice(o.voice);
    }
    _voice = 0;
    _oneShots.clear();
    _playing = false;
    _paused = false;
    _delay = 0.0f;
    _position = 0.0f;
}

void AudioSource::Pause() {
    if (!_playing || _paused) return;
    _paused = true;
    if (_voice != 0) AudioSystem::Get().PauseVoice(_voice, true);
}

void AudioSource::UnPause() {
    if (!_paused) return;
    _paused = false;
    if (_voice != 0) AudioSystem::Get().PauseVoice(_voice, false);
}

bool AudioSource::IsPlaying() const { return (_playing && !_paused) || !_oneShots.empty(); }

// Copies settings only: the voice, the clock and the one-shots of this source stay as they are.
void AudioSource::CopySettingsFrom(const AudioSource& o) {
    _clip = o._clip;
    _volume = o._volume;
    _pitch = o._pitch;
    _spatialBlend = o._spatialBlend;
    _spatialize = o._spatialize;
    _priority = o._priority;
    _loop = o._loop;
    _mute = o._mute;
    _playOnAwake = o._playOnAwake;
    _minDistance = o._minDistance;
    _maxDistance = o._maxDistance;
}

void AudioSource::PushGains() {
    if (_voice == 0) return;
    float l = 0, r = 0;
    Gains(*this, 1.0f, l, r);
    AudioSystem::Get().SetVoice(_voice, l, r, _pitch);
}

void AudioSource::Advance(float realSeconds) {
    float dt = std::max(realSeconds, 0.0f);
    // One-shots count down before the early returns, because pausing the source does not pause
    // them.
    for (auto& o : _oneShots) o.left -= dt;
    std::erase_if(_oneShots, [](const OneShot& o) { return o.left <= 0.0f; });
    if (!_playing || _paused) return;
    if (_delay > 0.0f) {
        // Time left over from the delay goes to the clip: a 0.1 s delay and a 0.25 s step at pitch
        // 2 move the position by 0.3.
        float used = std::min(_delay, dt);
        _delay -= used;
        dt -= used;
        if (_delay > 0.0f) return;
    }
    if (!_clip) {
        Stop();
        return;
    }
    float length = _clip->Length();
    float rate = std::fabs(_pitch);
    _position += dt * rate;
    if (_position >= length) {
        if (_loop && length > 0.0f) {
            _position = std::fmod(_position, length);
        } else {
            // The voice ends by itself in the mixer; the source is free again.
            _voice = 0;
            _playing = false;
            _position = 0.0f;
            return;
        }
    }
    // The setters just store values; this is where they, and any movement of source or listener,
    // reach the playing voice.
    PushGains();
}

} // namespace engine
