#pragma once

#include "engine/assets/TypeRegistry.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/inject/Installer.h"

// The camera services. In this order: the instances `_followCamera` (the player-follow virtual
// camera) and `_brain` (the virtual-camera brain); then type bindings of FinishedCinemachineBlend
// and Tessary::Camera::TransitionQueue. Each field and its binding is added here, in that order,
// with its class. The brain is the engine's own, so it has no field.
class CinemachineInstaller : public engine::Installer {
  public:
    void InstallBindings(engine::Container& container) override;

    static void Describe(engine::TypeBuilder<CinemachineInstaller>& t) {
        t.Field("_followCamera", &CinemachineInstaller::_followCamera);
    }

  private:
    engine::VirtualCamera* _followCamera = nullptr;
};
