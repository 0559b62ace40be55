/*
 * Plays clips over a ring of audio sources and keeps the sound switch, its button pictures and its
 * stored setting in step. Both play calls test the clip and the switch, let ChooseSource pick a
 * source, configure it, and then move audioSourceIndex one past it. Changes of the switch go
 * through SetSwitch, also when OnStart applies the stored value. The music source is played and
 * faded separately and does not follow the switch.
 */
#include "foundation/utilities/SoundManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/settings/SettingsStore.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace Zubaris::Utilities {

SoundManager* SoundManager::Instance() {
    // The handle gives null once the component is gone, so the search below runs again; a search
    // that finds nothing is likewise repeated on the next call.
    if (SoundManager* cached = _instance.Get()) return cached;
    if (!engine::Runtime::HasCurrent()) return nullptr;
    SoundManager* found = engine::FindObjectOfType<SoundManager>(true);
    _instance.Reset(found);
    return found;
}

void SoundManager::OnCreate() {
    // The first live instance keeps the place; a later one does not displace it.
    if (_instance.Get() == nullptr) _instance.Reset(this);
}

void SoundManager::OnDestroy() {
    // Only the registered instance clears the handle, so destroying a second one leaves the first
    // reachable.
    if (_instance.Get() == this) _instance.Reset();
}

void SoundManager::OnStart() {
    // Going through SoundOn or SoundOff also sets the button pictures and writes the value back. A
    // stored value other than 1 counts as off.
    if (engine::SettingsStore::Main().GetInt(SoundOnKey, 1) == 1) SoundOn();
    else SoundOff();
    // Music starts whatever the switch says; the switch silences the effects.
    if (engine::AudioSource* track = music.Get()) track->Play();
}

void SoundManager::SetSwitch(bool on) {
    _soundOn = on;
    for (const auto& handle : soundButtonImages)
        if (engine::ui::Image* image = handle.Get()) image->SetSprite(on ? settingsSoundOn : settingsSoundOff);
    // Written to disk by the next save, with the rest of the settings.
    engine::SettingsStore::Main().SetInt(SoundOnKey, on ? 1 : 0);
}

void SoundManager::SoundOn() { SetSwitch(true); }
void SoundManager::SoundOff() { SetSwitch(false); }

void SoundManager::ToggleSound() {
    if (_soundOn) SoundOff();
    else SoundOn();
    PlayLittleClick();
}

void SoundManager::PlayLittleClick() { Play2DAudio(littleClickSound, 1.0f); }
void SoundManager::PlayBigClick() { Play2DAudio(bigClickSound, 1.0f); }
void SoundManager::PlayCountdownCount() { Play2DAudio(countdownCountSound, 0.5f); }

void SoundManager::FadeMusic(bool flag) {
    engine::AudioSource* track = music.Get();
    if (track == nullptr) return;
    // The tween outlives this call, so its callbacks look the source up through a handle at each
    // step; a source destroyed during the fade reads as 0 and is not written.
    engine::Handle<engine::AudioSource> handle(track);
    engine::Tweens::To<float>([handle] { return handle.Get() != nullptr ? handle.Get()->Volume() : 0.0f; },
                              [handle](float v) {
                                  if (engine::AudioSource* source = handle.Get()) source->SetVolume(v);
                              },
                              flag ? 1.0f : 0.0f, 0.4f)
        .SetTarget(track);
}

engine::AudioSource* SoundManager::ChooseSource(bool isLowPriorty) {
    // Removing dead handles first is what allows the walk below to use each source without a null
    // test.
    std::erase_if(audioSources, [](const auto& handle) { return handle.Get() == nullptr; });
    const int count = static_cast<int>(audioSources.size());
    if (count > 0) {
        // Removal can leave the index past the end: with three sources and index 2, losing one
        // gives count 2, and the walk restarts at 0.
        if (audioSourceIndex < 0 || audioSourceIndex >= count) audioSourceIndex = 0;
        // One full round plus one look.
        for (int looks = 0; looks <= count; ++looks) {
            engine::AudioSource* source = audioSources[static_cast<size_t>(audioSourceIndex)].Get();
            if (!source->IsPlaying()) return source;
            // A low-priority sound gives up at the first busy source and leaves the index where it
            // was.
            if (isLowPriorty) return nullptr;
            audioSourceIndex = (audioSourceIndex + 1) % count;
        }
    }
    if (isLowPriorty) return nullptr;
    // Every source is busy: one more, inserted where the ring stands.
    engine::Transform* parent = audioSourcePool.Get() != nullptr ? audioSourcePool.Get() : &GetTransform();
    engine::GameObject& object = engine::GameObject::Create("AudioSource", parent);
    auto& made = object.AddComponent<engine::AudioSource>();
    if (const engine::AudioSource* settings = prefab.Get()) made.CopySettingsFrom(*settings);
    // With three busy sources and index 1, the walk looks at 1, 2, 0 and 1 again and stops with
    // index 2. The new source becomes entry 2, and the play call then moves the index to 3 of 4.
    audioSources.insert(audioSources.begin() + audioSourceIndex, engine::Handle<engine::AudioSource>(&made));
    return &made;
}

engine::AudioSource* SoundManager::Play3DAudio(const engine::AudioClipPtr& audio, engine::Vector3 position, float volume,
                                               float delay, float pitch, bool spatialize, bool isLowPriorty) {
    if (audio == nullptr || !_soundOn) return nullptr;
    engine::AudioSource* source = ChooseSource(isLowPriorty);
    if (source == nullptr) return nullptr;
    source->SetPriority(isLowPriorty ? 200 : 128);
    source->SetSpatialBlend(1.0f);
    source->SetSpatialize(spatialize);
    source->SetClip(audio);
    source->GetTransform().SetPosition(position);
    source->SetVolume(volume);
    source->SetPitch(pitch);
    source->PlayDelayed(delay);
    // The chosen source is itself in the list, so the size is at least 1 here.
    audioSourceIndex = (audioSourceIndex + 1) % static_cast<int>(audioSources.size());
    return source;
}

engine::AudioSource* SoundManager::Play2DAudio(const engine::AudioClipPtr& audio, float volume, float delay, float pitch,
                                               bool isLowPriorty) {
    if (audio == nullptr || !_soundOn) return nullptr;
    engine::AudioSource* source = ChooseSource(isLowPriorty);
    if (source == nullptr) return nullptr;
    // The two play calls share the sources, so blend and spatialization are set again for each
    // sound instead of relying on what the last one left.
    source->SetSpatialBlend(0.0f);
    source->SetSpatialize(false);
    source->SetClip(audio);
    source->SetVolume(volume);
    source->SetPitch(pitch);
    // Delays under a hundredth of a second count as none.
    if (delay < 0.01f) source->Play();
    else source->PlayDelayed(delay);
    audioSourceIndex = (audioSourceIndex + 1) % static_cast<int>(audioSources.size());
    return source;
}

} // namespace Zubaris::Utilities
