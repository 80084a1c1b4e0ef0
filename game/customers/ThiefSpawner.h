#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/foundation/CoroutineWrapper/Timer.h"
#include "game/foundation/SceneCheck/SceneRules.h"

#include <memory>
#include <optional>
#include <vector>

class DirectCamera;
class FollowCamera;
class MoneyStorage;
class Player;
class Thief;

// Sends the thief on raids: every period, with a chance, it picks a money pile that holds enough
// and lies far enough from the player, puts the thief at that pile's load point and flies the
// camera there; the player then hunts the thief in catch mode. A change of the player's guidance
// target puts the next raid further off.
class ThiefSpawner final : public engine::Component {
  public:
    // A raid started.
    engine::Event<> ThiefSpawnedEvent;

    ::Thief& Thief() const { return *_thief; }
    engine::Transform* NextTarget() const { return _nextTarget; }
    // The piles a raid could go to now, in their listed order.
    std::vector<MoneyStorage*> Candidates() const;
    // Seconds until the running raid timer next fires, counted from its start.
    float Period() const;

    // The thief, the player and the piles are needed; each pile needs a load point, listed in the
    // piles' order, and a place for the thief to stand at.
    std::optional<FieldFault> Validate() const;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // The player's guidance target changed: the next raid waits the additional delay longer.
    void RecalculateSpawnTimeWithAdditional();

    template <class B> static void Describe(B& t) {
        t.Field("_thief", &ThiefSpawner::_thief)
            .Field("_storages", &ThiefSpawner::_storages)
            .Field("_loadPoints", &ThiefSpawner::_loadPoints)
            .Field("_durationBetweenSpawn", &ThiefSpawner::_durationBetweenSpawn)
            .Field("_showPlayerDelay", &ThiefSpawner::_showPlayerDelay)
            .Within(0)
            .Field("_additionalSpawnDelay", &ThiefSpawner::_additionalSpawnDelay)
            .Within(0)
            .Field("_probabilityToSpawn", &ThiefSpawner::_probabilityToSpawn)
            .Within(0, 1)
            .Field("_player", &ThiefSpawner::_player)
            .Field("_directCamera", &ThiefSpawner::_directCamera)
            .Field("_followCamera", &ThiefSpawner::_followCamera)
            .Field("_distanceBetweenPlayerAndStorages", &ThiefSpawner::_distanceBetweenPlayerAndStorages)
            .Within(0)
            .Field("_minimalMoneyCountForSpawn", &ThiefSpawner::_minimalMoneyCountForSpawn);
    }

  private:
    // A chance timer whose period a postponement lengthens until it next fires.
    class RaidTimer final : public CoroutineWrapper::TimerWithProbability {
      public:
        using TimerWithProbability::TimerWithProbability;
        float Period() const { return _waitSeconds; }
        void SetPeriod(float seconds) { _waitSeconds = seconds; }
    };

    std::optional<FieldFault> PilesFault() const;
    void EnsureTimer();
    void OnRaidTimer();
    void Spawn();
    void MoveCamera(bool withShowPlayer);
    void ShowPlayer();
    void ShowPlayerWithDelay();
    void ShowThief();

    ::Thief* _thief = nullptr;
    std::vector<MoneyStorage*> _storages;
    std::vector<engine::Transform*> _loadPoints;
    float _durationBetweenSpawn = 0;
    float _showPlayerDelay = 0;
    float _additionalSpawnDelay = 0;
    float _probabilityToSpawn = 0;
    Player* _player = nullptr;
    DirectCamera* _directCamera = nullptr;
    FollowCamera* _followCamera = nullptr;
    float _distanceBetweenPlayerAndStorages = 0;
    int _minimalMoneyCountForSpawn = 0;
    std::unique_ptr<RaidTimer> _spawnTimer;
    bool _postponed = false;
    std::unique_ptr<CoroutineWrapper::Timer> _delayShowPlayerTimer;
    engine::Transform* _nextTarget = nullptr;
};
