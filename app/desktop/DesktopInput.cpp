/*
 * Turns SDL events into the game's pointer presses, stick tilt, key presses and pauses. `Handle`
 * takes events as they come: pointers go straight to the router, while keys, pushed tilts and the
 * gamepad only change state that `Update` later merges into one virtual tilt. When steering by
 * script, `Update` lets the script drive instead, and mouse and touch are ignored. Both entry
 * points first point the router at the newest scene. The `Push` methods queue SDL events, so that
 * scripted input takes the same path through `Handle` as a real player's.
 */
#include "app/desktop/DesktopInput.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/KeyPresses.h"
#include "game/foundation/Utilities/SystemPause.h"
#include "game/goods/movement/PlayerMover.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

using Key = engine::KeyboardStick::Key;

// Fingers are numbered by SDL; the mouse gets a number no finger has.
constexpr std::int64_t MOUSE_POINTER = std::numeric_limits<std::int64_t>::min();

// By position on the keyboard, so WASD stays under the left hand whatever the layout.
std::optional<Key> DirectionOf(SDL_Scancode code) {
    switch (code) {
    case SDL_SCANCODE_UP:
    case SDL_SCANCODE_W:
        return Key::Up;
    case SDL_SCANCODE_DOWN:
    case SDL_SCANCODE_S:
        return Key::Down;
    case SDL_SCANCODE_LEFT:
    case SDL_SCANCODE_A:
        return Key::Left;
    case SDL_SCANCODE_RIGHT:
    case SDL_SCANCODE_D:
        return Key::Right;
    default:
        return std::nullopt;
    }
}

// SDL also reports touches as made-up mouse events; these are refused because the same touch
// arrives as a finger event, and would press twice.
bool IsLeftMouse(const SDL_MouseButtonEvent& button) {
    return button.button == SDL_BUTTON_LEFT && button.which != SDL_TOUCH_MOUSEID;
}

// A pushed tilt travels in the event's code as two 16-bit axes, a gamepad's precision.
constexpr float AXIS_STEPS = 32767;

// Packs x into the high and y into the low 16 bits; both must lie within -1 to 1 to fit. A tilt of
// (1, -0.5) becomes 32767 and -16384, together 0x7FFFC000. The step through an unsigned type keeps
// a negative y from spreading its sign over the bits of x.
Sint32 PackTilt(engine::Vector2 tilt) {
    auto axis = [](float value) {
        return static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(value * AXIS_STEPS)));
    };
    return static_cast<Sint32>((static_cast<std::uint32_t>(axis(tilt.x)) << 16) | axis(tilt.y));
}

void Push(SDL_Event& event) {
    // SDL copies the event into its queue, so callers may change and push the same one again. Only
    // a negative result is a failure; 0 means that an event filter dropped it.
    if (SDL_PushEvent(&event) < 0) {
        throw std::runtime_error(std::string("cannot queue a scripted input event: ") + SDL_GetError());
    }
}

// The cast back to a signed 16-bit value restores the sign: 0xC000 becomes -16384, which gives
// about -0.5.
engine::Vector2 UnpackTilt(Sint32 code) {
    auto bits = static_cast<std::uint32_t>(code);
    return {static_cast<std::int16_t>(bits >> 16) / AXIS_STEPS,
            static_cast<std::int16_t>(bits & 0xFFFF) / AXIS_STEPS};
}

} // namespace

// The tilt event gets its number from SDL at run time, so it cannot clash with other registered
// events. Missing gamepad support is logged and not fatal, since the other devices work without
// it.
DesktopInput::DesktopInput(engine::Engine& engine, int windowWidth, int windowHeight, std::uint32_t seed)
    : _engine(engine), _windowSize{static_cast<float>(windowWidth), static_cast<float>(windowHeight)},
      _tiltEvent(SDL_RegisterEvents(1)), _loads(engine.Scenes()), _script(engine, seed) {
    _router.SetScreenSize(_windowSize);
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        _engine.GetLog().Info(std::string("no gamepad support (") + SDL_GetError() +
                              "): mouse, touch and keys only");
    }
}

