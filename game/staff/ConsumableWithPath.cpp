/*
 * Answers whether a good can be fetched now and reads an entry from JSON, leaving the path's own
 * keys to the base class.
 */
#include "game/staff/ConsumableWithPath.h"

#include "engine/assets/FieldCodec.h"
#include "game/goods/storages/Storage.h"

bool ConsumableWithPath::IsAvailable() const {
    if (WayPoints().size() > 1) {
        return true;
    }
    return ResourceStorage() && !ResourceStorage()->IsEmpty();
}

// Unlike IsAvailable, this is true for an entry without a source even if it has a single way
// point.
bool ConsumableWithPath::SourceHasGoods() const {
    return !ResourceStorage() || !ResourceStorage()->IsEmpty();
}

void ReadField(const nlohmann::json& j, ConsumableWithPath& value, engine::LoadContext& ctx) {
    if (!j.is_object()) {
        ctx.Fail("expected an object with the good's storages and points");
    }
    for (const auto& [key, field] : j.items()) {
        if (key == "_consumableType") {
            // The good's own key is tried first, and a key that neither class knows fails the
            // load.
            engine::ReadField(field, value._consumableType, ctx);
        } else if (!value.ReadPathField(key, field, ctx)) {
            ctx.Fail("unknown field '" + key + "' of a cashier's good");
        }
    }
}
