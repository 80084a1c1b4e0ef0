#include "app/headless/HeadlessRunner.h"

#include "engine/core/Scene.h"

#include <chrono>
#include <cmath>
#include <iomanip>

int RunHeadless(const HeadlessOptions& options, std::ostream& report) {
    auto started = std::chrono::steady_clock::now();
    auto game = CreateGameEngine(options.game);
    game->GetLog().SetEcho(true);
    game->Scenes().LoadSceneNow(0);
    long frames = std::lround(options.seconds / options.frameTime);
    for (long i = 0; i < frames; ++i) {
        game->Step(options.frameTime);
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
    return 0;
}
