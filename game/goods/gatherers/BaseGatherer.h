#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/goods/gatherers/GathererObjectsStack.h"
#include "game/goods/objects/BaseConsumableObject.h"

class BaseStorage;

// Anything that holds goods on a carried pile and takes part in the storages' hand-overs.
class BaseGatherer : public engine::Component {
  public:
    engine::Event<ConsumableType> GatherEvent;

    int Priority() const { return _priority; }
    GathererObjectsStack& Stack() { return _stack; }
    const GathererObjectsStack& Stack() const { return _stack; }
    float JumpPower() const { return _jumpPower; }
    float JumpTime() const { return _jumpTime; }

    void Awake() override;
    // Takes one object from a world source when there is room. The event is raised even with a full
    // pile: touching a source counts as an attempt.
    virtual void Gather(BaseConsumableObject& consumable);
    // Receives a handed-over object; false when the pile refused it, which then stays the giver's.
    virtual bool Gather(BaseCarriedObject& carried);
    virtual BaseCarriedObject* Put(ConsumableType type);
    virtual BaseCarriedObject* PutEndObject();
    virtual void Clear();
    // May this carrier take part in a hand-over with `storage` now; `isLoadingToStorage` when it
    // would give to the storage.
    virtual bool IsAvailable(const BaseStorage& storage, bool isLoadingToStorage);

    template <class B> static void Describe(B& t) {
        t.Field("_priority", &BaseGatherer::_priority)
            .Field("_stack", &BaseGatherer::_stack)
            .Field("_jumpPower", &BaseGatherer::_jumpPower)
            .Field("_jumpTime", &BaseGatherer::_jumpTime);
    }

  protected:
    BaseGatherer() = default;
    // Tilts each accepted object while it flies, by the sign of the slot it is about to take.
    virtual void OnSuccessGather(BaseCarriedObject& carried);

  private:
    int _priority = 0;
    GathererObjectsStack _stack;
    float _jumpPower = 0;
    float _jumpTime = 0;
};
