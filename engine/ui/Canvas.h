#pragma once

#include "engine/core/Component.h"

namespace engine {

// Root of a group of UI elements, drawn over the screen or placed in the world.
class Canvas : public Component {
  public:
    enum class RenderMode { ScreenSpace = 0, WorldSpace = 1 };

    RenderMode Mode() const { return _renderMode; }
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    template <class B> static void Describe(B& t) {
        t.Field("_renderMode", &Canvas::_renderMode).Field("_sortingOrder", &Canvas::_sortingOrder);
    }

  private:
    RenderMode _renderMode = RenderMode::ScreenSpace;
    int _sortingOrder = 0;
};

} // namespace engine
