#pragma once

#include "engine/assets/LoadContext.h"
#include "engine/core/Event.h"
#include "game/foundation/SaveSystem/Models.h"
#include "game/progression/IUpgradable.h"
#include "game/progression/upgrades/UpgradeInfo.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

class Player;
class UpgradePlate;
class UpgradePlateSorter;

// The two upgrade lines of one upgradable thing, with its plate, the sorter of the plate's group and
// the saved levels. Its upgrader sets the thing, then calls `Init` with the save key; the lines
// then push their values into the thing: at set-up, after every purchase and when a level is
// applied again.
class UpgradableObjectInfo {
  public:
    // A level was bought, or applied without payment; not at a first set-up.
    engine::Event<> SuccessEvent;

    const UpgraderModel& Model() const { return _model; }
    UpgraderModel& Model() { return _model; }
    UpgradePlate* GetUpgradePlate() const { return _upgradePlate; }
    const UpgradeInfo<float>& SpeedUpgradeInfo() const { return _speedUpgradeInfo; }
    UpgradeInfo<float>& SpeedUpgradeInfo() { return _speedUpgradeInfo; }
    // The speed of the level reached, none while the line is at level 0.
    std::optional<float> CurrentSpeed() const {
        const int level = std::min(_speedUpgradeInfo.CurrentLevel(), _speedUpgradeInfo.MaxLevel());
        return level < 1 ? std::nullopt : std::optional(_speedUpgradeInfo.ValueOf(level));
    }
    const UpgradeInfo<int>& CapacityUpgradeInfo() const { return _capacityUpgradeInfo; }
    UpgradePlateSorter* UpgadeSorter() const { return _upgadeSorter; }
    void SetUpgadeSorter(UpgradePlateSorter* sorter) { _upgadeSorter = sorter; }
    bool IsFullComplete() const {
        return _speedUpgradeInfo.IsComplete() && _capacityUpgradeInfo.IsComplete();
    }

    // Loads the levels saved under `saveName` and applies them; with none saved, both lines get
    // their first level free and the new record is saved, once per line.
    void Init(const std::string& saveName);
    // Buys the next level of a line with the player's money; true when one was bought. Without a
    // player the line takes its next level free: the set-up of a new thing.
    bool UpgradeSpeed(Player* player);
    bool UpgradeCapacity(Player* player);
    // Apply a level without payment or save. A stored level above the line is taken as one below
    // its top with the last value for speed, and as 0 with the first value for capacity; a level
    // below 1 gives 0 and the first value.
    void UpgradeSpeed(int level);
    void UpgradeCapacity(int level);
    // The plate shows unlocked and takes its place among the others.
    void ShowPlate();
    // A fully upgraded plate moves behind the others; the affordability marks are refreshed.
    void CheckMaxLevel();

    std::string SaveName;
    IUpgradable* UpgradableObject = nullptr;

    friend void ReadField(const nlohmann::json& j, UpgradableObjectInfo& value, engine::LoadContext& ctx);

  private:
    // The level shown and the level whose value is pushed.
    struct Applied {
        int level;
        int valueLevel;
    };

    template <class T> bool Purchase(UpgradeInfo<T>& line, std::int32_t& stored, Player* player);
    template <class T> void SetUpFirstLevel(UpgradeInfo<T>& line, std::int32_t& stored);
    template <class T> void Apply(UpgradeInfo<T>& line, Applied applied);
    void Push(const UpgradeInfo<float>& line, int level);
    void Push(const UpgradeInfo<int>& line, int level);
    void Save();

    UpgradeInfo<float> _speedUpgradeInfo;
    UpgradeInfo<int> _capacityUpgradeInfo;
    UpgradePlate* _upgradePlate = nullptr;
    UpgradePlateSorter* _upgadeSorter = nullptr;
    UpgraderModel _model;
};

void ReadField(const nlohmann::json& j, UpgradableObjectInfo& value, engine::LoadContext& ctx);
