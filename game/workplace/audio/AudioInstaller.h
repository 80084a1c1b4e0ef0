#pragma once

#include "engine/assets/TypeRegistry.h"
#include "engine/inject/Installer.h"
#include "game/workplace/audio/ResourceSoundEffect.h"

#include <vector>

namespace Tessary::Audio {

// The scene's per-good clips, bound one by one in list order, so the goods cues receive them as one
// list in that order.
class AudioInstaller final : public engine::Installer {
  public:
    void InstallBindings(engine::Container& container) override;

    static void Describe(engine::TypeBuilder<AudioInstaller>& t) {
        t.Field("_effectsData", &AudioInstaller::_effectsData);
    }

  private:
    std::vector<ResourceSoundEffect*> _effectsData;
};

} // namespace Tessary::Audio
