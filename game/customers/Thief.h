#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/foundation/CoroutineWrapper/Timer.h"
#include "game/foundation/SceneCheck/SceneRules.h"

#include <memory>
#include <optional>
#include <vector>

class AssistantGatherer;
class BaseStorage;
class NPCMover;
class RewardSpawner;

// The level's one thief, reused for every raid: it walks to a money pile, takes its share, waits a
// moment and runs off to an escape point with the loot, which is then lost. Caught on the way, it
// drops the loot and the player is paid one coin per stolen coin object.
class Thief final : public engine::Component {
  public:
    static constexpr const char* IS_ROBBER_FAIL = "IsRobberFail";

    // The thief left the scene, caught or not.
    engine::Event<> DespawnEvent;
    // The thief was caught.
    engine::Event<> DropStealedEvent;

    NPCMover& Mover() const { return *_mover; }
    AssistantGatherer& Gatherer() const { return *_gatherer; }
    bool InProcess() const { return _inProcess; }
    bool Caught() const { return _fail; }
    BaseStorage* CurrentStorage() const { return _currentStorage; }
    // The share of a pile of `count` it may carry.
    int ShareOf(int count) const;

    // A thief without a walker, a carrier or somewhere to run to could never end a raid.
    std::optional<FieldFault> Validate() const;
    void Awake() override;
    void OnDestroy() override;
    void Steal(BaseStorage& storage);
    void DropStealed();

    template <class B> static void Describe(B& t) {
        t.Field("_mover", &Thief::_mover)
            .Field("_gatherer", &Thief::_gatherer)
            .Field("_escapePoints", &Thief::_escapePoints)
            .Field("_rewardSpawner", &Thief::_rewardSpawner)
            .Field("_runDelay", &Thief::_runDelay)
            .Within(0)
            .Field("_stealPercentage", &Thief::_stealPercentage)
            .Within(0, 1)
            .Field("_despawnCooldown", &Thief::_despawnCooldown)
            .Within(0);
    }

  private:
    void OnArrived();
    void TryEscape();
    void Run();
    void Despawn();
    void Unhook();
    void PayReward();
    void SetCapacity(int capacity);
    void ShowFail(bool failed);

    NPCMover* _mover = nullptr;
    AssistantGatherer* _gatherer = nullptr;
    std::vector<engine::Transform*> _escapePoints;
    RewardSpawner* _rewardSpawner = nullptr;
    float _runDelay = 0;
    float _stealPercentage = 0;
    float _despawnCooldown = 0.2f;
    bool _inProcess = false;
    BaseStorage* _currentStorage = nullptr;
    std::unique_ptr<CoroutineWrapper::Timer> _runTimer;
    std::unique_ptr<CoroutineWrapper::Timer> _despawnTimer;
    bool _fail = false;
};
