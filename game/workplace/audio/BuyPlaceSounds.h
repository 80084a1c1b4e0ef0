#pragma once

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Component.h"
#include "engine/media/AudioSource.h"
#include "game/foundation/SceneCheck/SceneRules.h"
#include "game/progression/places/BaseBuyPlace.h"

#include <optional>

namespace Tessary::Audio::BuyPlace {

// A buy place's sound: restarted on each of its place's events of the kind.
class BuyPlaceSound : public engine::Component {
  public:
    void Awake() override;
    std::optional<FieldFault> Validate() const;

    template <class B> static void Describe(B& t) {
        t.Field("_source", &BuyPlaceSound::_source).Field("_buyPlace", &BuyPlaceSound::_buyPlace);
    }

  protected:
    BaseBuyPlace& Place() const { return *_buyPlace; }
    void Sound() { _source->Play(); }

  private:
    virtual void Listen() = 0;

    engine::AudioSource* _source = nullptr;
    BaseBuyPlace* _buyPlace = nullptr;
};

// The purchase is complete.
class BuyedSoundEffect final : public BuyPlaceSound {
  private:
    void Listen() override { Place().FullBuyedEvent.Subscribe(this, &BuyedSoundEffect::Sound); }
};

// The last coin was paid.
class PayedSoundEffect final : public BuyPlaceSound {
  private:
    void Listen() override { Place().PayedEvent.Subscribe(this, &PayedSoundEffect::Sound); }
};

} // namespace Tessary::Audio::BuyPlace
