#pragma once

#include "engine/core/Engine.h"

#include <functional>

namespace engine {

// The social-network SDK's local stand-in. Initialisation completes at the next frame, succeeding
// unless told otherwise; app activations are counted. Front ends and tests play the SDK hiding or
// showing the game with ShowGame.
class SocialSdk : public EngineModule {
  public:
    explicit SocialSdk(Engine& engine) : _engine(engine) {}

    bool IsInitialized() const { return _initialized; }
    void Init(std::function<void()> onInitComplete, std::function<void(bool gameShown)> onHideOrShow);
    void ActivateApp() { ++_activations; }

    int Activations() const { return _activations; }
    int InitCalls() const { return _initCalls; }
    void SetInitSucceeds(bool succeeds) { _initSucceeds = succeeds; }
    // The SDK covering the game with its own screens (false) or giving it back (true).
    void ShowGame(bool shown);

  private:
    Engine& _engine;
    bool _initialized = false;
    bool _initSucceeds = true;
    int _activations = 0;
    int _initCalls = 0;
    std::function<void(bool)> _onHideOrShow;
};

} // namespace engine
