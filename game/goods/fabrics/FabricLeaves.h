#pragma once

#include "game/goods/fabrics/BaseCarFabric.h"
#include "game/goods/fabrics/FabricKinds.h"
#include "game/goods/objects/CarriedGoods.h"

// The machines of the shop levels: each a kind of the family with the carried class of its product.

using CheeseFabric = ProductFabric<CheeseFabricKind, CarriedCheese>;
using CoffeeFabric = ProductFabric<CoffeeFabricKind, CarriedCoffee>;
using EggFabric = ProductFabric<EggFabricKind, CarriedEgg>;
using BeefFabric = ProductFabric<BeefFabricKind, CarriedBeef>;

using CarBreadFabric = ProductFabric<BaseCarFabric, CarriedBread>;
using CarCheeseFabric = ProductFabric<BaseCarFabric, CarriedCheese>;
using CarFlourFabric = ProductFabric<BaseCarFabric, CarriedFlour>;
using CarMilkFabric = ProductFabric<BaseCarFabric, CarriedMilk>;

using BreadFabric = ProductFabric<FabricWithParticles, CarriedBread>;
using BurgerFabric = ProductFabric<FabricWithParticles, CarriedBurger>;
using CakePieceFabric = ProductFabric<FabricWithParticles, CarriedCakePiece>;
using CheesePizzaFabric = ProductFabric<FabricWithParticles, CarriedCheesePizza>;
using ChipsFabric = ProductFabric<FabricWithParticles, CarriedChips>;
using ColaFabric = ProductFabric<FabricWithParticles, CarriedCola>;
using FriesFabric = ProductFabric<FabricWithParticles, CarriedFries>;
using MuffinFabric = ProductFabric<FabricWithParticles, CarriedMuffin>;
using MushroomPizzaFabric = ProductFabric<FabricWithParticles, CarriedMushroomPizza>;
using PizzaFabric = ProductFabric<FabricWithParticles, CarriedPizza>;
using TeaCupFabric = ProductFabric<FabricWithParticles, CarriedTeaCup>;
using TomatoPizzaFabric = ProductFabric<FabricWithParticles, CarriedTomatoPizza>;

using FlourFabric = ProductFabric<FabricWithAnimations, CarriedFlour>;
using HoneyFabric = ProductFabric<FabricWithAnimations, CarriedHoneycomb>;
using IceCreamFabric = ProductFabric<FabricWithAnimations, CarriedIceCream>;
using YougurtFabric = ProductFabric<FabricWithAnimations, CarriedYougurt>;

using JamFabric = ProductFabric<FabricWithAnimators, CarriedJam>;
using KetchupFabric = ProductFabric<FabricWithAnimators, CarriedKetchup>;
using MilkShakeFabric = ProductFabric<FabricWithAnimators, CarriedMilkShake>;
