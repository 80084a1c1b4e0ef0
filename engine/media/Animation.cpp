/*
 * Keeps one state per clip name and advances the time of the playing one each frame. Awake builds
 * the states from the default clip and the clip list, so a Play before it finds nothing unless
 * AddClip was called. Play goes through Stop, which keeps at most one clip running unless a caller
 * changes the states directly.
 */
#include "engine/media/Animation.h"

#include "engine/core/Engine.h"

#include <algorithm>

namespace engine {

namespace {

template <class States> auto FindIn(States& states, const std::string& clip) {
    auto it =
        std::find_if(states.begin(), states.end(), [&](const AnimationState& s) { return s.name == clip; });
    return it == states.end() ? nullptr : &*it;
}

} // namespace

void Animation::Awake() {
    if (!_clip.empty()) {
        AddClip(_clip);
    }
    for (const std::string& clip : _clips) {
        AddClip(clip);
    }
}

// A name already present is skipped, so a default clip repeated in the list gets one state. Adding
// can move the states in memory and invalidate pointers obtained from State.
void Animation::AddClip(const std::string& clip) {
    if (!Find(clip)) {
        _states.push_back({clip});
    }
}

const AnimationState* Animation::Find(const std::string& clip) const {
    return FindIn(_states, clip);
}

AnimationState* Animation::State(const std::string& clip) {
    return FindIn(_states, clip);
}

bool Animation::Play() {
    return Play(_clip);
}

bool Animation::Play(const std::string& clip) {
    AnimationState* played = State(clip);
    // Checked before Stop, so an unknown name leaves the current clip running.
    if (!played) {
        return false;
    }
    Stop();
    played->playing = true;
    return true;
}

void Animation::Stop() {
    for (AnimationState& s : _states) {
        s.playing = false;
        s.time = 0;
    }
}

bool Animation::IsPlaying() const {
    return std::any_of(_states.begin(), _states.end(), [](const AnimationState& s) { return s.playing; });
}

bool Animation::IsPlaying(const std::string& clip) const {
    const AnimationState* s = Find(clip);
    return s && s->playing;
}

void Animation::OnEnable() {
    if (_playAutomatically) {
        Play();
    }
}

void Animation::Update() {
    float dt = GetEngine().GetTime().DeltaTime();
    for (AnimationState& s : _states) {
        if (s.playing) {
            // At speed 2, a frame of 0.02 s adds 0.04; the time is not wrapped.
            s.time += dt * s.speed;
        }
    }
}

} // namespace engine
