#pragma once

#include "support/OrderBubbles.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace customer_prefab {

// Goods fly into the box for 15 frames, the box closes 30 frames after payment, the customer turns
// for 12 frames; the box jumps into the hands for 15 frames.
constexpr int ARRIVE_FRAMES = 15;
constexpr int CLOSE_FRAMES = 30;
constexpr int TURN_FRAMES = 12;
constexpr int JUMP_FRAMES = 15;

// A customer of the given class with a pile of 5 in its hands (a carrier of the given class), a bubble,
// a box with its trash can, two ordinary looks and one VIP look, and a collider that lets it walk into
// serving points; `extraFields` go to the customer.
inline nlohmann::json CustomerPrefab(const std::string& customerType = "Consumer",
                                     const std::string& gathererType = "ConsumerGatherer",
                                     const nlohmann::json& extraFields = nlohmann::json::object()) {
    constexpr float FRAME = 1.0f / 60.0f;
    auto look = [](const char* name, int id) {
        return nlohmann::json{
            {"name", name}, {"id", id}, {"components", {{{"type", "Animator"}, {"id", id + 1}}}}};
    };
    nlohmann::json box = {{"name", "Box"},
                          {"id", 20},
                          {"position", {0, 0.8, 0.4}},
                          {"children",
                           {{{"name", "BoxCan"},
                             {"id", 23},
                             {"components",
                              {{{"type", "Trashcan"},
                                {"id", 24},
                                {"fields",
                                 {{"_arriveTime", ARRIVE_FRAMES * FRAME},
                                  {"_jumpPower", 1},
                                  {"_scaleInside", {1, 1, 1}}}}}}}}}},
                          {"components",
                           {{{"type", "Animator"}, {"id", 25}},
                            {{"type", "BoxAnimation"},
                             {"id", 21},
                             {"fields", {{"_duration", CLOSE_FRAMES * FRAME}, {"_animator", {{"ref", 25}}}}}},
                            {{"type", "CarriedBox"},
                             {"id", 22},
                             {"fields", {{"_trashcan", {{"ref", 24}}}, {"_animation", {{"ref", 21}}}}}}}}};
    nlohmann::json fields = {{"_mover", {{"ref", 10}}},
                             {"_gatherer", {{"ref", 11}}},
                             {"_box", {{"ref", 22}}},
                             {"_rotationDuration", TURN_FRAMES * FRAME},
                             {"_customerAnimations", {{{"ref", 31}}, {{"ref", 33}}}},
                             {"_vipCustomerModels", {{{"ref", 35}}}},
                             {"_vipCustomerAnimators", {{{"ref", 35}}}}};
    fields.update(extraFields);
    nlohmann::json customer = {
        {"name", "Customer"},
        {"id", 1},
        {"children",
         {{{"name", "CustomerHands"}, {"id", 2}, {"position", {0, 1, 0}}},
          OrderBubble("ConsumerGathererView", "Bubble", 300, 1),
          box,
          look("LookA", 30),
          look("LookB", 32),
          look("VipLook", 34)}},
        {"components",
         {{{"type", "SphereCollider"}, {"id", 12}, {"fields", {{"_radius", 0.3}}}},
          {{"type", "NPCMover"}, {"id", 10}, {"fields", {{"_rotationDuration", TURN_FRAMES * FRAME}}}},
          {{"type", gathererType},
           {"id", 11},
           {"fields",
            {{"_stack", {{"_maxSize", 5}, {"_startPoint", {{"ref", 2}}}}},
             {"_jumpPower", 1},
             {"_jumpTime", JUMP_FRAMES * FRAME},
             {"_view", {{"ref", 301}}}}}},
          {{"type", customerType}, {"fields", fields}}}}};
    return {{"object", customer}};
}

// The context's installers of a shop: a pool of customers built from the prefab file and a pool of
// order lines.
inline std::vector<nlohmann::json> ShopInstallers(const std::string& prefab, int customers, int lines) {
    return {{{"type", "NPCPoolsInstaller"},
             {"fields",
              {{"_consumer", prefab},
               {"_consumerPoolInitialSize", customers},
               {"_transformGroupName", "Customers"}}}},
            {{"type", "ShopInstaller"},
             {"fields",
              {{"_order", "prefabs/Order.json"},
               {"_orderPoolInitialSize", lines},
               {"_transformGroupName", "Orders"}}}}};
}

} // namespace customer_prefab
