/*
 * Adapts the shared worker upgrader to a production machine. Speed and capacity purchases go
 * through the base class and then ShowMachine, which moves the particle and flies the camera only
 * when a level was bought.
 */
#include "game/progression/upgrades/FabricUpgrader.h"

#include "engine/core/Scene.h"
#include "game/goods/fabrics/BaseFabric.h"

float FabricUpgrader::CurrentFabricSpeedValue() const {
    const UpgradeInfo<float>& speed = BuildingInfo().SpeedUpgradeInfo();
    return speed.ValueOf(speed.CurrentLevel());
}

std::string FabricUpgrader::SceneName() const {
    return GetGameObject().GetScene().Name();
}

IUpgradable* FabricUpgrader::BuildingThing() const {
    return _fabric;
}

bool FabricUpgrader::UpgradeBuildingSpeed() {
    return ShowMachine(BaseWorkerUpgrader::UpgradeBuildingSpeed());
}

bool FabricUpgrader::UpgradeBuildingCapacity() {
    return ShowMachine(BaseWorkerUpgrader::UpgradeBuildingCapacity());
}

bool FabricUpgrader::ShowMachine(bool bought) {
    if (bought && _fabric) {
        TurnParticle();
        TargetTo(_fabric->GetTransform(), [this] {
            if (_buildingUpgraderParticle) {
                _buildingUpgraderParticle->Play();
            }
        });
    }
    return bought;
}

// Needs a machine to be set, which ShowMachine has checked before calling.
void FabricUpgrader::TurnParticle() {
    if (_buildingUpgraderParticle) {
        _buildingUpgraderParticle->GetGameObject().GetTransform().SetPosition(
            _fabric->GetTransform().Position());
    }
}

void FabricUpgrader::TryCreateAssistant() {
    // Read before the base call, which may change it: the record is saved only when this call
    // turns the flag on.
    bool hired = BuildingInfo().Model()._withAssistant;
    BaseWorkerUpgrader::TryCreateAssistant();
    if (!hired && BuildingInfo().Model()._withAssistant) {
        SaveBuildingRecord();
    }
}
