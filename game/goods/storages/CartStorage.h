#pragma once

#include "game/goods/storages/BaseStorage.h"

#include <memory>
#include <vector>

// A self-service customer's cart. It shows the goods of its customer's pile: an object lies in the
// cart and in the customer's hands at once, and the customer's pile is the one that holds it. A bulky
// good takes two ordinary places and is shown on a big place of its own.
class CartStorage : public BaseStorage {
  public:
    static constexpr int CAPACITY = 100;
    static constexpr int BULKY_UNITS = 3;

    void Awake() override;
    void Show() { GetGameObject().SetActive(true); }
    void Hide() { GetGameObject().SetActive(false); }
    // A bulky good without room for all its places is refused whole.
    bool PushObject(BaseCarriedObject& carried, float jumpForce, float time) override;
    BaseCarriedObject* GetObject() override;
    void SetCounterText(const std::string&) override {}
    bool IsBulky(ConsumableType type) const;
    int CurrentBigStackIndex() const { return _currentBigStackIndex; }
    std::vector<CarriedObjectsStack*> BigStacks() const;

    template <class B> static void Describe(B& t) {
        t.template Base<BaseStorage>();
        t.Field("_bigStacks", &CartStorage::_bigStacks)
            .Field("_bigConsuambles", &CartStorage::_bigConsuambles);
    }

    using BaseStorage::PushObject;

  private:
    bool PushBulky(BaseCarriedObject& carried, float jumpForce, float time);
    CarriedObjectsStack* GetBigStackForPush();
    CarriedObjectsStack* GetBigStackForPop();
    void SetCurrentBigStackIndex(int index);

    std::vector<std::unique_ptr<CarriedObjectsStack>> _bigStacks;
    std::vector<ConsumableType> _bigConsuambles;
    int _currentBigStackIndex = 0;
};
