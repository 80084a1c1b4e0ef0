#pragma once

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

// Adds a component of a registered type with the fields a scene file would give it, set before its
// first step runs. References between objects are not resolved here: use a scene file for them.
template <class T = engine::Component>
T& AddWithFields(engine::GameObject& object, const std::string& type,
                 const nlohmann::json& fields = nlohmann::json::object()) {
    const engine::TypeInfo* info = object.GetEngine().Types().Find(type);
    std::unique_ptr<engine::Component> made = info->create();
    made->SetTypeName(type);
    engine::LoadContext ctx("test");
    for (const auto& [name, value] : fields.items()) {
        (*info->FindField(name))(*made, value, ctx);
    }
    return dynamic_cast<T&>(*object.AddComponent(std::move(made)));
}
