// The player bot plays each level of the build list in turn, each from an empty save and staying in
// it, for an equal share of the given game hours. At the end of each share every good taken from a
// pool lies in some stack, machine or trash can, the log holds no warning or error, resident memory
// stayed flat after the first third of the share, customers were served, none waited a third of the
// share or longer, and every served one was gone within five minutes. How long customers wait for
// their goods is the bot's pace at feeding the chains; a customer left waiting for a third of the
// level's play is stuck. Usage: soak HOURS [LEVEL...]: the build indexes given, or every level;
// soak --levels prints every level's build index.
#include "app/headless/ScriptedWalk.h"
#include "engine/assets/BuildList.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/inject/Composer.h"
#include "engine/inject/Container.h"
#include "engine/inject/InjectError.h"
#include "engine/inject/Pool.h"
#include "game/GameEngine.h"
#include "game/foundation/Boot/Preload.h"
#include "game/goods/gatherers/BaseGatherer.h"
#include "game/goods/objects/CarriedGoods.h"
#include "game/goods/objects/CarriedMoney.h"
#include "game/goods/objects/CarriedPaper.h"
#include "support/SceneLedger.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

constexpr float FRAME_TIME = 1.0f / 60.0f;
constexpr double FRAMES_PER_HOUR = 3600 * 60;
// Frames that let what is in flight land before the ledger is read.
constexpr int SETTLE_FRAMES = 600;
// No served customer should need longer than this to get out of the door.
constexpr float LONGEST_LEAVE_SECONDS = 300;
// Growth allowed after a level's first third: allocator caches and the sanitizers' quarantine settle.
constexpr double ALLOWED_GROWTH_MB = 48;
// Log lines echoed per level; the rest are only counted.
constexpr int ECHOED_COMPLAINTS = 20;

double ResidentMb() {
    long pages = 0;
    long resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The carried class of each good: coins and sheets have classes of their own.
template <ConsumableType GOOD> struct CarriedClass { using Type = CarriedGood<GOOD>; };
template <> struct CarriedClass<ConsumableType::Money> { using Type = CarriedMoney; };
template <> struct CarriedClass<ConsumableType::Paper> { using Type = CarriedPaper; };
template <> struct CarriedClass<ConsumableType::EmptyPaper> { using Type = CarriedEmptyPaper; };

// The scene's pool of T, watched when the scene has one: a level without that good binds no prefab
// for it, and builds none.
template <class T> void WatchPool(PoolLedger& ledger, engine::Container& container) {
    try {
        ledger.Watch(container.Resolve<engine::PooledFactory<T>>());
    } catch (const engine::InjectError&) {
    }
}

// Every good there is, from the first after `Null` to the last before `All`.
template <int... I>
void WatchEveryGood(PoolLedger& ledger, engine::Container& container, std::integer_sequence<int, I...>) {
    (WatchPool<typename CarriedClass<static_cast<ConsumableType>(I + 1)>::Type>(ledger, container), ...);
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
    WatchEveryGood(ledger, *container,
                   std::make_integer_sequence<int, static_cast<int>(ConsumableType::All) - 1>());
    return UnaccountedInScene(*scene, ledger);
}

struct LevelOutcome {
    std::string name;
    std::optional<std::string> failure;
    int complaints = 0;
    int unaccounted = 0;
    bool hasCustomers = false;
    int served = 0;
    float longestVisit = 0;
    float longestLeave = 0;
    double growth = 0;
    // The game seconds the level was played.
    double share = 0;
};

// A game of its own on an empty save in `folder`, booted into `level`, whose bot stays there.
class LevelRun {
  public:
    LevelRun(const std::filesystem::path& folder, int level)
        : _game(CreateGameEngine({TYCOON_ASSET_DIR, folder, 1})), _walk(*_game, 1) {
        _game->GetLog().MessageEvent.Subscribe([this](const engine::LogEntry& entry) { OnLog(entry); });
        _walk.StayInLevels();
        Preload::Boot(*_game, level);
    }
    ~LevelRun() { _game->Quit(); }

    // Plays `frames` frames, or fewer if the game quits.
    void Play(long frames) {
        for (long i = 0; i < frames && !_game->HasQuit(); ++i) {
            _walk.FollowLevel();
            _walk.Drive();
            _game->Step(FRAME_TIME);
        }
    }
    // Steps without playing, so that what is in flight lands.
    void Settle() {
        for (int i = 0; i < SETTLE_FRAMES && !_game->HasQuit(); ++i) {
            _game->Step(FRAME_TIME);
        }
    }
    LevelOutcome Outcome() const {
        const engine::Scene* scene = _game->Scenes().ActiveScene();
        const CustomerTally& customers = _walk.Customers();
        return {scene ? scene->Name() : "(none)",
                _game->Failure(),
                _complaints,
                Unaccounted(*_game),
                customers.HasCustomers(),
                customers.Served(),
                customers.LongestVisit(),
                customers.LongestLeave()};
    }
    void PrintTallies() const {
        std::printf("%s", _walk.StaffAndUpgrades().value_or("").c_str());
        std::printf("%s", _walk.BonusesAndAdverts().value_or("").c_str());
    }

  private:
    void OnLog(const engine::LogEntry& entry) {
        if (entry.kind != engine::LogKind::Info && ++_complaints <= ECHOED_COMPLAINTS) {
            std::fprintf(stderr, "log: [%s] %s\n", engine::LogKindName(entry.kind).data(),
                         entry.message.c_str());
        }
    }

    std::unique_ptr<engine::Engine> _game;
    ScriptedWalk _walk;
    int _complaints = 0;
};

// Plays one level for `frames` frames; `peak` takes the highest resident size seen.
LevelOutcome SoakLevel(const std::filesystem::path& folder, int level, long frames, double& peak) {
    std::filesystem::create_directories(folder);
    LevelOutcome outcome;
    {
        LevelRun run(folder, level);
        run.Play(frames / 3);
        const double afterFirstThird = ResidentMb();
        double resident = afterFirstThird;
        peak = std::max(peak, resident);
        for (int third = 2; third <= 3; ++third) {
            run.Play(frames * third / 3 - frames * (third - 1) / 3);
            resident = ResidentMb();
            peak = std::max(peak, resident);
        }
        run.Settle();
        outcome = run.Outcome();
        outcome.growth = resident - afterFirstThird;
        outcome.share = static_cast<double>(frames) * FRAME_TIME;
        run.PrintTallies();
    }
    std::filesystem::remove_all(folder);
    return outcome;
}

struct CheckCount {
    int passed = 0;
    int failed = 0;
};

// Prints the level's checks and counts them in `count`.
void Check(const LevelOutcome& level, CheckCount& count) {
    auto check = [&](bool ok, const std::string& what) {
        std::printf("%s: %s: %s\n", ok ? "ok" : "FAILED", level.name.c_str(), what.c_str());
        ++(ok ? count.passed : count.failed);
    };
    check(!level.failure, "the run did not fail" + (level.failure ? ": " + *level.failure : ""));
    check(level.unaccounted == 0, "every pooled good and coin lies in a stack, a machine or a trash can (" +
                                      std::to_string(level.unaccounted) + " unaccounted)");
    check(!level.hasCustomers || level.served > 0,
          "customers were served (" + std::to_string(level.served) + ")");
    check(level.longestVisit < level.share / 3,
          "no customer waited a third of the level's play (longest visit " +
              std::to_string(std::lround(level.longestVisit)) + " s of " +
              std::to_string(std::lround(level.share)) + " s)");
    check(level.longestLeave <= LONGEST_LEAVE_SECONDS,
          "every served customer was out within five minutes (longest " +
              std::to_string(std::lround(level.longestLeave)) + " s)");
    check(level.complaints == 0,
          "the log holds no warning or error (" + std::to_string(level.complaints) + ")");
    check(level.growth <= ALLOWED_GROWTH_MB, "resident memory stays flat after the first third (" +
                                                 std::to_string(level.growth) + " MiB growth)");
}

// The build indexes named after the hours, or every level of the build list (index 0 is the boot
// scene, which plays nothing of its own); empty when one is not a level.
std::vector<int> LevelsToSoak(int argc, char** argv) {
    const int count = static_cast<int>(engine::ReadBuildList(TYCOON_ASSET_DIR).size()) - 1;
    std::vector<int> levels;
    for (int i = 2; i < argc; ++i) {
        char* end = nullptr;
        long level = std::strtol(argv[i], &end, 10);
        if (*end != '\0' || level < 1 || level > count) {
            return {};
        }
        levels.push_back(static_cast<int>(level));
    }
    if (argc > 2) {
        return levels;
    }
    for (int level = 1; level <= count; ++level) {
        levels.push_back(level);
    }
    return levels;
}

} // namespace

