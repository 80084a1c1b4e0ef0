#pragma once

#include "engine/inject/Pool.h"
#include "game/goods/fabrics/BaseFabric.h"

#include <functional>

// A machine whose input items leap from their loader into it and shrink away while it works, and
// whose new product pops out at its end point and leaps onto the output. The carried class of the
// product is chosen by the leaf class, through the factory it hands over at injection.
class BaseJumpFabric : public BaseFabric {
  public:
    using ProductFactory = std::function<BaseCarriedObject&()>;

    // A new product from the pool of the machine's carried class.
    virtual BaseCarriedObject& Spawn();
    // Shows or stops the machine's work.
    virtual void TurnAnimaion(bool) {}

    void Awake() override;

    template <class B> static void Describe(B& t) {
        t.template Base<BaseFabric>();
        t.Field("_scalingDuration", &BaseJumpFabric::_scalingDuration)
            .Field("_scalingValue", &BaseJumpFabric::_scalingValue);
    }

  protected:
    BaseJumpFabric() = default;

    template <class T> void SetFactory(engine::PooledFactory<T>& factory) {
        _factory = [&factory]() -> BaseCarriedObject& { return factory.Create(); };
    }
    void DoArriveAction(int inputIndex) override;
    void DoProduceAction() override;
    void DoAfterProduceAction(engine::Transform& endPosition) override;
    // The flight of an arrived item to its input's end point.
    void JumpIn(BaseCarriedObject& item, int inputIndex, bool shrink);
    float ScalingDuration() const { return _scalingDuration; }
    float ScalingValue() const { return _scalingValue; }

  private:
    float _scalingDuration = 0.1f;
    float _scalingValue = 1.3f;
    ProductFactory _factory;
};

// A leaf machine: a kind of the family together with the carried class of its product.
template <class Kind, class T> class ProductFabric final : public Kind {
  public:
    void Constructor(engine::PooledFactory<T>& factory) { this->SetFactory(factory); }

    template <class B> static void Describe(B& t) {
        t.template Base<Kind>();
        t.Inject(&ProductFabric::Constructor);
    }
};
