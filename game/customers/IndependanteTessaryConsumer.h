#pragma once

#include "engine/inject/Pool.h"
#include "game/customers/Consumer.h"
#include "game/foundation/CoroutineWrapper/CoroutineObject.h"
#include "game/goods/objects/CarriedPaper.h"
#include "game/goods/registries/AvailableOrderLoaders.h"

#include <optional>

// A workplace visitor: it comes for paper and never pays. Its own pile holds between
// `_minPaperCount` and `_maxPaperCount` sheets (the upper bound never drawn). A frame after it spawns
// it joins the line of the nearest paper desk that its own spawner serves (of any desk when its
// spawner serves none), and it is done once its pile is empty.
class IndependanteTessaryConsumer : public Consumer {
  public:
    using Consumer::StartQuest;

    // The desk whose line it joined; none before.
    IOrderLoader* Desk() const { return _desk; }

    void Constructor(AvailableOrderLoaders& loaders) { _loaders = &loaders; }
    // Also a range that draws nothing.
    std::optional<FieldFault> Validate() const override;
    void OnSpawned(engine::IPool& pool) override;
    void OnDespawned() override;
    // The desk's call: the visitor turns to it and stands ready on arrival.
    void StartQuest(std::vector<Order*> orders) override;
    bool IsComplete() const override;
    // Raises its own completion, so that the spawner that made it lets it out.
    void CompleteQuest() override;

    template <class B> static void Describe(B& t) {
        t.template Base<Consumer>();
        t.Field("_minPaperCount", &IndependanteTessaryConsumer::_minPaperCount)
            .Within(0)
            .Field("_maxPaperCount", &IndependanteTessaryConsumer::_maxPaperCount)
            .Inject(&IndependanteTessaryConsumer::Constructor);
    }

  private:
    engine::Routine GoToDesk();
    // The nearest desk of those the visitor's spawner serves, else of all; the first registered of
    // equally near ones.
    IOrderLoader* NearestDesk() const;

    int _minPaperCount = 1;
    int _maxPaperCount = 2;
    AvailableOrderLoaders* _loaders = nullptr;
    IOrderLoader* _desk = nullptr;
    CoroutineWrapper::CoroutineObject _goingToDesk{this, [this] { return GoToDesk(); }};
};

// A visitor who arrives with a full pile of empty paper for the desk to take.
class IndependanteTessaryConsumerWithPaper final : public IndependanteTessaryConsumer {
  public:
    void ConstructorWithPaper(engine::PooledFactory<CarriedEmptyPaper>& factory) { _factory = &factory; }
    void OnSpawned(engine::IPool& pool) override;

    template <class B> static void Describe(B& t) {
        t.template Base<IndependanteTessaryConsumer>();
        t.Inject(&IndependanteTessaryConsumerWithPaper::ConstructorWithPaper);
    }

  private:
    engine::PooledFactory<CarriedEmptyPaper>* _factory = nullptr;
};