int main(int argc, char** argv) {
    // `soak --levels` names every level's build index, one a line, for scripts that soak them apart.
    if (argc == 2 && std::string(argv[1]) == "--levels") {
        for (int level : LevelsToSoak(1, argv)) {
            std::printf("%d\n", level);
        }
        return 0;
    }
    double hours = argc > 1 ? std::atof(argv[1]) : 1;
    const std::vector<int> levels = LevelsToSoak(argc, argv);
    if (!(hours > 0 && hours <= 1000) || levels.empty()) {
        std::fprintf(stderr, "usage: soak HOURS [LEVEL...] (hours more than 0, at most 1000; levels are "
                             "build indexes from 1)\n");
        return 2;
    }
    auto folder = std::filesystem::temp_directory_path() / ("tycoon-soak-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    auto started = std::chrono::steady_clock::now();
    const long frames = std::lround(hours * FRAMES_PER_HOUR / static_cast<double>(levels.size()));
    double peak = 0;
    CheckCount count;
    for (int level : levels) {
        auto levelStarted = std::chrono::steady_clock::now();
        LevelOutcome outcome = SoakLevel(folder / std::to_string(level), level, frames, peak);
        double levelWall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - levelStarted).count();
        std::printf("%s: served %d, longest visit %ld s, longest way out %ld s, unaccounted %d, growth %.1f "
                    "MiB, %.0f s wall\n",
                    outcome.name.c_str(), outcome.served, std::lround(outcome.longestVisit),
                    std::lround(outcome.longestLeave), outcome.unaccounted, outcome.growth, levelWall);
        Check(outcome, count);
        std::fflush(stdout);
    }
    std::filesystem::remove_all(folder);
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("soaked %.2f game hours over %zu levels in %.0f s wall, peak resident %.1f MiB\n", hours,
                levels.size(), wall, peak);
    std::printf("%d passed, %d failed\n", count.passed, count.failed);
    return count.failed == 0 ? 0 : 1;
}
