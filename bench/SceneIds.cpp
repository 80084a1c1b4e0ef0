/*
 * Both functions walk a JSON tree by recursion through objects and arrays; the set filled by the
 * first decides which numbers the second moves.
 */
#include "SceneIds.h"

void CollectIds(const nlohmann::json& j, std::set<long long>& ids) {
    if (j.is_object()) {
        auto id = j.find("id");
        if (id != j.end() && id->is_number_integer()) {
            ids.insert(id->get<long long>());
        }
        for (const auto& [key, value] : j.items()) {
            CollectIds(value, ids);
        }
    } else if (j.is_array()) {
        for (const auto& value : j) {
            CollectIds(value, ids);
        }
    }
}

void Shift(nlohmann::json& j, const std::set<long long>& ids, long long by) {
    if (j.is_object()) {
        for (const char* key : {"id", "ref"}) {
            auto it = j.find(key);
            // A reference out of the copied part keeps its target: with ids {10, 11} and an offset
            // of 100, a ref of 11 becomes 111 while a ref of 1 stays.
            if (it != j.end() && it->is_number_integer() && ids.contains(it->get<long long>())) {
                *it = it->get<long long>() + by;
            }
        }
        for (auto& [key, value] : j.items()) {
            Shift(value, ids, by);
        }
    } else if (j.is_array()) {
        for (auto& value : j) {
            Shift(value, ids, by);
        }
    }
}
