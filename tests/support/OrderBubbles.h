#pragma once

#include <nlohmann/json.hpp>

#include <string>

// Scene objects of an order bubble, for views of the given type: an object `name` holding the view,
// with the children "<name> Quests", "<name> Cash", "<name> Smile" and the slots "<name> Slot<i>" (a
// label, a picture and the OrderPanel). Ids count up from `id`, four to a slot after the first five.
inline nlohmann::json OrderBubble(const std::string& type, const std::string& name, int id, int slots,
                                  nlohmann::json fields = nlohmann::json::object()) {
    nlohmann::json children = {{{"name", name + " Quests"}, {"id", id + 2}},
                               {{"name", name + " Cash"}, {"id", id + 3}},
                               {{"name", name + " Smile"}, {"id", id + 4}}};
    nlohmann::json panels = nlohmann::json::array();
    for (int i = 0; i < slots; ++i) {
        int slot = id + 5 + 4 * i;
        children.push_back(
            {{"name", name + " Slot" + std::to_string(i)},
             {"id", slot},
             {"components",
              {{{"type", "Text"}, {"id", slot + 1}},
               {{"type", "Image"}, {"id", slot + 2}},
               {{"type", "OrderPanel"},
                {"id", slot + 3},
                {"fields", {{"_text", {{"ref", slot + 1}}}, {"_image", {{"ref", slot + 2}}}}}}}}});
        panels.push_back({{"ref", slot + 3}});
    }
    fields["_questsPanel"] = {{"ref", id + 2}};
    if (type != "TableOrdersView") {
        fields["_cashPanel"] = {{"ref", id + 3}};
        fields["_smilePanel"] = {{"ref", id + 4}};
    }
    fields["_panels"] = panels;
    return {{"name", name},
            {"id", id},
            {"components", {{{"type", type}, {"id", id + 1}, {"fields", fields}}}},
            {"children", children}};
}
