#include "game/staff/ConsumableWithPath.h"

#include "engine/assets/FieldCodec.h"
#include "game/goods/storages/Storage.h"

void ReadField(const nlohmann::json& j, ConsumableWithPath& value, engine::LoadContext& ctx) {
    if (!j.is_object()) {
        ctx.Fail("expected an object with the good's storages and points");
    }
    for (const auto& [key, field] : j.items()) {
        if (key == "_consumableType") {
            engine::ReadField(field, value._consumableType, ctx);
        } else if (key == "_storage") {
            engine::ReadField(field, value._storage, ctx);
        } else if (key == "_resourceStorage") {
            engine::ReadField(field, value._resourceStorage, ctx);
        } else if (key == "_wayPoints") {
            engine::ReadField(field, value._wayPoints, ctx);
        } else if (key == "_loadPoint") {
            engine::ReadField(field, value._loadPoint, ctx);
        } else {
            ctx.Fail("unknown field '" + key + "' of a cashier's good");
        }
    }
}
