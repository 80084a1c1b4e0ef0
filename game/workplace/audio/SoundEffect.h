#pragma once

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Component.h"
#include "engine/media/AudioSource.h"
#include "game/foundation/SceneCheck/SceneRules.h"
#include "game/goods/gatherers/PlayerGatherer.h"
#include "game/workplace/audio/ResourceSoundEffect.h"

#include <optional>
#include <string>
#include <vector>

namespace Tessary::Audio {

// A goods cue of the player's carrier. It sounds only while its source is silent and the stored
// "Sounds" switch is on: a cue arriving while another sounds is dropped, not queued. The base plays
// the source's own clip; the kinds choose the good's clip, and play nothing for a good without one.
class SoundEffect : public engine::Component {
  public:
    static constexpr const char* SOUNDS = "Sounds";

    void Constructor(const std::vector<ResourceSoundEffect*>& effects) { _soundEffects = effects; }

    engine::AudioSource* Source() const { return _source; }
    const std::vector<ResourceSoundEffect*>& SoundEffects() const { return _soundEffects; }

    virtual void Play(ConsumableType type);

    void Awake() override;
    std::optional<FieldFault> Validate() const;

    template <class B> static void Describe(B& t) {
        t.Field("_source", &SoundEffect::_source)
            .Field("_gatherer", &SoundEffect::_gatherer)
            .Inject(&SoundEffect::Constructor);
    }

  protected:
    PlayerGatherer& Gatherer() const { return *_gatherer; }
    bool MaySound() const;
    // The first entry for the good, or none.
    const ResourceSoundEffect* EffectFor(ConsumableType type) const;
    void PlayClip(const std::string& clip);

  private:
    // Each kind listens to one event of the carrier.
    virtual void Listen() = 0;

    engine::AudioSource* _source = nullptr;
    PlayerGatherer* _gatherer = nullptr;
    std::vector<ResourceSoundEffect*> _soundEffects;
};

// A good handed to the player: its in-clip.
class GatherSoundEffect final : public SoundEffect {
  public:
    void Play(ConsumableType type) override;

  private:
    void Listen() override;
};

// A good the player gave, or tried to give: its out-clip.
class PopSoundEffect final : public SoundEffect {
  public:
    void Play(ConsumableType type) override;

  private:
    void Listen() override;
};

// The player gave, or tried to give, a good: the source's own clip whatever the good.
class NoResourceSoundEffect final : public SoundEffect {
  private:
    void Listen() override;
};

} // namespace Tessary::Audio