DesktopInput::~DesktopInput() {
    // The pad is closed while its subsystem still runs. The subsystem is shut down only if it is
    // up, as starting it may have failed.
    if (_controller) {
        SDL_GameControllerClose(_controller);
    }
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

void DesktopInput::Handle(const SDL_Event& event) {
    // Done before the event is looked at, so that a press arriving just after a scene change
    // reaches the new scene's router state and not the old one's.
    FollowActiveScene();
    // Compared outside the switch because the number is known only at run time and cannot be a
    // case label.
    if (event.type == _tiltEvent) {
        HandleTilt(event.user);
        return;
    }
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
        HandleMouse(event);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        HandleFinger(event.tfinger);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        HandleKey(event.key);
        break;
    case SDL_CONTROLLERDEVICEADDED:
        OpenController(event.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        CloseController(event.cdevice.which);
        break;
    case SDL_WINDOWEVENT:
        HandleWindow(event.window);
        break;
    default:
        break;
    }
}

void DesktopInput::HandleMouse(const SDL_Event& event) {
    if (_steerByScript) {
        return;
    }
    if (event.type == SDL_MOUSEMOTION) {
        // Motion counts only as a drag with the left button held; plain hovering is not passed on.
        if (event.motion.which != SDL_TOUCH_MOUSEID && (event.motion.state & SDL_BUTTON_LMASK)) {
            _router.PointerMove(MOUSE_POINTER, ToScreen(static_cast<float>(event.motion.x),
                                                        static_cast<float>(event.motion.y)));
        }
        return;
    }
    if (!IsLeftMouse(event.button)) {
        return;
    }
    engine::Vector2 at = ToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
    if (event.type == SDL_MOUSEBUTTONDOWN) {
        _router.PointerDown(MOUSE_POINTER, at);
    } else {
        _router.PointerUp(MOUSE_POINTER, at);
    }
}

void DesktopInput::HandleFinger(const SDL_TouchFingerEvent& finger) {
    // Touches that SDL makes up from the mouse already came as mouse events.
    if (_steerByScript || finger.touchId == SDL_MOUSE_TOUCHID) {
        return;
    }
    // SDL gives finger positions as fractions of the window, so they are scaled to pixels before
    // the y axis is turned. Each finger keeps its own id, which lets several pointers be down at
    // once.
    engine::Vector2 at = ToScreen(finger.x * _windowSize.x, finger.y * _windowSize.y);
    if (finger.type == SDL_FINGERDOWN) {
        _router.PointerDown(finger.fingerId, at);
    } else if (finger.type == SDL_FINGERMOTION) {
        _router.PointerMove(finger.fingerId, at);
    } else {
        _router.PointerUp(finger.fingerId, at);
    }
}

void DesktopInput::HandleKey(const SDL_KeyboardEvent& key) {
    // A held key sends repeats, which would toggle the pause again and again and count as new
    // presses.
    if (key.repeat) {
        return;
    }
    // Escape is used up here on both press and release, so it reaches neither the polled keys nor
    // the stick. It works while the script steers, too.
    if (key.keysym.scancode == SDL_SCANCODE_ESCAPE) {
        if (key.type == SDL_KEYDOWN) {
            TogglePause();
        }
        return;
    }
    if (key.type == SDL_KEYDOWN) {
        TellPress(key.keysym.scancode);
    }
    // The held directions are tracked even while the script steers, though `Update` does not read
    // them then.
    std::optional<Key> direction = DirectionOf(key.keysym.scancode);
    if (!direction) {
        return;
    }
    if (key.type == SDL_KEYDOWN) {
        _keys.Press(*direction);
    } else {
        _keys.Release(*direction);
    }
}

// The keys that the game polls frame by frame; the arrows tilt the stick too.
void DesktopInput::TellPress(SDL_Scancode key) {
    static const std::pair<SDL_Scancode, engine::KeyPresses::Key> POLLED[] = {
        {SDL_SCANCODE_LEFT, engine::KeyPresses::Key::LeftArrow},
        {SDL_SCANCODE_RIGHT, engine::KeyPresses::Key::RightArrow},
        {SDL_SCANCODE_F1, engine::KeyPresses::Key::F1}};
    // A key outside the table is passed over without a word. Only presses are told, as `HandleKey`
    // calls this for key down alone.
    for (const auto& [scancode, polled] : POLLED) {
        if (scancode == key) {
            _engine.Module<engine::KeyPresses>().Press(polled);
        }
    }
}

void DesktopInput::HandleWindow(const SDL_WindowEvent& window) {
    // The stored size must follow the window, because `ToScreen`, finger scaling and `PushClick`
    // all work from it. The router is given the same size so that both agree on where a point
    // lies.
    if (window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        _windowSize = {static_cast<float>(window.data1), static_cast<float>(window.data2)};
        _router.SetScreenSize(_windowSize);
    } else if (window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Keys and buttons let go in another window are never reported here.
        _keys.ReleaseAll();
        _router.ReleaseAll();
    }
    // Called for each window event; those that do not concern the pause fall through its switch.
    RaiseApplicationPause(window.event);
}

// Minimised or unfocused, the game counts as sent to the background, as on a phone; a minimise
// also takes the focus, so the engine hears most changes twice.
void DesktopInput::RaiseApplicationPause(std::uint8_t windowEvent) {
    switch (windowEvent) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_FOCUS_LOST:
        _engine.SetApplicationPaused(true);
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        _engine.SetApplicationPaused(false);
        break;
    default:
        break;
    }
}

void DesktopInput::HandleTilt(const SDL_UserEvent& tilt) {
    // The tilt stays in force until another is pushed, so a script lets go of the stick by pushing
    // a zero tilt.
    _pushedTilt = UnpackTilt(tilt.code);
}

void DesktopInput::OpenController(int deviceIndex) {
    // The first pad opened stays in use, and others are ignored while it is connected.
    if (_controller || !SDL_IsGameController(deviceIndex)) {
        return;
    }
    _controller = SDL_GameControllerOpen(deviceIndex);
    if (!_controller) {
        _engine.GetLog().Warning(std::string("gamepad ") + std::to_string(deviceIndex) +
                                 " could not be opened: " + SDL_GetError());
    }
}

