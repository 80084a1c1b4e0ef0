#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "game/foundation/SceneCheck/SceneRules.h"
#include "game/goods/gatherers/GathererMarkers.h"
#include "game/goods/objects/ConsumableType.h"
#include "game/progression/IUpgradable.h"

class AssistantGatherer;
class NPCMover;
class Storage;
class StorageWithPath;

// A hired worker: a walker and a carrier tied together. It reacts to its carrier's load being
// complete, emptied or not yet emptied, knows where to idle and where to throw leftovers away, and
// takes speed and capacity upgrades.
class BaseWorkerAI : public engine::Component, public IUpgradable, public ITrashcanThrowing {
  public:
    engine::Transform* WaitPoint() const { return _waitPoint; }
    void SetWaitPoint(engine::Transform* point) { _waitPoint = point; }
    engine::Transform* TrashcanThrowPoint() const { return _trashcanThrowPoint; }
    NPCMover& Mover() const { return *_mover; }
    AssistantGatherer& Gatherer() const { return *_gatherer; }
    bool IsBusy() const { return _isBusy; }
    void SetIsBusy(bool busy) { _isBusy = busy; }
    bool GoingToTrashcan = false;

    // A worker without its walker or carrier could do nothing, so a scene holding one fails.
    virtual std::optional<FieldFault> Validate() const;
    // The agent's speed becomes the value itself, not a factor of it.
    void UpgradeSpeed(float speedValue) override;
    // The agent's speed now; 0 without an agent.
    virtual float CurrentSpeed() const;
    void UpgradeCapacity(int capacityValue) override;
    void Awake() override;
    virtual void TurnOnEvents() = 0;
    virtual void SelectStorage() = 0;
    virtual void TurnOffEvents() = 0;
    virtual void GoToLoadPoint() = 0;
    virtual void GoToTrashcan();
    virtual void OnPutLastItem();
    virtual void OnPutNotLastItem() { GoToTrashcan(); }
    virtual void GoToWaitPoint();
    // A full stack; the carrier is counted among the workers that fetch from `resourceStorage`.
    virtual int CalculateNeededCount(Storage* resourceStorage);

    template <class B> static void Describe(B& t) {
        t.Field("_waitPoint", &BaseWorkerAI::_waitPoint)
            .Field("_trashcanThrowPoint", &BaseWorkerAI::_trashcanThrowPoint)
            .Field("_mover", &BaseWorkerAI::_mover)
            .Field("_gatherer", &BaseWorkerAI::_gatherer);
    }

  protected:
    // The mover halts on arrival and the carrier's three events reach the worker's own handlers.
    void WireEvents();
    void WalkTo(engine::Transform* target);
    // The stack was emptied: events on, free again, and the next job chosen.
    void ResumeWork();
    // The entry whose points the worker walks now, if any.
    virtual StorageWithPath* CurrentPath() const = 0;
    // The carrier may take from and give to the entry's storages.
    void ServeStoragesOf(const StorageWithPath& entry);
    // The carrier is set up to fetch `good` for the entry: on a loop every arrival sends the worker
    // on to the next point; at a single stop it takes from the machine's output until the machine
    // is ready.
    void PrepareFetch(StorageWithPath& entry, ConsumableType good);
    void ChangePosition();
    // The load is complete: signals off, committed, and the loop left.
    void BeginDelivery();
    // A worker's handlers are on an event once at most, however often its state turns them on.
    template <class O, class M> static void Hook(engine::Event<>& event, O* owner, M member) {
        if (!event.Contains(owner, member)) {
            event.Subscribe(owner, member);
        }
    }
    template <class O, class M> static void Unhook(engine::Event<>& event, O* owner, M member) {
        event.Unsubscribe(owner, member);
    }
    engine::Event<>& Arrival() const;

  private:
    engine::Transform* _waitPoint = nullptr;
    engine::Transform* _trashcanThrowPoint = nullptr;
    NPCMover* _mover = nullptr;
    AssistantGatherer* _gatherer = nullptr;
    bool _isBusy = false;
    // How deep arrivals reported at once have nested inside one another on the current loop.
    std::size_t _instantArrivals = 0;
};
