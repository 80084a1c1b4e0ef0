/*
 * Builds scenes of storages and carriers as JSON, loads them, and gives the tests short calls for
 * moving goods and carriers. StorageObject and CarrierObject only return JSON; LoadWith turns it
 * into objects and must run before the other helpers, which work on what it loaded. Each load also
 * lists the scene's piles anew in _holders.
 */
#pragma once

#include "GoodsFixture.h"
#include "game/goods/gatherers/HumanGatherer.h"
#include "game/goods/storages/ResourceLoader.h"
#include "game/goods/storages/Storage.h"

#include <string>
#include <vector>

// The goods scene with storages and carriers added per test. A storage's stacks start at children
// of its own; carriers stand far away, so only the test's calls bring them into a storage.
class StorageFixture : public GoodsFixture {
  protected:
    // Uses `id` for the object and the ids after it for the stack points: sizes {5, 5} at 200 take
    // 200, 201 and 202, so callers leave gaps. The good is wheat and the stacks follow
    // `stackSizes`, whatever `fields` holds; other entries of `fields` are kept. The component
    // gets no id, so references to the storage use the object's.
    static nlohmann::json StorageObject(const std::string& type, const std::string& name, int id,
                                        std::vector<int> stackSizes,
                                        nlohmann::json fields = nlohmann::json::object()) {
        nlohmann::json stacks = nlohmann::json::array();
        nlohmann::json children = nlohmann::json::array();
        for (std::size_t i = 0; i < stackSizes.size(); ++i) {
            int point = id + 1 + static_cast<int>(i);
            stacks.push_back(
                {{"_maxSize", stackSizes[i]}, {"_startPoint", {{"ref", point}}}, {"_offset", {0, 0.3, 0}}});
            children.push_back({{"name", name + " Stack " + std::to_string(i)}, {"id", point}});
        }
        fields.update({{"_consumableType", static_cast<int>(ConsumableType::Wheat)}, {"_stacks", stacks}},
                      true);
        return {{"name", name},
                {"id", id},
                {"position", {-20, 0, 0}},
                {"children", children},
                {"components", {{{"type", type}, {"fields", fields}}}}};
    }
    // Takes `id` and `id + 1`, the second for the hands. The id is also the z position, so
    // carriers with different ids do not stand on one spot.
    static nlohmann::json CarrierObject(const std::string& name, int id, int priority, int size = 5,
                                        const std::string& type = "HumanGatherer") {
        return {{"name", name},
                {"id", id},
                {"position", {20, 0, static_cast<float>(id)}},
                {"children", {{{"name", name + " Hands"}, {"id", id + 1}}}},
                {"components",
                 {{{"type", "SphereCollider"}, {"fields", {{"_radius", 0.1}}}},
                  {{"type", type},
                   {"fields",
                    {{"_priority", priority},
                     {"_stack", {{"_maxSize", size}, {"_startPoint", {{"ref", id + 1}}}}},
                     {"_jumpPower", 1},
                     {"_jumpTime", 0.1}}}}}}};
    }

    void LoadWith(const std::vector<nlohmann::json>& objects) {
        Load(2, 2, false, nlohmann::json(objects));
        // Some tests load several scenes, and the piles listed for the previous one must not stay
        // in the list.
        _holders.clear();
        for (const auto& object : objects) {
            engine::GameObject& o = Object(object["name"]);
            // Objects with neither a storage nor a gatherer, such as labels and machines, add no
            // pile.
            if (auto* storage = o.GetComponent<BaseStorage>()) {
                for (CarriedObjectsStack* stack : storage->Stacks()) {
                    _holders.push_back(stack);
                }
            }
            if (auto* carrier = o.GetComponent<BaseGatherer>()) {
                _holders.push_back(&carrier->Stack());
            }
        }
    }
    // Calls the handler directly, so no carrier has to move. The named object must have a
    // collider, because the result is dereferenced unchecked.
    void Enter(BaseStorage& storage, const std::string& carrier) {
        storage.OnTriggerEnter(*Object(carrier).GetComponent<engine::Collider>());
    }
    void Leave(BaseStorage& storage, const std::string& carrier) {
        storage.OnTriggerExit(*Object(carrier).GetComponent<engine::Collider>());
    }
    // Stops at the first refused push, so `count` must fit the free room. The ASSERT ends only
    // this helper, not the test.
    void Fill(BaseStorage& storage, int count) {
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(storage.PushObjectInTime(Wheat()));
        }
    }
    // Puts the goods straight onto the pile without asking the carrier whether it would gather
    // them.
    void Carry(const std::string& carrier, int count) {
        for (int i = 0; i < count; ++i) {
            Get<BaseGatherer>(carrier).Stack().Push(&Wheat());
        }
    }
    int Carried(const std::string& carrier) { return Get<BaseGatherer>(carrier).Stack().Count(); }
};
