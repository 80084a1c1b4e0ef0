/*
 * Reads a good and its price from a JSON object in any key order, reporting unknown keys through
 * the load context.
 */
#include "game/customers/ResourcePrice.h"

#include "engine/assets/FieldCodec.h"

void ReadField(const nlohmann::json& j, ResourcePrice& value, engine::LoadContext& ctx) {
    if (!j.is_object()) {
        ctx.Fail("expected an object with a good and its price");
    }
    for (const auto& [key, field] : j.items()) {
        if (key == "_type") {
            engine::ReadField(field, value._type, ctx);
        } else if (key == "_price") {
            engine::ReadField(field, value._price, ctx);
        } else {
            ctx.Fail("unknown resource price field '" + key + "'");
        }
    }
    // Checked after the loop, once the keys are read; a price of 0 passes.
    if (value._price < 0) {
        ctx.Fail("a good's price may not be negative");
    }
}
