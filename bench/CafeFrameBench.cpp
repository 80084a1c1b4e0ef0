/*
 * Times frames of a crowded cafe whose scene is the shipped Level2 document, rewritten as JSON
 * before the engine loads it. FullCafe swaps the tables and waiters for id-shifted copies, raises
 * the crowd and pool sizes, and writes the result into the bench's own folder. The benchmark then
 * loads that file, finds the live oven output and the tables, and steps through a warm-up before
 * the timed frames, restocking pizza ahead of each step. The scene, its tables and the oven output
 * are used only while the BenchGame that holds the engine is alive.
 */
#include "BenchGame.h"
#include "SceneIds.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/inject/Composer.h"
#include "engine/inject/Container.h"
#include "engine/inject/Pool.h"
#include "game/customers/TableOrderLoader.h"
#include "game/goods/objects/CarriedGoods.h"
#include "game/goods/storages/Storage.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr float FRAME = 1.0f / 60.0f;
constexpr int TABLES = 25;
// Sizes only the crowd and the pools: the seats themselves come with the copied VIP table, so the
// two have to agree.
constexpr int SEATS = 4;
constexpr int WAITERS = 5;
// Ids of the copies: far above the level's own.
constexpr long long COPY_IDS = 1000000;
constexpr int WARM_UP_FRAMES = 60 * 60;

// Searches depth first, a parent before its children, and returns the first match or null. The
// pointer leads into the document, so adding to or erasing from the array around the object can
// invalidate it.
nlohmann::json* Named(nlohmann::json& objects, const std::string& name) {
    for (nlohmann::json& object : objects) {
        if (object.value("name", "") == name) {
            return &object;
        }
        if (object.contains("children")) {
            if (nlohmann::json* found = Named(object["children"], name)) {
                return found;
            }
        }
    }
    return nullptr;
}

// Takes the named objects out of the tree, wherever they are.
void Erase(nlohmann::json& objects, const std::set<std::string>& names) {
    objects.erase(
        std::remove_if(objects.begin(), objects.end(),
                       [&names](const nlohmann::json& o) { return names.contains(o.value("name", "")); }),
        objects.end());
    for (nlohmann::json& object : objects) {
        if (object.contains("children")) {
            Erase(object["children"], names);
        }
    }
}

// Returns a reference into the object, so callers edit the scene in place; a missing type throws
// instead of leaving the level half changed.
nlohmann::json& Component(nlohmann::json& object, const std::string& type) {
    for (nlohmann::json& component : object["components"]) {
        if (component["type"] == type) {
            return component;
        }
    }
    throw std::runtime_error("no " + type + " on " + object.value("name", "?"));
}

// Each object tree needs its own copy number, or ids would clash: tables use 1 to 25 and waiters
// 26 to 30, so the first waiter is shifted by 26 * 1000000 = 26000000.
template <class T> T Copy(const T& original, int copy, const std::set<long long>& ids) {
    T result = original;
    Shift(result, ids, COPY_IDS * copy);
    return result;
}

