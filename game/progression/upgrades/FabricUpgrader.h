#pragma once

#include "engine/media/ParticleSystem.h"
#include "game/progression/upgrades/BaseWorkerUpgrader.h"

class BaseFabric;

// The upgrader of a production machine and of the assistant that feeds it. Its records are per
// scene. A bought machine level flies the camera to the machine, where the machine's particle plays
// once the camera has zoomed in.
class FabricUpgrader final : public BaseWorkerUpgrader {
  public:
    std::string BuildingKey() const override { return GetGameObject().Name() + "fabric" + SceneName(); }
    std::string AssistantKey() const override { return GetGameObject().Name() + "assistant" + SceneName(); }
    BaseFabric* Fabric() const { return _fabric; }
    // The machine speed line's value at its current level.
    float CurrentFabricSpeedValue() const;

    bool UpgradeBuildingSpeed() override;
    bool UpgradeBuildingCapacity() override;
    void TryCreateAssistant() override;

    template <class B> static void Describe(B& t) {
        t.template Base<BaseWorkerUpgrader>();
        t.Field("_fabric", &FabricUpgrader::_fabric)
            .Field("_buildingUpgraderParticle", &FabricUpgrader::_buildingUpgraderParticle);
    }

  protected:
    IUpgradable* BuildingThing() const override;

  private:
    std::string SceneName() const;
    bool ShowMachine(bool bought);
    void TurnParticle();

    BaseFabric* _fabric = nullptr;
    engine::ParticleSystem* _buildingUpgraderParticle = nullptr;
};
