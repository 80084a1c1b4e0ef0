#pragma once

#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace engine {

// One clip of a clip-list animation: its playback speed and how far it has played. Clips loop.
struct AnimationState {
    std::string name;
    float speed = 1;
    // Seconds played; speed 0 keeps it where it is.
    float time = 0;
    bool playing = false;
};

// A clip-list animation: plays one of its clips by name, its default clip when enabled if it plays
// automatically. Headless, it only counts the played time of each clip.
class Animation : public Component {
  public:
    void AddClip(const std::string& clip);
    // Plays a clip from its start and stops the others; false when there is no such clip.
    bool Play();
    bool Play(const std::string& clip);
    void Stop();
    bool IsPlaying() const;
    bool IsPlaying(const std::string& clip) const;
    // The state of a clip, or null.
    AnimationState* State(const std::string& clip);
    std::vector<AnimationState>& States() { return _states; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    template <class B> static void Describe(B& t) {
        t.Field("_clip", &Animation::_clip)
            .Field("_clips", &Animation::_clips)
            .Field("_playAutomatically", &Animation::_playAutomatically);
    }

  private:
    const AnimationState* Find(const std::string& clip) const;

    // The default clip.
    std::string _clip;
    std::vector<std::string> _clips;
    bool _playAutomatically = true;
    std::vector<AnimationState> _states;
};

} // namespace engine
