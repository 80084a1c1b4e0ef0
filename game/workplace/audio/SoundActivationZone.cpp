/*
 * Ties a zone's events to an audio source. Awake checks the source and the zone before Listen,
 * which dereferences the zone; the subclass's Listen picks the events.
 */
#include "game/workplace/audio/SoundActivationZone.h"

namespace Tessary::Audio {

void SoundActivationZone::Awake() {
    if (auto fault = Validate()) {
        ThrowFieldFault(*this, *fault);
    }
    Listen();
}

std::optional<FieldFault> SoundActivationZone::Validate() const {
    return FirstEmpty({{"_source", _source}, {"_zone", _zone}});
}

// Sets the clip on each play, replacing whatever the source held before. The zone argument only
// matches the events' signature.
void SoundActivationZone::PlayClip(BaseActivationZone&) {
    _source->SetClip(_clip);
    _source->Play();
}

void ActiveSoundActivationZone::Listen() {
    Zone()->ActivatingEvent.Subscribe(this, &ActiveSoundActivationZone::PlayClip);
}

void EnableSoundActivationZone::Listen() {
    Zone()->EnabledActivationZoneEvent.Subscribe(this, &EnableSoundActivationZone::PlayClip);
    Zone()->DisabledActivationZoneEvent.Subscribe(this, &EnableSoundActivationZone::StopClip);
}

void EnableSoundActivationZone::StopClip(BaseActivationZone&) {
    Source()->Stop();
}

} // namespace Tessary::Audio
