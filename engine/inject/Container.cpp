/*
 * Stores the bindings of one context and answers requests by contract type and identifier. Each
 * entry has a provider that either hands out an existing object or builds one on first request and
 * keeps it. Find climbs from this container through its parents and stops at the first with a
 * match, while FindAll gathers from all of them. The container shares ownership of what its cached
 * providers build and releases it in reverse order.
 */
#include "engine/inject/Container.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace engine {

// A null object is accepted when bound and reported when requested, so an empty field that nobody
// asks for does no harm.
class Container::InstanceProvider : public Provider {
  public:
    InstanceProvider(void* object, std::string typeName, std::string field)
        : _object(object), _typeName(std::move(typeName)), _field(std::move(field)) {}

    void* Get() override {
        if (!_object) {
            throw InjectError("'" + _typeName + "' is bound to the empty " + _field);
        }
        return _object;
    }

  private:
    void* _object;
    std::string _typeName;
    std::string _field;
};

class Container::CachedProvider : public Provider {
  public:
    CachedProvider(Container& owner, std::string typeName, std::function<std::shared_ptr<void>()> build)
        : _owner(owner), _typeName(std::move(typeName)), _build(std::move(build)) {}

    void* Get() override {
        if (_object) {
            return _object;
        }
        // Catches cycles. If A needs B and B needs A, the second request for A throws, and the
        // message then collects "(needed to build 'B')" and "(needed to build 'A')" on its way
        // out.
        if (_building) {
            throw InjectError("'" + _typeName + "' needs itself to be built");
        }
        _building = true;
        std::shared_ptr<void> built;
        try {
            built = _build();
        } catch (const InjectError& e) {
            // Cleared on failure so that a later request tries the build again instead of
            // reporting a cycle.
            _building = false;
            throw InjectError(std::string(e.what()) + " (needed to build '" + _typeName + "')");
        } catch (...) {
            _building = false;
            throw;
        }
        _building = false;
        // The raw pointer is read before the move empties `built`. Keep runs after the build, so
        // anything built along the way is already in the owner's list.
        _object = built.get();
        _owner.Keep(std::move(built));
        return _object;
    }

  private:
    Container& _owner;
    std::string _typeName;
    std::function<std::shared_ptr<void>()> _build;
    void* _object = nullptr;
    bool _building = false;
};

Container::Container(Engine& engine, Scene& scene, GameObject* anchor, Container* parent)
    : _engine(engine), _scene(scene), _anchor(anchor), _parent(parent) {
}

Container::~Container() {
    // Popped from the back because the order in which a vector destroys its elements is not
    // specified. If A needed B, the list holds B, A, and A goes first while B is still alive.
    while (!_built.empty()) {
        _built.pop_back();
    }
}

std::string Container::Describe() const {
    if (_anchor) {
        return "the context on '" + _anchor->Name() + "'";
    }
    return "the context of scene '" + _scene.Name() + "'";
}

std::unique_ptr<Container::Provider> Container::Instance(void* object, std::string typeName,
                                                         std::string field) {
    return std::make_unique<InstanceProvider>(object, std::move(typeName), std::move(field));
}

std::unique_ptr<Container::Provider> Container::Cached(std::string typeName,
                                                       std::function<std::shared_ptr<void>()> build) {
    return std::make_unique<CachedProvider>(*this, std::move(typeName), std::move(build));
}

void Container::BindPooledFactory(const std::string& className, PoolSettings settings) {
    const TypeInfo* info = _engine.Types().Find(className);
    if (!info) {
        throw InjectError("no component class is registered as '" + className + "'");
    }
    // The binder is empty for classes that are abstract or lack IPoolMember, as MakePoolBinder
    // decides.
    if (!info->bindPool) {
        throw InjectError("'" + className + "' has no spawn hooks, so it cannot be pooled");
    }
    info->bindPool(*this, std::move(settings));
}

void Container::AddContract(Entry& entry, std::type_index type, Cast cast) {
    std::vector<Match>& matches = _byContract[type];
    // Offering the same contract twice, as in `Bind<X>().AlsoAs<X>()`, must add one match. A
    // second would make Find report the type as bound 2 times.
    if (std::none_of(matches.begin(), matches.end(), [&](const Match& m) { return m.entry == &entry; })) {
        matches.push_back({&entry, cast});
    }
}

void Container::RemoveContracts(Entry& entry) {
    for (auto& [type, matches] : _byContract) {
        std::erase_if(matches, [&](const Match& m) { return m.entry == &entry; });
    }
}

// An empty id matches just the bindings without an identifier. The results point into _byContract,
// so they hold until its contracts change.
std::vector<const Container::Match*> Container::MatchesHere(std::type_index type, std::string_view id) const {
    std::vector<const Match*> found;
    if (auto it = _byContract.find(type); it != _byContract.end()) {
        for (const Match& m : it->second) {
            if (m.entry->id == id) {
                found.push_back(&m);
            }
        }
    }
    return found;
}

void* Container::Find(std::type_index type, std::string_view id, bool required) {
    for (Container* c = this; c; c = c->_parent) {
        std::vector<const Match*> found = c->MatchesHere(type, id);
        // Ambiguity is an error for optional requests too. A single match in a nearer context
        // hides any number further up.
        if (found.size() > 1) {
            throw InjectError("'" + TypeNameOf(type) + "' is bound " + std::to_string(found.size()) +
                              " times in " + c->Describe());
        }
        if (found.size() == 1) {
            // The provider builds from the container that holds the binding, not from the one that
            // was asked. The cast then adjusts the pointer from the bound class to the contract.
            return found[0]->cast(found[0]->entry->provider->Get());
        }
    }
    if (!required) {
        return nullptr;
    }
    std::string under = id.empty() ? "" : " under the identifier '" + std::string(id) + "'";
    throw InjectError("nothing binds '" + TypeNameOf(type) + "'" + under);
}

// Nearer bindings do not hide further ones here, and several in one context are no error.
std::vector<void*> Container::FindAll(std::type_index type) {
    std::vector<void*> found;
    for (Container* c = this; c; c = c->_parent) {
        for (const Match* m : c->MatchesHere(type, {})) {
            found.push_back(m->cast(m->entry->provider->Get()));
        }
    }
    return found;
}

} // namespace engine
