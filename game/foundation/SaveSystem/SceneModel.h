#pragma once

#include "engine/assets/FieldCodec.h"
#include "engine/assets/LoadContext.h"
#include "game/foundation/SaveSystem/DataModel.h"

#include <nlohmann/json.hpp>

#include <string>
#include <type_traits>
#include <variant>

namespace SaveSystem {

template <class V> void ReadModelValue(const nlohmann::json& j, V& value, engine::LoadContext& ctx) {
    if constexpr (std::is_arithmetic_v<V>) {
        engine::ReadField(j, value, ctx);
    } else {
        ctx.Fail("a date or a list of a saved model cannot be set in a scene");
    }
}

// A saved model a scene starts an object with: an object of the model's stored field names, each a
// number or a flag; fields left out keep their defaults.
template <class T>
requires std::is_base_of_v<DataModel<T>, T>
void ReadField(const nlohmann::json& j, T& model, engine::LoadContext& ctx) {
    if (!j.is_object()) {
        ctx.Fail("expected an object with the fields of " + std::string(T::CLASS_NAME));
    }
    for (const auto& item : j.items()) {
        const std::string& key = item.key();
        const nlohmann::json& value = item.value();
        bool known = false;
        for (const ModelField<T>& field : T::Fields()) {
            if (field.name == key) {
                known = true;
                std::visit([&](auto pointer) { ReadModelValue(value, model.*pointer, ctx); }, field.pointer);
            }
        }
        if (!known) {
            ctx.Fail("unknown field '" + key + "' of " + std::string(T::CLASS_NAME));
        }
    }
}

} // namespace SaveSystem
