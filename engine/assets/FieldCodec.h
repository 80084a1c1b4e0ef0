#pragma once

#include "engine/assets/LoadContext.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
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

// The value of a whole number that `T` can hold, or nothing (not a whole number, or out of range).
template <class T> std::optional<T> WholeNumberIn(const nlohmann::json& j) {
    if (j.is_number_unsigned()) {
        auto v = j.get<std::uint64_t>();
        if (v <= static_cast<std::uint64_t>(std::numeric_limits<T>::max())) {
            return static_cast<T>(v);
        }
    } else if (j.is_number_integer()) {
        auto v = j.get<std::int64_t>();
        if (std::cmp_greater_equal(v, std::numeric_limits<T>::min()) &&
            std::cmp_less_equal(v, std::numeric_limits<T>::max())) {
            return static_cast<T>(v);
        }
    }
    return std::nullopt;
}

// A finite number that `T` holds without becoming infinite.
template <class T> T FiniteNumber(const nlohmann::json& j, LoadContext& ctx) {
    auto v = j.get<double>();
    if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(std::numeric_limits<T>::max())) {
        ctx.Fail("the number " + j.dump() + " is out of range");
    }
    return static_cast<T>(v);
}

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
        std::optional<T> v = WholeNumberIn<T>(j);
        if (!v) {
            ctx.Fail("the number " + j.dump() + " is out of range (" +
                     std::to_string(std::numeric_limits<T>::min()) + " to " +
                     std::to_string(std::numeric_limits<T>::max()) + ")");
        }
        value = *v;
    } else {
        value = FiniteNumber<T>(j, ctx);
    }
}

template <class T>
requires std::is_enum_v<T>
void ReadField(const nlohmann::json& j, T& value, LoadContext& ctx) {
    if (!j.is_number_integer()) {
        ctx.Fail("expected the enumeration's integer value");
    }
    std::optional<std::underlying_type_t<T>> v = WholeNumberIn<std::underlying_type_t<T>>(j);
    if (!v) {
        ctx.Fail("the enumeration value " + j.dump() + " is out of range");
    }
    value = static_cast<T>(*v);
}

// Refuses a number outside [min, max], or a list or vector with such an element; other values pass.
void CheckWithin(const nlohmann::json& j, double min, double max, LoadContext& ctx);

std::int32_t ReadReferenceId(const nlohmann::json& j, LoadContext& ctx);
// An object or component id of a file: a whole number of 32 bits.
std::int32_t ReadId(const nlohmann::json& j, LoadContext& ctx);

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

// The constant argument of a scene-bound call. It is read while references are resolved, so a
// reference is resolved at once.
template <class V> V ReadArgument(const nlohmann::json& j, LoadContext& ctx) {
    if constexpr (std::is_pointer_v<V>) {
        return j.is_null() ? nullptr
                           : ResolveReference<std::remove_pointer_t<V>>(ReadReferenceId(j, ctx), ctx);
    } else {
        V value{};
        ReadField(j, value, ctx);
        return value;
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
