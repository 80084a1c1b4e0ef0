#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Text.h"
#include "game/customers/ConsumersQueue.h"
#include "game/foundation/CoroutineWrapper/CoroutineObject.h"
#include "game/goods/fabrics/BaseFabric.h"
#include "game/goods/objects/CarriedObjectsStack.h"
#include "game/goods/objects/ConsumableType.h"
#include "game/progression/IActivatable.h"
#include "game/progression/IDeactivatable.h"
#include "game/progression/IUpgradable.h"

#include <memory>
#include <string>
#include <vector>

class BaseGatherer;

// A place where one good lies as a pile of pooled objects over several visible stacks, counted in
// units against a capacity. While carriers stand at it, a short repeating hand-over loop asks
// `CheckingEvent` and, while the answer holds, raises `SuccessEvent`, on which the kinds move goods.
// Pushes report whether they placed the object: a refused one is still the giver's.
class BaseStorage : public engine::Component, public IUpgradable, public IActivatable, public IDeactivatable {
  public:
    static constexpr int GENERATED_STACK_SIZE = 10000;

    engine::Event<> CreatedEvent;
    // Asked before each hand-over step; the last handler's answer decides, none means no.
    engine::Query<bool> CheckingEvent;
    engine::Event<> PushEvent;
    engine::Event<> PushedEvent;
    // A push placed an object now: not raised for a refused push, nor while a saved pile is laid
    // again, so watchers of the player's stocking do not count what an earlier run left.
    engine::Event<> StockedEvent;
    engine::Event<> PopedEvent;
    engine::Event<> ClearedEvent;
    engine::Event<> SuccessEvent;
    engine::Event<> FailEvent;

    // Builds the stacks from the active children of `_objectsPositions` when the scene lists none;
    // such a storage offers no standing points. Runs at load, before the creation step.
    virtual void OnValidate();
    virtual ConsumableType GetConsumableType() const { return _consumableType; }
    virtual bool IsFull() const;
    virtual bool IsEmpty() const { return _count <= 0; }
    virtual int Count() const { return _count; }
    virtual int MaxCount() const { return _maxCount; }
    void Awake() override;
    void OnEnable() override;
    void Start() override { CreatedEvent.Raise(); }
    virtual void ResetPositions();
    virtual bool NeedConsumable(ConsumableType type, bool isLoad);
    // Standing points in turn, endlessly; none when the storage has none.
    virtual engine::Transform* GetPosition();
    virtual Consumer* GetConsumer();
    virtual void AddPosition(engine::Transform&) {}
    virtual bool AddConsumer(Consumer& consumer);
    // A customer leaving the storage's line, wherever it stands: the head may not be the one leaving.
    bool RemoveConsumer(Consumer& consumer);
    virtual bool HasAvailableUsagePosition() const { return !_usagePositions.empty(); }
    virtual bool HasAvailableQueuePosition() const { return _queue && _queue->HasPlace(); }
    virtual void StartPut();
    virtual void StopPut();
    virtual CarriedObjectsStack* GetCurrentStackForPush();
    virtual CarriedObjectsStack* GetCurrentStackForPop();
    // The top object of the pile, now the caller's, or none.
    virtual BaseCarriedObject* GetObject();
    virtual bool PushObject(BaseCarriedObject& carried, float jumpForce, float time);
    // Lays the object at once, without a jump or a fold-in: the restore path of saved piles, so it
    // raises no `StockedEvent`.
    virtual bool PushObjectInTime(BaseCarriedObject& carried);
    virtual bool PushObject(BaseCarriedObject& carried);
    void UpgradeCapacity(int capacityValue) override;
    void UpgradeSpeed(float) override {}
    void Activate() override {}
    void Deactivate() override;
    virtual void SetCounterText(const std::string& text);

    void StartPutProcess() { _gatheringCoroutine.Start(); }
    void StopPutProcess() { _gatheringCoroutine.Stop(); }
    // Every stack back to its pool, the count to 0 and the next push to the first stack.
    void Clear();
    // Every object of every stack, stacks in order, now the caller's.
    std::vector<BaseCarriedObject*> GetAll();
    // Objects lying on the stacks, not units.
    int GetCount() const;
    int GetMaxCount() const;

