#pragma once

// Wiring in the frame loop:
//   ToneAudio audio(engine);   // once, after CreateGameEngine and before the boot scene loads
// Nothing per frame: tones start from within engine.Step when a source starts playing. The class
// opens SDL's audio subsystem itself; without a device it logs one line and stays silent. Destroy
// it before the engine.

#include "engine/core/Event.h"
#include "engine/media/ToneBank.h"

#include <SDL2/SDL.h>

#include <mutex>
#include <optional>
#include <vector>

namespace engine {
class AudioSource;
class Engine;
} // namespace engine

// Sounds the scene's audio sources with short tones made at start, so the game needs no sound
// files: each clip name has its tone, heard at the source's volume unless the source is muted.
class ToneAudio {
  public:
    explicit ToneAudio(engine::Engine& engine);
    ~ToneAudio();
    ToneAudio(const ToneAudio&) = delete;
    ToneAudio& operator=(const ToneAudio&) = delete;

    bool HasDevice() const { return _device != 0; }

  private:
    struct Voice {
        const std::vector<float>* samples;
        std::size_t next;
        float gain;
    };

    void OnStarted(engine::AudioSource& source);
    static void Fill(void* self, Uint8* stream, int length);
    void Mix(float* out, std::size_t count);

    engine::Engine& _engine;
    SDL_AudioDeviceID _device = 0;
    std::optional<engine::ToneBank> _tones;
    std::mutex _voicesLock;
    std::vector<Voice> _voices;
    std::uint64_t _startedToken = 0;
};
