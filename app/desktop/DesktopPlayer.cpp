/*
 * Runs the game in a window: real time is turned into fixed engine steps, and each round of steps
 * is followed by one drawn frame. Run drains SDL's events into the advert panel and the input,
 * lets CatchUp step the engine, draws, writes the shot that is due, plays the input script and
 * presents. CatchUp stops early when something must be seen at an exact step, and the time left in
 * `behind` carries over to the next frame. Shots come after DrawFrame and before Present, since
 * they show the frame just drawn.
 */
#include "app/desktop/DesktopPlayer.h"

#include "app/QuestLines.h"
#include "app/StorageLines.h"
#include "app/desktop/CameraView.h"
#include "app/desktop/DrawList.h"
#include "app/desktop/Screenshot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "game/foundation/Boot/Preload.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iomanip>
#include <stdexcept>

namespace {

constexpr float STEP_SECONDS = 1.0f / 60.0f;
// A machine too slow to keep up plays slower rather than stepping ever more to catch up.
constexpr double MAX_BEHIND_SECONDS = 0.25;
constexpr engine::Color SKY{0.55f, 0.75f, 0.9f, 1};

std::unique_ptr<engine::Engine> MakeGame(const GameOptions& options) {
    auto game = CreateGameEngine(options);
    game->GetLog().SetEcho(true);
    return game;
}

void PrintPosition(std::ostream& out, const char* what, engine::Vector3 at) {
    out << std::fixed << std::setprecision(2) << what << ": (" << at.x << ", " << at.y << ", " << at.z
        << ")\n";
}

// Without a default case, a compiler that checks switches can point out a key added to the enum;
// Escape leaves the switch for the return below it.
SDL_Scancode ScancodeOf(InputStep::Key key) {
    switch (key) {
    case InputStep::Key::F1:
        return SDL_SCANCODE_F1;
    case InputStep::Key::Left:
        return SDL_SCANCODE_LEFT;
    case InputStep::Key::Right:
        return SDL_SCANCODE_RIGHT;
    case InputStep::Key::Escape:
        break;
    }
    return SDL_SCANCODE_ESCAPE;
}

} // namespace

// Members are built in the order the class declares them, not the order written here. That order
// matters: _flat compiles shaders, which takes a current GL context, so _window must come before
// it, and the drawers refer to _flat and _text. Destruction runs the other way, so the GL objects
// go before the window.
DesktopPlayer::DesktopPlayer(const DesktopOptions& options)
    : _options(options), _game(MakeGame(options.game)),
      _window(options.width, options.height, options.fullscreen), _text(_game->GetLog()),
      _sceneDrawer(_flat, _text), _uiDrawer(_flat, _text), _audio(*_game),
      _input(*_game, static_cast<int>(_window.Size().x), static_cast<int>(_window.Size().y),
             options.game.seed),
      _advert(*_game) {
    if (options.steerByScript) {
        _input.SteerByScript();
    }
}

int DesktopPlayer::Run(std::ostream& report) {
    _input.OnButtonClicked([&report](const engine::Button& button) {
        report << "clicked button: " << button.GetGameObject().Name() << "\n";
    });
    _advert.OnChange([&report](const std::string& what) { report << "advert: " << what << "\n"; });
    if (_options.scene.empty()) {
        Preload::Boot(*_game, _options.game.level);
    } else {
        _game->Scenes().LoadSceneFile(_options.scene);
    }
    // Started only after the boot or scene load, so that loading time is not counted as steps to
    // catch up.
    auto last = std::chrono::steady_clock::now();
    double behind = 0;
    while (HandleEvents() && !_game->HasQuit()) {
        auto now = std::chrono::steady_clock::now();
        behind = std::min(behind + std::chrono::duration<double>(now - last).count(), MAX_BEHIND_SECONDS);
        last = now;
        // A frame with no step would show nothing new.
        if (behind < STEP_SECONDS) {
            // Rounded up to whole milliseconds: with 10 ms gathered, 6.67 ms are missing and the
            // wait is 7 ms. Rounding down would turn a remainder under 1 ms into a busy loop.
            SDL_Delay(static_cast<Uint32>(std::ceil((STEP_SECONDS - behind) * 1000)));
            continue;
        }
        Shot due = CatchUp(behind);
        engine::Vector2 pixels = DrawFrame();
        if (due == Shot::BootFade) {
            WriteFadeShot(pixels, report);
        } else if (due == Shot::Final) {
            // The last shot ends the run without presenting the frame or playing script steps due
            // at the same time.
            WriteShot(_options.screenshot, pixels, report);
            break;
        }
        if (!PlayScript(pixels, report)) {
            break;
        }
        _window.Present();
    }
    // A failed game ends in this exception, and the closing report is not written.
    if (_game->Failure()) {
        throw std::runtime_error(*_game->Failure());
    }
    Report(report);
    return 0;
}

bool DesktopPlayer::HandleEvents() {
    SDL_Event event;
    bool open = true;
    // The queue is drained even after a quit event, and the result is returned only then.
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            open = false;
        }
        // The advert panel is asked first; an event it takes never reaches the game's input.
        if (!_advert.Handle(event, _window.Size())) {
            _input.Handle(event);
        }
    }
    return open;
}

