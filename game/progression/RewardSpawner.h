#pragma once

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Component.h"
#include "engine/inject/Pool.h"
#include "game/foundation/SceneCheck/SceneRules.h"
#include "game/goods/gatherers/PlayerGatherer.h"
#include "game/goods/objects/CarriedMoney.h"
#include "game/interface/MoneySpawner.h"

#include <deque>
#include <optional>

// Pays the money the game gives away. A reward flies as money icons into the HUD counter and is
// credited to the wallet icon by icon as they land. Each icon's credit is queued when the reward
// is asked for, so rewards that overlap are each paid in full. What cannot fly is paid at once,
// and what is still flying when the icons are switched off, or the scene ends, is paid then and
// saved straight away.
class RewardSpawner final : public engine::Component {
  public:
    void Constructor(engine::PooledFactory<CarriedMoney>& factory) { _factory = &factory; }

    // Pays `count` × `modifier`, truncated, times a boost bought with an ad, which it uses up;
    // nothing for a total below 1. Without a start point the icons start at the icon spawner's spawn
    // point.
    void SpawnReward(int count, float modifier, const engine::Transform* startPos = nullptr);
    // The next reward is multiplied by `modifier`.
    void Boost(float modifier) { _adModifier = modifier; }
    float AdModifier() const { return _adModifier; }
    // Money asked for and not credited yet.
    long long Pending() const;

    void Awake() override;
    void OnDisable() override { PayRest(); }

    std::optional<FieldFault> Validate() const {
        return FirstEmpty({{"_gatherer", _gatherer}, {"_moneySpawner", _moneySpawner}});
    }

    static void Describe(engine::TypeBuilder<RewardSpawner>& t) {
        t.Field("_gatherer", &RewardSpawner::_gatherer)
            .Field("_moneySpawner", &RewardSpawner::_moneySpawner)
            .Inject(&RewardSpawner::Constructor);
    }

  private:
    void Queue(int total, int icons);
    void Landed();
    void PayRest();
    void Credit(int value);

    PlayerGatherer* _gatherer = nullptr;
    MoneySpawner* _moneySpawner = nullptr;
    engine::PooledFactory<CarriedMoney>* _factory = nullptr;
    float _adModifier = 1;
    // One credit per icon asked for and not landed, in the order they were asked for.
    std::deque<int> _credits;
};
