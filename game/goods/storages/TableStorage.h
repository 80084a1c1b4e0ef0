#pragma once

#include "game/goods/storages/BaseStorage.h"

#include <vector>

class Order;

// A dining table's top: the goods brought for the meal of its diners lie here until they are shared
// out. Its count is what was delivered in the current meal, not what lies on it, so a full table
// means everything ordered has come; the table's serving point sets the meal and its lines.
class TableStorage : public BaseStorage {
  public:
    // The serving point's lines; the table only reads them.
    const std::vector<Order*>* Orders() const { return _orders; }
    void SetOrders(const std::vector<Order*>* orders) { _orders = orders; }
    // A new meal: nothing delivered yet, `total` items to come.
    void StartMeal(int total);
    // The diners left: the seats are free again and nothing more is taken.
    void EndMeal();

    // While loading, the last item a line wants is left to the one who brings it in hand.
    bool NeedConsumable(ConsumableType type, bool isLoad) override;
    // A taken item stays counted as delivered.
    BaseCarriedObject* GetObject() override;
    void SetCounterText(const std::string&) override {}

    template <class B> static void Describe(B& t) { t.template Base<BaseStorage>(); }

  private:
    const std::vector<Order*>* _orders = nullptr;
};
