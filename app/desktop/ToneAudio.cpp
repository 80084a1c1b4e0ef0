/*
 * Mixes short mono tones into an SDL output device, one for each audible source that starts
 * playing. OnStarted turns a started source into a voice that points at samples in the tone bank.
 * SDL calls Fill from its own audio thread, where Mix adds the voices up and drops the finished
 * ones. Both sides share the voice list and touch it only under _voicesLock.
 */
#include "app/desktop/ToneAudio.h"

#include "engine/core/Engine.h"
#include "engine/media/AudioPlayback.h"
#include "engine/media/AudioSource.h"

#include <algorithm>
#include <string>

namespace {

constexpr int SAMPLE_RATE = 44100;
constexpr Uint16 BUFFER_SAMPLES = 512;
// A burst of sources starting at once (a stack of goods landing) must not swamp the mix.
constexpr std::size_t MAX_VOICES = 12;

} // namespace

ToneAudio::ToneAudio(engine::Engine& engine) : _engine(engine) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        _engine.GetLog().Info(std::string("no audio (") + SDL_GetError() + "): playing without sound");
        return;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = SAMPLE_RATE;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    wanted.samples = BUFFER_SAMPLES;
    wanted.callback = &ToneAudio::Fill;
    wanted.userdata = this;
    SDL_AudioSpec got{};
    // Only the frequency may differ from what was asked; SDL converts format and channels, so Mix
    // can rely on mono floats. The device opens paused, and no callback runs before the tones
    // exist.
    _device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (_device == 0) {
        _engine.GetLog().Info(std::string("no audio device (") + SDL_GetError() + "): playing without sound");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    _tones.emplace(got.freq);
    _engine.Module<engine::AudioPlayback>().StartedEvent.Subscribe(this, &ToneAudio::OnStarted);
    SDL_PauseAudioDevice(_device, 0);
}

ToneAudio::~ToneAudio() {
    if (_device == 0) {
        return;
    }
    _engine.Module<engine::AudioPlayback>().StartedEvent.Unsubscribe(this, &ToneAudio::OnStarted);
    SDL_CloseAudioDevice(_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void ToneAudio::OnStarted(engine::AudioSource& source) {
    if (source.Mute() || source.Volume() <= 0) {
        return;
    }
    std::lock_guard lock(_voicesLock);
    if (_voices.size() >= MAX_VOICES) {
        // New voices go to the back, so the front one is the oldest and is cut off.
        _voices.erase(_voices.begin());
    }
    _voices.push_back({&_tones->ToneFor(source.Clip()), 0, source.Volume()});
}

void ToneAudio::Fill(void* self, Uint8* stream, int length) {
    static_cast<ToneAudio*>(self)->Mix(reinterpret_cast<float*>(stream),
                                       static_cast<std::size_t>(length) / sizeof(float));
}

void ToneAudio::Mix(float* out, std::size_t count) {
    std::fill(out, out + count, 0.0f);
    std::lock_guard lock(_voicesLock);
    for (Voice& voice : _voices) {
        // With buffers of 512 samples, a tone of 700 gives 512 to the first and 188 to the second,
        // then is erased.
        std::size_t n = std::min(count, voice.samples->size() - voice.next);
        for (std::size_t i = 0; i < n; ++i) {
            out[i] += (*voice.samples)[voice.next + i] * voice.gain;
        }
        voice.next += n;
    }
    std::erase_if(_voices, [](const Voice& voice) { return voice.next >= voice.samples->size(); });
    std::for_each(out, out + count, [](float& sample) { sample = std::clamp(sample, -1.0f, 1.0f); });
}
