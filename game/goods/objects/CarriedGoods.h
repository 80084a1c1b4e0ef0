#pragma once

#include "game/goods/objects/BaseCarriedObject.h"

// A good with no behaviour of its own. Each good needs a class of its own, since pools and
// factories are found by class; the good itself is set on the template.
template <ConsumableType GOOD> class CarriedGood final : public BaseCarriedObject {
  public:
    static constexpr ConsumableType KIND = GOOD;

    template <class B> static void Describe(B& t) { t.template Base<BaseCarriedObject>(); }
};

using CarriedWheat = CarriedGood<ConsumableType::Wheat>;
using CarriedCorn = CarriedGood<ConsumableType::Corn>;
using CarriedEgg = CarriedGood<ConsumableType::Egg>;
using CarriedMilk = CarriedGood<ConsumableType::Milk>;
using CarriedFlour = CarriedGood<ConsumableType::Flour>;
using CarriedBread = CarriedGood<ConsumableType::Bread>;
using CarriedStrawberry = CarriedGood<ConsumableType::Strawberry>;
using CarriedJam = CarriedGood<ConsumableType::Jam>;
using CarriedYougurt = CarriedGood<ConsumableType::Yougurt>;
using CarriedTomato = CarriedGood<ConsumableType::Tomato>;
using CarriedCoffee = CarriedGood<ConsumableType::Coffee>;
using CarriedPizza = CarriedGood<ConsumableType::Pizza>;
using CarriedCoffeeBeans = CarriedGood<ConsumableType::CoffeeBeans>;
using CarriedCheese = CarriedGood<ConsumableType::Cheese>;
using CarriedKetchup = CarriedGood<ConsumableType::Ketchup>;
using CarriedIceCream = CarriedGood<ConsumableType::IceCream>;
using CarriedMilkShake = CarriedGood<ConsumableType::MilkShake>;
using CarriedMuffin = CarriedGood<ConsumableType::Muffin>;
using CarriedCakePiece = CarriedGood<ConsumableType::CakePiece>;
using CarriedHoneycomb = CarriedGood<ConsumableType::Honeycomb>;
using CarriedFlower = CarriedGood<ConsumableType::Flower>;
using CarriedTeaCup = CarriedGood<ConsumableType::TeaCup>;
using CarriedMushroom = CarriedGood<ConsumableType::Mushroom>;
using CarriedTomatoPizza = CarriedGood<ConsumableType::TomatoPizza>;
using CarriedCheesePizza = CarriedGood<ConsumableType::CheesePizza>;
using CarriedMushroomPizza = CarriedGood<ConsumableType::MushroomPizza>;
using CarriedPotato = CarriedGood<ConsumableType::Potato>;
using CarriedBeef = CarriedGood<ConsumableType::Beef>;
using CarriedBurger = CarriedGood<ConsumableType::Burger>;
using CarriedFries = CarriedGood<ConsumableType::Fries>;
using CarriedChips = CarriedGood<ConsumableType::Chips>;
using CarriedCola = CarriedGood<ConsumableType::Cola>;
using CarriedToiletPaper = CarriedGood<ConsumableType::ToiletPaper>;

// The limit marker a full stack shows on its top; it never enters a stack's list.
class CarriedMaxIdentifier final : public BaseCarriedObject {
  public:
    template <class B> static void Describe(B& t) { t.template Base<BaseCarriedObject>(); }
};
