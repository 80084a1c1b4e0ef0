#pragma once

// What the rest of the game asks of the sorter of a group of upgrade plates.
class IUpgradePlateSorter {
  public:
    virtual ~IUpgradePlateSorter() = default;

    // Some upgrade line of its plates can be bought now.
    virtual bool IsAvailable() const = 0;
};
