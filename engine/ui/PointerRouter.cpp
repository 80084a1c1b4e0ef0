/*
 * Tracks two independent holds, one pointer on a button and one holder on the stick, and turns
 * pointer events into calls on them. PointerDown decides which hold a pointer gets, and later
 * moves and lifts are matched against the remembered pointer id. The button and the stick are
 * remembered by object id and looked up in the scene again at each use, because game code may
 * destroy them between events. The virtual finger shares the stick hold and yields to a real
 * pointer.
 */
#include "engine/ui/PointerRouter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/JoystickDriver.h"
#include "engine/ui/ScreenJoystick.h"

#include <cmath>

namespace engine {

namespace {

// Position and scale are fractions of the screen: on a 1280 pixel wide screen, centre 0.5 and
// width 0.2 cover x from 512 to 768, edges included. The absolute size lets a mirrored object with
// negative scale still be hit.
bool Holds(const GameObject& object, Vector2 screenSize, Vector2 position) {
    const Transform& transform = object.GetTransform();
    Vector3 center = transform.Position();
    Vector3 size = transform.LossyScale();
    return std::abs(position.x - center.x * screenSize.x) <= std::abs(size.x) * screenSize.x / 2 &&
           std::abs(position.y - center.y * screenSize.y) <= std::abs(size.y) * screenSize.y / 2;
}

} // namespace

void PointerRouter::SetScene(Scene* scene) {
    _scene = scene;
    // The remembered object ids belong to the old scene, so both holds are dropped before an id
    // could be looked up in the new one.
    _holder = Holder::None;
    _buttonPointer.reset();
}

Button* PointerRouter::ButtonAt(const Scene& scene, Vector2 screenSize, Vector2 position) {
    Button* best = nullptr;
    int bestOrder = 0;
    for (const auto& object : scene.Objects()) {
        Button* button = object->GetComponent<Button>();
        if (!button || !button->IsActiveAndEnabled() || !Holds(*object, screenSize, position)) {
            continue;
        }
        Canvas* canvas = object->GetComponentInParent<Canvas>();
        if (!canvas || canvas->Mode() != Canvas::RenderMode::ScreenSpace) {
            continue;
        }
        // On equal orders the later object wins. The first candidate is taken whatever its order,
        // so canvases with negative orders work too.
        if (!best || canvas->SortingOrder() >= bestOrder) {
            best = button;
            bestOrder = canvas->SortingOrder();
        }
    }
    return best;
}

ScreenJoystick* PointerRouter::Joystick() const {
    if (!_scene) {
        return nullptr;
    }
    for (const auto& object : _scene->Objects()) {
        ScreenJoystick* joystick = object->GetComponent<ScreenJoystick>();
        if (joystick && joystick->IsActiveAndEnabled()) {
            return joystick;
        }
    }
    return nullptr;
}

ScreenJoystick* PointerRouter::HeldJoystick() const {
    GameObject* object = _scene && _holder != Holder::None ? _scene->FindById(_stickObject) : nullptr;
    return object ? object->GetComponent<ScreenJoystick>() : nullptr;
}

void PointerRouter::Hold(ScreenJoystick& joystick, Holder holder) {
    // The stick is asked whether it took the press; if not, nobody holds it and later moves are
    // ignored.
    _holder = joystick.IsPressed() ? holder : Holder::None;
    _stickObject = joystick.GetGameObject().InstanceId();
}

Button* PointerRouter::PressedButton() const {
    GameObject* object = _scene ? _scene->FindById(_buttonObject) : nullptr;
    return object ? object->GetComponent<Button>() : nullptr;
}

void PointerRouter::PointerDown(std::int64_t pointer, Vector2 position) {
    if (!_scene) {
        return;
    }
    if (Button* button = ButtonAt(*_scene, _screenSize, position)) {
        // While one pointer holds a button, a second one landing on any button is swallowed: it
        // neither presses that button nor falls through to the stick.
        if (!_buttonPointer) {
            _buttonPointer = pointer;
            _buttonObject = button->GetGameObject().InstanceId();
            button->Press();
        }
        return;
    }
    ScreenJoystick* joystick = Joystick();
    if (!joystick || _holder == Holder::Pointer) {
        return;
    }
    // Lifts the virtual finger first, so the stick sees its old press end before the new one
    // begins.
    LetGoOfStick();
    joystick->OnPointerDown(position);
    Hold(*joystick, Holder::Pointer);
    _stickPointer = pointer;
}

void PointerRouter::PointerMove(std::int64_t pointer, Vector2 position) {
    if (_holder != Holder::Pointer || pointer != _stickPointer) {
        return;
    }
    if (ScreenJoystick* joystick = HeldJoystick()) {
        joystick->OnDrag(position);
    }
}

void PointerRouter::PointerUp(std::int64_t pointer, Vector2 position) {
    if (_buttonPointer == pointer) {
        // Cleared before the listeners run, so the press is already over if they call back into
        // the router.
        _buttonPointer.reset();
        Button* pressed = PressedButton();
        // Compared with the topmost button under the release point, so sliding off, or another
        // button now covering this one, cancels the click.
        if (pressed && ButtonAt(*_scene, _screenSize, position) == pressed) {
            if (_onClick) {
                _onClick(*pressed);
            }
            pressed->Click();
        }
    }
    if (_holder == Holder::Pointer && pointer == _stickPointer) {
        LetGoOfStick();
    }
}

void PointerRouter::SetVirtualTilt(Vector2 tilt) {
    if (_holder == Holder::Pointer) {
        return;
    }
    // A virtual hold stays with its own stick even if that has been disabled; only a fresh hold
    // picks the first enabled one.
    ScreenJoystick* joystick = _holder == Holder::Virtual ? HeldJoystick() : Joystick();
    if (!joystick) {
        // A held stick that is gone frees the hold, so the next call can choose another.
        _holder = Holder::None;
        return;
    }
    if (tilt == Vector2{}) {
        LetGoOfStick();
        return;
    }
    JoystickDriver driver(*joystick);
    // The rest point matters only for the first tilt of a hold, when the driver has to press
    // before dragging.
    driver.SetRest(_screenSize * 0.5f);
    driver.Tilt(tilt);
    Hold(*joystick, Holder::Virtual);
}

void PointerRouter::ReleaseAll() {
    LetGoOfStick();
    _buttonPointer.reset();
}

void PointerRouter::LetGoOfStick() {
    if (ScreenJoystick* joystick = HeldJoystick()) {
        joystick->OnPointerUp();
    }
    // Cleared even when the stick no longer exists, or the hold would block later presses.
    _holder = Holder::None;
}

} // namespace engine
