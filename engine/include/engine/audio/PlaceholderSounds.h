#pragma once
// Generated stand-ins for the game's sound effects (no recorded sounds are shipped): short tones and
// noise bursts, made once per process and shared.
#include "engine/audio/AudioClip.h"

namespace engine {

enum class PlaceholderSound { Click = 0, BigClick = 1, Countdown = 2, Hit = 3, Drop = 4, Pop = 5, Whoosh = 6, Coin = 7, Confetti = 8, Music = 9 };

class PlaceholderSounds {
public:
    static const AudioClipPtr& Get(PlaceholderSound sound);
    static const char* Name(PlaceholderSound sound);
    /// A sine tone with a quick attack and an exponential fade.
    static AudioClipPtr Tone(const std::string& name, float frequencyHz, float seconds, float volume = 0.5f);
};

} // namespace engine
