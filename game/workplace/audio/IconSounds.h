/*
 * Plays an audio source when a spawner reports a finished flight. The spawner type is a template
 * parameter, and Awake checks both references before it subscribes, since the subscription and the
 * handler dereference them.
 */
#pragma once

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Component.h"
#include "engine/media/AudioSource.h"
#include "game/foundation/SceneCheck/SceneRules.h"
#include "game/interface/MoneySpawner.h"
#include "game/interface/StarsSpawner.h"

#include <optional>

namespace Tessary::Audio::UI {

// Sounds as a flying icon of its spawner reaches the HUD, unless the sound is still going.
template <class S> class IconSounds : public engine::Component {
  public:
    void Awake() override {
        if (auto fault = Validate()) {
            ThrowFieldFault(*this, *fault);
        }
        _spawner->FinishedFlyEvent.Subscribe(this, &IconSounds::OnLanded);
    }
    std::optional<FieldFault> Validate() const {
        return FirstEmpty({{"_spawner", _spawner}, {"_audioSource", _audioSource}});
    }

    template <class B> static void Describe(B& t) {
        t.Field("_spawner", &IconSounds::_spawner).Field("_audioSource", &IconSounds::_audioSource);
    }

  private:
    void OnLanded() {
        // A landing during playback is dropped, not queued: if three icons land within one sound,
        // the first starts it and the other two add nothing.
        if (!_audioSource->IsPlaying()) {
            _audioSource->Play();
        }
    }

    // S needs a FinishedFlyEvent that OnLanded can subscribe to.
    S* _spawner = nullptr;
    engine::AudioSource* _audioSource = nullptr;
};

class MoneySounds final : public IconSounds<MoneySpawner> {};
class StarsSounds final : public IconSounds<StarsSpawner> {};

} // namespace Tessary::Audio::UI
