#pragma once

#include "engine/inject/Pool.h"
#include "game/goods/objects/CarriedGoods.h"
#include "game/goods/storages/Storage.h"

// An output storage that never empties: every take makes a new object of T at the storage.
template <class T> class NoLimitGatherStorage : public Storage {
  public:
    void Constructor(engine::PooledFactory<T>& factory) { _factory = &factory; }

    void Awake() override {
        Storage::Awake();
        SetCount(1);
    }

    // The count stays 1 and nobody is told of a take.
    BaseCarriedObject* GetObject() override {
        T& made = _factory->Create();
        made.GetTransform().SetParent(&GetTransform(), false);
        made.GetTransform().SetLocalPosition(engine::Vector3::Zero());
        return &made;
    }

    template <class B> static void Describe(B& t) {
        t.template Base<Storage>();
        t.Inject(&NoLimitGatherStorage::Constructor);
    }

  private:
    engine::PooledFactory<T>* _factory = nullptr;
};

// The endless toilet-paper source of the workplace.
class NoLimitTualetPaperStorage final : public NoLimitGatherStorage<CarriedToiletPaper> {
  public:
    template <class B> static void Describe(B& t) {
        t.template Base<NoLimitGatherStorage<CarriedToiletPaper>>();
    }
};
