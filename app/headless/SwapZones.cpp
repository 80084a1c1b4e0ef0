/*
 * Bends a walking path round triggers that would disturb the pile the player carries. The
 * constructor gathers the storages and cans once; Avoid asks Hazards for the boxes that matter to
 * the present pile and target, then passes each stretch of the path to Leg, which adds detour
 * corners by calling itself. Everything is measured on the ground plane, x and z. Storages and
 * cans are kept as plain pointers, so the scene must outlive this object, while their state is
 * read afresh on each call.
 */
#include "app/headless/SwapZones.h"

#include "app/headless/SceneComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "game/goods/objects/BaseCarriedObject.h"
#include "game/goods/objects/CarriedObjectsStack.h"
#include "game/goods/storages/MoneyStorage.h"
#include "game/goods/storages/Storage.h"
#include "game/goods/trash/Trashcan.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

// The avatar's own width and a little more: a trigger is entered as soon as the body touches it.
constexpr float MARGIN = 0.8f;
// Enough for a few storages side by side.
constexpr int DETOUR_DEPTH = 4;

float Length(engine::Vector3 a, engine::Vector3 b) {
    return std::hypot(b.x - a.x, b.z - a.z);
}

} // namespace

SwapZones::SwapZones(engine::Scene& scene) {
    for (Storage* storage : ComponentsIn<Storage>(scene)) {
        if (!dynamic_cast<MoneyStorage*>(storage)) {
            _storages.push_back(storage);
        }
    }
    // A customer's box holds a can too, without a trigger to walk into.
    for (Trashcan* can : ComponentsIn<Trashcan>(scene)) {
        // Hazards relies on this check: it uses a can's collider without testing for null.
        if (can->GetGameObject().GetComponent<engine::Collider>()) {
            _cans.push_back(can);
        }
    }
}

// The path's own corners all survive in order, since Leg ends each stretch by adding its end
// point; detours only go in between. The start is not added, and with no hazards the path is left
// untouched.
void SwapZones::Avoid(const CarriedObjectsStack& pile, const engine::Component& target, engine::Vector3 from,
                      std::vector<engine::Vector3>& path,
                      const std::function<bool(engine::Vector3)>& walkable) const {
    std::vector<Box> boxes = Hazards(pile, target);
    if (boxes.empty()) {
        return;
    }
    std::vector<engine::Vector3> safe;
    engine::Vector3 at = from;
    for (engine::Vector3 corner : path) {
        Leg(boxes, at, corner, DETOUR_DEPTH, walkable, safe);
        at = corner;
    }
    path = std::move(safe);
}

// Storages of another good with something to give and the trash cans, grown by the avatar's width;
// boxes that touch are walked round as one.
std::vector<SwapZones::Box> SwapZones::Hazards(const CarriedObjectsStack& pile,
                                               const engine::Component& target) const {
    std::vector<Box> boxes;
    if (pile.ConsumableObjects().empty()) {
        return boxes;
    }
    // The first object stands for the whole pile when goods are compared.
    ConsumableType held = pile.ConsumableObjects().front()->GetConsumableType();
    for (Storage* storage : _storages) {
        const auto* trigger = storage->GetGameObject().GetComponent<engine::Collider>();
        // The target is exempt, or the player could never walk into the place the errand is for.
        if (storage != &target && trigger && trigger->Enabled() && storage->GetConsumableType() != held &&
            !storage->IsEmpty() && storage->GetGameObject().ActiveInHierarchy()) {
            boxes.push_back(BoxOf(*trigger));
        }
    }
    for (Trashcan* can : _cans) {
        const auto* trigger = can->GetGameObject().GetComponent<engine::Collider>();
        if (can != &target && trigger->Enabled() && can->GetGameObject().ActiveInHierarchy()) {
            boxes.push_back(BoxOf(*trigger));
        }
    }
    // The search restarts after each merge because the grown box may now touch one already passed
    // over. With equal z ranges, x spans 0-2, 3-5 and 2-3 first give 0-3, which then touches 3-5
    // and becomes 0-5. Each merge removes a box, so the loop ends.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < boxes.size() && !merged; ++i) {
            for (std::size_t j = i + 1; j < boxes.size() && !merged; ++j) {
                Box& a = boxes[i];
                const Box& b = boxes[j];
                if (a.minX <= b.maxX && b.minX <= a.maxX && a.minZ <= b.maxZ && b.minZ <= a.maxZ) {
                    // The new bounds are complete before a is overwritten, and b is read before
                    // the erase that invalidates it. Since j is greater than i, a itself stays in
                    // place.
                    a = {std::min(a.minX, b.minX), std::min(a.minZ, b.minZ), std::max(a.maxX, b.maxX),
                         std::max(a.maxZ, b.maxZ)};
                    boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                }
            }
        }
    }
    return boxes;
}

