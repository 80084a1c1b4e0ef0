/*
 * Runs the game without a window for a set span of game time and writes a text report. It boots
 * the game or loads one scene file, then lets the scripted walk steer before every engine step.
 * When the loop ends, the results are gathered into local values while the game still runs, the
 * game is quit, and only then is the report printed. A failure in the engine ends the run with an
 * exception in place of a report.
 */
#include "app/headless/HeadlessRunner.h"

#include "app/AnalyticsLine.h"
#include "app/FrameTimes.h"
#include "app/LevelLines.h"
#include "app/QuestLines.h"
#include "app/StorageLines.h"
#include "app/headless/GradeChooser.h"
#include "app/headless/ScriptedWalk.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavWorld.h"
#include "game/foundation/Boot/LevelPreferences.h"
#include "game/foundation/Boot/Preload.h"
#include "game/goods/objects/ConsumableType.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <iomanip>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

// One line per good the level's machines make, "flour made: 12", what the customers, the thief and
// the delivery car did, what the workplace's rooms, toilets and desks saw, the tables served, the places
// bought, how far the quest chain got, what the wallet collected and holds, what the upgrade plates sold
// and the hired staff carried, the bonuses taken and adverts shown, then the experience and each level's
// completion.
std::string EconomyLines(const ScriptedWalk& walk, const engine::Scene* scene) {
    std::ostringstream lines;
    for (const auto& [good, count] : walk.Made()) {
        std::string name = ConsumableTypeName(good);
        // The character is taken as unsigned because tolower is undefined for negative values
        // other than EOF.
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        lines << name << " made: " << count << "\n";
    }
    const CustomerTally& customers = walk.Customers();
    if (customers.HasCustomers()) {
        lines << "customers served: " << customers.Served() << "\n"
              << "paid by customers: " << customers.Paid() << "\n"
              << "customers now: " << customers.Alive() << "\n";
    }
    if (customers.HasTables()) {
        lines << "tables served: " << customers.TablesServed() << "\n";
    }
    if (customers.HasThief()) {
        lines << "raids caught: " << customers.RaidsCaught() << "\n"
              << "raids escaped: " << customers.RaidsEscaped() << "\n";
    }
    if (customers.HasCar()) {
        lines << "deliveries done: " << customers.DeliveriesDone() << "\n"
              << "deliveries timed out: " << customers.DeliveriesTimedOut() << "\n";
    }
    // These blocks bring their own line ends, and one with nothing to tell can be empty, as
    // GradeLines is for a level without grade places.
    lines << walk.Workplace().Lines() << GradeLines(scene) << PlaceLines(scene) << QuestLines(scene);
    // The optional is empty when there is no wallet to read, and then both money lines are left
    // out.
    if (std::optional<std::string> wallet = walk.Wallet()) {
        lines << "money collected: " << walk.MoneyCollected() << "\n"
              << "wallet: " << *wallet << "\n";
    }
    lines << walk.StaffAndUpgrades().value_or("") << walk.BonusesAndAdverts().value_or("")
          << LevelLines(scene);
    return lines.str();
}

} // namespace

int RunHeadless(const HeadlessOptions& options, std::ostream& report) {
    // Taken before the engine is created, so the wall time printed at the end covers start-up and
    // shutdown as well as the frames.
    auto started = std::chrono::steady_clock::now();
    auto game = CreateGameEngine(options.game);
    game->GetLog().SetEcho(true);
    ScriptedWalk walk(*game, options.game.seed);
    if (options.staysInLevel) {
        walk.StayInLevels();
    }
    // Without a scene file the walk is not handed a scene here; FollowLevel is called in the loop
    // before each step instead.
    if (options.scene.empty()) {
        Preload::Boot(*game, options.game.level);
    } else {
        game->Module<engine::NavWorld>();
        walk.Begin(*game->Scenes().LoadSceneFile(options.scene));
    }
    // Rounded, as the float division can land just under a whole number and truncation would lose
    // a frame: 10 seconds at 1/60 gives 600.
    long frames = std::lround(options.seconds / options.frameTime);
    FrameTimes stepTimes("frame ms");
    for (long i = 0; i < frames && !game->HasQuit(); ++i) {
        if (options.scene.empty()) {
            walk.FollowLevel();
        }
        // The walk acts before the step, so the engine handles its input within the same frame.
        walk.Drive();
        // Only the engine's step is timed; the walk's own work stays out of the frame times.
        auto stepStarted = std::chrono::steady_clock::now();
        game->Step(options.frameTime);
        stepTimes.Add(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - stepStarted)
                .count());
    }
    // Checked before anything is written to the report, so a failed run leaves no partial one
    // behind.
    if (game->Failure()) {
        throw std::runtime_error(*game->Failure());
    }
    // The last step may have changed the level after the loop's final call, so the walk catches up
    // before its results are read.
    if (options.scene.empty()) {
        walk.FollowLevel();
    }
    std::optional<engine::Vector3> playerAt = walk.PlayerPosition();
    std::optional<std::string> carried = walk.Carried();
    // There may be no active scene at the end; the name then reads "(none)" and the line builders
    // get null.
    engine::Scene* scene = game->Scenes().ActiveScene();
    std::string sceneName = scene ? scene->Name() : "(none)";
    std::string storages = StorageLines(scene);
    std::string economy = EconomyLines(walk, scene);
    std::string analytics = AnalyticsLine(*game);
    // Read before the quit, at which the avatar writes its own value.
    int switching = game->Prefs().GetInt(LevelPreferences::IS_TRANSITION, 0);
    // Read together with the other results while the game is still up, so that quitting cannot
    // affect the number.
    float gameSeconds = game->GetTime().GameTime();
    game->Quit();
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // The fixed format stays on the stream, so each precision counts decimals: 600 game seconds in
    // 30 wall seconds print as a rate of 20.0.
    report << "scene: " << sceneName << "\n"
           << "frames: " << frames << "\n"
           << std::fixed << std::setprecision(2) << "game seconds: " << gameSeconds << "\n"
           << std::setprecision(3) << "wall seconds: " << wall << "\n"
           << std::setprecision(1) << "game seconds per wall second: " << gameSeconds / wall << "\n";
    stepTimes.Report(report);
    if (playerAt) {
        report << std::setprecision(2) << "player ended at: (" << playerAt->x << ", " << playerAt->y << ", "
               << playerAt->z << ")\n";
    }
    if (carried) {
        report << "goods gathered: " << walk.Gathered() << "\n"
               << "player carries: " << *carried << "\n";
    }
    report << economy;
    report << storages;
    // Asks for spawners, not for visits, so a level whose customers never came still prints a
    // longest visit of 0.
    if (walk.Customers().HasCustomers()) {
        report << std::setprecision(0) << "longest customer visit: " << walk.Customers().LongestVisit()
               << " s\n";
    }
    report << analytics;
    report << "level switch under way: " << switching << "\n";
    // The only normal way out; failures leave as exceptions, which the caller has to catch.
    return 0;
}
