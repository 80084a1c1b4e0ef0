#pragma once

// What an upgrade line pushes its values into: always the absolute value of the current level.
class IUpgradable {
  public:
    virtual void UpgradeSpeed(float speedValue) = 0;
    virtual void UpgradeCapacity(int capacityValue) = 0;

  protected:
    ~IUpgradable() = default;
};
