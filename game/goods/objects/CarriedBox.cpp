/*
 * Opens and closes the box through its animation and passes goods to its trash can, skipping
 * whichever is not set.
 */
#include "game/goods/objects/CarriedBox.h"

void CarriedBox::OnEnable() {
    if (_animation) {
        _animation->Open();
    }
}

void CarriedBox::PutObjectInside(BaseCarriedObject& carried) {
    if (_trashcan) {
        _trashcan->PutWithDespawn(carried);
    }
}

void CarriedBox::Finish() {
    if (_animation) {
        _animation->Close();
    }
    if (_trashcan) {
        _trashcan->Clear();
    }
}
