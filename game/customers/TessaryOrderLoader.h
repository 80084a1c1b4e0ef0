#pragma once

#include "engine/inject/Pool.h"
#include "game/customers/IndependentOrderLoader.h"
#include "game/goods/objects/CarriedPaper.h"
#include "game/goods/storages/Storage.h"

#include <optional>
#include <utility>
#include <vector>

// The workplace's paper desk: a self-service checkout whose visitors never pay. While a trader stands
// in it, it makes for each visitor standing ready as many sheets as the visitor's own pile holds, one
// per tick, into its paper storage, and then lets the visitor go. A full paper storage pauses the desk
// with the count made so far; the next sheet taken from the storage resumes it.
class TessaryOrderLoader : public IndependentOrderLoader {
  public:
    Storage* PaperStorage() const { return _paperStorage; }
    // Sheets made so far for a visitor inside, 0 for any other.
    int MadeFor(const Consumer& visitor) const;

    void Constructor(engine::PooledFactory<CarriedPaper>& factory) { _factory = &factory; }
    // The desk has no money to take but needs a line and somewhere to put the paper.
    std::optional<FieldFault> Validate() const override;
    void Start() override;
    void OnTriggerExit(engine::Collider& other) override;

    template <class B> static void Describe(B& t) {
        t.template Base<IndependentOrderLoader>();
        t.Field("_paperStorage", &TessaryOrderLoader::_paperStorage).Inject(&TessaryOrderLoader::Constructor);
    }

  protected:
    engine::Routine Trade() override;
    void Welcome(Consumer& visitor) override;
    // The visitor counts as served, leaves the line and raises its own completion, so that the
    // spawner that made it sends it out.
    void Let(Consumer& visitor);
    // Until a sheet leaves the paper storage: then the routine runs again, if a trader still stands in.
    void WaitForRoom();
    // Visitors standing ready inside now, in the order they came in; readiness no longer restarts them.
    std::vector<Consumer*> ReadyVisitors();

  private:
    void OnRoom();
    int& Made(const Consumer& visitor);
    void Forget(const Consumer& visitor);

    Storage* _paperStorage = nullptr;
    engine::PooledFactory<CarriedPaper>* _factory = nullptr;
    std::vector<std::pair<const Consumer*, int>> _made;
};

// The desk for visitors who bring empty paper: it moves their sheets into its storage one per tick
// and lets each go once it holds none. A full storage pauses it; the visitor keeps the rest.
class TessaryOrderLoaderWithPaper final : public TessaryOrderLoader {
  public:
    template <class B> static void Describe(B& t) { t.template Base<TessaryOrderLoader>(); }

  protected:
    engine::Routine Trade() override;
};
