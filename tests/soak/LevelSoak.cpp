// The player bot plays level 1 from an empty save for the given game hours. Afterwards every good
// taken from a pool lies in some stack, machine or trash can, the log holds no warning or error,
// resident memory after the first game hour stays flat, customers were served and none stayed
// longer than five minutes. Usage: soak HOURS
#include "app/headless/ScriptedWalk.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/inject/Composer.h"
#include "engine/inject/Container.h"
#include "engine/inject/InjectError.h"
#include "engine/inject/Pool.h"
#include "game/GameEngine.h"
#include "game/goods/gatherers/BaseGatherer.h"
#include "game/goods/objects/CarriedGoods.h"
#include "game/goods/objects/CarriedMoney.h"
#include "support/SceneLedger.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr float FRAME_TIME = 1.0f / 60.0f;
constexpr long FRAMES_PER_HOUR = 3600 * 60;
// No customer should need longer than this from the door back to the pool.
constexpr float LONGEST_VISIT_SECONDS = 300;
// Growth allowed after the first hour: allocator caches and the sanitizers' quarantine settle.
constexpr double ALLOWED_GROWTH_MB = 48;

double ResidentMb() {
    long pages = 0;
    long resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The scene's pool of T, watched when the scene has one: a level without that good binds no prefab
// for it, and builds none.
template <class T> void WatchPool(PoolLedger& ledger, engine::Container& container) {
    try {
        ledger.Watch(container.Resolve<engine::PooledFactory<T>>());
    } catch (const engine::InjectError&) {
    }
}

// The scene's injection context: the one a gatherer of it was built in.
engine::Container* ContainerOfScene(const engine::Scene& scene) {
    for (const auto& object : scene.Objects()) {
        if (object->GetComponent<BaseGatherer>()) {
            return engine::ContainerOf(*object);
        }
    }
    return nullptr;
}

// Goods and coins out of the pools that the level's stacks, machines, trash cans and buy places do
// not account for.
int Unaccounted(engine::Engine& game) {
    engine::Scene* scene = game.Scenes().ActiveScene();
    engine::Container* container = scene ? ContainerOfScene(*scene) : nullptr;
    if (!container) {
        return 0;
    }
    PoolLedger ledger;
    WatchPool<CarriedWheat>(ledger, *container);
    WatchPool<CarriedCorn>(ledger, *container);
    WatchPool<CarriedFlour>(ledger, *container);
    WatchPool<CarriedBread>(ledger, *container);
    WatchPool<CarriedCoffeeBeans>(ledger, *container);
    WatchPool<CarriedCoffee>(ledger, *container);
    WatchPool<CarriedMoney>(ledger, *container);
    return UnaccountedInScene(*scene, ledger);
}

} // namespace

int main(int argc, char** argv) {
    double hours = argc > 1 ? std::atof(argv[1]) : 1;
    if (!(hours > 0 && hours <= 1000)) {
        std::fprintf(stderr, "usage: soak HOURS (more than 0, at most 1000)\n");
        return 2;
    }
    auto folder = std::filesystem::temp_directory_path() / ("tycoon-soak-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    auto started = std::chrono::steady_clock::now();
    int failures = 0;
    {
        auto game = CreateGameEngine({TYCOON_ASSET_DIR, folder, 1});
        int complaints = 0;
        game->GetLog().MessageEvent.Subscribe([&](const engine::LogEntry& entry) {
            if (entry.kind != engine::LogKind::Info && ++complaints <= 20) {
                std::fprintf(stderr, "log: [%s] %s\n", engine::LogKindName(entry.kind).data(),
                             entry.message.c_str());
            }
        });
        ScriptedWalk walk(*game, 1);
        // Level 1 is soaked on its own: the cafe after it, with its pizza chain and dining room, still
        // keeps a customer for hours.
        walk.StayInLevels();
        game->Scenes().LoadSceneNow(0);
        long frames = std::lround(hours * FRAMES_PER_HOUR);
        double afterFirstHour = 0;
        double peak = 0;
        for (long i = 0; i < frames && !game->HasQuit(); ++i) {
            walk.FollowLevel();
            walk.Drive();
            game->Step(FRAME_TIME);
            if ((i + 1) % FRAMES_PER_HOUR == 0) {
                double rss = ResidentMb();
                afterFirstHour = afterFirstHour > 0 ? afterFirstHour : rss;
                peak = std::max(peak, rss);
                std::printf("game hour %ld: resident %.1f MiB, goods gathered %d\n",
                            (i + 1) / FRAMES_PER_HOUR, rss, walk.Gathered());
                std::fflush(stdout);
            }
        }
        // Let what is in flight land before counting.
        for (int i = 0; i < 600 && !game->HasQuit(); ++i) {
            game->Step(FRAME_TIME);
        }
        int unaccounted = Unaccounted(*game);
        double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::printf("soaked %.2f game hours in %.0f s wall, peak resident %.1f MiB, %d goods gathered\n",
                    hours, wall, std::max(peak, ResidentMb()), walk.Gathered());
        std::printf("%s", walk.StaffAndUpgrades().value_or("").c_str());
        std::printf("%s", walk.BonusesAndAdverts().value_or("").c_str());
        auto check = [&](bool ok, const std::string& what) {
            std::printf("%s: %s\n", ok ? "ok" : "FAILED", what.c_str());
            failures += ok ? 0 : 1;
        };
        check(!game->Failure(), "the run did not fail" + (game->Failure() ? ": " + *game->Failure() : ""));
        check(unaccounted == 0, "every pooled good and coin lies in a stack, a machine or a trash can (" +
                                    std::to_string(unaccounted) + " unaccounted)");
        const CustomerTally& customers = walk.Customers();
        std::printf("deliveries done: %d, timed out: %d; raids caught: %d, escaped: %d\n",
                    customers.DeliveriesDone(), customers.DeliveriesTimedOut(), customers.RaidsCaught(),
                    customers.RaidsEscaped());
        check(customers.Served() > 0, "customers were served (" + std::to_string(customers.Served()) + ")");
        check(customers.LongestVisit() <= LONGEST_VISIT_SECONDS,
              "no customer stayed longer than five minutes (longest " +
                  std::to_string(std::lround(customers.LongestVisit())) + " s)");
        check(complaints == 0, "the log holds no warning or error (" + std::to_string(complaints) + ")");
        check(afterFirstHour == 0 || peak - afterFirstHour <= ALLOWED_GROWTH_MB,
              "resident memory stays flat after the first game hour (" +
                  std::to_string(peak - afterFirstHour) + " MiB growth)");
        game->Quit();
    }
    std::filesystem::remove_all(folder);
    std::printf("%d passed, %d failed\n", 6 - failures, failures);
    return failures == 0 ? 0 : 1;
}
