#pragma once

#include "engine/assets/FieldCodec.h"
#include "engine/assets/LoadContext.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

// A scene list of references that goes index by index with another list of the same component. It
// reads into the component's own list; a scene whose two lists differ in length fails to load, as
// the machine would otherwise read past the shorter one.
template <class T, class Other> struct IndexParallelList {
    std::vector<T*>* list;
    const std::vector<Other*>* other;
    const char* name;
    const char* otherName;
};

template <class T, class Other>
void ReadField(const nlohmann::json& j, IndexParallelList<T, Other>& value, engine::LoadContext& ctx) {
    engine::ReadField(j, *value.list, ctx);
    ctx.Defer([value](engine::LoadContext& c) {
        if (value.list->size() != value.other->size()) {
            c.Fail(std::string(value.name) + " lists " + std::to_string(value.list->size()) +
                   " entries but " + value.otherName + " lists " + std::to_string(value.other->size()));
        }
    });
}
