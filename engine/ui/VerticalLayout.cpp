/*
 * Places an object's active children in a column by rewriting only their local y.
 */
#include "engine/ui/VerticalLayout.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

void VerticalLayout::Arrange() {
    float y = _top;
    for (Transform* child : GetTransform().Children()) {
        // A hidden child takes no slot: with top 10 and spacing 4, the visible ones sit at 10, 6,
        // 2 without a gap.
        if (!child->GetGameObject().ActiveSelf()) {
            continue;
        }
        Vector3 position = child->LocalPosition();
        // Skips the write for a child already in place.
        if (position.y != y) {
            position.y = y;
            child->SetLocalPosition(position);
        }
        y -= _spacing;
    }
}

} // namespace engine
