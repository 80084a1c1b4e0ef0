#pragma once

#include "engine/physics/Collider.h"
#include "game/progression/upgrades/BaseUpgrader.h"
#include "game/progression/upgrades/UpgradableObjectInfo.h"

#include <functional>
#include <string>

class BaseWorkerAI;

// The upgrader of a building (a machine, a shelf storage or a checkout) and of the assistant that
// can be hired for it. The assistant's object stays inactive and its plate locked until it is
// hired; the building's record remembers the hire, so later starts of the scene bring it at once.
class BaseWorkerUpgrader : public BaseUpgrader {
  public:
    static constexpr float TARGETING_SPEED = 2;

    void Constructor(Player& player, DirectCamera& dCamera, FollowCamera& fCamera, UIMenu& menu) {
        Compose(player, dCamera, fCamera, menu);
    }

    Player* GetPlayer() const { return _player; }
    BaseWorkerAI* Worker() const { return _worker; }
    ::DirectCamera* DirectCamera() const { return _directCamera; }
    UpgradableObjectInfo& BuildingInfo() { return _buildingInfo; }
    const UpgradableObjectInfo& BuildingInfo() const { return _buildingInfo; }
    UpgradableObjectInfo& HelperWorkerInfo() { return _helperWorkerInfo; }
    virtual std::string BuildingKey() const = 0;
    virtual std::string AssistantKey() const = 0;

    void Awake() override;
    void Start() override { _buildingInfo.ShowPlate(); }
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    virtual bool UpgradeBuildingSpeed();
    virtual bool UpgradeBuildingCapacity();
    void UpgradeAssistantSpeed();
    void UpgradeAssistantCapacity();
    void SetCurrentBuildingSpeed() { _buildingInfo.UpgradeSpeed(_buildingInfo.Model()._currentSpeedLevel); }
    void SetCurrentWorkerSpeed() {
        _helperWorkerInfo.UpgradeSpeed(_helperWorkerInfo.Model()._currentSpeedLevel);
    }
    // Pays the hire and brings the assistant; nothing with too little money, with no assistant in
    // the scene to hire, or once it is hired.
    virtual void TryCreateAssistant();

    template <class B> static void Describe(B& t) {
        t.template Base<BaseUpgrader>();
        t.Field("_buildingInfo", &BaseWorkerUpgrader::_buildingInfo)
            .Field("_helperWorkerInfo", &BaseWorkerUpgrader::_helperWorkerInfo)
            .Field("_worker", &BaseWorkerUpgrader::_worker)
            .Inject(&BaseWorkerUpgrader::Constructor)
            .Method("TryCreateAssistant", &BaseWorkerUpgrader::TryCreateAssistant);
    }

  protected:
    // What the building lines push into.
    virtual IUpgradable* BuildingThing() const = 0;
    // The building and the assistant take their saved levels.
    virtual void SetUpThings();
    virtual void CreateAssistant();
    void OnActivate() override;
    // Flies the camera to the building and back; `onZoomedIn` runs when it has zoomed in there.
    void TargetTo(engine::Transform& upgradableObject, std::function<void()> onZoomedIn = {});
    // Follows the walking assistant with the follow camera, zooms in on it and comes back to the
    // player.
    void TargetToDinamic(engine::Transform& upgradableObject);
    void SaveBuildingRecord();

  private:
    void BindButtons();
    void BuyBuildingSpeed() { UpgradeBuildingSpeed(); }
    void BuyBuildingCapacity() { UpgradeBuildingCapacity(); }
    void Follow(engine::Transform* target, float speed);

    UpgradableObjectInfo _buildingInfo;
    UpgradableObjectInfo _helperWorkerInfo;
    BaseWorkerAI* _worker = nullptr;
};
