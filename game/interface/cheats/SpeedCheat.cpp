/*
 * Pushes a preset's speeds into the upgrade lines of the player and the workers, then hands each
 * line's current speed to the character that uses it. Workers get both steps in one pass, while
 * the player's line is written first and applied at the end by ApplyPlayer.
 */
#include "game/interface/cheats/SpeedCheat.h"

#include "game/goods/movement/Player.h"
#include "game/progression/upgrades/CashierUpgrader.h"
#include "game/progression/upgrades/FabricUpgrader.h"
#include "game/progression/upgrades/PlayerUpgrader.h"
#include "game/staff/BaseWorkerAI.h"

namespace {

// The preset whose workers' lines are written before the player's.
constexpr int WORKERS_FIRST = 2;

// Serves both fabric and cashier upgraders. The line is overwritten even when there is no worker;
// only the immediate speed change needs one.
template <class U> void SetWorkersOf(const std::vector<U*>& upgraders, const std::vector<float>& speeds) {
    for (U* upgrader : upgraders) {
        if (!upgrader) {
            continue;
        }
        UpgradableObjectInfo& line = upgrader->HelperWorkerInfo();
        line.SpeedUpgradeInfo().OverwriteValues(speeds);
        // Read after the overwrite, so that the worker gets the new speed; with no value the
        // worker keeps its old one.
        const std::optional<float> speed = line.CurrentSpeed();
        if (speed && upgrader->Worker()) {
            upgrader->Worker()->UpgradeSpeed(*speed);
        }
    }
}

} // namespace

// The row number is the argument of SetPreset: 1 gives the player 9, 11, 13, 14 and the workers 4,
// 6, 8, 10.
const std::vector<SpeedCheat::Preset> SpeedCheat::PRESETS = {
    {{9, 11, 13, 15}, {4, 6, 8, 10}},
    {{9, 11, 13, 14}, {4, 6, 8, 10}},
    {{9, 10, 11.5f, 13}, {4, 5, 6, 7}},
};

void SpeedCheat::SetPreset(int preset) {
    if (preset < 0 || preset >= static_cast<int>(PRESETS.size())) {
        return;
    }
    const Preset& speeds = PRESETS[static_cast<std::size_t>(preset)];
    if (preset == WORKERS_FIRST) {
        SetWorkers(speeds.workers);
        WritePlayer(speeds.player);
    } else {
        WritePlayer(speeds.player);
        SetWorkers(speeds.workers);
    }
    ApplyPlayer();
}

void SpeedCheat::WritePlayer(const std::vector<float>& speeds) {
    if (_playerUpgrader) {
        _playerUpgrader->PlayerInfo().SpeedUpgradeInfo().OverwriteValues(speeds);
    }
}

void SpeedCheat::SetWorkers(const std::vector<float>& speeds) {
    SetWorkersOf(_fabricsUpgraders, speeds);
    SetWorkersOf(_cashierUpgraders, speeds);
}

// A line still at level 0 has no value to apply.
void SpeedCheat::ApplyPlayer() {
    if (!_playerUpgrader || !_player) {
        return;
    }
    if (const std::optional<float> speed = _playerUpgrader->PlayerInfo().CurrentSpeed()) {
        _player->UpgradeSpeed(*speed);
    }
}
