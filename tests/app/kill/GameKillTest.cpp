#include "engine/core/AtomicFile.h"
#include "engine/core/Engine.h"
#include "engine/services/MobileAnalyticsClient.h"
#include "game/foundation/SaveSystem/Saver.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Starts the game headless on `folder` with its output thrown away.
pid_t StartGame(const std::filesystem::path& folder, int seed) {
    pid_t child = ::fork();
    if (child == 0) {
        int devNull = ::open("/dev/null", O_WRONLY);
        ::dup2(devNull, STDOUT_FILENO);
        ::dup2(devNull, STDERR_FILENO);
        std::string seedText = std::to_string(seed);
        ::execl(TYCOON_PROGRAM, TYCOON_PROGRAM, "--headless", "--seconds", "120", "--seed", seedText.c_str(),
                "--data-dir", folder.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return child;
}

// The errors logged by a start on `folder` that loads every save found there and the preferences,
// as the next game would.
std::vector<std::string> ErrorsOfLoadingEverything(const std::filesystem::path& folder) {
    engine::EngineOptions options;
    options.dataFolder = folder;
    engine::Engine engine(options);
    std::vector<std::string> errors;
    engine.GetLog().MessageEvent.Subscribe([&](const engine::LogEntry& e) {
        if (e.kind == engine::LogKind::Error) {
            errors.push_back(e.message);
        }
    });
    engine.Prefs();
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        if (name == engine::MobileAnalyticsClient::FILE_NAME) {
            continue;
        }
        if (name.front() == '.') {
            EXPECT_EQ(name, engine::Preferences::FILE_NAME) << "left behind after the folder was opened";
        } else if (SaveSystem::Saver::Load(name) == nullptr) {
            errors.push_back(name + " did not load");
        }
    }
    return errors;
}

// The headless game killed at random moments, many times, on one data folder: a kill between
// writing and renaming, or in the middle of a write, leaves every file loadable, the old or the new
// record, and the next start clears away what the killed writer left.
TEST(GameKillTest, EveryFileLoadsWhereverTheGameWasKilled) {
    constexpr int ROUNDS = 50;
    TempFolder folder;
    // One whole run first: it saves, and its length (which depends on the build and the machine's
    // load) spreads the kills over the life of a run.
    auto start = std::chrono::steady_clock::now();
    int status = 0;
    pid_t first = StartGame(folder.Path(), 0);
    ASSERT_GT(first, 0);
    ASSERT_EQ(::waitpid(first, &status, 0), first);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the game failed by itself";
    auto life =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    ASSERT_TRUE(ErrorsOfLoadingEverything(folder.Path()).empty());
    ASSERT_TRUE(std::filesystem::exists(folder.Path() / "Player")) << "a whole run saved no wallet";

    std::mt19937 random(20240611);
    std::uniform_int_distribution<long> lifeMicroseconds(0, life.count());
    int killed = 0;
    for (int round = 1; round <= ROUNDS; ++round) {
        pid_t game = StartGame(folder.Path(), round);
        ASSERT_GT(game, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(lifeMicroseconds(random)));
        ::kill(game, SIGKILL);
        ASSERT_EQ(::waitpid(game, &status, 0), game);
        if (WIFSIGNALED(status)) {
            ++killed;
        } else {
            ASSERT_EQ(WEXITSTATUS(status), 0) << "round " << round << ": the game failed by itself";
        }
        std::vector<std::string> errors = ErrorsOfLoadingEverything(folder.Path());
        EXPECT_TRUE(errors.empty()) << "round " << round << ": " << errors.front();
    }
    EXPECT_GT(killed, ROUNDS / 4) << "too few runs were killed before their end to show anything";
}

} // namespace
