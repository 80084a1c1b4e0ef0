#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// An analytics event's parameters: string keys to whole numbers or text, in the order they were
// added, which is the order the services and the log lines show them in.
using ParamValue = std::variant<int, std::string>;
using ParamMap = std::vector<std::pair<std::string, ParamValue>>;

nlohmann::ordered_json ToJson(const ParamMap& params);
// The map as one line of JSON without spaces, keys in their order; bytes that are not UTF-8 show as
// the replacement character rather than failing the line.
std::string CompactJson(const ParamMap& params);
std::string CompactJson(const nlohmann::ordered_json& value);

} // namespace engine
