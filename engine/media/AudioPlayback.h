#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Event.h"

namespace engine {

class AudioSource;

// Where a front end that sounds the sources hears them start. Only such a front end makes this
// module; headless there is none and a source that plays raises nothing.
class AudioPlayback : public EngineModule {
  public:
    explicit AudioPlayback(Engine&) {}

    // Each Play of a source, from the start of its clip.
    Event<AudioSource&> StartedEvent;
};

} // namespace engine
