/*
 * Shows a table's order lines in its bubble, pairing slots and lines by index. Validate covers the
 * references that the other methods use without a check.
 */
#include "game/interface/TableOrdersView.h"

#include "game/customers/Order.h"

#include <algorithm>

void TableOrdersView::TurnPanels(bool state) {
    _questsPanel->SetActive(state);
    OrderPanel::TurnAll(_panels, state);
}

void TableOrdersView::TurnPanels(bool state, const std::vector<Order*>& orders) {
    _questsPanel->SetActive(state);
    if (state) {
        // Runs after the bubble was switched on, because UpdatePanels may hide it again but never
        // shows it.
        UpdatePanels(orders);
    } else {
        OrderPanel::TurnAll(_panels, false);
    }
}

void TableOrdersView::UpdatePanels(const std::vector<Order*>& orders) {
    std::size_t shown = OrderPanel::Fitting(_panels, orders.size(), *this, _reportedTooFewSlots);
    for (std::size_t i = 0; i < shown; ++i) {
        if (orders[i]->IsComplete()) {
            _panels[i]->Turn(false);
        } else {
            _panels[i]->Show(*orders[i]);
        }
    }
    // Looks at all lines, not just those with a slot, so an open line past the last slot keeps the
    // bubble up. An empty list counts as complete and hides it.
    if (std::all_of(orders.begin(), orders.end(), [](const Order* line) { return line->IsComplete(); })) {
        _questsPanel->SetActive(false);
    }
}

std::optional<FieldFault> TableOrdersView::Validate() const {
    if (!_questsPanel) {
        return FieldFault{"_questsPanel", "is empty"};
    }
    return OrderPanel::ValidateSlots(_panels);
}
