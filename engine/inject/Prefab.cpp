/*
 * Turns a scene field's JSON into a prefab path; null replaces an earlier path with the empty one.
 */
#include "engine/inject/Prefab.h"

#include "engine/assets/LoadContext.h"

#include <nlohmann/json.hpp>

namespace engine {

void ReadField(const nlohmann::json& j, Prefab& value, LoadContext& ctx) {
    if (j.is_null()) {
        value.path.clear();
        return;
    }
    if (!j.is_string()) {
        ctx.Fail("expected a prefab path or null");
    }
    value.path = j.get<std::string>();
}

} // namespace engine
