/*
 * Runs a cash table on which several parts, one per good, lay objects on shared stacks. A
 * carrier's push starts at a part, whose PlaceQuery calls the table's PushObject; that picks the
 * part by the object's good, checks its room and lets the base storage place the object on a stack
 * chosen by GetCurrentStackForPush. The part raises its own count only after the table has agreed.
 * Taking goes the other way: GetObjectOf lowers both counts and pulls the item from the stack.
 * Awake must run before either, since it joins the stacks and subscribes to the parts.
 */
#include "game/goods/storages/CashTableStorage.h"

#include "game/goods/objects/BaseCarriedObject.h"
#include "game/goods/storages/PartCashTableStorage.h"

#include <algorithm>
#include <limits>
#include <set>
#include <string>

// Stops at the first fault. The null test comes first because the next check reads the part's
// good.
std::optional<FieldFault> CashTableStorage::Validate() const {
    std::set<ConsumableType> goods;
    for (const PartCashTableStorage* part : _partsStorage) {
        if (!part) {
            return FieldFault{"_partsStorage", "lists an empty part"};
        }
        if (!goods.insert(part->GetConsumableType()).second) {
            return FieldFault{"_partsStorage", std::string("lists two parts of ") +
                                                   ConsumableTypeName(part->GetConsumableType())};
        }
    }
    return std::nullopt;
}

void CashTableStorage::Awake() {
    BaseStorage::Awake();
    SetVisualLimit(std::numeric_limits<int>::max());
    _tableStacks = Stacks();
    for (PartCashTableStorage* part : _partsStorage) {
        // A part listed after the table has not built its stacks yet.
        part->OnValidate();
        // The handler captures this table, so its token is kept for OnDestroy. Tokens are stored
        // in the order of the parts.
        _placeTokens.push_back(
            part->PlaceQuery.Subscribe([this](BaseCarriedObject& carried, float jumpForce, float time) {
                return PushObject(carried, jumpForce, time);
            }));
        for (CarriedObjectsStack* stack : part->Stacks()) {
            // Two stack objects can stand on one start point, so the points are compared and not
            // the pointers; a shared place is listed once.
            bool known =
                std::any_of(_tableStacks.begin(), _tableStacks.end(), [stack](const CarriedObjectsStack* s) {
                    return s->StartPoint() == stack->StartPoint();
                });
            if (!known) {
                _tableStacks.push_back(stack);
            }
        }
    }
}

void CashTableStorage::OnDestroy() {
    // Token i belongs to part i. If Awake never ran there are no tokens and nothing is
    // unsubscribed.
    for (std::size_t i = 0; i < _placeTokens.size() && i < _partsStorage.size(); ++i) {
        _partsStorage[i]->PlaceQuery.Unsubscribe(_placeTokens[i]);
    }
    _placeTokens.clear();
}

bool CashTableStorage::IsEmpty() const {
    // Asks the parts and not the table's own count; a table without parts counts as empty.
    return std::all_of(_partsStorage.begin(), _partsStorage.end(),
                       [](const PartCashTableStorage* part) { return part->IsEmpty(); });
}

PartCashTableStorage* CashTableStorage::PartOf(ConsumableType type) const {
    auto found =
        std::find_if(_partsStorage.begin(), _partsStorage.end(),
                     [type](const PartCashTableStorage* part) { return part->GetConsumableType() == type; });
    return found == _partsStorage.end() ? nullptr : *found;
}

bool CashTableStorage::BelongsTo(const CarriedObjectsStack& stack, const PartCashTableStorage& part) const {
    std::vector<CarriedObjectsStack*> own = part.Stacks();
    return std::any_of(own.begin(), own.end(), [&stack](const CarriedObjectsStack* s) {
        return s->StartPoint() == stack.StartPoint();
    });
}

// The part's stacks fill evenly: the next object goes to the first of them that is not ahead.
CarriedObjectsStack* CashTableStorage::GetCurrentStackForPush() {
    if (!_resourceStorage || _resourceStorage->Stacks().empty()) {
        return nullptr;
    }
    // With three stacks holding 3, 2 and 2 the count is 7 and the level 2, so the first stack is
    // passed over and the second takes the object.
    const int level = _resourceStorage->Count() / static_cast<int>(_resourceStorage->Stacks().size());
    for (CarriedObjectsStack* stack : _tableStacks) {
        if (BelongsTo(*stack, *_resourceStorage) && stack->Count() <= level && !stack->IsFull()) {
            return stack;
        }
    }
    return nullptr;
}

bool CashTableStorage::PushObject(BaseCarriedObject& carried, float jumpForce, float time) {
    // Must be set before the base push, because GetCurrentStackForPush reads it to know whose
    // stacks it may use.
    _resourceStorage = PartOf(carried.GetConsumableType());
    if (!_resourceStorage || _resourceStorage->Count() >= _resourceStorage->MaxCount()) {
        return false;
    }
    if (!BaseStorage::PushObject(carried, jumpForce, time)) {
        return false;
    }
    TablePushEvent.Raise();
    return true;
}

void CashTableStorage::UpgradeCapacity(int capacityValue) {
    for (PartCashTableStorage* part : _partsStorage) {
        part->UpgradeCapacity(capacityValue);
    }
    // With two parts, an upgrade of 5 adds 10 here.
    SetMaxCount(MaxCount() + capacityValue * static_cast<int>(_partsStorage.size()));
}

bool CashTableStorage::HasItemOf(ConsumableType type) const {
    const PartCashTableStorage* part = PartOf(type);
    return part && !part->IsEmpty();
}

int CashTableStorage::GetCountOf(ConsumableType type) const {
    const PartCashTableStorage* part = PartOf(type);
    return part ? part->Count() : 0;
}

BaseCarriedObject* CashTableStorage::GetObjectOf(ConsumableType type) {
    for (auto stack = _tableStacks.rbegin(); stack != _tableStacks.rend(); ++stack) {
        if (!(*stack)->HasItemOfType(type)) {
            continue;
        }
        SetCount(std::max(Count() - 1, 0));
        if (PartCashTableStorage* part = PartOf(type)) {
            // Lowers the part's count only; it returns null, so the item itself is taken from the
            // stack below.
            part->GetObject();
        }
        return (*stack)->GetItemOfType(type);
    }
    return nullptr;
}
