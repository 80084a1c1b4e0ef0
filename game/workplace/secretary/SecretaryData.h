/*
 * Holds the secretary's scene settings together with the two targets of her current cycle. The
 * choosing states write a loader and a storage here, and the state machine reads them back to know
 * where to send her. It sets them to null when she has nothing to serve.
 */
#pragma once

#include "engine/core/Component.h"

class ResourceLoader;
class Storage;

namespace Tessary::NPC {

// The secretary's tuning and her current targets.
class SecretaryData : public engine::Component {
  public:
    ResourceLoader* CurrentLoader() const { return _currentLoader; }
    void SetCurrentLoader(ResourceLoader* loader) { _currentLoader = loader; }
    Storage* CurrentStorage() const { return _currentStorage; }
    void SetCurrentStorage(Storage* storage) { _currentStorage = storage; }
    engine::Transform* WaitPoint() const { return _waitPoint; }
    engine::Transform* TrashcanPoint() const { return _trashcanPoint; }
    float DelayTime() const { return _delayTime; }
    // A loader holding this many units fewer than its capacity, or more, counts as served.
    int LimitMaxStorage() const { return _limitMaxStorage; }

    template <class B> static void Describe(B& t) {
        t.Field("_waitPoint", &SecretaryData::_waitPoint)
            .Field("_trashcanPoint", &SecretaryData::_trashcanPoint)
            .Field("_delayTime", &SecretaryData::_delayTime)
            .Field("_limitMaxStorage", &SecretaryData::_limitMaxStorage);
    }

  private:
    // Null means nothing is chosen, so readers check first. Neither target is in `Describe`: they
    // are set while she works.
    ResourceLoader* _currentLoader = nullptr;
    Storage* _currentStorage = nullptr;
    engine::Transform* _waitPoint = nullptr;
    engine::Transform* _trashcanPoint = nullptr;
    float _delayTime = 0.5f;
    // At 0 a loader counts as served once it is full.
    int _limitMaxStorage = 0;
};

} // namespace Tessary::NPC
