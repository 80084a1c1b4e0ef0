/*
 * Fills a carrying limit from a JSON object, key by key. A key left out keeps the member's value,
 * so a fresh limitation without "_count" stays at 0, and an unknown key is reported by name.
 */
#include "game/workplace/ResourceLimitation.h"

#include "engine/assets/FieldCodec.h"

namespace Tessary::Resources {

void ReadField(const nlohmann::json& j, ResourceLimitation& value, engine::LoadContext& ctx) {
    if (!j.is_object()) {
        ctx.Fail("expected an object with the limitation's fields");
    }
    for (const auto& [key, field] : j.items()) {
        if (key == "_resource") {
            engine::ReadField(field, value._resource, ctx);
        } else if (key == "_count") {
            engine::ReadField(field, value._count, ctx);
        } else {
            ctx.Fail("unknown limitation field '" + key + "'");
        }
    }
}

} // namespace Tessary::Resources
