#pragma once

#include "engine/inject/Pool.h"
#include "game/foundation/Animations/BaseProceduralAnimation.h"
#include "game/goods/objects/BaseConsumableObject.h"
#include "game/goods/objects/CarriedGoods.h"
#include "game/goods/objects/CarriedMoney.h"

// A field plant of good T. Taking from it plays its regrow animation, which switches the plant's
// trigger off until it has grown back, so nothing takes from it meanwhile.
template <class T> class PlantSource : public BaseConsumableObject {
  public:
    void Constructor(engine::PooledFactory<T>& factory) { _carriedFactory = &factory; }

    BaseCarriedObject& Take() override {
        if (_animation) {
            _animation->Play();
        }
        return AtSource(_carriedFactory->Create());
    }

    template <class B> static void Describe(B& t) {
        t.template Base<BaseConsumableObject>();
        t.Field("_animation", &PlantSource::_animation).Inject(&PlantSource::Constructor);
    }

  private:
    BaseProceduralAnimation* _animation = nullptr;
    engine::PooledFactory<T>* _carriedFactory = nullptr;
};

using Wheat = PlantSource<CarriedWheat>;
using Corn = PlantSource<CarriedCorn>;
using Strawberry = PlantSource<CarriedStrawberry>;
using Tomato = PlantSource<CarriedTomato>;
using Potato = PlantSource<CarriedPotato>;
using Mushroom = PlantSource<CarriedMushroom>;
using Flower = PlantSource<CarriedFlower>;
using CoffeeBeans = PlantSource<CarriedCoffeeBeans>;

// A source of coins; always ready.
class Money final : public BaseConsumableObject {
  public:
    void Constructor(engine::PooledFactory<CarriedMoney>& factory) { _moneyFactory = &factory; }
    BaseCarriedObject& Take() override { return AtSource(_moneyFactory->Create()); }

    template <class B> static void Describe(B& t) {
        t.template Base<BaseConsumableObject>();
        t.Inject(&Money::Constructor);
    }

  private:
    engine::PooledFactory<CarriedMoney>* _moneyFactory = nullptr;
};
