#pragma once

#include "app/SceneLoads.h"
#include "app/headless/CustomerTally.h"
#include "app/headless/PlayerBot.h"
#include "app/headless/WalkScript.h"
#include "engine/core/Math.h"
#include "game/goods/objects/ConsumableType.h"

#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>

namespace engine {
class Engine;
class Scene;
} // namespace engine
class BaseGatherer;

// The player of the running scene, steered without a person: a scene file is walked by the fixed
// pattern from its start; each level of the build is played by the player bot from the frame it is
// active. The bots' seeds come from a generator of their own, seeded with the run's seed, so that
// playing never draws from the game's random stream.
class ScriptedWalk {
  public:
    ScriptedWalk(engine::Engine& game, std::uint32_t seed);

    // Walks this scene's player from now on; throws when the scene has no stick or no player.
    void Begin(engine::Scene& scene);
    // After a new scene was built, plays the level now active, if any. A level without a stick or
    // a player is run unplayed, with a warning.
    void FollowLevel();
    // Sets the stick for the game time reached.
    void Drive();

    bool Walking() const { return _script.has_value() || _bot.has_value(); }
    std::optional<engine::Vector3> PlayerPosition() const;
    // Objects the player's pile took since the walk began.
    int Gathered() const { return _gathered; }
    // What the player's pile holds, as "5 of 8 (CarriedCorn 2, CarriedWheat 3)"; none without a
    // steered player that carries.
    std::optional<std::string> Carried() const;
    // Products the machines of the level made, by good, since it began to be played.
    const std::map<ConsumableType, int>& Made() const { return _made; }
    // What the wallet gained from coins since the level began to be played.
    long long MoneyCollected() const { return _moneyCollected; }
    const CustomerTally& Customers() const { return _customers; }
    // The level's upgrade plates as the bot used them, and the goods its hired staff picked up, since
    // it began to be played; none while no level is played.
    std::optional<std::string> StaffAndUpgrades() const;
    // The wallet's balance now; none without a player that has a wallet.
    std::optional<std::string> Wallet() const;

  private:
    BaseGatherer* Gatherer() const;
    void CountGathered();
    void CountMade(engine::Scene& scene);
    void CountCollected();
    void CountStaffMoves(engine::Scene& scene);

    engine::Engine& _game;
    SceneLoads _loads;
    std::optional<WalkScript> _script;
    std::optional<PlayerBot> _bot;
    float _startTime = 0;
    int _gathered = 0;
    std::mt19937 _seeds;
    std::map<ConsumableType, int> _made;
    long long _moneyCollected = 0;
    int _staffMoves = 0;
    std::optional<long long> _lastWallet;
    CustomerTally _customers;
};
