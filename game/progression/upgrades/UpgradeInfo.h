#pragma once

#include "engine/assets/FieldCodec.h"
#include "engine/assets/LoadContext.h"
#include "game/interface/upgrades/UpgradePanel.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <vector>

// One upgrade line of a thing: the value and the price of each level, and the level reached. Level
// L works with value L - 1; going from L to L + 1 costs price L, so price 0 is never charged: level
// 1 comes free. Writing the level shows it on the line's panel, with the next price while there is
// a next level.
template <class T> class UpgradeInfo {
  public:
    const std::vector<T>& ValueOnlevels() const { return _valueOnlevels; }
    const std::vector<int>& Costs() const { return _costs; }
    int MaxLevel() const { return static_cast<int>(_valueOnlevels.size()); }
    bool IsComplete() const { return _currentLevel == MaxLevel(); }
    UpgradePanel* GetUpgradePanel() const { return _upgradePanel; }
    void SetUpgradePanel(UpgradePanel* panel) { _upgradePanel = panel; }
    // The value of level `level`, the first for a level below 1 (a line not set up yet).
    T ValueOf(int level) const {
        return _valueOnlevels.at(static_cast<std::size_t>(level < 1 ? 0 : level - 1));
    }

    // Replaces the values of the first levels, as many as both have: the line keeps its length.
    void OverwriteValues(const std::vector<T>& values) {
        for (std::size_t i = 0; i < values.size() && i < _valueOnlevels.size(); ++i) {
            _valueOnlevels[i] = values[i];
        }
    }

    int CurrentLevel() const { return _currentLevel; }
    void SetCurrentLevel(int level) {
        _currentLevel = level;
        if (!_upgradePanel) {
            return;
        }
        if (level < MaxLevel()) {
            _upgradePanel->ChangeLevelText(std::to_string(level),
                                           std::to_string(_costs.at(static_cast<std::size_t>(level))));
        } else {
            _upgradePanel->TurnMaxLevelButton(std::to_string(level));
        }
    }
    void IncreaseLevel() { SetCurrentLevel(_currentLevel + 1); }

    // A line of the scene: at least one level, a price for every level, no negative price.
    friend void ReadField(const nlohmann::json& j, UpgradeInfo& value, engine::LoadContext& ctx) {
        if (!j.is_object()) {
            ctx.Fail("expected an object with the fields of an upgrade line");
        }
        for (const auto& item : j.items()) {
            if (item.key() == "_valueOnlevels") {
                engine::ReadField(item.value(), value._valueOnlevels, ctx);
            } else if (item.key() == "_costs") {
                engine::ReadField(item.value(), value._costs, ctx);
            } else if (item.key() == "_upgradePanel") {
                engine::ReadField(item.value(), value._upgradePanel, ctx);
            } else {
                ctx.Fail("unknown field '" + item.key() + "' of an upgrade line");
            }
        }
        value.Check(ctx);
    }

  private:
    void Check(engine::LoadContext& ctx) const {
        if (_valueOnlevels.empty()) {
            ctx.Fail("an upgrade line needs the value of at least one level");
        }
        if (_costs.size() < _valueOnlevels.size()) {
            ctx.Fail("an upgrade line of " + std::to_string(_valueOnlevels.size()) + " levels has only " +
                     std::to_string(_costs.size()) + " prices");
        }
        for (int cost : _costs) {
            if (cost < 0) {
                ctx.Fail("an upgrade line has a negative price");
            }
        }
    }

    std::vector<T> _valueOnlevels;
    std::vector<int> _costs;
    UpgradePanel* _upgradePanel = nullptr;
    int _currentLevel = 0;
};
