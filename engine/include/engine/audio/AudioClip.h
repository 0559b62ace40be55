#pragma once
// A sound in memory: float samples in -1..1, one or two interleaved channels. Plain data shared by
// the sources that play it.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip;
using AudioClipPtr = std::shared_ptr<AudioClip>;

class AudioClip {
public:
    /// Null (with a log line) unless channels is 1 or 2 and frequency is 8000-192000 Hz; a sample
    /// count that does not fill the last frame is cut to whole frames.
    static AudioClipPtr Create(std::string name, std::vector<float> samples, int channels, int frequency);

    const std::string& Name() const { return _name; }
    int Channels() const { return _channels; }
    int Frequency() const { return _frequency; }
    /// Samples per channel.
    int Frames() const { return static_cast<int>(_samples.size()) / _channels; }
    /// Seconds at pitch 1.
    float Length() const { return static_cast<float>(Frames()) / static_cast<float>(_frequency); }
    const std::vector<float>& Samples() const { return _samples; }

    AudioClip(std::string name, std::vector<float> samples, int channels, int frequency);

private:
    std::string _name;
    std::vector<float> _samples;
    int _channels;
    int _frequency;
};

} // namespace engine
