#pragma once

#include "engine/core/Component.h"
#include "engine/inject/Pool.h"
#include "game/foundation/SaveSystem/Models.h"
#include "game/foundation/SaveSystem/Saver.h"
#include "game/goods/objects/CarriedPaper.h"
#include "game/goods/storages/BaseStorage.h"

#include <string>

// Keeps a storage's count across runs: restores the pile with new objects of T at the first frame
// and saves the count after every push and take. The key is the storage object's stable id.
template <class T> class StorageSaver : public engine::Component {
  public:
    void Constructor(engine::PooledFactory<T>& factory) { _factory = &factory; }

    void Awake() override {
        if (!_storage) {
            return;
        }
        _savePath = std::to_string(_storage->GetGameObject().InstanceId()) + "Storage";
        SaveSystem::Saver::Load(_savePath, _data);
    }

    void Start() override {
        if (!_storage) {
            return;
        }
        for (int i = 0; i < _data._count; ++i) {
            T& made = _factory->Create();
            // More than the storage holds stays in the pool.
            if (!_storage->PushObjectInTime(made)) {
                made.ReturnToPool();
                break;
            }
        }
        _storage->StartPut();
        _storage->PushedEvent.Subscribe(this, &StorageSaver::Save);
        _storage->PopedEvent.Subscribe(this, &StorageSaver::Save);
    }

    void Save() {
        _data._count = _storage->Count();
        SaveSystem::Saver::SaveAsync(_data, _savePath);
    }

    const std::string& SavePath() const { return _savePath; }

    template <class B> static void Describe(B& t) {
        t.Field("_storage", &StorageSaver::_storage).Inject(&StorageSaver::Constructor);
    }

  private:
    BaseStorage* _storage = nullptr;
    std::string _savePath;
    StorageData _data;
    engine::PooledFactory<T>* _factory = nullptr;
};

class PaperStorageSaver final : public StorageSaver<CarriedPaper> {
  public:
    template <class B> static void Describe(B& t) { t.template Base<StorageSaver<CarriedPaper>>(); }
};
