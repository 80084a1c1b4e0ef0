#include "game/goods/fabrics/MoneyFabric.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "game/goods/storages/BaseStorage.h"

#include <cmath>

namespace {
// Coins land on the pile at once.
constexpr float COIN_JUMP_POWER = 1;
constexpr float COIN_JUMP_TIME = 1e-8f;
constexpr float FIRST_GROWTH_DELAY = 0.00001f;
constexpr float FIRST_START_DELAY = 0.1f;
} // namespace

void MoneyFabric::Awake() {
    _additionalCoef = std::pow(static_cast<float>(_blockNumber), _additionalCoef);
    _currentSpawnMoneyCoolDown = _spawnMoneyCoolDown;
    FabricWithAnimators::Awake();
    _startTimer = std::make_unique<CoroutineWrapper::Timer>(
        this, [this] { StartProduce(); }, FIRST_START_DELAY);
}

void MoneyFabric::Start() {
    CreatedEvent.Raise();
    Build();
    _startTimer->Start();
}

void MoneyFabric::DoProduceAction() {
    FabricWithAnimators::DoProduceAction();
    // A cycle whose paper never came counts single coins.
    BaseCarriedObject* paper = LastArrival();
    _countPerUnit = paper ? paper->CountPerUnit() : 1;
    if (!IsTicking()) {
        StartTick();
        SpawnMoneys(EndPosition());
    }
}

void MoneyFabric::DoAfterProduceAction(engine::Transform&) {
    ReturnArrivals();
    TurnAnimaion(false);
}

void MoneyFabric::StopProduce() {
    FabricWithAnimators::StopProduce();
    StopTick();
}

void MoneyFabric::ApplySpeed() {
    FabricWithAnimators::ApplySpeed();
    _currentSpawnMoneyCoolDown = _spawnMoneyCoolDown / EffectiveSpeed();
    if (IsTicking()) {
        StopTick();
        StartTick();
    }
}

void MoneyFabric::StartTick() {
    _spawnMoneyTimer = std::make_unique<CoroutineWrapper::Timer>(
        this, [this] { SpawnMoneys(EndPosition()); }, _currentSpawnMoneyCoolDown, true);
    _spawnMoneyTimer->Start();
}

void MoneyFabric::StopTick() {
    if (_spawnMoneyTimer) {
        _spawnMoneyTimer->Stop();
        _spawnMoneyTimer.reset();
    }
}

// The carry holds the fraction of coins owed and not yet made; it pays out once it exceeds one.
void MoneyFabric::SpawnMoneys(engine::Transform& at) {
    if (IsBlocked()) {
        return;
    }
    const float perTick = CoinsPerTick();
    if (!std::isfinite(perTick) || perTick < 0) {
        return;
    }
    const float carried = _cashedValue;
    float coins = std::floor(perTick);
    if (carried > 1) {
        coins += std::floor(carried);
    }
    const int count = static_cast<int>(coins);
    for (int i = 0; i < count; ++i) {
        SpawnMoney(at, i);
    }
    _cashedValue = carried + perTick - coins;
}

void MoneyFabric::SpawnMoney(engine::Transform&, int i) {
    BaseStorage* pile = OutputStorage();
    for (int k = 0; k < _countPerUnit && pile && !pile->IsFull(); ++k) {
        BaseCarriedObject& coin = Spawn();
        engine::Transform& transform = coin.GetTransform();
        transform.SetPosition(pile->GetTransform().Position());
        if (!pile->PushObject(coin, COIN_JUMP_POWER, COIN_JUMP_TIME)) {
            coin.ReturnToPool();
            continue;
        }
        // A coin the pile folded into its top coins is back in its pool: only a laid one grows.
        if (!coin.GetGameObject().ActiveSelf()) {
            continue;
        }
        transform.SetLocalScale(engine::Vector3{1, 1, 1} * _startMoneyScale);
        transform.SetRotation(engine::Quaternion::Identity());
        engine::Tween& growth = engine::DOScale(transform, 1.0f, _moneyScaleDuration)
                                    .SetDelay(_spawnDelay * static_cast<float>(i) + FIRST_GROWTH_DELAY);
        // A scene without a curve grows the coin with the default ease.
        if (!_moneyScaleCurve.Keys().empty()) {
            growth.SetEase(_moneyScaleCurve);
        }
    }
}
