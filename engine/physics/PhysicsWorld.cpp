#include "engine/physics/PhysicsWorld.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

#include <algorithm>
#include <tuple>

namespace engine {

namespace {

std::uint64_t RankOf(const Collider& collider) {
    const GameObject& object = collider.GetGameObject();
    const auto& components = object.Components();
    std::uint64_t index = 0;
    while (index < components.size() && components[index].get() != &collider) {
        ++index;
    }
    // Flipping the sign bit keeps negative (run-time) ids before positive ones in unsigned order.
    auto id = static_cast<std::uint32_t>(object.InstanceId()) ^ 0x80000000u;
    return (static_cast<std::uint64_t>(id) << 32) | index;
}

// The colliders of one object never report to each other.
bool SameObject(const auto& a, const auto& b) {
    return &a.collider->GetGameObject() == &b.collider->GetGameObject();
}

} // namespace

PhysicsWorld::PhysicsWorld(Engine& engine) : _engine(engine) {
    engine.SetPhaseHook(FramePhase::TriggerPass, [this] { Step(); });
}

void PhysicsWorld::Add(Collider& collider) {
    if (collider._serial != 0) {
        return;
    }
    collider._serial = _nextSerial++;
    collider._entry = _entries.size();
    _entries.push_back({&collider, {RankOf(collider), collider._serial}, {}});
    _broadPhase.Add();
}

void PhysicsWorld::Remove(Collider& collider) {
    std::uint64_t serial = collider._serial;
    if (serial == 0) {
        return;
    }
    collider._serial = 0;
    // The list's order is free: reports follow each collider's own order.
    std::size_t index = collider._entry;
    _broadPhase.RemoveSwap(static_cast<std::uint32_t>(index));
    if (index + 1 != _entries.size()) {
        _entries[index] = _entries.back();
        _entries[index].collider->_entry = index;
    }
    _entries.pop_back();
    if (!_contacts.empty() || _dispatching) {
        _left.insert(serial);
    }
}

void PhysicsWorld::DropLeftContacts() {
    if (_left.empty()) {
        return;
    }
    std::erase_if(_contacts, [this](const Contact& c) { return HasLeft(c); });
    _left.clear();
}

std::size_t PhysicsWorld::ContactCount() const {
    return static_cast<std::size_t>(
        std::count_if(_contacts.begin(), _contacts.end(), [this](const Contact& c) { return !HasLeft(c); }));
}

void PhysicsWorld::Step() {
    DropDestroyed();
    DropLeftContacts();
    RefreshShapes();
    if (_broadPhase.TriggerCount() == 0 && _contacts.empty()) {
        return;
    }
    FindOverlaps();
    Compare();
    _contacts.swap(_overlaps);
    Dispatch();
}

// A destroyed object is gone for every step at once, without an exit; its disabled step, at the end
// of the frame, finds the collider already out.
void PhysicsWorld::DropDestroyed() {
    std::vector<Collider*> gone;
    for (const Entry& e : _entries) {
        if (e.collider->GetGameObject().IsDestroyed()) {
            gone.push_back(e.collider);
        }
    }
    for (Collider* c : gone) {
        Remove(*c);
    }
}

// Takes anew the shapes of the colliders that changed or moved, or whose parents did, since their
// shapes were last taken.
void PhysicsWorld::RefreshShapes() {
    std::uint64_t now = ChangeClock::Now();
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        Entry& e = _entries[i];
        if (e.shapedAt != 0 && !e.collider->ChangedSince(e.shapedAt)) {
            continue;
        }
        e.collider->ComputeShape(e.shape);
        e.shapedAt = now;
        _broadPhase.Set(static_cast<std::uint32_t>(i), e.shape.Bounds(), e.collider->IsTrigger());
    }
}

void PhysicsWorld::FindOverlaps() {
    _overlaps.clear();
    _broadPhase.FindPairs(_candidates);
    for (auto [i, j] : _candidates) {
        const Entry& a = _entries[i];
        const Entry& b = _entries[j];
        if (SameObject(a, b) || !Overlaps(a.shape, b.shape)) {
            continue;
        }
        if (a.order < b.order) {
            _overlaps.push_back({a.collider, b.collider, a.order, b.order});
        } else {
            _overlaps.push_back({b.collider, a.collider, b.order, a.order});
        }
    }
    std::sort(_overlaps.begin(), _overlaps.end());
}

// Walks the overlaps of the last step and of this one together, both in report order.
void PhysicsWorld::Compare() {
    _pending.clear();
    std::size_t was = 0;
    std::size_t now = 0;
    while (was < _contacts.size() || now < _overlaps.size()) {
        if (now == _overlaps.size() || (was < _contacts.size() && _contacts[was] < _overlaps[now])) {
            _pending.push_back({Report::Exit, _contacts[was++]});
        } else if (was == _contacts.size() || _overlaps[now] < _contacts[was]) {
            _pending.push_back({Report::Enter, _overlaps[now++]});
        } else {
            _pending.push_back({Report::Stay, _overlaps[now++]});
            ++was;
        }
    }
}

bool PhysicsWorld::HasLeft(const Contact& contact) const {
    return !_left.empty() &&
           (_left.contains(contact.firstOrder.serial) || _left.contains(contact.secondOrder.serial));
}

void PhysicsWorld::Dispatch() {
    _dispatching = true;
    std::vector<Pending> pending;
    pending.swap(_pending);
    for (const Pending& p : pending) {
        Notify(*p.contact.first, *p.contact.second, p.report, p.contact);
        Notify(*p.contact.second, *p.contact.first, p.report, p.contact);
    }
    _pending.swap(pending);
    _dispatching = false;
}

// Every component of the collider's own object hears it, enabled or not. A collider that leaves
// during the reports hears nothing more, nor does its partner about it.
void PhysicsWorld::Notify(Collider& self, Collider& other, Report report, const Contact& contact) {
    static const char* const STEP_NAMES[] = {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit"};
    const char* step = STEP_NAMES[static_cast<int>(report)];
    if (HasLeft(contact)) {
        return;
    }
    GameObject& object = self.GetGameObject();
    std::size_t count = object.Components().size();
    for (std::size_t i = 0; i < count; ++i) {
        if (HasLeft(contact) || object.IsDestroyed()) {
            return;
        }
        Component& c = *object.Components()[i];
        _engine.Guarded(c, step, [&] {
            switch (report) {
            case Report::Enter:
                c.OnTriggerEnter(other);
                break;
            case Report::Stay:
                c.OnTriggerStay(other);
                break;
            case Report::Exit:
                c.OnTriggerExit(other);
                break;
            }
        });
    }
}

} // namespace engine
