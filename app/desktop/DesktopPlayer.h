#pragma once

#include "app/FrameTimes.h"
#include "app/desktop/AdvertPanel.h"
#include "app/desktop/DesktopInput.h"
#include "app/desktop/FlatPainter.h"
#include "app/desktop/InputScript.h"
#include "app/desktop/SceneDrawer.h"
#include "app/desktop/TextCache.h"
#include "app/desktop/ToneAudio.h"
#include "app/desktop/UiDrawer.h"
#include "app/desktop/Window.h"
#include "game/GameEngine.h"

#include <memory>
#include <optional>
#include <ostream>
#include <string>

struct DesktopOptions {
    GameOptions game;
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    // A scene file (relative to the assets) to play instead of the boot scene.
    std::string scene;
    // When set, the window is written there as a PNG after `after` seconds of game time, and the
    // player exits.
    std::string screenshot;
    float after = 0;
    // When set, the window is also written there as a PNG in the first frame in which the boot
    // screen's bar is full and its images have faded half-way.
    std::string fadeShot;
    // The stick walks the headless runner's pattern instead of following the mouse and keys.
    bool steerByScript = false;
    // Timed clicks, stick tilts and screenshots played through the window's input.
    std::optional<InputScript> inputScript;
};

// The game in a window: boots like the headless runner, then steps the engine at a fixed 60 frames
// a second of real time and draws what its scenes hold after each round of steps.
class DesktopPlayer {
  public:
    explicit DesktopPlayer(const DesktopOptions& options);

    // Plays until the window closes, the game quits or the screenshot is written; then reports.
    // Throws when the screenshot cannot be written.
    int Run(std::ostream& report);

  private:
    // What is due after the steps taken: a screenshot or the input script's next steps.
    enum class Shot { None, BootFade, Final, Script };
    // The boot object's loading screen while it shows.
    struct LoadingScreen {
        float fill;
        float alpha;
    };

    bool HandleEvents();
    // The steps that real time asks for; stops early at the step after which a screenshot is due.
    Shot CatchUp(double& behind);
    bool FadeShotDue();
    void WriteFadeShot(engine::Vector2 pixels, std::ostream& report);
    void WriteShot(const std::string& file, engine::Vector2 pixels, std::ostream& report);
    // The clock of the input script: the steps' time, running on while the game is paused.
    float ScriptClock() const;
    // Plays the input script's steps now due; false when it quits.
    bool PlayScript(engine::Vector2 pixels, std::ostream& report);
    // Returns the size drawn at, in pixels.
    engine::Vector2 DrawFrame();
    void FollowPlayer();
    void Report(std::ostream& report) const;

    DesktopOptions _options;
    std::unique_ptr<engine::Engine> _game;
    Window _window;
    FlatPainter _flat;
    TextCache _text;
    SceneDrawer _sceneDrawer;
    UiDrawer _uiDrawer;
    ToneAudio _audio;
    DesktopInput _input;
    AdvertPanel _advert;
    FrameTimes _drawTimes{"draw ms per frame"};
    std::optional<engine::Vector3> _playerStart;
    std::optional<engine::Vector3> _playerEnd;
    // Set once the fade shot is due: the loading screen it shows.
    std::optional<LoadingScreen> _fadeShown;
};