void DesktopInput::CloseController(SDL_JoystickID instanceId) {
    // SDL names a pad by device index when it is added but by instance id when it is removed, so
    // the open pad's instance id is looked up for the comparison. Removing some other pad changes
    // nothing.
    if (_controller && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(_controller)) == instanceId) {
        SDL_GameControllerClose(_controller);
        // Cleared so that `VirtualTilt` stops reading the pad and a later added event can open a
        // new one.
        _controller = nullptr;
    }
}

void DesktopInput::FollowActiveScene() {
    // The first call always reports a change, which gives the router its scene at the start.
    if (!_loads.Changed()) {
        return;
    }
    _router.SetScene(_engine.Scenes().ActiveScene());
}

// To be called regularly beside `Handle`: a held key or stick sends no new events, so the tilt has
// to be read afresh. The script catches up with the current level before it drives.
void DesktopInput::Update() {
    FollowActiveScene();
    if (_steerByScript) {
        _script.FollowLevel();
        _script.Drive();
        return;
    }
    _router.SetVirtualTilt(VirtualTilt());
}

// One source wins, with no blending: held keys first, then a pushed tilt, then the gamepad.
// Opposite keys held together still count as keys held, so the pad stays unread.
engine::Vector2 DesktopInput::VirtualTilt() const {
    if (_keys.AnyHeld()) {
        return _keys.Tilt();
    }
    // A pushed tilt of zero hands control back to the pad; without a pad it is simply returned.
    if (_pushedTilt != engine::Vector2{} || !_controller) {
        return _pushedTilt;
    }
    // SDL's stick axes grow downwards; the game's grow upwards.
    return _pad.Tilt(
        {engine::AnalogStick::Axis(SDL_GameControllerGetAxis(_controller, SDL_CONTROLLER_AXIS_LEFTX)),
         -engine::AnalogStick::Axis(SDL_GameControllerGetAxis(_controller, SDL_CONTROLLER_AXIS_LEFTY))});
}

engine::Vector2 DesktopInput::ToScreen(float x, float y) const {
    // SDL counts y down from the top, the router up from the bottom: in a window 720 high, y = 100
    // becomes 620.
    return {x, _windowSize.y - y};
}

// Asks `SystemPause` for the state instead of keeping a flag here, so a pause set elsewhere is
// also lifted by Escape.
void DesktopInput::TogglePause() {
    if (SystemPause::IsPaused()) {
        SystemPause::Restart(_engine);
    } else {
        SystemPause::Pause(_engine);
    }
}

// Empty when there is no active scene or no player in it. While the script steers, its own player
// is used after it has caught up with the level; otherwise the first `PlayerMover` in scene order
// is taken.
std::optional<engine::Vector3> DesktopInput::PlayerPosition() {
    if (_steerByScript) {
        _script.FollowLevel();
        return _script.PlayerPosition();
    }
    engine::Scene* scene = _engine.Scenes().ActiveScene();
    if (!scene) {
        return std::nullopt;
    }
    for (const auto& object : scene->Objects()) {
        if (const PlayerMover* player = object->GetComponent<PlayerMover>()) {
            return player->GetTransform().Position();
        }
    }
    return std::nullopt;
}

// Takes a window fraction with y growing upwards and turns it back into SDL pixels. At 1280 by
// 720, (0.25, 0.75) gives x = 320 and y = (1 - 0.75) * 720 = 180, which `ToScreen` later turns
// into 540.
void DesktopInput::PushClick(engine::Vector2 fraction) {
    SDL_Event event{};
    event.button.button = SDL_BUTTON_LEFT;
    event.button.clicks = 1;
    event.button.x = static_cast<Sint32>(std::lround(fraction.x * _windowSize.x));
    event.button.y = static_cast<Sint32>(std::lround((1 - fraction.y) * _windowSize.y));
    // The press must be queued before the release. The zeroed `which` field marks neither as made
    // from a touch, so `IsLeftMouse` accepts both.
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        event.type = type;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        Push(event);
    }
}

// `HandleKey` goes by the scancode alone; the key symbol is filled in from the current layout for
// other readers of the event. The zeroed `repeat` field lets the press through the repeat check.
void DesktopInput::PushKey(SDL_Scancode key) {
    SDL_Event event{};
    event.key.keysym.scancode = key;
    event.key.keysym.sym = SDL_GetKeyFromScancode(key);
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        event.type = type;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        Push(event);
    }
}

// Nothing changes until `Handle` receives the event, so tilts keep their place among queued clicks
// and keys.
void DesktopInput::PushTilt(engine::Vector2 tilt) {
    SDL_Event event{};
    event.type = _tiltEvent;
    event.user.code = PackTilt(tilt);
    Push(event);
}

void DesktopInput::OnButtonClicked(std::function<void(const engine::Button&)> listener) {
    _router.OnClick(std::move(listener));
}
