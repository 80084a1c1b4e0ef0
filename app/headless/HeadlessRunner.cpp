#include "app/headless/HeadlessRunner.h"

#include "app/headless/WalkScript.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavWorld.h"

#include <chrono>
#include <cmath>
#include <iomanip>
#include <optional>

int RunHeadless(const HeadlessOptions& options, std::ostream& report) {
    auto started = std::chrono::steady_clock::now();
    auto game = CreateGameEngine(options.game);
    game->GetLog().SetEcho(true);
    std::optional<WalkScript> walk;
    if (options.scene.empty()) {
        game->Scenes().LoadSceneNow(0);
    } else {
        game->Module<engine::NavWorld>();
        walk.emplace(game->Scenes().LoadSceneFile(options.scene));
    }
    long frames = std::lround(options.seconds / options.frameTime);
    for (long i = 0; i < frames; ++i) {
        if (walk) {
            walk->Drive(game->GetTime().GameTime());
        }
        game->Step(options.frameTime);
    }
    std::optional<engine::Vector3> playerAt;
    if (walk) {
        playerAt = walk->PlayerPosition();
    }
    engine::Scene* scene = game->Scenes().ActiveScene();
    std::string sceneName = scene ? scene->Name() : "(none)";
    float gameSeconds = game->GetTime().GameTime();
    game->Quit();
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    report << "scene: " << sceneName << "\n"
           << "frames: " << frames << "\n"
           << std::fixed << std::setprecision(2) << "game seconds: " << gameSeconds << "\n"
           << std::setprecision(3) << "wall seconds: " << wall << "\n";
    if (playerAt) {
        report << std::setprecision(2) << "player ended at: (" << playerAt->x << ", " << playerAt->y << ", "
               << playerAt->z << ")\n";
    }
    return 0;
}
