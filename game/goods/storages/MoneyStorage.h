#pragma once

#include "engine/inject/Pool.h"
#include "engine/media/Renderer.h"
#include "game/foundation/CoroutineWrapper/CoroutineObject.h"
#include "game/foundation/CoroutineWrapper/Timer.h"
#include "game/foundation/SaveSystem/Models.h"
#include "game/goods/objects/CarriedMoney.h"
#include "game/goods/storages/Storage.h"

#include <memory>
#include <string>

// A pile of coins at a point of sale. Payments and money machines push coins onto it; the player
// (or the thief) standing in it takes them, coin by coin while it accepts them, every tick. The units
// on the pile are saved under the object's stable id and scene, and come back as coins on the next
// run.
class MoneyStorage : public Storage {
  public:
    void Constructor(engine::PooledFactory<CarriedMoney>& factory) { _moneyFactory = &factory; }

    // The saved count of coin units.
    int SavedCount() const { return _model._count; }
    const std::string& SavePath() const { return _savePath; }
    engine::Renderer* StorageRenderer() const { return _storageRenderer; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    bool PushObject(BaseCarriedObject& coin, float jumpForce, float time) override;
    using BaseStorage::PushObject;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    bool CheckingAvailability() override;
    void OnSuccess() override;

    template <class B> static void Describe(B& t) {
        t.template Base<Storage>();
        t.Field("_initCount", &MoneyStorage::_initCount)
            .Field("_timeBeforeSaveMoney", &MoneyStorage::_timeBeforeSaveMoney)
            .Field("_storageRenderer", &MoneyStorage::_storageRenderer)
            .Inject(&MoneyStorage::Constructor);
    }

  private:
    // The carrier that may take coins now: the first listed money carrier that is available.
    BaseGatherer* Taker();
    // Lays the saved units out as at most as many coins as the pile shows, the rest folded into them.
    void Restore(int units);
    void ShowBase(bool visible);
    void Save();
    engine::Routine DelayedSave();
    BaseGatherer* CarrierOf(engine::Collider& other) const;

    int _initCount = 0;
    float _timeBeforeSaveMoney = 1;
    engine::Renderer* _storageRenderer = nullptr;
    engine::PooledFactory<CarriedMoney>* _moneyFactory = nullptr;
    CoroutineWrapper::CoroutineObject _saveCoroutine{this, [this] { return DelayedSave(); }};
    StorageModel _model;
    std::string _savePath;
    std::unique_ptr<CoroutineWrapper::Timer> _highlightTimer;
};