// Takes whole steps out of `behind` and leaves the remainder: 0.04 s gives two steps and keeps
// about 0.0067 s. Input is applied before each step, so that the step sees it, and the player's
// position is read after it. The fade shot is tested first; if the final shot falls on the same
// step, it is still due after the next one.
DesktopPlayer::Shot DesktopPlayer::CatchUp(double& behind) {
    while (behind >= STEP_SECONDS && !_game->HasQuit()) {
        _input.Update();
        _game->Step(STEP_SECONDS);
        _advert.Update();
        behind -= STEP_SECONDS;
        FollowPlayer();
        if (FadeShotDue()) {
            return Shot::BootFade;
        }
        // Within half a step, as the sum of the steps drifts from the exact time.
        if (!_options.screenshot.empty() &&
            _game->GetTime().GameTime() + STEP_SECONDS / 2 >= _options.after) {
            return Shot::Final;
        }
        // Stopping here lets the frame be drawn at this very step, so that a scripted screenshot
        // does not show later ones.
        if (_options.inputScript && _options.inputScript->Due(ScriptClock())) {
            return Shot::Script;
        }
    }
    return Shot::None;
}

float DesktopPlayer::ScriptClock() const {
    // Within half a step, as the sum of the steps drifts from the exact time.
    return _game->GetTime().UnscaledTime() + STEP_SECONDS / 2;
}

// Clicks, tilts and keys only enter SDL's queue here; the next HandleEvents delivers them. A click
// and a screenshot due together therefore give a picture from before the click took effect,
// whatever their order.
bool DesktopPlayer::PlayScript(engine::Vector2 pixels, std::ostream& report) {
    if (!_options.inputScript) {
        return true;
    }
    for (const InputStep& step : _options.inputScript->TakeDue(ScriptClock())) {
        switch (step.kind) {
        case InputStep::Kind::Click:
            report << std::fixed << std::setprecision(3) << "click at (" << step.point.x << ", "
                   << step.point.y << ")\n";
            _input.PushClick(step.point);
            break;
        case InputStep::Kind::Stick:
            _input.PushTilt(step.point);
            break;
        case InputStep::Kind::Key:
            _input.PushKey(ScancodeOf(step.key));
            break;
        case InputStep::Kind::Screenshot:
            WriteShot(step.file, pixels, report);
            break;
        case InputStep::Kind::Quit:
            // Steps after the quit in the same batch are dropped, as TakeDue has already moved
            // past them.
            return false;
        }
    }
    return true;
}

void DesktopPlayer::WriteShot(const std::string& file, engine::Vector2 pixels, std::ostream& report) {
    WriteScreenshot(file, static_cast<int>(pixels.x), static_cast<int>(pixels.y));
    report << "screenshot: " << file << "\n";
}

// True at most once: _fadeShown both keeps the values for the report and marks the shot as taken.
// The boot object is sought among the persistent scene's objects, and its first image's alpha
// stands for them all. A full bar at alpha 0.6 is not due yet; at 0.5 it is.
bool DesktopPlayer::FadeShotDue() {
    if (_options.fadeShot.empty() || _fadeShown) {
        return false;
    }
    for (const auto& object : _game->Scenes().PersistentScene().Objects()) {
        const Preload* preload = object->GetComponent<Preload>();
        if (preload && object->ActiveInHierarchy() && preload->Fill() && !preload->Images().empty()) {
            LoadingScreen shown{preload->Fill()->FillAmount(), preload->Images().front()->Alpha()};
            if (shown.fill >= 1 && shown.alpha <= 0.5f) {
                _fadeShown = shown;
                return true;
            }
        }
    }
    return false;
}

// Requires _fadeShown, which FadeShotDue sets before CatchUp returns BootFade.
void DesktopPlayer::WriteFadeShot(engine::Vector2 pixels, std::ostream& report) {
    WriteScreenshot(_options.fadeShot, static_cast<int>(pixels.x), static_cast<int>(pixels.y));
    report << std::fixed << std::setprecision(2) << "boot fade screenshot: " << _options.fadeShot << " (fill "
           << _fadeShown->fill << ", alpha " << _fadeShown->alpha << ")\n";
}

engine::Vector2 DesktopPlayer::DrawFrame() {
    auto started = std::chrono::steady_clock::now();
    engine::Vector2 pixels = _window.DrawableSize();
    // Set anew each frame, as the drawable size can change with the window.
    glViewport(0, 0, static_cast<GLsizei>(pixels.x), static_cast<GLsizei>(pixels.y));
    glClearColor(SKY.r, SKY.g, SKY.b, SKY.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    DrawList list = DrawList::Of(*_game);
    // A drawable of zero height gets an aspect ratio of 1 instead of a division by zero.
    CameraView view = CameraView::Of(*_game, pixels.y > 0 ? pixels.x / pixels.y : 1);
    _sceneDrawer.Draw(list, view, _game->GetTime().GameTime());
    // Drawn after the scene, so that the interface lies over it. It gets both sizes, as pixels and
    // window coordinates differ on high-density displays.
    _uiDrawer.Draw(list, pixels, _window.Size());
    _text.EndFrame();
    // Waits until the graphics card is done; otherwise the time taken below would cover little
    // more than queuing the commands.
    glFinish();
    _drawTimes.Add(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
    return pixels;
}

// The first position found is kept as the start and each later one replaces the end, so both are
// set or neither is. In a scene without a player the last known end stays.
void DesktopPlayer::FollowPlayer() {
    if (auto at = _input.PlayerPosition()) {
        if (!_playerStart) {
            _playerStart = at;
        }
        _playerEnd = at;
    }
}

void DesktopPlayer::Report(std::ostream& report) const {
    engine::Scene* scene = _game->Scenes().ActiveScene();
    report << "scene: " << (scene ? scene->Name() : "(none)") << "\n"
           << std::fixed << std::setprecision(2) << "game seconds: " << _game->GetTime().GameTime() << "\n";
    if (_playerStart) {
        PrintPosition(report, "player started at", *_playerStart);
        PrintPosition(report, "player ended at", *_playerEnd);
    }
    report << StorageLines(scene) << PlaceLines(scene) << QuestLines(scene);
    _drawTimes.Report(report);
}
