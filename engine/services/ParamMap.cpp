#include "engine/services/ParamMap.h"

namespace engine {

nlohmann::ordered_json ToJson(const ParamMap& params) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [key, value] : params) {
        std::visit([&object, &key](const auto& v) { object[key] = v; }, value);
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
