#pragma once

#include "engine/assets/TypeRegistry.h"
#include "engine/media/AudioSource.h"
#include "game/foundation/Indicator/BaseIndicator.h"

#include <string>

namespace Indicator {

// Holds a sound for the state but, as the game stands, sounds nothing and writes nothing.
class AudioIndicator : public BaseIndicator {
  public:
    void Play() override {}
    void Stop() override {}

    static void Describe(engine::TypeBuilder<AudioIndicator>& t) {
        t.Field("_audioSource", &AudioIndicator::_audioSource).Field("_clip", &AudioIndicator::_clip);
    }

  private:
    engine::AudioSource* _audioSource = nullptr;
    std::string _clip;
};

} // namespace Indicator
