#pragma once

#include "engine/assets/TypeRegistry.h"
#include "engine/media/AudioSource.h"
#include "game/foundation/Settings/SettingSegment.h"

namespace Audio {

// Mutes and unmutes the music by the music switch: at once at set-up, with a short fade on a toggle.
class MusicTurner : public engine::Component {
  public:
    static constexpr const char* MUSIC_KEY = "Music";

    void Construct();
    void ForceToggle(bool state);
    void OnToggle(bool state);
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<MusicTurner>& t) {
        t.Field("_source", &MusicTurner::_source)
            .Field("_segment", &MusicTurner::_segment)
            .Field("_duration", &MusicTurner::_duration)
            .Inject(&MusicTurner::Construct);
    }

  private:
    void FadeTo(bool state, float duration);

    engine::AudioSource* _source = nullptr;
    UI::Settings::SettingSegment* _segment = nullptr;
    float _duration = 0.1f;
};

} // namespace Audio
