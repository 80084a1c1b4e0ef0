/*
 * Holds the scene data and hooks of a machine fed by arriving items. Eating places and cow
 * animators sit in two plain vectors, while the loader reads them through two wrappers that point
 * at those vectors and compare their lengths. Milk comes from a pooled factory that injection
 * hands over.
 */
#pragma once

#include "engine/inject/Pool.h"
#include "engine/media/Animator.h"
#include "game/goods/fabrics/BaseFabric.h"
#include "game/goods/fabrics/ParallelLists.h"
#include "game/goods/objects/CarriedGoods.h"

#include <vector>

// Cows eat what arrives and give milk: the arrived item flies to the cows unshrunk, swells and is
// gone, the cows eat at their eating places while it works.
class MilkFabric final : public BaseFabric {
  public:
    void Constructor(engine::PooledFactory<CarriedMilk>& factory) { _carriedMilkFactory = &factory; }

    void Awake() override;

    template <class B> static void Describe(B& t) {
        t.template Base<BaseFabric>();
        t.Field("_scalingDuration", &MilkFabric::_scalingDuration)
            .Field("_scalingValue", &MilkFabric::_scalingValue)
            .Field("_eatingWheals", &MilkFabric::_eatingList)
            .Field("_cowsAnimators", &MilkFabric::_cowsList)
            .Inject(&MilkFabric::Constructor);
    }

  protected:
    void DoArriveAction(int inputIndex) override;
    void DoProduceAction() override;
    void DoAfterProduceAction(engine::Transform& endPosition) override;

  private:
    void TurnEating(bool on);

    float _scalingDuration = 0;
    float _scalingValue = 0;
    std::vector<engine::Transform*> _eatingWheals;
    std::vector<engine::Animator*> _cowsAnimators;
    // Each wrapper fills its own vector and knows the other, and the comparison is deferred until
    // loading has read both. Three places with two animators fail with "_eatingWheals lists 3
    // entries but _cowsAnimators lists 2". The wrappers hold addresses inside this object, so a
    // copied object's wrappers would still point at the source's vectors.
    IndexParallelList<engine::Transform, engine::Animator> _eatingList{&_eatingWheals, &_cowsAnimators,
                                                                       "_eatingWheals", "_cowsAnimators"};
    IndexParallelList<engine::Animator, engine::Transform> _cowsList{&_cowsAnimators, &_eatingWheals,
                                                                     "_cowsAnimators", "_eatingWheals"};
    engine::PooledFactory<CarriedMilk>* _carriedMilkFactory = nullptr;
};
