/*
 * Finds a level's hall and puts its textures on shared materials, so everything drawn with them
 * changes together.
 */
#include "game/progression/experience/HallChanger.h"

#include "engine/core/Scene.h"
#include "engine/media/SharedMaterials.h"
#include "game/progression/experience/LevelData.h"

namespace Tessary::Rewarder {

HallChanger::HallChanger(const Exp::LevelData& levelData, engine::Scene& scene)
    : _levelData(levelData), _materials(scene.GetEngine().Module<engine::SharedMaterials>()) {
}

void HallChanger::ChangeMaterials(int level) {
    const Exp::HallData* hall = _levelData.HallOf(level);
    // Null means the table lists no halls; the materials keep their textures.
    if (!hall) {
        return;
    }
    // Floor and wall are checked apart, so a table may name just one.
    if (!_levelData.FloarMaterial().empty()) {
        _materials.Get(_levelData.FloarMaterial()).SetMainTexture(hall->FloorTexture());
    }
    if (!_levelData.WallMaterial().empty()) {
        _materials.Get(_levelData.WallMaterial()).SetMainTexture(hall->WallTexture());
    }
}

} // namespace Tessary::Rewarder