SwapZones::Box SwapZones::BoxOf(const engine::Collider& trigger) {
    engine::WorldShape shape = trigger.Shape();
    float x = shape.radius + MARGIN;
    float z = x;
    if (shape.kind == engine::WorldShape::Kind::Box) {
        const engine::Vector3 h = shape.halfExtents;
        // A turned box gets the upright rectangle that encloses it: each half extent adds its
        // axis's share along x and along z. Half extents of 2 and 1 turned by 45 degrees about y
        // reach 1.41 + 0.71 + 0.8, about 2.92 both ways. Other shapes use their radius.
        x = MARGIN + std::abs(shape.axes[0].x) * h.x + std::abs(shape.axes[1].x) * h.y +
            std::abs(shape.axes[2].x) * h.z;
        z = MARGIN + std::abs(shape.axes[0].z) * h.x + std::abs(shape.axes[1].z) * h.y +
            std::abs(shape.axes[2].z) * h.z;
    }
    return {shape.center.x - x, shape.center.z - z, shape.center.x + x, shape.center.z + z};
}

// Round the first box crossed: through one of its corners, or two neighbouring ones, whichever way is
// shortest, clear of that box and on walkable ground.
void SwapZones::Leg(const std::vector<Box>& boxes, engine::Vector3 from, engine::Vector3 to, int depth,
                    const std::function<bool(engine::Vector3)>& walkable, std::vector<engine::Vector3>& out) {
    // A box holding either end is ignored, since no detour can avoid a place the stretch starts or
    // finishes in. The box taken is the first in list order, not the nearest.
    auto crossed = std::find_if(boxes.begin(), boxes.end(), [&](const Box& box) {
        return !Inside(box, from) && !Inside(box, to) && Crosses(box, from, to);
    });
    // At depth zero the stretch goes straight even if it crosses a box, which bounds the
    // recursion.
    if (crossed == boxes.end() || depth <= 0) {
        out.push_back(to);
        return;
    }
    const Box& box = *crossed;
    const float y = to.y;
    const std::array<engine::Vector3, 4> corners{
        engine::Vector3{box.minX, y, box.minZ}, engine::Vector3{box.maxX, y, box.minZ},
        engine::Vector3{box.maxX, y, box.maxZ}, engine::Vector3{box.minX, y, box.maxZ}};
    std::vector<engine::Vector3> best;
    float bestLength = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < corners.size(); ++i) {
        // Turn 0 makes both points the same corner, a detour through one; 1 and 3 add the
        // neighbour on either side. Turn 2 is left out because the diagonal runs through the box.
        for (int turn : {0, 1, 3}) {
            engine::Vector3 first = corners[i];
            engine::Vector3 second = corners[(i + static_cast<std::size_t>(turn)) % corners.size()];
            bool clear = !Crosses(box, from, first) && !Crosses(box, first, second) &&
                         !Crosses(box, second, to) && walkable(first) && walkable(second);
            float length = Length(from, first) + Length(first, second) + Length(second, to);
            if (clear && length < bestLength) {
                bestLength = length;
                best = turn == 0 ? std::vector<engine::Vector3>{first}
                                 : std::vector<engine::Vector3>{first, second};
            }
        }
    }
    // Each part of the detour is checked against all boxes again, as it may run into another one.
    // If no way round was clear, best is empty and the same stretch is retried until the depth
    // runs out, then taken straight.
    engine::Vector3 at = from;
    for (engine::Vector3 corner : best) {
        Leg(boxes, at, corner, depth - 1, walkable, out);
        at = corner;
    }
    Leg(boxes, at, to, depth - 1, walkable, out);
}

// Whether the segment passes through the box's inside (running along an edge does not count).
bool SwapZones::Crosses(const Box& box, engine::Vector3 a, engine::Vector3 b) {
    constexpr float EDGE = 1e-3f;
    float t0 = 0;
    float t1 = 1;
    const std::array<float, 2> starts{a.x, a.z};
    const std::array<float, 2> deltas{b.x - a.x, b.z - a.z};
    const std::array<float, 2> mins{box.minX + EDGE, box.minZ + EDGE};
    const std::array<float, 2> maxs{box.maxX - EDGE, box.maxZ - EDGE};
    for (std::size_t axis = 0; axis < 2; ++axis) {
        // Parallel to this pair of sides there is nothing to divide by: the segment is either
        // between them all along or misses the box.
        if (std::abs(deltas[axis]) < 1e-6f) {
            if (starts[axis] <= mins[axis] || starts[axis] >= maxs[axis]) {
                return false;
            }
            continue;
        }
        float near = (mins[axis] - starts[axis]) / deltas[axis];
        float far = (maxs[axis] - starts[axis]) / deltas[axis];
        // Walking towards smaller coordinates reaches the far side first, so the two are put in
        // order here.
        t0 = std::max(t0, std::min(near, far));
        t1 = std::min(t1, std::max(near, far));
    }
    return t0 < t1;
}

// A point on the border counts as outside, so a stretch starting at a corner Leg has just chosen
// is still checked against that box.
bool SwapZones::Inside(const Box& box, engine::Vector3 point) {
    return point.x > box.minX && point.x < box.maxX && point.z > box.minZ && point.z < box.maxZ;
}
