#include "game/GameEngine.h"

#include "engine/assets/BuildList.h"
#include "engine/inject/Composition.h"
#include "engine/media/AudioClips.h"
#include "engine/nav/NavWorld.h"
#include "game/GameSceneChecks.h"
#include "game/GameTypes.h"
#include "game/interface/cheats/CheatPanelToggle.h"

std::unique_ptr<engine::Engine> CreateGameEngine(const GameOptions& options) {
    engine::EngineOptions engineOptions;
    engineOptions.assetFolder = options.assetFolder;
    engineOptions.dataFolder = options.dataFolder;
    engineOptions.seed = options.seed;
    engineOptions.buildList = engine::ReadBuildList(options.assetFolder);
    auto created = std::make_unique<engine::Engine>(std::move(engineOptions));
    RegisterGameTypes(created->Types());
    // Read now, so that a damaged clip list stops the start rather than the first sound.
    created->Module<engine::AudioClips>();
    created->Module<engine::Composition>();
    // After composition, so pool members made at load are checked too; before the navigation mesh
    // is built for a scene that fails.
    InstallGameSceneCheck(*created);
    // Made now, so that every level's navigation mesh is built while the level loads.
    created->Module<engine::NavWorld>();
    if (options.cheats) {
        created->Module<CheatsAllowed>();
    }
    return created;
}
