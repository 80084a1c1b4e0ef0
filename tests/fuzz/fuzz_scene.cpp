// Scene files of any bytes, loaded with every game component type and the project's prefabs, then
// run for a few frames: a bad file is refused with a scene error, never a crash.
#include "FuzzFolder.h"
#include "engine/assets/LoadContext.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/inject/InjectError.h"
#include "engine/nav/NavGeometry.h"
#include "game/GameEngine.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

const std::filesystem::path& Folder() {
    return FuzzFolder("scene");
}

std::unique_ptr<engine::Engine> s_game;

engine::Engine& Game() {
    if (!s_game || s_game->HasQuit()) {
        s_game.reset();
        s_game = CreateGameEngine({TYCOON_ASSET_DIR, Folder() / "data", 1});
    }
    return *s_game;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::filesystem::path file = Folder() / "Fuzzed.json";
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine::Engine& game = Game();
    try {
        game.Scenes().LoadSceneFile(file.string());
    } catch (const engine::SceneFileError&) {
        return 0;
    } catch (const engine::NavMeshBuildError&) {
        return 0;
    } catch (const engine::InjectError&) {
        return 0;
    }
    for (int frame = 0; frame < 3 && !game.HasQuit(); ++frame) {
        game.Step(1.0f / 60);
    }
    return 0;
}
