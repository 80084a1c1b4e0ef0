#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace engine {

class LoadContext;

// A prefab file named in a scene field (a pool's template object): its path relative to the asset
// folder, or empty.
struct Prefab {
    std::string path;

    bool IsEmpty() const { return path.empty(); }
};

// A prefab field is a path text, or null for none.
void ReadField(const nlohmann::json& j, Prefab& value, LoadContext& ctx);

} // namespace engine
