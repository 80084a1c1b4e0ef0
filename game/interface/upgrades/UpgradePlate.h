#pragma once

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/foundation/SceneCheck/SceneRules.h"
#include "game/interface/upgrades/UpgradePanel.h"

#include <optional>
#include <vector>

// The plate of one upgradable thing in the upgrades window: its icon, the speed row and the capacity
// row. A locked plate (a thing not built or hired yet) shows its icon black. The rows are the first
// and the second panel under the plate's child "Upgrades", speed first.
class UpgradePlate : public engine::Component {
  public:
    static constexpr const char* PANELS_PARENT = "Upgrades";

    bool LockState() const { return _lockState; }
    UpgradePanel* SpeedPanel() const { return _speedPanel; }
    UpgradePanel* CapacityPanel() const { return _capacityPanel; }

    // The objects of `_lockObjects` show while the plate is unlocked, those of `_unlockObjects`
    // while it is locked.
    void SetLockState(bool state);
    // The rows are the plate's first two panels under "Upgrades", speed first.
    std::optional<FieldFault> Validate() const;

    static void Describe(engine::TypeBuilder<UpgradePlate>& t) {
        t.Field("_lockObjects", &UpgradePlate::_lockObjects)
            .Field("_unlockObjects", &UpgradePlate::_unlockObjects)
            .Field("_icon", &UpgradePlate::_icon)
            .Field("_speedPanel", &UpgradePlate::_speedPanel)
            .Field("_capacityPanel", &UpgradePlate::_capacityPanel)
            .Field("_lockState", &UpgradePlate::_lockState);
    }

  private:
    std::vector<engine::GameObject*> _lockObjects;
    std::vector<engine::GameObject*> _unlockObjects;
    engine::Image* _icon = nullptr;
    UpgradePanel* _speedPanel = nullptr;
    UpgradePanel* _capacityPanel = nullptr;
    bool _lockState = false;
};
