/*
 * Runs HandleInput from touch start to touch end, with both input actions enabled only while the
 * component is; setting _isActive to true is left to derived classes.
 */
#include "game/goods/movement/BaseJoystick.h"

void BaseJoystick::OnEnable() {
    _primaryContact.Enable();
    _directionContact.Enable();
}

void BaseJoystick::OnDisable() {
    _isActive.SetValue(false);
    _primaryContact.Disable();
    _directionContact.Disable();
}

void BaseJoystick::Start() {
    _primaryContact.StartedEvent.Subscribe(this, &BaseJoystick::OnPrimaryStarted);
    _primaryContact.CanceledEvent.Subscribe(this, &BaseJoystick::OnPrimaryCanceled);
}

void BaseJoystick::OnPrimaryStarted() {
    PrimaryTouchEvent.Raise();
    _handleInput.Start();
}

void BaseJoystick::OnPrimaryCanceled() {
    _isActive.SetValue(false);
    // Cleared before DragEvent, so its listeners read a zero direction.
    _direction = {};
    _handleInput.Stop();
    DragEvent.Raise();
}
