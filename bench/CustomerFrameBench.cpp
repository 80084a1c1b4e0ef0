#include "BenchGame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/inject/Composer.h"
#include "engine/inject/Container.h"
#include "engine/inject/Pool.h"
#include "game/customers/ConsumerGenerator.h"
#include "game/customers/OrderLoader.h"
#include "game/goods/objects/CarriedGoods.h"
#include "game/goods/storages/ShelfStorage.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr float FRAME = 1.0f / 60.0f;
constexpr int CUSTOMERS = 100;
// Long enough for the door to let the whole crowd in at its raised rate.
constexpr int MAX_WARM_UP_FRAMES = 60 * 120;

// Calls `change` with the fields of every component of the given type in a scene or prefab document.
void EachComponent(nlohmann::json& j, const std::string& type,
                   const std::function<void(nlohmann::json&)>& change) {
    if (j.is_object()) {
        // A field may be called "type" too, and hold a number.
        auto kind = j.find("type");
        if (kind != j.end() && kind->is_string() && *kind == type) {
            change(j["fields"]);
        }
        for (auto& [key, value] : j.items()) {
            EachComponent(value, type, change);
        }
    } else if (j.is_array()) {
        for (auto& value : j) {
            EachComponent(value, type, change);
        }
    }
}

// Level 1 as shipped, with its door opened to a crowd: the spawner's cap, its pace and the customer
// pool raised to the crowd, and enough open order lines and order objects for all of them.
std::filesystem::path CrowdedLevel(const std::filesystem::path& folder) {
    nlohmann::json level;
    std::ifstream(std::filesystem::path(TYCOON_ASSET_DIR) / "scenes/Level1.json") >> level;
    level["name"] = "CrowdedLevel1";
    EachComponent(level, "ConsumerGenerator", [](nlohmann::json& f) {
        f["_maxCount"] = CUSTOMERS;
        f["_defaultSpawnCount"] = CUSTOMERS;
        f["_spawnCooldown"] = 0.1;
        f["_deltaTime"] = 0.1;
    });
    EachComponent(level, "NPCPoolsInstaller",
                  [](nlohmann::json& f) { f["_consumerPoolInitialSize"] = CUSTOMERS; });
    EachComponent(level, "ShopInstaller",
                  [](nlohmann::json& f) { f["_orderPoolInitialSize"] = 4 * CUSTOMERS; });
    EachComponent(level, "OrderGenerator",
                  [](nlohmann::json& f) { f["_maxResourceCountOnLevel"] = 4 * CUSTOMERS; });
    std::filesystem::path path = folder / "CrowdedLevel1.json";
    std::ofstream(path) << level.dump();
    return path;
}

// Puts goods from the pools on every shelf that has room, so customers never wait for stock.
class ShelfFiller {
  public:
    explicit ShelfFiller(engine::Scene& scene) {
        for (const auto& object : scene.Objects()) {
            for (BaseShelfStorage* shelf : object->GetComponents<BaseShelfStorage>()) {
                _shelves.push_back(shelf);
            }
        }
    }
    void Fill() {
        for (BaseShelfStorage* shelf : _shelves) {
            while (!shelf->IsFull() && shelf->PushObjectInTime(Make(*shelf))) {
            }
        }
    }

  private:
    static BaseCarriedObject& Make(BaseShelfStorage& shelf) {
        engine::Container& container = *engine::ContainerOf(shelf.GetGameObject());
        if (shelf.CarriedGood() == ConsumableType::Corn) {
            return container.Resolve<engine::PooledFactory<CarriedCorn>>().Create();
        }
        return container.Resolve<engine::PooledFactory<CarriedBread>>().Create();
    }

    std::vector<BaseShelfStorage*> _shelves;
};

ConsumerGenerator& Door(engine::Scene& scene) {
    for (const auto& object : scene.Objects()) {
        if (auto* door = object->GetComponent<ConsumerGenerator>()) {
            return *door;
        }
    }
    throw std::runtime_error("the level has no customer door");
}

// A whole engine and game frame of level 1 with 100 customers in the shop: the lines at the two
// shelves and the checkout hold 14 of them, who walk, queue and pay; the others wait near the door for
// a place in a line, pushed about by the ones coming and going. The bench keeps the shelves stocked.
void BM_LevelFrameWithCustomers(benchmark::State& state) {
    BenchGame game("tycoon-bench-customers");
    engine::Scene& scene = *game->Scenes().LoadSceneFile(CrowdedLevel(game.Folder()), 1);
    ShelfFiller shelves(scene);
    ConsumerGenerator& door = Door(scene);
    for (int i = 0; i < MAX_WARM_UP_FRAMES && static_cast<int>(door.Consumers().size()) < CUSTOMERS; ++i) {
        shelves.Fill();
        game->Step(FRAME);
    }
    // The crowd spreads over the shop before the frames count.
    for (int i = 0; i < 60 * 10; ++i) {
        shelves.Fill();
        game->Step(FRAME);
    }
    int served = 0;
    for (const auto& object : scene.Objects()) {
        for (OrderLoader* checkout : object->GetComponents<OrderLoader>()) {
            checkout->CompletedQuestEvent.Subscribe([&served] { ++served; });
        }
    }
    // Only the engine's step is timed, not the bench's own stocking.
    game.TimeFrames(state, FRAME, [&shelves] { shelves.Fill(); });
    state.counters["customers"] = static_cast<double>(door.Consumers().size());
    state.counters["served"] = served;
}
// A fixed count of frames, since every run warms a crowd up first: a minute of play.
BENCHMARK(BM_LevelFrameWithCustomers)->Iterations(60 * 60)->Unit(benchmark::kMicrosecond);

} // namespace