// The cafe as shipped with its dining room open at its largest: the VIP table copied into a grid
// of 25, five waiters serving all of them from the oven's output, and a door that keeps every
// seat taken.
std::filesystem::path FullCafe(const std::filesystem::path& folder) {
    nlohmann::json level;
    std::ifstream(std::filesystem::path(TYCOON_ASSET_DIR) / "scenes/Level2.json") >> level;
    level["name"] = "FullCafe";
    // Held by value, since Erase below takes the originals out of the document.
    nlohmann::json vip = *Named(level["objects"], "VIP Table");
    nlohmann::json waiter = *Named(level["objects"], "Waiter");
    std::set<long long> tableIds;
    CollectIds(vip, tableIds);
    std::set<long long> waiterIds;
    CollectIds(waiter, waiterIds);
    Erase(level["objects"], {"Table 1", "Table 2", "Table 3", "VIP Table", "Waiter", "Table 1 Place",
                             "Table 2 Place", "Table 3 Place", "VIP Table Place", "Waiter Place"});
    // Looked up after Erase, which moves the elements that remain in the arrays.
    nlohmann::json& room = *Named(level["objects"], "Dining Room");
    room["active"] = true;
    nlohmann::json& children = room["children"];
    nlohmann::json entry = Component(waiter, "Waiter")["fields"]["_storagesWithPath"].back();
    nlohmann::json tables = nlohmann::json::array();
    nlohmann::json entries = nlohmann::json::array();
    for (int i = 0; i < TABLES; ++i) {
        nlohmann::json table = Copy(vip, i + 1, tableIds);
        table["name"] = "Table " + std::to_string(i + 1);
        table["active"] = true;
        // Integer division gives the row: table index 7 lands in column 2, row 1, at x = -10 + 10
        // = 0 and z = -10 + 5 = -5.
        table["position"] = {-10 + 5 * (i % 5), 0, -10 + 5 * (i / 5)};
        tables.push_back({{"ref", Component(table, "TableOrderLoader")["id"]}});
        // Takes the same ids and copy number as the table above, so references to the VIP table
        // inside the entry follow it to this copy.
        entries.push_back(Copy(entry, i + 1, tableIds));
        children.push_back(table);
    }
    for (int i = 0; i < WAITERS; ++i) {
        nlohmann::json copy = Copy(waiter, TABLES + 1 + i, waiterIds);
        copy["active"] = true;
        copy["position"] = {-8 + 4 * i, 0, 0};
        nlohmann::json& fields = Component(copy, "Waiter")["fields"];
        fields["_tables"] = tables;
        fields["_storagesWithPath"] = entries;
        fields["_orderLoader"] = tables[0];
        children.push_back(copy);
    }
    // Found only once all the copies are in, because push_back may reallocate the children and
    // leave earlier references to them dangling.
    nlohmann::json& dispatcher =
        Component(*Named(children, "Table Dispatcher"), "DistributeSystem")["fields"];
    dispatcher["_tables"] = tables;
    nlohmann::json& door = Component(*Named(children, "Diner Door"), "ConsumerGenerator")["fields"];
    door["_maxCount"] = TABLES * SEATS;
    door["_defaultSpawnCount"] = TABLES * SEATS;
    door["_spawnCooldown"] = 0.1;
    door["_deltaTime"] = 0.1;
    nlohmann::json& pools = Component(room, "NPCPoolsInstaller")["fields"];
    pools["_consumerPoolInitialSize"] = TABLES * SEATS;
    Component(room, "ShopInstaller")["fields"]["_orderPoolInitialSize"] = 4 * TABLES * SEATS;
    std::filesystem::path path = folder / "FullCafe.json";
    // The temporary stream is flushed and closed at the end of this statement, before the caller
    // loads the file.
    std::ofstream(path) << level.dump();
    return path;
}

Storage& OvenOutput(engine::Scene& scene) {
    for (const auto& object : scene.Objects()) {
        if (object->Name() == "Pizza Oven Output") {
            return *object->GetComponent<Storage>();
        }
    }
    throw std::runtime_error("the cafe has no oven output");
}

// A whole engine and game frame of the cafe with 25 four-seat tables taken and five waiters
// carrying pizza to them; the bench keeps the oven's output stocked.
void BM_CafeFrameWithFullTables(benchmark::State& state) {
    BenchGame game("tycoon-bench-cafe");
    engine::Scene& scene = *game->Scenes().LoadSceneFile(FullCafe(game.Folder()), 2);
    Storage& output = OvenOutput(scene);
    auto& pizzas =
        engine::ContainerOf(output.GetGameObject())->Resolve<engine::PooledFactory<CarriedPizza>>();
    auto stock = [&] {
        // IsFull is asked first, so no pizza leaves the pool when there is no room for it.
        while (!output.IsFull() && output.PushObjectInTime(pizzas.Create())) {
        }
    };
    std::vector<TableOrderLoader*> tables;
    int served = 0;
    for (const auto& object : scene.Objects()) {
        if (auto* table = object->GetComponent<TableOrderLoader>()) {
            tables.push_back(table);
            // Subscribed before the warm-up, so tables_served covers those 3600 frames as well as
            // the timed ones.
            table->CompletedQuestEvent.Subscribe([&served] { ++served; });
        }
    }
    for (int i = 0; i < WARM_UP_FRAMES; ++i) {
        stock();
        game->Step(FRAME);
    }
    game.TimeFrames(state, FRAME, stock);
    int seated = 0;
    for (const TableOrderLoader* table : tables) {
        seated += static_cast<int>(table->Diners().size());
    }
    state.counters["tables"] = static_cast<double>(tables.size());
    state.counters["seated_at_end"] = seated;
    state.counters["tables_served"] = served;
}
// A fixed count of frames, since every run fills the tables first: a minute of play.
BENCHMARK(BM_CafeFrameWithFullTables)->Iterations(60 * 60)->Unit(benchmark::kMicrosecond);

} // namespace
