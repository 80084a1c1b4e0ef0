#pragma once

#include "engine/inject/Installer.h"

// The camera services. In this order: the instances `_followCamera` (the player-follow virtual
// camera) and `_brain` (the virtual-camera brain); then type bindings of FinishedCinemachineBlend
// and Tessary::Camera::TransitionQueue. Each field and its binding is added here, in that order,
// with its class.
class CinemachineInstaller : public engine::Installer {
  public:
    void InstallBindings(engine::Container&) override {}
};
