/*
 * Turns the object a little further about its own axes every frame.
 */
#include "game/interface/LoadingImage.h"

void LoadingImage::Update() {
    engine::Transform& transform = GetTransform();
    transform.SetLocalRotation(transform.LocalRotation() * engine::Quaternion::Euler(Rotation));
}
