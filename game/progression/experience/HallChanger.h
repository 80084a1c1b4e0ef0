#pragma once

#include "engine/inject/Container.h"

namespace engine {
class SharedMaterials;
}

namespace Tessary::Exp {
class LevelData;
}

namespace Tessary::Rewarder {

// Dresses the hall for an experience level: the shared floor and wall materials take the textures
// of that level's hall, the last hall for every level past it.
class HallChanger {
  public:
    using InjectConstructor = engine::InjectArgs<Exp::LevelData&, engine::Scene&>;

    HallChanger(const Exp::LevelData& levelData, engine::Scene& scene);

    void ChangeMaterials(int level);

  private:
    const Exp::LevelData& _levelData;
    engine::SharedMaterials& _materials;
};

} // namespace Tessary::Rewarder
