/*
 * Fills a good's draw weight and picture from a JSON object; absent keys leave their fields as
 * they were.
 */
#include "game/customers/ResourceProbability.h"

#include "engine/assets/FieldCodec.h"

void ReadField(const nlohmann::json& j, ResourceProbability& value, engine::LoadContext& ctx) {
    if (!j.is_object()) {
        ctx.Fail("expected an object with the good's weight fields");
    }
    for (const auto& [key, field] : j.items()) {
        if (key == "_consumableType") {
            engine::ReadField(field, value._consumableType, ctx);
        } else if (key == "_orderPartProbability") {
            engine::ReadField(field, value._orderPartProbability, ctx);
        } else if (key == "_sprite") {
            engine::ReadField(field, value._sprite, ctx);
        } else {
            ctx.Fail("unknown resource probability field '" + key + "'");
        }
    }
    // A weight of 0 passes. The draw of goods walks a running sum of the weights, which must not
    // fall along the way.
    if (value._orderPartProbability < 0) {
        ctx.Fail("a good's order weight may not be negative");
    }
}
