#pragma once

#include "game/goods/objects/ConsumableType.h"

#include <nlohmann/json.hpp>

#include <string>

// A carrier of the given class at (20, 0, 20), with hands, a pile of 8 and a collider to enter shelves with.
inline nlohmann::json Carrier(const char* type, const char* name, int id) {
    return {{"name", name},
            {"id", id},
            {"position", {20, 0, 20}},
            {"children", {{{"name", std::string(name) + "Hands"}, {"id", id + 1}, {"position", {0, 1, 0}}}}},
            {"components",
             {{{"type", "SphereCollider"}, {"id", id + 2}, {"fields", {{"_radius", 0.5}}}},
              {{"type", type},
               {"fields",
                {{"_stack", {{"_maxSize", 8}, {"_startPoint", {{"ref", id + 1}}}}}, {"_jumpTime", 0.05}}}}}}};
}

struct ShelfKind {
    const char* type;
    ConsumableType good;
};
inline constexpr ShelfKind CORN_SHELF{"CornShelfStorage", ConsumableType::Corn};
inline constexpr ShelfKind BREAD_SHELF{"BreadShelfStorage", ConsumableType::Bread};

// A shelf of four single-item stacks in a group of its own with its line "<shelf name> Line" of
// `linePoses` poses and its two child lists (triggers off). With `earlyCapacity` above 0 an
// "EarlyUpgrader" gives the shelf that capacity in its creation step. Ids from `id` to `id + 40`.
inline nlohmann::json ShelfGroup(int id, const std::string& shelfName, int earlyCapacity = 0,
                                 const ShelfKind& kind = CORN_SHELF, int linePoses = 1) {
    const int good = static_cast<int>(kind.good);
    nlohmann::json stacks = nlohmann::json::array();
    nlohmann::json spots = nlohmann::json::array();
    for (int i = 0; i < 4; ++i) {
        stacks.push_back({{"_maxSize", 1}, {"_startPoint", {{"ref", id + 10 + i}}}});
        spots.push_back({{"name", "Spot" + std::to_string(i)}, {"id", id + 10 + i}, {"position", {i, 1, 0}}});
    }
    nlohmann::json components = {
        {{"type", kind.type}, {"id", id + 7}, {"fields", {{"_consumableType", good}, {"_stacks", stacks}}}}};
    if (earlyCapacity > 0) {
        components.push_back({{"type", "EarlyUpgrader"},
                              {"fields", {{"_shelf", {{"ref", id + 7}}}, {"_capacity", earlyCapacity}}}});
    }
    nlohmann::json shelf = {
        {"name", shelfName},
        {"id", id + 1},
        {"children",
         {{{"name", "Spots"}, {"id", id + 2}, {"children", spots}},
          {{"name", "Positions"}, {"id", id + 3}, {"children", {{{"name", "Stand"}, {"id", id + 4}}}}},
          {{"name", "Customers"},
           {"id", id + 5},
           {"components", {{{"type", "Storage"}, {"fields", {{"_consumableType", good}}}}}}},
          {{"name", "Stockers"},
           {"id", id + 6},
           {"components", {{{"type", "ResourceLoader"}, {"fields", {{"_consumableType", good}}}}}}}}},
        {"components", components}};
    nlohmann::json poses = nlohmann::json::array();
    nlohmann::json refs = nlohmann::json::array();
    for (int i = 0; i < linePoses; ++i) {
        poses.push_back(
            {{"name", "Pose" + std::to_string(i)}, {"id", id + 21 + i}, {"position", {0, 0, -i}}});
        refs.push_back({{"ref", id + 21 + i}});
    }
    nlohmann::json line = {
        {"name", shelfName + " Line"},
        {"id", id + 20},
        {"children", poses},
        {"components", {{{"type", "ConsumersQueue"}, {"fields", {{"_queuePoses", refs}}}}}}};
    return {{"name", "Group " + shelfName}, {"id", id}, {"children", {shelf, line}}};
}
