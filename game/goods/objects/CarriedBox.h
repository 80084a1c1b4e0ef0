#pragma once

#include "game/foundation/Animations/BoxAnimation.h"
#include "game/goods/objects/BaseCarriedObject.h"
#include "game/goods/trash/Trashcan.h"

// A customer's shopping box: it shows open each time it is taken from its pool.
class CarriedBox final : public BaseCarriedObject {
  public:
    ::Trashcan* GetTrashcan() const { return _trashcan; }
    BoxAnimation* GetBoxAnimation() const { return _animation; }

    void OnEnable() override;
    void PutObjectInside(BaseCarriedObject& carried);
    // Closes the box, then empties its trash can.
    void Finish();

    template <class B> static void Describe(B& t) {
        t.template Base<BaseCarriedObject>();
        t.Field("_trashcan", &CarriedBox::_trashcan).Field("_animation", &CarriedBox::_animation);
    }

  private:
    ::Trashcan* _trashcan = nullptr;
    BoxAnimation* _animation = nullptr;
};
