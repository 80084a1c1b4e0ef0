/*
 * Edits the line's points, with both single-point accessors going through one bounds check.
 */
#include "engine/media/LineRenderer.h"

#include <stdexcept>
#include <string>

namespace engine {

void LineRenderer::SetPositionCount(int count) {
    // A negative count empties the line instead of wrapping to a huge size.
    _positions.resize(static_cast<std::size_t>(count > 0 ? count : 0));
}

Vector3 LineRenderer::GetPosition(int index) const {
    return _positions[Checked(index)];
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    _positions[Checked(index)] = position;
}

std::size_t LineRenderer::Checked(int index) const {
    // Tested while still signed; with 3 points, 0 to 2 pass and -1 or 3 throws.
    if (index < 0 || index >= PositionCount()) {
        throw std::out_of_range("line point " + std::to_string(index) + " of " +
                                std::to_string(PositionCount()) + " on " + GetGameObject().Name());
    }
    return static_cast<std::size_t>(index);
}

} // namespace engine
