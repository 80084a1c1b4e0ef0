#pragma once

#include "engine/core/Engine.h"
#include "engine/physics/BroadPhase.h"
#include "engine/physics/WorldShape.h"

#include <cstdint>
#include <tuple>
#include <unordered_set>
#include <vector>

namespace engine {

class Collider;

// The colliders of an engine and the trigger pass run at every fixed step. A pair of colliders of
// different objects reports while at least one of the two is a trigger: enter at the first step of an
// overlap, stay at each later one, exit at the first step after it. A collider that leaves (disabled, its
// object deactivated or destroyed) takes its overlaps with it without an exit, so coming back reports a fresh
// enter. Within a step the pairs report in the order of their objects' instance ids. A step takes anew
// only the shapes whose colliders or transforms (their own or a parent's) changed since the last one.
class PhysicsWorld : public EngineModule {
  public:
    explicit PhysicsWorld(Engine& engine);

    void Step();
    std::size_t ColliderCount() const { return _entries.size(); }
    // The overlaps found by the last step, less those whose colliders have left since.
    std::size_t ContactCount() const;

  private:
    friend class Collider;

    // Where a collider stands in the report order: its object's instance id, then its place among
    // the object's components, then when it joined.
    struct Order {
        std::uint64_t rank;
        std::uint64_t serial;
        auto operator<=>(const Order&) const = default;
    };
    struct Entry {
        Collider* collider;
        Order order;
        WorldShape shape;
        // The change clock when the shape was taken; 0 until it is.
        std::uint64_t shapedAt = 0;
    };
    struct Contact {
        Collider* first;
        Collider* second;
        Order firstOrder;
        Order secondOrder;
        bool operator<(const Contact& o) const {
            return std::tie(firstOrder, secondOrder) < std::tie(o.firstOrder, o.secondOrder);
        }
        bool SamePair(const Contact& o) const {
            return firstOrder.serial == o.firstOrder.serial && secondOrder.serial == o.secondOrder.serial;
        }
    };
    enum class Report { Enter, Stay, Exit };
    struct Pending {
        Report report;
        Contact contact;
    };

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void DropDestroyed();
    void DropLeftContacts();
    void RefreshShapes();
    void FindOverlaps();
    void Compare();
    void Dispatch();
    bool HasLeft(const Contact& contact) const;
    void Notify(Collider& self, Collider& other, Report report, const Contact& contact);

    Engine& _engine;
    std::vector<Entry> _entries;
    // Holds the entries' bounds, item for entry, from one step to the next.
    BroadPhase _broadPhase;
    std::vector<BroadPhase::Pair> _candidates;
    std::vector<Contact> _contacts;
    std::vector<Contact> _overlaps;
    std::vector<Pending> _pending;
    // Serials of colliders that left since the contacts were last swept; a removal is constant time,
    // so that tearing down a scene stays linear in its colliders.
    std::unordered_set<std::uint64_t> _left;
    bool _dispatching = false;
    std::uint64_t _nextSerial = 1;
};

} // namespace engine
