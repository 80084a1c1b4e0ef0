#pragma once

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Component.h"
#include "engine/media/AudioSource.h"
#include "game/foundation/SceneCheck/SceneRules.h"
#include "game/goods/trash/Trashcan.h"

#include <optional>

namespace Tessary::Audio {

// While carriers stand at the trash can, the pick-up sound's object is off and every item landing
// in the can sounds the trash sound afresh. It counts the carriers, so the pick-up sound comes back
// only when the last one leaves.
class TrashAudioTurner final : public engine::Component {
  public:
    int Carriers() const { return _carriers; }

    void Awake() override;
    std::optional<FieldFault> Validate() const;

    static void Describe(engine::TypeBuilder<TrashAudioTurner>& t) {
        t.Field("_trashcan", &TrashAudioTurner::_trashcan)
            .Field("_trashAudioSource", &TrashAudioTurner::_trashAudioSource)
            .Field("_gatherAudioSource", &TrashAudioTurner::_gatherAudioSource);
    }

  private:
    void OnArrived();
    void OnLeft();
    void OnPut();

    Trashcan* _trashcan = nullptr;
    engine::AudioSource* _trashAudioSource = nullptr;
    engine::AudioSource* _gatherAudioSource = nullptr;
    int _carriers = 0;
};

} // namespace Tessary::Audio
