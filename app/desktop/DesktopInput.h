#pragma once

// Wiring in the frame loop:
//   DesktopInput input(engine, windowWidth, windowHeight, seed);   // once, after CreateGameEngine
//   for each SDL_Event e: input.Handle(e);                   // every event, before the step
//   input.Update();                                          // once a frame, before engine.Step
// The size is the window's in window coordinates (SDL_GetWindowSize), the space of mouse events;
// later SDL_WINDOWEVENT_SIZE_CHANGED events keep it current by themselves.
// The class opens SDL's game-controller subsystem itself; SDL_Init may have been called with
// SDL_INIT_VIDEO only.
//
// Steering from a script (the Xvfb smoke test): call input.SteerByScript() once. From the first
// frame a scene with an on-screen stick and a player is active, the stick is steered as the
// headless runner steers it (the player bot in levels, app/headless/PlayerBot) and the mouse, touch, keys and
// gamepad are left out; Script() then tells what the player carries, to print before engine.Quit().
//
// Playing an input script: PushClick and PushTilt put a click or a stick tilt into SDL's queue as
// the mouse and keys would, so that the next Handle calls take them through the same path.

#include "app/SceneLoads.h"
#include "app/headless/ScriptedWalk.h"
#include "engine/core/Math.h"
#include "engine/ui/AnalogStick.h"
#include "engine/ui/KeyboardStick.h"
#include "engine/ui/PointerRouter.h"

#include <SDL2/SDL.h>

#include <cstdint>
#include <functional>
#include <optional>

namespace engine {
class Button;
class Engine;
} // namespace engine

// The desktop's mouse, fingers, keyboard and gamepad as a phone's touches: a drag anywhere drives
// the on-screen stick, a click on a button clicks it, the arrow keys, WASD and a gamepad's left
// stick tilt the stick, and Escape pauses and resumes the game.
class DesktopInput {
  public:
    DesktopInput(engine::Engine& engine, int windowWidth, int windowHeight, std::uint32_t seed);
    ~DesktopInput();
    DesktopInput(const DesktopInput&) = delete;
    DesktopInput& operator=(const DesktopInput&) = delete;

    void Handle(const SDL_Event& event);
    // Follows the active scene, applies the held keys and the gamepad stick, or the script.
    void Update();

    void SteerByScript() { _steerByScript = true; }
    // The scripted walk, to report what the player gathered.
    const ScriptedWalk& Script() const { return _script; }
    // Where the player of the active scene is, whoever steers it; none in a scene without one.
    std::optional<engine::Vector3> PlayerPosition();

    // A left mouse button's press and release at a point of the window, in fractions of its size
    // from the bottom left.
    void PushClick(engine::Vector2 fraction);
    // Tilts the stick as held keys do (in stick half sizes, -1..1 on each axis) until the next tilt;
    // held keys go first.
    void PushTilt(engine::Vector2 tilt);
    // A key's press and release, as the keyboard sends them.
    void PushKey(SDL_Scancode key);
    // Hears each button the mouse or a finger clicks, before its own listeners.
    void OnButtonClicked(std::function<void(const engine::Button&)> listener);

  private:
    void HandleMouse(const SDL_Event& event);
    void HandleFinger(const SDL_TouchFingerEvent& finger);
    void HandleKey(const SDL_KeyboardEvent& key);
    void TellPress(SDL_Scancode key);
    void HandleWindow(const SDL_WindowEvent& window);
    void RaiseApplicationPause(std::uint8_t windowEvent);
    void HandleTilt(const SDL_UserEvent& tilt);
    void OpenController(int deviceIndex);
    void CloseController(SDL_JoystickID instanceId);
    void FollowActiveScene();
    engine::Vector2 VirtualTilt() const;
    // Window coordinates (top-left origin) to screen pixels (bottom-left origin).
    engine::Vector2 ToScreen(float x, float y) const;
    void TogglePause();

    engine::Engine& _engine;
    engine::Vector2 _windowSize;
    engine::PointerRouter _router;
    engine::KeyboardStick _keys;
    engine::AnalogStick _pad;
    SDL_GameController* _controller = nullptr;
    // The event type of pushed tilts and the last one handled.
    Uint32 _tiltEvent;
    engine::Vector2 _pushedTilt;
    SceneLoads _loads;
    bool _steerByScript = false;
    ScriptedWalk _script;
};
