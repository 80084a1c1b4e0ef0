#pragma once

#include "game/customers/Consumer.h"
#include "game/foundation/CoroutineWrapper/CoroutineObject.h"

#include <memory>
#include <optional>
#include <vector>

// A diner: it sits at a table, eats what it is served and runs up a bill; released by the table it
// stands up, queues at its money storage's checkout and pays the bill there. Its lines belong to
// the table, which gives them back; the diner only lets go of them.
class TableConsumer : public Consumer {
  public:
    static constexpr const char* SIT_PARAMETER = "IsSit";
    // How often a diner turned away by a full checkout line asks again.
    static constexpr float JOIN_LINE_RETRY_SECONDS = 0.5f;

    CoroutineWrapper::Timer& StandUpTimer() const { return *_standUpTimer; }
    bool GoesToPay() const { return _goPay; }

    // Also a stand-up time below 0.
    std::optional<FieldFault> Validate() const override;
    void Awake() override;
    void OnSpawned(engine::IPool& pool) override;
    void OnDespawned() override;
    // Keeps the bill: the checkout calls this too, on a diner who has eaten already.
    void StartQuest(std::vector<Order*> orders, ::MoneyStorage& moneyStorage) override;
    void PrepareForTrade() override;
    void AddConsumable(BaseCarriedObject& item) override;
    void CompleteQuest() override;
    virtual void StandUp();

    template <class B> static void Describe(B& t) {
        t.template Base<Consumer>();
        t.Field("_standUpTime", &TableConsumer::_standUpTime);
    }

  protected:
    void SetSitting(bool sitting);
    // The diner's hold on the table's lines ends.
    void DropOrders();
    // One more item of the good's first line arrived; the good is eaten as it lands.
    void Eat(BaseCarriedObject& item);

  private:
    void PrepareStandUp();
    // Asks the checkout line for a place until it has one: a full line turns newcomers away.
    engine::Routine JoinLine();

    float _standUpTime = 0.1f;
    std::unique_ptr<CoroutineWrapper::Timer> _standUpTimer;
    std::unique_ptr<CoroutineWrapper::CoroutineObject> _joinLine;
    bool _goPay = false;
};

// A diner who pays for every good the moment it is served and leaves on its own; it leaves its
// table as it stands up.
class IndependanteTableConsumer final : public TableConsumer {
  public:
    void AddConsumable(BaseCarriedObject& item) override;
    void CompleteQuest() override;
    void StandUp() override;

    template <class B> static void Describe(B& t) { t.template Base<TableConsumer>(); }
};