    float JumpPower() const;
    float JumpTime() const { return _jumpTime; }
    float TimeOffset() const { return _timeOffset; }
    BaseFabric* Fabric() const { return _fabric; }
    const std::vector<BaseGatherer*>& Targets() const { return _targets; }
    // Lists a carrier once; false when it already was.
    bool AddTarget(BaseGatherer& gatherer);
    bool RemoveTarget(BaseGatherer& gatherer);
    std::vector<CarriedObjectsStack*> Stacks() const;
    ConsumersQueue* Queue() const { return _queue; }
    void SetQueue(ConsumersQueue* queue) { _queue = queue; }
    engine::Text* CounterText() const { return _counterText; }
    int CurrentStackIndex() const { return _currentStackIndex; }
    // From this many units on, arrivals fold into the top objects.
    int VisualLimit() const { return _visualLimit; }
    const std::vector<engine::Transform*>& UsagePositions() const { return _usagePositions; }
    void SetUsagePositions(std::vector<engine::Transform*> positions) {
        _usagePositions = std::move(positions);
    }
    const std::vector<engine::Transform*>& AvaialbelUsagePositions() const { return _availablePositions; }
    bool IsReady() const { return _isReady; }
    void SetIsReady(bool ready) { _isReady = ready; }
    bool IsGathering() const { return _gatheringCoroutine.IsProcessing(); }
    bool IsPutting() const { return _offsetBetweenPut.IsProcessing(); }

    template <class B> static void Describe(B& t) {
        t.Field("_timeOffset", &BaseStorage::_timeOffset)
            .Field("_consumableType", &BaseStorage::_consumableType)
            .Field("_stacks", &BaseStorage::_stacks)
            .Field("_counterText", &BaseStorage::_counterText)
            .Field("_fabric", &BaseStorage::_fabric)
            .Field("_minJumpPower", &BaseStorage::_minJumpPower)
            .Field("_maxJumpPower", &BaseStorage::_maxJumpPower)
            .Field("_jumpTime", &BaseStorage::_jumpTime)
            .Field("_usagePositions", &BaseStorage::_usagePositions)
            .Field("_queue", &BaseStorage::_queue)
            .Field("_objectsPositions", &BaseStorage::_objectsPositions)
            .Field("_visualLimit", &BaseStorage::_visualLimit)
            .Within(0);
    }

  protected:
    BaseStorage() = default;

    virtual void SetConsumableType(ConsumableType type) { _consumableType = type; }
    virtual void SetCount(int count);
    virtual void SetMaxCount(int count);
    void SetCurrentStackIndex(int index);
    void SetVisualLimit(int limit) { _visualLimit = limit; }
    // Marks the laying of a saved pile, whose pushes are nobody's stocking.
    void SetRestoring(bool restoring) { _restoring = restoring; }

    std::vector<BaseGatherer*>& MutableTargets() { return _targets; }
    // Forgets carriers whose object went inactive (no exit is reported for them); stops the gather
    // tick when nobody is left.
    void DropGoneTargets();

  private:
    engine::Routine Put();
    engine::Routine GatherCoroutine();
    // The objects on the stacks from `first` on, in round-robin order, that satisfy `fits`.
    template <class F> int FindStack(int first, int step, F fits) const;
    // A push refused or absorbed leaves the object with nobody: it goes back to its pool.
    bool Place(BaseCarriedObject& carried, float jumpForce, float time);
    void RefreshCounter();

    float _timeOffset = 0.1f;
    ConsumableType _consumableType = ConsumableType::Null;
    std::vector<std::unique_ptr<CarriedObjectsStack>> _stacks;
    engine::Text* _counterText = nullptr;
    BaseFabric* _fabric = nullptr;
    float _minJumpPower = 1;
    float _maxJumpPower = 5;
    float _jumpTime = 0.1f;
    std::vector<engine::Transform*> _usagePositions;
    ConsumersQueue* _queue = nullptr;
    engine::Transform* _objectsPositions = nullptr;
    int _visualLimit = 50;
    CoroutineWrapper::CoroutineObject _offsetBetweenPut{this, [this] { return Put(); }};
    engine::WaitSeconds _waiter{0.1f};
    CoroutineWrapper::CoroutineObject _gatheringCoroutine{this, [this] { return GatherCoroutine(); }};
    engine::WaitSeconds _gatherWaiter{0.1f};
    std::vector<BaseGatherer*> _targets;
    float _jumpOffset = 0;
    int _count = 0;
    int _maxCount = 0;
    int _currentStackIndex = 0;
    std::vector<engine::Transform*> _availablePositions;
    std::size_t _positionIndex = 0;
    bool _isReady = true;
    bool _validated = false;
    bool _restoring = false;
};

// A scene's stack entry, read into a stack of its own so that the stacks never move.
void ReadField(const nlohmann::json& j, std::unique_ptr<CarriedObjectsStack>& stack,
               engine::LoadContext& ctx);
