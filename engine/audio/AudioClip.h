#pragma once

// A sound held in memory: interleaved float PCM with one or two channels. Clips are immutable once
// built; voices share them through shared_ptr, so a clip lives as long as any voice that plays it.

#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    static constexpr int DefaultSampleRate = 48000;

    AudioClip() = default;
    // `samples` is interleaved by channel; its size must be a multiple of `channels` (1 or 2).
    AudioClip(std::string name, std::vector<float> samples, int channels = 1,
              int sampleRate = DefaultSampleRate);

    const std::string& Name() const { return _name; }
    int Channels() const { return _channels; }
    // Frames per second of the stored data; the mixer resamples when it differs from the output.
    int SampleRate() const { return _sampleRate; }
    // Frames, one sample per channel each.
    size_t FrameCount() const { return _samples.size() / static_cast<size_t>(_channels); }
    // Length in seconds at pitch 1.
    double Length() const { return static_cast<double>(FrameCount()) / _sampleRate; }
    bool IsEmpty() const { return _samples.empty(); }
    std::span<const float> Samples() const { return _samples; }

private:
    std::string _name;
    std::vector<float> _samples;
    int _channels = 1;
    int _sampleRate = DefaultSampleRate;
};

}  // namespace engine
