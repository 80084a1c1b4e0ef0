#pragma once

#include <string>
#include <vector>

namespace engine {

// The short tones that stand in for sound clips: a few notes made once at start, each clip name
// always sounding the same one of them.
class ToneBank {
  public:
    static constexpr int TONE_COUNT = 8;
    static constexpr float TONE_SECONDS = 0.18f;

    explicit ToneBank(int sampleRate);

    int SampleRate() const { return _sampleRate; }
    // Mono samples in -1..1 that start and end at silence.
    const std::vector<float>& ToneFor(const std::string& clip) const;
    const std::vector<float>& Tone(int index) const { return _tones.at(static_cast<std::size_t>(index)); }

  private:
    int _sampleRate;
    std::vector<std::vector<float>> _tones;
};

} // namespace engine
