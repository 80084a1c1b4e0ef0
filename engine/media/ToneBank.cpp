#include "engine/media/ToneBank.h"

#include <cmath>
#include <cstdint>
#include <numbers>

namespace engine {

namespace {

// A major pentatonic scale from C5: any two of its notes sound well together, as overlapping
// sounds of the game often do.
constexpr float NOTES[ToneBank::TONE_COUNT] = {523.25f, 587.33f,  659.25f,  783.99f,
                                               880.00f, 1046.50f, 1174.66f, 1318.51f};
constexpr float ATTACK_SECONDS = 0.005f;
constexpr float PEAK = 0.5f;

std::vector<float> MakeTone(float frequency, int sampleRate) {
    auto count = static_cast<std::size_t>(ToneBank::TONE_SECONDS * static_cast<float>(sampleRate));
    std::vector<float> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(sampleRate);
        float attack = std::min(1.0f, t / ATTACK_SECONDS);
        float release = 1.0f - static_cast<float>(i) / static_cast<float>(count - 1);
        float phase = 2 * std::numbers::pi_v<float> * frequency * t;
        samples[i] =
            PEAK * attack * release * release * (std::sin(phase) + 0.25f * std::sin(2 * phase)) / 1.25f;
    }
    return samples;
}

// FNV-1a, so a clip keeps its tone from one build to the next.
std::uint32_t NameHash(const std::string& name) {
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : name) {
        hash = (hash ^ c) * 16777619u;
    }
    return hash;
}

} // namespace

ToneBank::ToneBank(int sampleRate) : _sampleRate(sampleRate) {
    for (float note : NOTES) {
        _tones.push_back(MakeTone(note, sampleRate));
    }
}

const std::vector<float>& ToneBank::ToneFor(const std::string& clip) const {
    return _tones[NameHash(clip) % TONE_COUNT];
}

} // namespace engine
