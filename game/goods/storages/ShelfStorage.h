#pragma once

#include "engine/inject/Pool.h"
#include "game/foundation/SaveSystem/Models.h"
#include "game/goods/objects/CarriedGoods.h"
#include "game/goods/registries/AvailableShelfs.h"
#include "game/goods/storages/BaseStorage.h"

#include <string>

class ResourceLoader;
class Storage;

// A shop display of one good: the player and workers stock it, customers take from it, one item per
// carrier per tick. Its own pile holds the goods; a child `Storage` lists the customers at it and a
// child `ResourceLoader` the stockers (both with their triggers off, or carriers would be listed
// twice). It registers itself for customers, keeps its count in units across runs and shows no
// counter.
class BaseShelfStorage : public BaseStorage {
  public:
    Storage* CustomersList() const { return _storage; }
    ResourceLoader* StockersList() const { return _loader; }
    const std::string& SavePath() const { return _savePath; }
    int SavedCount() const { return _model._count; }
    // The good of the shelf's carried class, which must be the shelf's own good.
    virtual ConsumableType CarriedGood() const = 0;

    // The shelf's listed standing points, or else the children of its "Positions" child, which
    // become its list at load.
    std::vector<engine::Transform*> StandingPoints() const;
    void OnValidate() override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void UpgradeCapacity(int capacityValue) override;
    void SetCounterText(const std::string&) override {}

    template <class B> static void Describe(B& t) { t.template Base<BaseStorage>(); }

  protected:
    BaseShelfStorage() = default;
    void SetShelfs(AvailableShelfs& shelfs) { _shelfs = &shelfs; }
    virtual BaseCarriedObject* MakeGood() = 0;

  private:
    bool CheckingAvailability() { return true; }
    void OnSuccess();
    void PutLikeStorage();
    void PutLikeResourceLoader();
    void Restore();
    void Save();
    void ApplyCapacity(int capacityValue);

    Storage* _storage = nullptr;
    ResourceLoader* _loader = nullptr;
    AvailableShelfs* _shelfs = nullptr;
    StorageData _model;
    std::string _savePath;
    bool _started = false;
    bool _capacityGiven = false;
};

template <class T> class ShelfStorage : public BaseShelfStorage {
  public:
    virtual void Constructor(AvailableShelfs& shelfs, engine::PooledFactory<T>& factory) {
        SetShelfs(shelfs);
        _factory = &factory;
    }
    ConsumableType CarriedGood() const override { return T::KIND; }

    template <class B> static void Describe(B& t) {
        t.template Base<BaseShelfStorage>();
        t.Inject(&ShelfStorage::Constructor);
    }

  protected:
    BaseCarriedObject* MakeGood() override { return _factory ? &_factory->Create() : nullptr; }

  private:
    engine::PooledFactory<T>* _factory = nullptr;
};

template <class T> class ShelfStorageOf final : public ShelfStorage<T> {
  public:
    template <class B> static void Describe(B& t) { t.template Base<ShelfStorage<T>>(); }
};

using BreadShelfStorage = ShelfStorageOf<CarriedBread>;
using CheesePizzaShelfStorage = ShelfStorageOf<CarriedCheesePizza>;
using CheeseShelfStorage = ShelfStorageOf<CarriedCheese>;
using CoffeeBeansShelfStorage = ShelfStorageOf<CarriedCoffeeBeans>;
using CoffeeShelfStorage = ShelfStorageOf<CarriedCoffee>;
using CornShelfStorage = ShelfStorageOf<CarriedCorn>;
using EggShelfStorage = ShelfStorageOf<CarriedEgg>;
using FlourShelfStorage = ShelfStorageOf<CarriedFlour>;
using JamShelfStorage = ShelfStorageOf<CarriedJam>;
using KetchupShelfStorage = ShelfStorageOf<CarriedKetchup>;
using MilkShelfStorage = ShelfStorageOf<CarriedMilk>;
using MushroomPizzaShelfStorage = ShelfStorageOf<CarriedMushroomPizza>;
using MushroomShelfStorage = ShelfStorageOf<CarriedMushroom>;
using PizzaShelfStorage = ShelfStorageOf<CarriedPizza>;
using StrawberryShelfStorage = ShelfStorageOf<CarriedStrawberry>;
using TomatoPizzaShelfStorage = ShelfStorageOf<CarriedTomatoPizza>;
using TomatoShelfStorage = ShelfStorageOf<CarriedTomato>;
using WheatShelfStorage = ShelfStorageOf<CarriedWheat>;
using YougurtShelfStorage = ShelfStorageOf<CarriedYougurt>;
