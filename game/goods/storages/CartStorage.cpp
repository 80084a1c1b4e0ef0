/*
 * Keeps a cart of up to 100 units: ordinary goods follow the base storage, bulky ones go through
 * PushBulky. A bulky object is pushed onto two ordinary stacks and one big stack, and a single
 * GetObject call takes it off them again. Pushing and popping share _currentBigStackIndex: a push
 * moves it forward unless the last big stack is full, and a pop sets it back to the stack it takes
 * from.
 */
#include "game/goods/storages/CartStorage.h"

#include "engine/tween/TransformTweens.h"

#include <algorithm>
#include <limits>

void CartStorage::Awake() {
    BaseStorage::Awake();
    SetCount(0);
    SetMaxCount(CAPACITY);
    // Its objects are the customer's: folding one into another would hand it back to its pool.
    SetVisualLimit(std::numeric_limits<int>::max());
    for (CarriedObjectsStack* stack : Stacks()) {
        stack->UpgradeCapacity(CAPACITY);
    }
    for (auto& stack : _bigStacks) {
        stack->Init(CAPACITY);
    }
    _currentBigStackIndex = 0;
}

bool CartStorage::IsBulky(ConsumableType type) const {
    return std::find(_bigConsuambles.begin(), _bigConsuambles.end(), type) != _bigConsuambles.end();
}

std::vector<CarriedObjectsStack*> CartStorage::BigStacks() const {
    std::vector<CarriedObjectsStack*> stacks;
    for (const auto& stack : _bigStacks) {
        stacks.push_back(stack.get());
    }
    return stacks;
}

bool CartStorage::PushObject(BaseCarriedObject& carried, float jumpForce, float time) {
    bool placed = IsBulky(carried.GetConsumableType()) ? PushBulky(carried, jumpForce, time)
                                                       : BaseStorage::PushObject(carried, jumpForce, time);
    if (placed) {
        // Only a placed object is rescaled; a refused one keeps its size.
        engine::DOScale(carried.GetTransform(), carried.SizeInCart(), time);
    }
    return placed;
}

// The two ordinary places hold the object only to keep the room it takes; it is shown on the big one.
bool CartStorage::PushBulky(BaseCarriedObject& carried, float jumpForce, float time) {
    // At 97 units a bulky good still fits; at 98 only two units are left and it is refused.
    if (MaxCount() - Count() < BULKY_UNITS || _bigStacks.empty()) {
        return false;
    }
    // Both places are found before anything is pushed, so a refusal never leaves the object on
    // just one of them.
    CarriedObjectsStack* first = GetCurrentStackForPush();
    CarriedObjectsStack* second = first ? GetCurrentStackForPush() : nullptr;
    if (!second) {
        return false;
    }
    first->Push(&carried, jumpForce, time);
    second->Push(&carried, jumpForce, time);
    GetBigStackForPush()->Push(&carried, jumpForce, time);
    SetCount(Count() + BULKY_UNITS);
    return true;
}

BaseCarriedObject* CartStorage::GetObject() {
    BaseCarriedObject* taken = BaseStorage::GetObject();
    if (!taken || !IsBulky(taken->GetConsumableType())) {
        return taken;
    }
    // The second ordinary place holds a bulky good too, so it is freed here and the result is
    // dropped.
    BaseStorage::GetObject();
    CarriedObjectsStack* big = GetBigStackForPop();
    SetCount(std::max(Count() - 1, 0));
    return big ? big->Pop() : taken;
}

// Like the ordinary places: in turn, the last one once it is full.
CarriedObjectsStack* CartStorage::GetBigStackForPush() {
    CarriedObjectsStack* last = _bigStacks.back().get();
    if (last->IsFull()) {
        return last;
    }
    CarriedObjectsStack* stack = _bigStacks[static_cast<std::size_t>(_currentBigStackIndex)].get();
    SetCurrentBigStackIndex(_currentBigStackIndex + 1);
    return stack;
}

CarriedObjectsStack* CartStorage::GetBigStackForPop() {
    const int n = static_cast<int>(_bigStacks.size());
    for (int i = 1; i <= n; ++i) {
        // Walks back from the next push position: with three stacks and index 1 it tries 0, 2,
        // then 1.
        int index = ((_currentBigStackIndex - i) % n + n) % n;
        if (!_bigStacks[static_cast<std::size_t>(index)]->IsEmpty()) {
            // The stack popped from becomes the next one to push to, which fills the gap first.
            SetCurrentBigStackIndex(index);
            return _bigStacks[static_cast<std::size_t>(index)].get();
        }
    }
    return nullptr;
}

void CartStorage::SetCurrentBigStackIndex(int index) {
    const int n = static_cast<int>(_bigStacks.size());
    // The remainder of a negative number is negative in C++, hence the added n: with three stacks,
    // -1 becomes 2 and 3 becomes 0.
    _currentBigStackIndex = n == 0 ? 0 : (index % n + n) % n;
}
