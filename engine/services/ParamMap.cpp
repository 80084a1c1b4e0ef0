/*
 * Turns event parameters into JSON: the list becomes an ordered object, which is then dumped as
 * one line.
 */
#include "engine/services/ParamMap.h"

namespace engine {

nlohmann::ordered_json ToJson(const ParamMap& params) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& param : params) {
        // A repeated key keeps its first place but takes the last value.
        std::visit([&object, &param](const auto& v) { object[param.first] = v; }, param.second);
    }
    return object;
}

std::string CompactJson(const ParamMap& params) {
    return CompactJson(ToJson(params));
}

std::string CompactJson(const nlohmann::ordered_json& value) {
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

} // namespace engine
