/*
 * Plays a sound when goods enter or leave a gatherer. Awake checks the source and the gatherer,
 * then Listen subscribes Play to the pushed or popped event.
 */
#include "game/workplace/audio/SoundEffect.h"

#include "engine/core/Engine.h"

namespace Tessary::Audio {

void SoundEffect::Awake() {
    if (auto fault = Validate()) {
        ThrowFieldFault(*this, *fault);
    }
    Listen();
}

std::optional<FieldFault> SoundEffect::Validate() const {
    return FirstEmpty({{"_source", _source}, {"_gatherer", _gatherer}});
}

bool SoundEffect::MaySound() const {
    // A sound still running is left to finish, and a missing SOUNDS setting reads as 1, so sound
    // is on by default.
    return !_source->IsPlaying() && GetEngine().Prefs().GetInt(SOUNDS, 1) == 1;
}

const ResourceSoundEffect* SoundEffect::EffectFor(ConsumableType type) const {
    // The first match in list order wins if two effects name the same good.
    for (const ResourceSoundEffect* effect : _soundEffects) {
        if (effect->GetConsumableType() == type) {
            return effect;
        }
    }
    return nullptr;
}

void SoundEffect::PlayClip(const std::string& clip) {
    _source->SetClip(clip);
    _source->Play();
}

// Ignores the good and plays the clip the source already holds.
void SoundEffect::Play(ConsumableType) {
    if (MaySound()) {
        _source->Play();
    }
}

void GatherSoundEffect::Play(ConsumableType type) {
    const ResourceSoundEffect* effect = EffectFor(type);
    // A good without an effect stays silent.
    if (effect && MaySound()) {
        PlayClip(effect->InClip());
    }
}

void GatherSoundEffect::Listen() {
    Gatherer().PushedEvent.Subscribe(this, &SoundEffect::Play);
}

void PopSoundEffect::Play(ConsumableType type) {
    const ResourceSoundEffect* effect = EffectFor(type);
    if (effect && MaySound()) {
        PlayClip(effect->OutClip());
    }
}

void PopSoundEffect::Listen() {
    Gatherer().PopedEvent.Subscribe(this, &SoundEffect::Play);
}

void NoResourceSoundEffect::Listen() {
    Gatherer().PopedEvent.Subscribe(this, &SoundEffect::Play);
}

} // namespace Tessary::Audio
