/*
 * Turns the trash can's three events into sound through one shared counter: an arrival raises it,
 * a leaving lowers it, and an item put in is heard only while it is above zero.
 */
#include "game/workplace/audio/TrashAudioTurner.h"

#include "engine/core/GameObject.h"

namespace Tessary::Audio {

void TrashAudioTurner::Awake() {
    if (auto fault = Validate()) {
        ThrowFieldFault(*this, *fault);
    }
    _trashcan->ArrivedGatherer.Subscribe(this, &TrashAudioTurner::OnArrived);
    _trashcan->LeavedGatherer.Subscribe(this, &TrashAudioTurner::OnLeft);
    _trashcan->PutedItemEvent.Subscribe(this, &TrashAudioTurner::OnPut);
}

std::optional<FieldFault> TrashAudioTurner::Validate() const {
    return FirstEmpty({{"_trashcan", _trashcan},
                       {"_trashAudioSource", _trashAudioSource},
                       {"_gatherAudioSource", _gatherAudioSource}});
}

void TrashAudioTurner::OnArrived() {
    if (_carriers++ == 0) {
        _gatherAudioSource->GetGameObject().SetActive(false);
    }
}

// A leaving nobody was counted for changes nothing.
void TrashAudioTurner::OnLeft() {
    // The left test comes first, so at zero the decrement is not evaluated and the count cannot go
    // negative. From two carriers it goes 2, 1, 0, and only the second leaving turns the object
    // on.
    if (_carriers > 0 && --_carriers == 0) {
        _gatherAudioSource->GetGameObject().SetActive(true);
    }
}

// Items still flying in after the last carrier left land silently.
void TrashAudioTurner::OnPut() {
    if (_carriers > 0) {
        _trashAudioSource->Play();
    }
}

} // namespace Tessary::Audio
