#pragma once

#include "game/goods/fabrics/FabricKinds.h"
#include "game/goods/objects/CarriedGoods.h"

#include <vector>

class BaseBonus;

namespace Tessary::Bonus {
class CoffeeBonus;
}

namespace Tessary::Fabric {

// The coffee machine makes nothing until a worker asks for coffee: each request opens its output for
// one cup and starts it. It makes another only when a cup it made is used up (back in its pool) while
// a request still runs; a cup merely taken away starts nothing.
class CoffeeFabric final : public FabricWithAnimators {
  public:
    void Constructor(engine::PooledFactory<CarriedCoffee>& factory) { SetFactory(factory); }

    const std::vector<Bonus::CoffeeBonus*>& Bonuses() const { return _bonuses; }
    // Whether a cup is wanted and not made yet.
    bool HasOpenRequest() const { return _requested; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // Starts only for an open request.
    void StartProduce() override;

    template <class B> static void Describe(B& t) {
        t.template Base<FabricWithAnimators>();
        t.Field("_bonuses", &CoffeeFabric::_bonuses).Inject(&CoffeeFabric::Constructor);
    }

  protected:
    void DoAfterProduceAction(engine::Transform& endPosition) override;

  private:
    void OnBonusPrepare(BaseBonus&);
    void OnCoffeeDespawned(BaseCarriedObject& coffee);
    bool AnyBonusInProgress() const;
    void Request();

    std::vector<Bonus::CoffeeBonus*> _bonuses;
    bool _requested = false;
    std::vector<BaseCarriedObject*> _made;
};

} // namespace Tessary::Fabric
