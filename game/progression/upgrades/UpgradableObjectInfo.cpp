/*
 * Turns levels into effects on one upgradable thing. Init either replays the loaded levels through
 * Apply or takes the first levels free through Purchase; later purchases charge the player, raise
 * the line and save the new level. Both routes use Push to hand the value to the thing, then
 * CheckMaxLevel to update the plates. UpgradableObject must be set before Init, since without it
 * nothing is applied, bought or saved.
 */
#include "game/progression/upgrades/UpgradableObjectInfo.h"

#include "engine/assets/FieldCodec.h"
#include "game/foundation/BigIdleInt.h"
#include "game/foundation/SaveSystem/Saver.h"
#include "game/goods/movement/Player.h"
#include "game/interface/upgrades/UpgradePlate.h"
#include "game/interface/upgrades/UpgradePlateSorter.h"

#include <type_traits>

void UpgradableObjectInfo::Init(const std::string& saveName) {
    SaveName = saveName;
    if (SaveSystem::Saver::Load(SaveName, _model)) {
        UpgradeSpeed(_model._currentSpeedLevel);
        UpgradeCapacity(_model._currentCapacityLevel);
    } else {
        // nullptr matches only the Player* overload, so this takes a free level instead of
        // applying a stored one.
        UpgradeSpeed(nullptr);
        UpgradeCapacity(nullptr);
    }
}

bool UpgradableObjectInfo::UpgradeSpeed(Player* player) {
    return Purchase(_speedUpgradeInfo, _model._currentSpeedLevel, player);
}

bool UpgradableObjectInfo::UpgradeCapacity(Player* player) {
    return Purchase(_capacityUpgradeInfo, _model._currentCapacityLevel, player);
}

void UpgradableObjectInfo::UpgradeSpeed(int level) {
    int top = _speedUpgradeInfo.MaxLevel();
    if (level > top) {
        // With five levels and a stored 7, the line shows level 4 while the thing gets the value
        // of level 5.
        Apply(_speedUpgradeInfo, {top - 1, top});
    } else {
        Apply(_speedUpgradeInfo, level < 1 ? Applied{0, 1} : Applied{level, level});
    }
}

void UpgradableObjectInfo::UpgradeCapacity(int level) {
    // With three levels, a stored 3 is applied as it is, while 4 or 0 becomes level 0 with the
    // first value.
    bool known = level >= 1 && level <= _capacityUpgradeInfo.MaxLevel();
    Apply(_capacityUpgradeInfo, known ? Applied{level, level} : Applied{0, 1});
}

void UpgradableObjectInfo::ShowPlate() {
    if (_upgradePlate) {
        _upgradePlate->SetLockState(false);
    }
    if (_upgadeSorter) {
        _upgadeSorter->Sort(*this);
    }
}

void UpgradableObjectInfo::CheckMaxLevel() {
    if (!_upgadeSorter) {
        return;
    }
    if (IsFullComplete()) {
        _upgadeSorter->Sort(*this);
    }
    _upgadeSorter->ResolveUpgradeTarget();
}

// A capacity is pushed before the record is saved, a speed after.
template <class T>
bool UpgradableObjectInfo::Purchase(UpgradeInfo<T>& line, std::int32_t& stored, Player* player) {
    if (!UpgradableObject) {
        return false;
    }
    if (!player) {
        SetUpFirstLevel(line, stored);
        return false;
    }
    if (line.CurrentLevel() >= line.MaxLevel()) {
        return false;
    }
    // The price index is the current level: going from 2 to 3 charges Costs()[2]. It is in range
    // because the level is below the maximum and loading demands a price for every level.
    int price = line.Costs().at(static_cast<std::size_t>(line.CurrentLevel()));
    PlayerGatherer& wallet = player->Gatherer();
    // Money equal to the price is enough: 50 less 50 is 0, which is not negative.
    if (static_cast<int>(wallet.Money() - BigIdleInt(price)) < 0) {
        return false;
    }
    wallet.Pay(price);
    line.IncreaseLevel();
    // The reference points into _model, so it must be written before Save or the record keeps the
    // old level.
    stored = line.CurrentLevel();
    if constexpr (std::is_same_v<T, int>) {
        Push(line, line.CurrentLevel());
        Save();
    } else {
        Save();
        Push(line, line.CurrentLevel());
    }
    SuccessEvent.Raise();
    CheckMaxLevel();
    return true;
}

template <class T> void UpgradableObjectInfo::SetUpFirstLevel(UpgradeInfo<T>& line, std::int32_t& stored) {
    line.IncreaseLevel();
    stored = line.CurrentLevel();
    Save();
    Push(line, line.CurrentLevel());
    CheckMaxLevel();
}

template <class T> void UpgradableObjectInfo::Apply(UpgradeInfo<T>& line, Applied applied) {
    if (!UpgradableObject) {
        return;
    }
    // Only the line changes here; the level in _model stays as it was and nothing is saved.
    line.SetCurrentLevel(applied.level);
    Push(line, applied.valueLevel);
    SuccessEvent.Raise();
    CheckMaxLevel();
}

void UpgradableObjectInfo::Push(const UpgradeInfo<float>& line, int level) {
    UpgradableObject->UpgradeSpeed(line.ValueOf(level));
}

void UpgradableObjectInfo::Push(const UpgradeInfo<int>& line, int level) {
    UpgradableObject->UpgradeCapacity(line.ValueOf(level));
}

void UpgradableObjectInfo::Save() {
    SaveSystem::Saver::SaveAsync(_model, SaveName);
}

void ReadField(const nlohmann::json& j, UpgradableObjectInfo& value, engine::LoadContext& ctx) {
    if (!j.is_object()) {
        ctx.Fail("expected an object with the fields of an upgradable thing");
    }
    for (const auto& item : j.items()) {
        if (item.key() == "_speedUpgradeInfo") {
            ReadField(item.value(), value._speedUpgradeInfo, ctx);
        } else if (item.key() == "_capacityUpgradeInfo") {
            ReadField(item.value(), value._capacityUpgradeInfo, ctx);
        } else if (item.key() == "_upgradePlate") {
            engine::ReadField(item.value(), value._upgradePlate, ctx);
        } else if (item.key() == "_upgadeSorter") {
            engine::ReadField(item.value(), value._upgadeSorter, ctx);
        } else {
            ctx.Fail("unknown field '" + item.key() + "' of an upgradable thing");
        }
    }
}
