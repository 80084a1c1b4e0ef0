#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// Reads build.json in the asset folder: {"scenes": [path of build index 0, 1, ...]}. Throws
// SceneFileError naming the file when it cannot be read.
std::vector<std::string> ReadBuildList(const std::filesystem::path& assetFolder);

} // namespace engine
