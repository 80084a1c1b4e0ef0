#pragma once

#include "engine/physics/Collider.h"
#include "game/goods/registries/CurrentAvailable.h"
#include "game/goods/storages/BaseStorage.h"

// What output storages and input loaders share: a trigger of their own that their activation
// switches, their own check and hand-over step on the put loop, and, when they serve workers, a
// place in the scene's registry of their kind.
template <class Self> class HandOverStorage : public BaseStorage {
  public:
    void Constructor(AvailableStorages<Self>& availableStorages) { _avaialbleStorages = &availableStorages; }

    void OnValidate() override {
        BaseStorage::OnValidate();
        if (!_collider) {
            _collider = GetComponent<engine::Collider>();
        }
    }

    void Awake() override {
        BaseStorage::Awake();
        CheckingEvent.Subscribe([this] { return CheckingAvailability(); });
        SuccessEvent.Subscribe([this] { OnSuccess(); });
        if (_forWorker && _avaialbleStorages) {
            _avaialbleStorages->Add(static_cast<Self&>(*this));
        }
    }

    virtual bool CheckingAvailability() = 0;
    virtual void OnSuccess() = 0;

    void Activate() override { SwitchTrigger(true); }
    void Deactivate() override {
        BaseStorage::Deactivate();
        SwitchTrigger(false);
    }

    template <class B> static void Describe(B& t) {
        t.template Base<BaseStorage>();
        t.Field("_forWorker", &HandOverStorage::_forWorker).Inject(&HandOverStorage::Constructor);
    }

  protected:
    HandOverStorage() = default;

  private:
    void SwitchTrigger(bool on) {
        if (_collider) {
            _collider->SetEnabled(on);
        }
    }

    bool _forWorker = true;
    engine::Collider* _collider = nullptr;
    AvailableStorages<Self>* _avaialbleStorages = nullptr;
};
