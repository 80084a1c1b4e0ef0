/*
 * Reads one machine input from its JSON object, key by key, and reports unknown keys and negative
 * amounts through the load context.
 */
#include "game/goods/fabrics/InputStorageInfo.h"

#include "engine/assets/FieldCodec.h"
#include "game/goods/storages/BaseStorage.h"

void ReadField(const nlohmann::json& j, InputStorageInfo& value, engine::LoadContext& ctx) {
    if (!j.is_object()) {
        ctx.Fail("expected an object with the input's fields");
    }
    for (const auto& [key, field] : j.items()) {
        if (key == "_recourcesAmountFromInput") {
            engine::ReadField(field, value._recourcesAmountFromInput, ctx);
        } else if (key == "_inputStorage") {
            engine::ReadField(field, value._inputStorage, ctx);
        } else if (key == "_endPosition") {
            engine::ReadField(field, value._endPosition, ctx);
        } else {
            ctx.Fail("unknown input field '" + key + "'");
        }
    }
    // Checked after the loop, so a missing key is covered by the default of 1. An amount of 0 is
    // accepted: the cycle then raises no arrival for this input.
    if (value._recourcesAmountFromInput < 0) {
        ctx.Fail("an input cannot take a negative amount per cycle");
    }
}
