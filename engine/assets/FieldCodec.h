#pragma once

#include "engine/assets/LoadContext.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

// Reading one field value from a scene file. Types of other modules add a `ReadField` overload in
// their own namespace, found by argument-dependent lookup.
void ReadField(const nlohmann::json& j, bool& value, LoadContext& ctx);
void ReadField(const nlohmann::json& j, std::string& value, LoadContext& ctx);
void ReadField(const nlohmann::json& j, Vector2& value, LoadContext& ctx);
void ReadField(const nlohmann::json& j, Vector3& value, LoadContext& ctx);
void ReadField(const nlohmann::json& j, Quaternion& value, LoadContext& ctx);
void ReadField(const nlohmann::json& j, Color& value, LoadContext& ctx);

template <class T>
requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) void ReadField(const nlohmann::json& j,
                                                                             T& value, LoadContext& ctx) {
    if (!j.is_number()) {
        ctx.Fail("expected a number");
    }
    if constexpr (std::is_integral_v<T>) {
        if (!j.is_number_integer()) {
            ctx.Fail("expected a whole number");
        }
    }
    value = j.get<T>();
}

template <class T>
requires std::is_enum_v<T>
void ReadField(const nlohmann::json& j, T& value, LoadContext& ctx) {
    if (!j.is_number_integer()) {
        ctx.Fail("expected the enumeration's integer value");
    }
    value = static_cast<T>(j.get<std::underlying_type_t<T>>());
}

std::int32_t ReadReferenceId(const nlohmann::json& j, LoadContext& ctx);

// A reference to an object or a component by its id in the file: {"ref": id}, or null. A
// reference to an object where a component is expected takes the object's first such component.
template <class T> T* ResolveReference(std::int32_t id, LoadContext& ctx) {
    if (Component* c = ctx.FindComponent(id)) {
        if constexpr (std::is_base_of_v<Component, T> || std::is_abstract_v<T>) {
            if (T* t = dynamic_cast<T*>(c)) {
                return t;
            }
        }
        ctx.Fail("id " + std::to_string(id) + " names a component of the wrong type");
    }
    GameObject* o = ctx.FindObject(id);
    if (!o) {
        ctx.Fail("no object or component has id " + std::to_string(id));
    }
    if constexpr (std::is_same_v<T, GameObject>) {
        return o;
    } else if constexpr (std::is_same_v<T, Transform>) {
        return &o->GetTransform();
    } else {
        if (T* t = o->GetComponent<T>()) {
            return t;
        }
        ctx.Fail("object id " + std::to_string(id) + " has no component of the expected type");
    }
}

template <class T> void ReadField(const nlohmann::json& j, T*& value, LoadContext& ctx) {
    value = nullptr;
    if (j.is_null()) {
        return;
    }
    std::int32_t id = ReadReferenceId(j, ctx);
    ctx.Defer([&value, id](LoadContext& c) { value = ResolveReference<T>(id, c); });
}

// A list of references is resolved as a whole into the list itself: a later list for the same field
// (a prefab instance's override) may be longer and replace the storage the first one was read into.
template <class T> void ReadField(const nlohmann::json& j, std::vector<T*>& value, LoadContext& ctx) {
    if (!j.is_array()) {
        ctx.Fail("expected a list");
    }
    std::vector<std::optional<std::int32_t>> ids;
    for (const auto& element : j) {
        ids.push_back(element.is_null() ? std::nullopt : std::optional(ReadReferenceId(element, ctx)));
    }
    value.assign(ids.size(), nullptr);
    ctx.Defer([&value, ids](LoadContext& c) {
        std::vector<T*> resolved;
        for (const auto& id : ids) {
            resolved.push_back(id ? ResolveReference<T>(*id, c) : nullptr);
        }
        value = std::move(resolved);
    });
}

template <class T> void ReadField(const nlohmann::json& j, std::vector<T>& value, LoadContext& ctx) {
    if (!j.is_array()) {
        ctx.Fail("expected a list");
    }
    value.clear();
    value.resize(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
        ReadField(j[i], value[i], ctx);
    }
}

} // namespace engine
