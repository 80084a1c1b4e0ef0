#pragma once

#include "engine/assets/TypeRegistry.h"
#include "engine/inject/Container.h"
#include "engine/inject/Installer.h"
#include "engine/inject/Pool.h"
#include "engine/inject/Prefab.h"
#include "support/Recorder.h"

#include <string>

// Small classes that the composition tests bind, ask for and pool. They write what happens to them
// to the test's journal.
namespace injecttest {

inline void Write(const std::string& entry) {
    Recorder::s_journal->Add(entry);
}

class Clock {
  public:
    Clock() { Write("Clock built"); }
};

class Shop {
  public:
    using InjectConstructor = engine::InjectArgs<Clock&>;
    explicit Shop(Clock& clock) : _clock(clock) { Write("Shop built"); }
    Clock& GetClock() const { return _clock; }

  private:
    Clock& _clock;
};

// Asks for the clock.
class Client : public Recorder {
  public:
    static void Describe(engine::TypeBuilder<Client>& t) { t.Base<Recorder>().Inject(&Client::Constructor); }
    void Constructor(Clock& clock) {
        _clock = &clock;
        Write(Label() + ".Constructor");
    }
    Clock* GetClock() const { return _clock; }

  private:
    Clock* _clock = nullptr;
};

// Asks for a shop as well, through an inject method of its own named otherwise, declared before its
// base: the base's still runs first.
class ShopClient : public Client {
  public:
    static void Describe(engine::TypeBuilder<ShopClient>& t) {
        t.Inject(&ShopClient::Construct).Base<Client>();
    }
    void Construct(Shop& shop) {
        _shop = &shop;
        Write(Label() + ".Construct");
    }
    Shop* GetShop() const { return _shop; }

  private:
    Shop* _shop = nullptr;
};

// The clock and the shop, built on request.
class ServicesInstaller : public engine::Installer {
  public:
    void InstallBindings(engine::Container& container) override {
        container.Bind<Clock>();
        container.Bind<Shop>();
    }
};

// A clock of its own, for nested contexts.
class ClockInstaller : public engine::Installer {
  public:
    void InstallBindings(engine::Container& container) override { container.Bind<Clock>(); }
};

// A pooled member that asks for the clock and keeps the pool it was spawned from.
class Token : public Recorder, public engine::IPoolMember {
  public:
    static void Describe(engine::TypeBuilder<Token>& t) { t.Base<Recorder>().Inject(&Token::Constructor); }
    void Constructor(Clock&) { Write(Label() + ".Constructor"); }
    // The hooks run what the test asked of "OnSpawned" and "OnDespawned", as the steps do.
    void OnSpawned(engine::IPool& pool) override {
        _pool = &pool;
        Record("OnSpawned");
    }
    void OnDespawned() override { Record("OnDespawned"); }
    engine::IPool* GetPool() const { return _pool; }
    void Despawn() { _pool->Despawn(*this); }

  private:
    engine::IPool* _pool = nullptr;
};

// A member whose spawn hook gives it straight back.
class Boomerang : public Token {
  public:
    static void Describe(engine::TypeBuilder<Boomerang>& t) { t.Base<Token>(); }
    void OnSpawned(engine::IPool& pool) override {
        Token::OnSpawned(pool);
        pool.Despawn(*this);
    }
};

class TokenPoolInstaller : public engine::Installer {
  public:
    static void Describe(engine::TypeBuilder<TokenPoolInstaller>& t) {
        t.Field("_prefab", &TokenPoolInstaller::_prefab)
            .Field("_initialSize", &TokenPoolInstaller::_initialSize)
            .Field("_group", &TokenPoolInstaller::_group);
    }
    void InstallBindings(engine::Container& container) override {
        container.BindPooledFactory<Token>({_prefab, _initialSize, _group, FieldPlace("_prefab")});
    }

  private:
    engine::Prefab _prefab;
    int _initialSize = 0;
    std::string _group;
};

// Asks for the token factory, as the users of a pool do.
class Spawner : public Recorder {
  public:
    static void Describe(engine::TypeBuilder<Spawner>& t) {
        t.Base<Recorder>().Inject(&Spawner::Constructor);
    }
    void Constructor(engine::PooledFactory<Token>& factory) { _factory = &factory; }
    engine::PooledFactory<Token>& Factory() const { return *_factory; }

  private:
    engine::PooledFactory<Token>* _factory = nullptr;
};

inline void RegisterTypes(engine::TypeRegistry& types) {
    types.Register<Client>("Client");
    types.Register<ShopClient>("ShopClient");
    types.Register<ServicesInstaller>("ServicesInstaller");
    types.Register<ClockInstaller>("ClockInstaller");
    types.Register<Token>("Token");
    types.Register<Boomerang>("Boomerang");
    types.Register<TokenPoolInstaller>("TokenPoolInstaller");
    types.Register<Spawner>("Spawner");
}

} // namespace injecttest
