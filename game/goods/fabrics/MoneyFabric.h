#pragma once

#include "engine/core/AnimationCurve.h"
#include "game/foundation/CoroutineWrapper/Timer.h"
#include "game/goods/fabrics/FabricKinds.h"
#include "game/goods/objects/CarriedMoney.h"

#include <memory>

// A worker's desk: it takes papers and, while it works, pours coins onto its money pile on a
// repeating tick, more per tick in a later block and with a better grade. A block pauses the coins,
// not the tick.
class MoneyFabric final : public FabricWithAnimators {
  public:
    void Constructor(engine::PooledFactory<CarriedMoney>& factory) { SetFactory(factory); }

    float SpawnMoneyCoolDown() const { return _currentSpawnMoneyCoolDown; }
    void SetSpawnMoneyCoolDown(float value) { _currentSpawnMoneyCoolDown = value; }
    // Coins per tick, possibly fractional.
    float CoinsPerTick() const { return _modifier * _additionalCoef; }
    bool IsTicking() const { return _spawnMoneyTimer && _spawnMoneyTimer->IsProcessing(); }

    void Awake() override;
    void Start() override;
    void Grade(const Tessary::Grade::GradeItem& item) override { _modifier = item.Modifier(); }
    void StopProduce() override;
    // One coin tick.
    void SpawnMoneys(engine::Transform& at);
    // The coins of the i-th counted coin of a tick.
    void SpawnMoney(engine::Transform& at, int i);

    template <class B> static void Describe(B& t) {
        t.template Base<FabricWithAnimators>();
        t.Field("_moneyScaleDuration", &MoneyFabric::_moneyScaleDuration)
            .Field("_spawnMoneyCoolDown", &MoneyFabric::_spawnMoneyCoolDown)
            .Field("_spawnDelay", &MoneyFabric::_spawnDelay)
            .Field("_moneyScaleCurve", &MoneyFabric::_moneyScaleCurve)
            .Field("_startMoneyScale", &MoneyFabric::_startMoneyScale)
            .Field("_additionalCoef", &MoneyFabric::_additionalCoef)
            .Field("_blockNumber", &MoneyFabric::_blockNumber)
            .Inject(&MoneyFabric::Constructor);
    }

  protected:
    void DoProduceAction() override;
    void DoAfterProduceAction(engine::Transform& endPosition) override;
    // The coin ticks follow the machine's speed as well.
    void ApplySpeed() override;

  private:
    void StartTick();
    void StopTick();

    float _moneyScaleDuration = 0;
    float _spawnMoneyCoolDown = 0.2f;
    float _spawnDelay = 0.05f;
    engine::AnimationCurve _moneyScaleCurve;
    float _startMoneyScale = 0.3f;
    float _additionalCoef = 1.06f;
    int _blockNumber = 1;
    float _modifier = 1;
    std::unique_ptr<CoroutineWrapper::Timer> _spawnMoneyTimer;
    float _currentSpawnMoneyCoolDown = 0.2f;
    int _countPerUnit = 1;
    float _cashedValue = 0;
    std::unique_ptr<CoroutineWrapper::Timer> _startTimer;
};
