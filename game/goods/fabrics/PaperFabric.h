#pragma once

#include "game/goods/fabrics/FabricKinds.h"
#include "game/goods/objects/CarriedPaper.h"

// Turns every item it receives into a batch of papers; any item put into one of its inputs starts it.
class PaperFabric final : public FabricWithAnimators {
  public:
    void Constructor(engine::PooledFactory<CarriedPaper>& factory) { SetFactory(factory); }

    void Awake() override;
    void Start() override;

    template <class B> static void Describe(B& t) {
        t.template Base<FabricWithAnimators>();
        t.Field("_initCount", &PaperFabric::_initCount)
            .Field("_spawnCount", &PaperFabric::_spawnCount)
            .Inject(&PaperFabric::Constructor);
    }

  protected:
    void DoArriveAction(int inputIndex) override;
    void DoProduceAction() override {}
    void DoAfterProduceAction(engine::Transform& endPosition) override;

  private:
    int _initCount = 0;
    int _spawnCount = 5;
};

// Makes papers from nothing, one per production wait, while its output has room.
class IndependantePaperFabric final : public FabricWithAnimators {
  public:
    void Constructor(engine::PooledFactory<CarriedPaper>& factory) { SetFactory(factory); }

    void Start() override;
    // A start is a restart: no block test, and a running cycle goes on undisturbed.
    void StartProduce() override { Restart(); }

    template <class B> static void Describe(B& t) {
        t.template Base<FabricWithAnimators>();
        t.Inject(&IndependantePaperFabric::Constructor);
    }

  protected:
    engine::Routine Produce() override;
    void DoAfterProduceAction(engine::Transform& endPosition) override;
};
