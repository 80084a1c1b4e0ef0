/*
 * Loads the list of scene files and refuses the whole list on the first fault, so a caller gets at
 * least one path, in build-index order.
 */
#include "engine/assets/BuildList.h"

#include "engine/assets/LoadContext.h"
#include "engine/core/AtomicFile.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {

// A list of a few hundred scene paths at most.
constexpr std::uintmax_t MAX_BUILD_LIST_BYTES = 1 << 16;

} // namespace

std::vector<std::string> ReadBuildList(const std::filesystem::path& assetFolder) {
    std::filesystem::path file = assetFolder / "build.json";
    WholeFile read = ReadWholeFile(file, MAX_BUILD_LIST_BYTES);
    if (!read.bytes) {
        throw SceneFileError(file.string() +
                             ": cannot read the build list: " + (read.missing ? "no such file" : read.error));
    }
    // With exceptions off, broken JSON gives a discarded value, which is no object and so ends in
    // the same error as a wrong layout.
    nlohmann::json doc = nlohmann::json::parse(read.bytes->begin(), read.bytes->end(), nullptr, false);
    // The checks run left to right: `contains` comes before `[]`, which would add a missing key to
    // the document.
    if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array() || doc["scenes"].empty()) {
        throw SceneFileError(file.string() + ": expected {\"scenes\": [scene files by build index]}");
    }
    std::vector<std::string> scenes;
    for (const auto& s : doc["scenes"]) {
        if (!s.is_string()) {
            throw SceneFileError(file.string() + ": every scene is a path");
        }
        scenes.push_back(s.get<std::string>());
    }
    return scenes;
}

} // namespace engine
