#pragma once

#include "engine/inject/Installer.h"

// The experience services. In this order: type bindings of Exp::Experience,
// MathSequence::LevelRewardSequence and Tessary::Rewarder::HallChanger; then the instance
// `_levelDataOnScene` (Tessary::Exp::LevelData). Each field and its binding is added here, in that
// order, with its class.
class ExperienceInstaller : public engine::Installer {
  public:
    void InstallBindings(engine::Container&) override {}
};
