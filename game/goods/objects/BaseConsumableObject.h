#pragma once

#include "engine/core/Component.h"
#include "game/goods/objects/BaseCarriedObject.h"
#include "game/goods/registries/AvailableConsumables.h"

#include <vector>

// A world source: a carrier that walks into it and has room takes one object of its good.
class BaseConsumableObject : public engine::Component {
  public:
    float HandSpace() const { return _handSpace; }
    ConsumableType GetConsumableType() const { return _consumableType; }

    void Constructor(AvailableConsumables& availableConsumables) {
        _allAvailableConsumables = &availableConsumables;
    }
    void Start() override { Build(); }
    // Announces the source's good to the scene's registry.
    virtual void Build();
    // One object of the good, at the source, ready to be pushed.
    virtual BaseCarriedObject& Take() = 0;

    template <class B> static void Describe(B& t) {
        t.Field("_handSpace", &BaseConsumableObject::_handSpace)
            .Field("_consumableType", &BaseConsumableObject::_consumableType)
            .Inject(&BaseConsumableObject::Constructor);
    }

  protected:
    BaseConsumableObject() = default;
    // Puts a fresh object at the source.
    BaseCarriedObject& AtSource(BaseCarriedObject& carried) const;

  private:
    float _handSpace = 1;
    ConsumableType _consumableType = ConsumableType::Null;
    AvailableConsumables* _allAvailableConsumables = nullptr;
};
