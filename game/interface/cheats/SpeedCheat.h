#pragma once

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Component.h"
#include "game/goods/movement/Player.h"
#include "game/progression/upgrades/CashierUpgrader.h"
#include "game/progression/upgrades/FabricUpgrader.h"
#include "game/progression/upgrades/PlayerUpgrader.h"

#include <vector>

// Tries speed presets for the player and the hired workers: a preset overwrites the speeds of the
// first levels of their speed lines and applies each line's current level again. Nothing is saved.
class SpeedCheat : public engine::Component {
  public:
    struct Preset {
        std::vector<float> player;
        std::vector<float> workers;
    };
    static const std::vector<Preset> PRESETS;

    // An unknown preset changes nothing.
    void SetPreset(int preset);

    static void Describe(engine::TypeBuilder<SpeedCheat>& t) {
        t.Field("_player", &SpeedCheat::_player)
            .Field("_playerUpgrader", &SpeedCheat::_playerUpgrader)
            .Field("_fabricsUpgraders", &SpeedCheat::_fabricsUpgraders)
            .Field("_cashierUpgraders", &SpeedCheat::_cashierUpgraders)
            .Method("SetPreset", &SpeedCheat::SetPreset);
    }

  private:
    void WritePlayer(const std::vector<float>& speeds);
    void ApplyPlayer();
    void SetWorkers(const std::vector<float>& speeds);

    Player* _player = nullptr;
    PlayerUpgrader* _playerUpgrader = nullptr;
    std::vector<FabricUpgrader*> _fabricsUpgraders;
    std::vector<CashierUpgrader*> _cashierUpgraders;
};
