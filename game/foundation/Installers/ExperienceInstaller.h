#pragma once

#include "engine/assets/TypeRegistry.h"
#include "engine/inject/Installer.h"
#include "game/progression/experience/LevelData.h"

// The experience services of a scene: type bindings of Exp::Experience,
// MathSequence::LevelRewardSequence and Tessary::Rewarder::HallChanger, then the scene's table
// `_levelDataOnScene`, written inline.
class ExperienceInstaller : public engine::Installer {
  public:
    void InstallBindings(engine::Container& container) override;

    static void Describe(engine::TypeBuilder<ExperienceInstaller>& t) {
        t.Field("_levelDataOnScene", &ExperienceInstaller::_levelDataOnScene);
    }

  private:
    Tessary::Exp::LevelData _levelDataOnScene;
};
