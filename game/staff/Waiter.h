#pragma once

#include "game/staff/Cashier.h"

#include <vector>

class Order;
class TableOrderLoader;

// A hired waiter: a gathering cashier whose entries are one per table and good (the table's top is
// the entry's storage, a machine's output the source). It serves the first open order line of its
// tables, in the listed order; after each hand-over it looks for a table that needs what it still
// carries, and throws the rest away.
class Waiter final : public Cashier {
  public:
    const std::vector<TableOrderLoader*>& Tables() const { return _tables; }
    TableOrderLoader* CurrentTable() const { return _currentTable; }
    const std::vector<Order*>& OpenLines() const { return _openLines; }

    void TurnOnEvents() override;
    void TurnOffEvents() override;
    // Ignored while busy or carrying anything.
    void SelectStorage() override;
    void GoToTrashcan() override;
    void OnPutLastItem() override;
    void OnPutNotLastItem() override;
    void GoToWaitPoint() override;
    void FindResource(ConsumableWithPath& entry) override;
    // The table the waiter entered needs nothing it carries.
    void ChangeTable() { OnPutNotLastItem(); }

    template <class B> static void Describe(B& t) {
        t.template Base<Cashier>();
        t.Field("_tables", &Waiter::_tables);
    }

  private:
    template <class Change> void ForEachTableSignal(Change change);
    // The open stock lines of the tables that have diners, in table and line order.
    void FormOrders();
    TableOrderLoader* FindTable(const Order& line) const;
    ConsumableWithPath* FindConsumableWithPath(const Order& line, const TableOrderLoader& table);
    bool NeedsAnyCarried(TableOrderLoader& table) const;
    // Sets out to serve the line of `table` through `entry`.
    void Serve(ConsumableWithPath& entry, TableOrderLoader& table);
    engine::Routine WalkAfterJump();
    void WalkToLoadPoint();

    std::vector<TableOrderLoader*> _tables;
    const ConsumableWithPath* _prevStorage = nullptr;
    TableOrderLoader* _currentTable = nullptr;
    std::vector<Order*> _openLines;
    // Sets out for the load point one jump time later (see FindResource).
    CoroutineWrapper::CoroutineObject _walkCoroutine{this, [this] { return WalkAfterJump(); }};
};
