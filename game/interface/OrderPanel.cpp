/*
 * Fills one slot of an order view with a line's picture and count, and offers helpers for whole
 * lists of slots. ValidateSlots finds gaps in a list, and Fitting limits how many lines a view may
 * hand out to its slots.
 */
#include "game/interface/OrderPanel.h"

#include "engine/core/Engine.h"
#include "game/customers/Order.h"

#include <algorithm>

void OrderPanel::Show(const Order& line) {
    _image->SetSprite(line.Sprite());
    SetText(line.ToString());
    Turn(true);
}

std::optional<FieldFault> OrderPanel::Validate() const {
    // Show uses _text and _image without a check, so both are required; _cloud and _slider may
    // stay empty.
    if (!_text) {
        return FieldFault{"_text", "is empty: the slot has nowhere to write the line's count"};
    }
    if (!_image) {
        return FieldFault{"_image", "is empty: the slot has nowhere to show the line's good"};
    }
    return std::nullopt;
}

std::optional<FieldFault> OrderPanel::ValidateSlots(const std::vector<OrderPanel*>& slots) {
    auto empty = std::find(slots.begin(), slots.end(), nullptr);
    if (empty == slots.end()) {
        return std::nullopt;
    }
    return FieldFault{"_panels", "slot " + std::to_string(empty - slots.begin()) + " is empty"};
}

// Expects a list that ValidateSlots accepts, as empty entries are not skipped.
void OrderPanel::TurnAll(const std::vector<OrderPanel*>& slots, bool state) {
    for (OrderPanel* slot : slots) {
        slot->Turn(state);
    }
}

std::size_t OrderPanel::Fitting(const std::vector<OrderPanel*>& slots, std::size_t lines,
                                const engine::Component& view, bool& reported) {
    if (lines <= slots.size()) {
        return lines;
    }
    // The flag belongs to the caller, so each view can warn once. Five lines for three slots
    // return 3, with a warning only the first time.
    if (!reported) {
        reported = true;
        view.GetEngine().GetLog().Warning(view.TypeName() + " on '" + view.GetGameObject().Name() + "' has " +
                                          std::to_string(slots.size()) + " slots for " +
                                          std::to_string(lines) + " order lines: the rest are not shown");
    }
    return slots.size();
}
