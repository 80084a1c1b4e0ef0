#include "BenchGame.h"
#include "engine/assets/BuildList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/customers/ConsumerGenerator.h"
#include "game/goods/fabrics/BaseJumpFabric.h"
#include "game/goods/objects/BaseConsumableObject.h"
#include "game/goods/storages/ShelfStorage.h"
#include "game/progression/places/BaseBuyPlace.h"
#include "game/progression/places/BuyFarmPlace.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr float FRAME = 1.0f / 60.0f;
// The levels of the build list to time, each bought out and at its customer cap: the busiest is
// whichever reports the largest p99.
constexpr int FIRST_LEVEL = 1;
constexpr int LAST_LEVEL = 8;
// Rounds of buying: each may show the places that the last one opened.
constexpr int BUYING_ROUNDS = 30;
constexpr int MAX_WARM_UP_FRAMES = 60 * 180;

// Calls `change` with the fields of every component of the given type in a scene document.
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

// The largest cap a door reaches as the quest chain goes on.
int EndCap(const nlohmann::json& door) {
    int cap = std::max(door.value("_defaultSpawnCount", 5), door.value("_maxCount", 0));
    for (const auto& value : door.value("_changeValue", nlohmann::json::array())) {
        cap = std::max(cap, value.get<int>());
    }
    return cap;
}

// The level as shipped with every door opened at once to the cap it has at the level's end, and
// pools large enough for that crowd and its orders, so none grows inside the timed frames.
std::filesystem::path LevelAtCap(const std::filesystem::path& folder, int buildIndex, int& cap) {
    const std::vector<std::string> scenes = engine::ReadBuildList(TYCOON_ASSET_DIR);
    if (buildIndex < 1 || buildIndex >= static_cast<int>(scenes.size())) {
        throw std::runtime_error("build index " + std::to_string(buildIndex) +
                                 " is no level of the build list");
    }
    nlohmann::json level;
    std::ifstream(std::filesystem::path(TYCOON_ASSET_DIR) / scenes[buildIndex]) >> level;
    cap = 0;
    EachComponent(level, "ConsumerGenerator", [&cap](nlohmann::json& f) {
        f["_defaultSpawnCount"] = EndCap(f);
        cap += f["_defaultSpawnCount"].get<int>();
    });
    EachComponent(level, "NPCPoolsInstaller", [cap](nlohmann::json& f) {
        f["_consumerPoolInitialSize"] = std::max(f.value("_consumerPoolInitialSize", 0), cap);
    });
    EachComponent(level, "ShopInstaller", [cap](nlohmann::json& f) {
        f["_orderPoolInitialSize"] = std::max(f.value("_orderPoolInitialSize", 0), 4 * cap);
    });
    std::filesystem::path path =
        folder / ("AtCap" + std::filesystem::path(scenes[buildIndex]).filename().string());
    std::ofstream(path) << level.dump();
    return path;
}

template <class T> std::vector<T*> All(engine::Scene& scene) {
    std::vector<T*> found;
    for (const auto& object : scene.Objects()) {
        for (T* component : object->GetComponents<T>()) {
            found.push_back(component);
        }
    }
    return found;
}

// Every place but the way out bought, round after round, as a player at the level's end has them.
void BuyOut(BenchGame& game, engine::Scene& scene) {
    std::set<BaseBuyPlace*> bought;
    for (int round = 0; round < BUYING_ROUNDS; ++round) {
        bool any = false;
        for (BaseBuyPlace* place : All<BaseBuyPlace>(scene)) {
            if (!dynamic_cast<BuyFarmPlace*>(place) && place->GetGameObject().ActiveInHierarchy() &&
                static_cast<int>(place->Cost()) > 0 && bought.insert(place).second) {
                place->Buy();
                any = true;
            }
        }
        for (int i = 0; i < 60 * 5; ++i) {
            game->Step(FRAME);
        }
        if (!any) {
            return;
        }
    }
}

// Keeps the level's shelves and its machines' outputs stocked with goods of the level's own
// makers, so customers and staff never wait for stock.
class Stocker {
  public:
    explicit Stocker(engine::Scene& scene) {
        for (BaseConsumableObject* source : All<BaseConsumableObject>(scene)) {
            _makers.emplace(source->GetConsumableType(),
                            [source]() -> BaseCarriedObject& { return source->Take(); });
        }
        for (BaseJumpFabric* machine : All<BaseJumpFabric>(scene)) {
            if (BaseStorage* output = machine->OutputStorage()) {
                _makers[output->GetConsumableType()] = [machine]() -> BaseCarriedObject& {
                    return machine->Spawn();
                };
                _stores.emplace_back(output, output->GetConsumableType());
            }
        }
        for (BaseShelfStorage* shelf : All<BaseShelfStorage>(scene)) {
            _stores.emplace_back(shelf, shelf->CarriedGood());
        }
    }
    void Fill() {
        for (const auto& [store, good] : _stores) {
            auto maker = _makers.find(good);
            if (maker == _makers.end() || !store->GetGameObject().ActiveInHierarchy()) {
                continue;
            }
            while (!store->IsFull()) {
                BaseCarriedObject& made = maker->second();
                if (!store->PushObjectInTime(made)) {
                    made.ReturnToPool();
                    break;
                }
            }
        }
    }

  private:
    std::map<ConsumableType, std::function<BaseCarriedObject&()>> _makers;
    std::vector<std::pair<BaseStorage*, ConsumableType>> _stores;
};

int Customers(const std::vector<ConsumerGenerator*>& doors) {
    int count = 0;
    for (const ConsumerGenerator* door : doors) {
        count += static_cast<int>(door->Consumers().size());
    }
    return count;
}

// A whole engine and game frame of a level of the build list at its end: every place bought, every
// door letting in its last cap of customers, shelves and machine outputs kept stocked by the bench.
void BM_LevelFrameAtItsCustomerCap(benchmark::State& state) {
    const int buildIndex = static_cast<int>(state.range(0));
    BenchGame game("tycoon-bench-level-at-cap");
    int cap = 0;
    engine::Scene& scene =
        *game->Scenes().LoadSceneFile(LevelAtCap(game.Folder(), buildIndex, cap), buildIndex);
    BuyOut(game, scene);
    Stocker stock(scene);
    const std::vector<ConsumerGenerator*> doors = All<ConsumerGenerator>(scene);
    for (int i = 0; i < MAX_WARM_UP_FRAMES && Customers(doors) < cap; ++i) {
        stock.Fill();
        game->Step(FRAME);
    }
    // Only the engine's step is timed, not the bench's own stocking.
    game.TimeFrames(state, FRAME, [&stock] { stock.Fill(); });
    state.SetLabel(scene.Name());
    state.counters["customer_cap"] = cap;
    state.counters["customers"] = Customers(doors);
}
// A fixed count of frames, since every run buys the level out and lets its crowd in first: a minute
// of play.
BENCHMARK(BM_LevelFrameAtItsCustomerCap)
    ->DenseRange(FIRST_LEVEL, LAST_LEVEL)
    ->Iterations(60 * 60)
    ->Unit(benchmark::kMicrosecond);

} // namespace
