/*
 * Builds clips of interleaved float samples; a channel count or frequency out of range is logged
 * and gives null, so callers must check what they get.
 */
#include "engine/audio/AudioClip.h"

#include "engine/log/Log.h"

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int frequency)
    : _name(std::move(name)), _samples(std::move(samples)), _channels(channels), _frequency(frequency) {}

AudioClipPtr AudioClip::Create(std::string name, std::vector<float> samples, int channels, int frequency) {
    if (channels != 1 && channels != 2) {
        Log::Error("AudioClip '" + name + "': " + std::to_string(channels) + " channels (1 or 2 are supported)");
        return nullptr;
    }
    if (frequency < 8000 || frequency > 192000) {
        Log::Error("AudioClip '" + name + "': frequency " + std::to_string(frequency) + " Hz is outside 8000-192000");
        return nullptr;
    }
    // Drops a trailing partial frame, so each frame has one sample per channel: 7 stereo samples
    // become 6.
    samples.resize(samples.size() - samples.size() % static_cast<size_t>(channels));
    return std::make_shared<AudioClip>(std::move(name), std::move(samples), channels, frequency);
}

} // namespace engine
