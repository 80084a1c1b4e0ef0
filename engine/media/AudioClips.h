#pragma once

#include "engine/core/Engine.h"
#include "engine/media/ToneBank.h"

#include <filesystem>
#include <string>
#include <unordered_map>

namespace engine {

// The sound clips a game names, with how long each lasts. Read from audio/clips.json in the asset
// folder, {"clips": {"name": seconds, ...}}, when the module is made; without that file every clip
// has the default length. A file that cannot be read as clips is an error naming it.
class AudioClips : public EngineModule {
  public:
    // A clip nobody measured lasts as long as the desktop's stand-in tone.
    static constexpr float DEFAULT_LENGTH = ToneBank::TONE_SECONDS;
    static constexpr const char* FILE_NAME = "audio/clips.json";

    explicit AudioClips(Engine& engine);

    bool Has(const std::string& clip) const { return _lengths.contains(clip); }
    // Seconds the clip lasts; DEFAULT_LENGTH for one not listed.
    float Length(const std::string& clip) const;
    // A length above 0.
    void SetLength(const std::string& clip, float seconds);

  private:
    void Read(const std::filesystem::path& file);

    std::unordered_map<std::string, float> _lengths;
};

} // namespace engine
