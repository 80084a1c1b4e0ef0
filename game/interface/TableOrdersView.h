#pragma once

#include "engine/core/Component.h"
#include "game/foundation/SceneCheck/SceneRules.h"
#include "game/interface/OrderPanel.h"

#include <optional>
#include <vector>

class Order;

// The bubble over a table: one slot per order line of the table, each shown while its line is open.
class TableOrdersView : public engine::Component {
  public:
    // The bubble and every slot set to `state`.
    void TurnPanels(bool state);
    // The bubble set to `state`; when shown, its slots follow the lines.
    void TurnPanels(bool state, const std::vector<Order*>& orders);
    // Slot i shows line i while it is open; once every line is complete the bubble hides.
    void UpdatePanels(const std::vector<Order*>& orders);

    // A bubble without its panel or with an empty slot.
    std::optional<FieldFault> Validate() const;

    template <class B> static void Describe(B& t) {
        t.Field("_questsPanel", &TableOrdersView::_questsPanel)
            .Field("_panels", &TableOrdersView::_panels)
            .Field("_timeToDisableSmile", &TableOrdersView::_timeToDisableSmile);
    }

  private:
    engine::GameObject* _questsPanel = nullptr;
    std::vector<OrderPanel*> _panels;
    // Read by nothing: a table's customers show their own smile.
    float _timeToDisableSmile = 4;
    // Set when lines past the last slot were left out and said so.
    bool _reportedTooFewSlots = false;
};
