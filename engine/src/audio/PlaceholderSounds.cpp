/*
 * Synthesises short mono clips from sine tones, noise and note sequences, each shaped by an
 * envelope against clicks. Get builds a clip on first request and returns the cached one
 * afterwards, while Tone makes a new clip per call. The enum's numeric value indexes both the name
 * table and the cache, so a new sound needs a matching name, a larger cache and its own case in
 * the switch.
 */
#include "engine/audio/PlaceholderSounds.h"

#include <array>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

constexpr int Rate = 44100;

// Fixed-seed noise: the placeholders sound the same on every run.
struct Noise {
    // Unsigned overflow wraps, which the generator relies on. The upper 24 bits divided by 2^23
    // span 0 to just under 2, so Next gives values from -1 to just under 1.
    uint32_t state = 0x1234567u;
    float Next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }
};

AudioClipPtr Sweep(const std::string& name, float fromHz, float toHz, float seconds, float volume, float noise) {
    int n = static_cast<int>(seconds * Rate);
    std::vector<float> s(static_cast<size_t>(n));
    Noise rng;
    double phase = 0.0;
    for (int i = 0; i < n; ++i) {
        float t = float(i) / float(n);
        double hz = fromHz + (toHz - fromHz) * t;
        // Phase is summed step by step, so the wave stays continuous while the frequency slides.
        phase += 2.0 * Mathf::PI * hz / Rate;
        // A 4 ms rise avoids a click at the start; the decay ends near exp(-4), about 0.018 of
        // full level.
        float env = std::min(1.0f, float(i) / (0.004f * Rate)) * std::exp(-4.0f * t);
        float tone = static_cast<float>(std::sin(phase));
        // The noise share takes from the tone, so the sum stays within the volume: 0.2 means 80%
        // tone.
        s[size_t(i)] = volume * env * ((1.0f - noise) * tone + noise * rng.Next());
    }
    return AudioClip::Create(name, std::move(s), 1, Rate);
}

AudioClipPtr Arpeggio(const std::string& name, std::initializer_list<float> notes, float noteSeconds, float volume,
                      int repeats) {
    std::vector<float> s;
    for (int r = 0; r < repeats; ++r)
        for (float hz : notes) {
            // Each note has its own run of samples: 0.25 s gives 11025, so eight notes played
            // twice last 4 seconds.
            int n = static_cast<int>(noteSeconds * Rate);
            for (int i = 0; i < n; ++i) {
                float t = float(i) / float(n);
                // The 10 ms rise and the fall to almost zero hide the phase restart between notes.
                float env = std::min(1.0f, float(i) / (0.01f * Rate)) * (1.0f - t);
                s.push_back(volume * env * std::sin(2.0f * Mathf::PI * hz * float(i) / Rate));
            }
        }
    return AudioClip::Create(name, std::move(s), 1, Rate);
}

} // namespace

AudioClipPtr PlaceholderSounds::Tone(const std::string& name, float frequencyHz, float seconds, float volume) {
    // Equal start and end frequencies make the sweep a steady tone, here without noise.
    return Sweep(name, frequencyHz, frequencyHz, seconds, volume, 0.0f);
}

const char* PlaceholderSounds::Name(PlaceholderSound sound) {
    static const char* names[] = {"Click", "BigClick", "Countdown", "Hit", "Drop", "Pop", "Whoosh", "Coin", "Confetti", "Music"};
    return names[static_cast<int>(sound)];
}

const AudioClipPtr& PlaceholderSounds::Get(PlaceholderSound sound) {
    static std::array<AudioClipPtr, 10> cache;
    // A reference into the static cache, so filling it below stores the clip, and the returned
    // reference stays valid after the call.
    AudioClipPtr& c = cache[static_cast<size_t>(sound)];
    if (c) return c;
    const std::string name = Name(sound);
    switch (sound) {
    case PlaceholderSound::Click: c = Sweep(name, 1800, 1200, 0.04f, 0.5f, 0.2f); break;
    case PlaceholderSound::BigClick: c = Sweep(name, 900, 500, 0.09f, 0.6f, 0.25f); break;
    case PlaceholderSound::Countdown: c = Tone(name, 880, 0.15f, 0.5f); break;
    case PlaceholderSound::Hit: c = Sweep(name, 220, 80, 0.18f, 0.7f, 0.6f); break;
    case PlaceholderSound::Drop: c = Sweep(name, 600, 150, 0.2f, 0.5f, 0.1f); break;
    case PlaceholderSound::Pop: c = Sweep(name, 300, 900, 0.08f, 0.5f, 0.1f); break;
    case PlaceholderSound::Whoosh: c = Sweep(name, 200, 400, 0.35f, 0.4f, 0.9f); break;
    case PlaceholderSound::Coin: c = Arpeggio(name, {988, 1319}, 0.08f, 0.45f, 1); break;
    case PlaceholderSound::Confetti: c = Arpeggio(name, {523, 659, 784, 1047}, 0.09f, 0.45f, 1); break;
    case PlaceholderSound::Music: c = Arpeggio(name, {262, 330, 392, 330, 294, 349, 440, 349}, 0.25f, 0.2f, 2); break;
    }
    return c;
}

} // namespace engine
