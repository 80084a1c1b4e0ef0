#pragma once

#include "engine/core/Component.h"

namespace engine {

// Stacks the active children of its object from the top down in sibling order: the first at the
// local height `_top`, each next one `_spacing` lower; their other coordinates stay. It arranges
// them after the updates of every frame, so a new order or a child shown or hidden is drawn in that
// same frame.
class VerticalLayout : public Component {
  public:
    void Arrange();
    void LateUpdate() override { Arrange(); }

    template <class B> static void Describe(B& t) {
        t.Field("_top", &VerticalLayout::_top).Field("_spacing", &VerticalLayout::_spacing);
    }

  private:
    float _top = 0;
    float _spacing = 0;
};

} // namespace engine
