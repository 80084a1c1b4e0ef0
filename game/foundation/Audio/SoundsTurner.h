/*
 * Declares the component that ties a group of audio sources to one settings switch; the injected
 * Construct makes the subscription and OnDestroy ends it.
 */
#pragma once

#include "engine/assets/TypeRegistry.h"
#include "engine/media/AudioSource.h"
#include "game/foundation/Settings/SettingSegment.h"

#include <vector>

namespace Audio {

// Mutes and unmutes the effect sources by the sounds switch.
class SoundsTurner : public engine::Component {
  public:
    void Construct();
    void OnToggle(bool state);
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<SoundsTurner>& t) {
        t.Field("_segment", &SoundsTurner::_segment)
            .Field("_sources", &SoundsTurner::_sources)
            .Inject(&SoundsTurner::Construct);
    }

  private:
    UI::Settings::SettingSegment* _segment = nullptr;
    // Not owned here; entries may be null and are skipped on a toggle.
    std::vector<engine::AudioSource*> _sources;
};

} // namespace Audio
