#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "game/foundation/CoroutineWrapper/CoroutineObject.h"
#include "game/goods/fabrics/IWorkable.h"
#include "game/goods/fabrics/InputStorageInfo.h"
#include "game/goods/movement/IPositionable.h"
#include "game/progression/IUpgradable.h"
#include "game/workplace/Grade.h"
#include "game/workplace/IBonusable.h"

#include <vector>

class AvailableConsumables;
class BaseCarriedObject;
class BaseStorage;

// A production machine: on a timed cycle it checks its inputs and its output, raises one arrival
// per unit it takes, waits, produces, and hands its product over on `AfterProduceEvent`; then it
// starts again. The kinds take the inputs and make the product on these events. A failed check
// stops the machine until the next start; its storages start it after every hand-over.
class BaseFabric : public engine::Component,
                   public Work::IWorkable,
                   public IPositionable,
                   public IUpgradable,
                   public Tessary::Grade::IGradable,
                   public Tessary::Bonus::IBonusable {
  public:
    engine::Event<> CreatedEvent;
    engine::Event<> StartedEvent;
    engine::Event<> ActivatedEvent;
    engine::Event<> BlockedEvent;
    engine::Event<int> ArriveEvent;
    engine::Event<> ProduceEvent;
    engine::Event<engine::Transform&> AfterProduceEvent;
    engine::Event<> StopedEvent;

    void Constructor(AvailableConsumables& availableConsumables) {
        _allAvailableConsumables = &availableConsumables;
    }

    engine::Event<>& OnStarted() override { return StartedEvent; }
    engine::Event<>& OnBlocked() override { return BlockedEvent; }
    engine::Event<>& OnStoped() override { return StopedEvent; }
    bool IsWorkable() const override;
    void UpgradeCapacity(int capacityValue) override;
    // Where products appear: the first input's end point, or the machine itself without inputs.
    virtual engine::Transform& EndPosition() const;
    bool IsBlocked() const override { return _isBlocked; }
    // Blocking only keeps `StartProduce` out; a cycle in progress goes on.
    void SetIsBlocked(bool value) override;
    engine::Transform& Position() const override { return GetTransform(); }
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    // Registers the product's good with the scene.
    virtual void Build();
    void StartProduce() override;
    // The graded speed: an absolute factor on the base waits; a wait in progress keeps its length.
    // Refused at 0 or below.
    void UpgradeSpeed(float speedValue) override;
    float Speed() const { return _speed; }
    // A timed boost on top of the graded speed. Kept apart from it, so that the end of a boost (1)
    // brings back the graded speed rather than the bare machine's; a boost that set the speed
    // itself would lose the grade until the next load.
    void SetBonusFactor(float factor) override;
    float BonusFactor() const { return _bonusFactor; }
    float EffectiveSpeed() const { return _speed * _bonusFactor; }
    // Marks the machine ready and starts a cycle unless one runs.
    virtual void Restart();
    void StopProduce() override;
    // Stops without telling anyone; the items of the cycle in progress go back to their pools.
    virtual void ForceStop();
    void Grade(const Tessary::Grade::GradeItem&) override {}
    void Activate() override;
    void Deactivate() override;

    float RecourcesArrivalTime() const { return _recourcesArrivalTime; }
    float RecourcesJumpPower() const { return _recourcesJumpPower; }
    const std::vector<InputStorageInfo>& InputStorageInfos() const { return _inputStorageInfos; }
    float ArriveWaiter() const { return _arriveWaiter.seconds; }
    float ProduceWaiter() const { return _produceWaiter.seconds; }
    BaseStorage* OutputStorage() const { return _outputStorage; }
    bool IsReady() const { return _isReady; }
    bool IsActive() const { return _isActive; }
    const CoroutineWrapper::CoroutineObject& ProduceCoroutine() const { return _produceCoroutine; }
    // The items taken in the cycle in progress, in order of arrival.
    const std::vector<BaseCarriedObject*>& Arrivals() const { return _arrivals; }

    template <class B> static void Describe(B& t) {
        t.Field("_produceTime", &BaseFabric::_produceTime)
            .Field("_recourcesArrivalTime", &BaseFabric::_recourcesArrivalTime)
            .Field("_recourcesJumpPower", &BaseFabric::_recourcesJumpPower)
            .Field("_inputStorageInfos", &BaseFabric::_inputStorageInfos)
            .Field("_outputStorage", &BaseFabric::_outputStorage)
            .Field("_speedModifier", &BaseFabric::_speedModifier)
            .Inject(&BaseFabric::Constructor);
    }

  protected:
    BaseFabric() = default;

    virtual void DoArriveAction(int inputIndex) = 0;
    virtual void DoProduceAction() = 0;
    virtual void DoAfterProduceAction(engine::Transform& endPosition) = 0;
    // One cycle; kinds may replace it.
    virtual engine::Routine Produce();

    void InvokeProduceEvent() { ProduceEvent.Raise(); }
    void InvokeArriveEvent(int inputIndex) { ArriveEvent.Raise(inputIndex); }
    void InvokeAfterProduceEvent() { AfterProduceEvent.Raise(EndPosition()); }
    void SetIsReady(bool value) { _isReady = value; }
    // Starts the cycle routine, marking the machine active only when it really runs.
    void StartCycle();
    void StopCycle() { _produceCoroutine.Stop(); }
    bool HasEnoughInputs() const;
    bool OutputIsFull() const;
    // Sets the waits for `EffectiveSpeed`; kinds with waits of their own follow it.
    virtual void ApplySpeed();

    // Takes one item out of that input for the cycle in progress; none when the input had none.
    BaseCarriedObject* TakeArrival(int inputIndex);
    BaseCarriedObject* LastArrival() const { return _arrivals.empty() ? nullptr : _arrivals.back(); }
    void ReturnArrivals();
    // Lays a new product at `at` and jumps it onto the output; a refused one goes back to its pool.
    void PushProduct(BaseCarriedObject& product, engine::Transform& at);

  private:
    float _produceTime = 12;
    float _recourcesArrivalTime = 1;
    float _recourcesJumpPower = 5;
    std::vector<InputStorageInfo> _inputStorageInfos;
    BaseStorage* _outputStorage = nullptr;
    float _speedModifier = 2;
    CoroutineWrapper::CoroutineObject _produceCoroutine{this, [this] { return Produce(); }};
    AvailableConsumables* _allAvailableConsumables = nullptr;
    engine::WaitSeconds _arriveWaiter{1};
    float _currentSpeed = 0;
    engine::WaitSeconds _produceWaiter{12};
    bool _isBlocked = false;
    bool _isReady = true;
    bool _isActive = false;
    // The factor in use, and the one a bonus replaced, so that its end restores it.
    float _speed = 1;
    float _speedBeforeBonus = 1;
    float _bonusFactor = 1;
    std::vector<BaseCarriedObject*> _arrivals;
};
