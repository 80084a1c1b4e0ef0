/*
 * Maps clip names to their lengths in seconds, filled from the catalogue at construction and by
 * SetLength later. Both ways in apply the same length check, so Length returns either a finite
 * number above 0 or the default.
 */
#include "engine/media/AudioClips.h"

#include "engine/assets/LoadContext.h"
#include "engine/core/AtomicFile.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <stdexcept>

namespace engine {

namespace {

// A catalogue of a few thousand clips at most.
constexpr std::uintmax_t MAX_CLIPS_BYTES = 1 << 18;

bool IsLength(float seconds) {
    return std::isfinite(seconds) && seconds > 0;
}

} // namespace

AudioClips::AudioClips(Engine& engine) {
    if (!engine.Options().assetFolder.empty()) {
        Read(engine.Options().assetFolder / FILE_NAME);
    }
}

float AudioClips::Length(const std::string& clip) const {
    auto it = _lengths.find(clip);
    return it == _lengths.end() ? DEFAULT_LENGTH : it->second;
}

void AudioClips::SetLength(const std::string& clip, float seconds) {
    if (!IsLength(seconds)) {
        throw std::invalid_argument("clip '" + clip + "': a length is a number of seconds above 0");
    }
    _lengths[clip] = seconds;
}

void AudioClips::Read(const std::filesystem::path& file) {
    WholeFile read = ReadWholeFile(file, MAX_CLIPS_BYTES);
    if (!read.bytes) {
        // A missing catalogue is allowed and leaves the map empty; other read failures throw.
        if (read.missing) {
            return;
        }
        throw SceneFileError(file.string() + ": cannot read the clips: " + read.error);
    }
    // With exceptions turned off, malformed text yields a discarded value, which is not an object
    // and so fails the next check.
    nlohmann::json doc = nlohmann::json::parse(read.bytes->begin(), read.bytes->end(), nullptr, false);
    if (!doc.is_object() || !doc.contains("clips") || !doc["clips"].is_object()) {
        throw SceneFileError(file.string() + ": expected {\"clips\": {\"name\": seconds, ...}}");
    }
    for (const auto& [clip, seconds] : doc["clips"].items()) {
        // The length is checked after narrowing to float: 1e-50 is above 0 as a double but becomes
        // 0 here and is refused. The type test comes first because get would throw its own error
        // on text.
        if (!seconds.is_number() || !IsLength(seconds.get<float>())) {
            throw SceneFileError(file.string() + ": clip '" + clip + "' needs a length in seconds above 0");
        }
        _lengths[clip] = seconds.get<float>();
    }
}

} // namespace engine
