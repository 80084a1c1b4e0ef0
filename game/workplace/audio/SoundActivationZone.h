#pragma once

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Component.h"
#include "engine/media/AudioSource.h"
#include "game/foundation/SceneCheck/SceneRules.h"
#include "game/goods/zones/BaseActivationZone.h"

#include <optional>
#include <string>

namespace Tessary::Audio {

// A zone's sound: its clip on its source when the zone tells, whatever the "Sounds" switch says.
class SoundActivationZone : public engine::Component {
  public:
    const std::string& Clip() const { return _clip; }
    engine::AudioSource* Source() const { return _source; }
    BaseActivationZone* Zone() const { return _zone; }

    void Awake() override;
    std::optional<FieldFault> Validate() const;

    template <class B> static void Describe(B& t) {
        t.Field("_clip", &SoundActivationZone::_clip)
            .Field("_source", &SoundActivationZone::_source)
            .Field("_zone", &SoundActivationZone::_zone);
    }

  protected:
    void PlayClip(BaseActivationZone&);

  private:
    virtual void Listen() = 0;

    std::string _clip;
    engine::AudioSource* _source = nullptr;
    BaseActivationZone* _zone = nullptr;
};

// Sounds when the zone's repair completes.
class ActiveSoundActivationZone final : public SoundActivationZone {
  private:
    void Listen() override;
};

// Sounds while the zone is lit: from its lighting up until it goes out.
class EnableSoundActivationZone final : public SoundActivationZone {
  private:
    void Listen() override;
    void StopClip(BaseActivationZone&);
};

} // namespace Tessary::Audio
