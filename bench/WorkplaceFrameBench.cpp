#include "BenchGame.h"
#include "SceneIds.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/customers/ConsumerGenerator.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr float FRAME = 1.0f / 60.0f;
constexpr int VISITORS_PER_DOOR = 6;
// Blocks C and D stand this far north of A and B; the rooms of a block this far apart.
constexpr float BLOCK_ROW = 14;
constexpr float ROOM_STEP = 6;
constexpr float HALL = 80;

// A copy of an object whose own ids, and the references to them inside it, are moved by `by`.
nlohmann::json Copy(const nlohmann::json& object, long long by) {
    std::set<long long> ids;
    CollectIds(object, ids);
    nlohmann::json copy = object;
    Shift(copy, ids, by);
    return copy;
}

// The ids of every component of `type` under `j`, as references.
void RefsOf(const nlohmann::json& j, const std::string& type, nlohmann::json& refs) {
    if (j.is_object()) {
        auto kind = j.find("type");
        if (kind != j.end() && kind->is_string() && *kind == type && j.contains("id")) {
            refs.push_back({{"ref", j["id"]}});
        }
        for (const auto& [key, value] : j.items()) {
            RefsOf(value, type, refs);
        }
    } else if (j.is_array()) {
        for (const auto& value : j) {
            RefsOf(value, type, refs);
        }
    }
}

nlohmann::json* Named(nlohmann::json& objects, const std::string& name) {
    for (auto& object : objects) {
        if (object["name"] == name) {
            return &object;
        }
    }
    throw std::runtime_error("the workplace has no " + name);
}

nlohmann::json* ComponentOf(nlohmann::json& object, const std::string& type) {
    for (auto& component : object["components"]) {
        if (component["type"] == type) {
            return &component;
        }
    }
    throw std::runtime_error(object["name"].get<std::string>() + " has no " + type);
}

// Four rooms in a block: its two rooms and a copy of each beside them, the block listing all four.
void GrowBlock(nlohmann::json& block, long long by) {
    nlohmann::json& children = block["children"];
    std::vector<nlohmann::json> copies;
    int r = 0;
    for (auto& child : children) {
        if (child["name"].get<std::string>().find("Holder") != std::string::npos) {
            child["position"][0] = ROOM_STEP * static_cast<float>(r) - 1.5f * ROOM_STEP;
            nlohmann::json copy = Copy(child, by * (r + 1));
            copy["position"][0] = ROOM_STEP * static_cast<float>(r + 2) - 1.5f * ROOM_STEP;
            copies.push_back(copy);
            ++r;
        }
    }
    for (nlohmann::json& copy : copies) {
        children.push_back(std::move(copy));
    }
    nlohmann::json rooms = nlohmann::json::array();
    RefsOf(children, "RoomWithBreakTimer", rooms);
    (*ComponentOf(block, "Tessary.Block.Block"))["fields"]["_rooms"] = rooms;
}

// The workplace as shipped, grown to four blocks of four rooms (blocks C and D copies of A and B
// further north, every copy's ids moved by a step of its own) on a floor large enough for them, the
// repairer tending every room and each paper desk's door letting in six visitors.
std::filesystem::path LargeWorkplace(const std::filesystem::path& folder) {
    nlohmann::json scene;
    std::ifstream(std::filesystem::path(TYCOON_ASSET_DIR) / "scenes/Workplace.json") >> scene;
    scene["name"] = "LargeWorkplace";
    nlohmann::json& objects = scene["objects"];
    const float x[] = {-HALL / 4, HALL / 4};
    const char* names[] = {"Block A", "Block B"};
    for (int b = 0; b < 2; ++b) {
        nlohmann::json& block = *Named(objects, names[b]);
        block["position"][0] = x[b];
        GrowBlock(block, 100000 * (b + 1));
        nlohmann::json north = Copy(block, 1000000 * (b + 1));
        north["position"][2] = block["position"][2].get<float>() + BLOCK_ROW;
        objects.push_back(north);
    }
    nlohmann::json rooms = nlohmann::json::array();
    RefsOf(objects, "RoomWithBreakTimer", rooms);
    (*ComponentOf(*Named(objects, "Repairer"), "Tessary.Block.RepairerInstaller"))["fields"]["_rooms"] =
        rooms;
    for (const char* door : {"Paper Desk Door", "Empty Paper Desk Door"}) {
        nlohmann::json& spawner = *Named(objects, door);
        (*ComponentOf(spawner, "ConsumerGenerator"))["fields"]["_maxCount"] = VISITORS_PER_DOOR;
        (*ComponentOf(spawner, "NPCPoolsInstaller"))["fields"]["_consumerPoolInitialSize"] =
            VISITORS_PER_DOOR;
    }
    // The hall's walls would cut the blocks moved out past them off the floor.
    objects.erase(std::remove_if(objects.begin(), objects.end(),
                                 [](const nlohmann::json& object) {
                                     const std::string name = object["name"];
                                     return name.size() > 5 && name.compare(name.size() - 5, 5, " Wall") == 0;
                                 }),
                  objects.end());
    nlohmann::json& floor = *Named(objects, "Floor");
    floor["components"][0]["fields"]["_size"] = {HALL, 1, HALL};
    std::filesystem::path path = folder / "LargeWorkplace.json";
    std::ofstream(path) << scene.dump();
    return path;
}

int Visitors(engine::Scene& scene) {
    int visitors = 0;
    for (const auto& object : scene.Objects()) {
        for (const ConsumerGenerator* door : object->GetComponents<ConsumerGenerator>()) {
            visitors += static_cast<int>(door->Consumers().size());
        }
    }
    return visitors;
}

// A whole engine and game frame of a workplace of 16 rooms: 16 workers at their desks and in the
// toilet lines, break zones lighting up for the repairer, the secretary on her rounds and 12 visitors
// at the desks, after two minutes of play.
void BM_WorkplaceFrame(benchmark::State& state) {
    BenchGame game("tycoon-bench-workplace");
    engine::Scene& scene = *game->Scenes().LoadSceneFile(LargeWorkplace(game.Folder()), 3);
    for (int i = 0; i < 60 * 120; ++i) {
        game->Step(FRAME);
    }
    game.TimeFrames(state, FRAME, [] {});
    state.counters["visitors"] = Visitors(scene);
}
// A minute of play.
BENCHMARK(BM_WorkplaceFrame)->Iterations(60 * 60)->Unit(benchmark::kMicrosecond);

} // namespace
