#pragma once

#include "game/foundation/CoroutineWrapper/CoroutineObject.h"
#include "game/staff/BaseWorkerAI.h"
#include "game/staff/StorageWithPath.h"

#include <vector>

// The simplest hired worker: it keeps its storages stocked, the emptiest first, by taking goods
// from a machine's output or walking a loop through a field, and carrying them to the storage.
// While every storage is full it waits at its wait point until one of them hands over or one of
// its machines starts producing.
class Assistant : public BaseWorkerAI {
  public:
    const std::vector<StorageWithPath>& StoragesWithPath() const { return _storagesWithPath; }
    const StorageWithPath* CurrentStorage() const { return _currentStorage; }

    // An assistant needs something to fill, and every entry a way to fetch its goods.
    std::optional<FieldFault> Validate() const override;
    void Awake() override;
    void Start() override;
    void TurnOnEvents() override;
    // Ignored while busy; otherwise the choice is made a frame later, so a burst of signals makes one.
    void SelectStorage() override;
    void TurnOffEvents() override;
    void GoToLoadPoint() override;
    void GoToTrashcan() override;
    void OnPutLastItem() override;
    void GoToWaitPoint() override;

    template <class B> static void Describe(B& t) {
        t.template Base<BaseWorkerAI>();
        t.Field("_storagesWithPath", &Assistant::_storagesWithPath);
    }

  private:
    engine::Routine SelectCoroutine();
    // The first entry whose storage holds the fewest goods.
    StorageWithPath& EmptiestEntry();
    StorageWithPath* CurrentPath() const override { return _currentStorage; }
    void FindResource(StorageWithPath& entry);
    template <class Change> void ForEachSignal(Change change);

    std::vector<StorageWithPath> _storagesWithPath;
    StorageWithPath* _currentStorage = nullptr;
    CoroutineWrapper::CoroutineObject _selectCoroutine{this, [this] { return SelectCoroutine(); }};
};
