/*
 * Turns the JSON values of a scene file into typed field values, checking kind, length and range
 * before the target is assigned. Vectors, rotations and colours share Numbers, and a reference's
 * id goes through the same ReadId as a plain one. A value that doesn't fit goes to ctx.Fail, which
 * the code counts on not to return: the lines after it use the value as checked.
 */
#include "engine/assets/FieldCodec.h"

namespace engine {

namespace {

// Both bounds are inclusive, so callers may index the first `min` elements without a check.
std::vector<float> Numbers(const nlohmann::json& j, std::size_t min, std::size_t max, LoadContext& ctx) {
    if (!j.is_array() || j.size() < min || j.size() > max) {
        ctx.Fail("expected a list of " + std::to_string(min) +
                 (min == max ? "" : " to " + std::to_string(max)) + " numbers");
    }
    std::vector<float> out;
    for (const auto& v : j) {
        if (!v.is_number()) {
            ctx.Fail("expected numbers");
        }
        out.push_back(FiniteNumber<float>(v, ctx));
    }
    return out;
}

} // namespace

void ReadField(const nlohmann::json& j, bool& value, LoadContext& ctx) {
    if (!j.is_boolean()) {
        ctx.Fail("expected true or false");
    }
    value = j.get<bool>();
}

void ReadField(const nlohmann::json& j, std::string& value, LoadContext& ctx) {
    if (!j.is_string()) {
        ctx.Fail("expected a text");
    }
    value = j.get<std::string>();
}

void ReadField(const nlohmann::json& j, Vector2& value, LoadContext& ctx) {
    auto n = Numbers(j, 2, 2, ctx);
    value = {n[0], n[1]};
}

void ReadField(const nlohmann::json& j, Vector3& value, LoadContext& ctx) {
    auto n = Numbers(j, 3, 3, ctx);
    value = {n[0], n[1], n[2]};
}

void ReadField(const nlohmann::json& j, Quaternion& value, LoadContext& ctx) {
    auto n = Numbers(j, 3, 3, ctx);
    // A rotation is written as three Euler angles, not as the quaternion's four components.
    value = Quaternion::Euler({n[0], n[1], n[2]});
}

void ReadField(const nlohmann::json& j, Color& value, LoadContext& ctx) {
    auto n = Numbers(j, 3, 4, ctx);
    // Alpha may be left out: [1, 0, 0] reads as red with alpha 1.
    value = {n[0], n[1], n[2], n.size() == 4 ? n[3] : 1.0f};
}

std::int32_t ReadReferenceId(const nlohmann::json& j, LoadContext& ctx) {
    // The size check refuses extra keys beside "ref". Null is refused here as well, so callers
    // handle it first.
    if (!j.is_object() || !j.contains("ref") || !j["ref"].is_number_integer() || j.size() != 1) {
        ctx.Fail("expected a reference {\"ref\": id} or null");
    }
    return ReadId(j["ref"], ctx);
}

std::int32_t ReadId(const nlohmann::json& j, LoadContext& ctx) {
    std::optional<std::int32_t> id = WholeNumberIn<std::int32_t>(j);
    if (!id) {
        ctx.Fail("the id " + j.dump() + " is out of range (a 32-bit whole number)");
    }
    return *id;
}

void CheckWithin(const nlohmann::json& j, double min, double max, LoadContext& ctx) {
    if (j.is_array()) {
        for (const auto& element : j) {
            CheckWithin(element, min, max, ctx);
        }
    } else if (j.is_number() && j.get<double>() < min) {
        // A bound of 0.1 prints as 0.1 through json, where std::to_string would give 0.100000.
        ctx.Fail("the number " + j.dump() + " is below its least value " + nlohmann::json(min).dump());
    } else if (j.is_number() && j.get<double>() > max) {
        ctx.Fail("the number " + j.dump() + " is above its greatest value " + nlohmann::json(max).dump());
    }
}

} // namespace engine
