#pragma once

#include "engine/assets/FieldCodec.h"
#include "engine/assets/SceneEvent.h"
#include "engine/inject/Injectable.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

using FieldSetter = std::function<void(Component&, const nlohmann::json&, LoadContext&)>;
// Binds a method of a target component, with the argument a scene file gives (null for none), into
// a call made later; the argument is read, and a wrong one refused, when the scene loads.
using MethodBinder = std::function<SceneCall(Component&, const nlohmann::json*, LoadContext&)>;

struct TypeInfo {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    std::vector<std::pair<std::string, FieldSetter>> fields;
    // The methods a scene's event lists may call, with at most one argument.
    std::vector<std::pair<std::string, MethodBinder>> methods;
    // Inject methods in the order they run: base classes' first.
    std::vector<InjectMethod> injects;
    // Set for classes with spawn hooks.
    PoolBinder bindPool;

    const FieldSetter* FindField(const std::string& field) const;
    // A class's own method comes before a base's of the same name.
    const MethodBinder* FindMethod(const std::string& method) const;
};

// Declares the fields a scene file may set on a component class. A class lists its own fields in a
// static `Describe(TypeBuilder<T>&)`; `Base<B>()` adds the fields and inject methods of a base
// class. `Inject(&T::Constructor)` declares the class's inject method (non-virtual), its argument
// types deduced.
template <class T> class TypeBuilder {
  public:
    explicit TypeBuilder(TypeInfo& info) : _info(info), _firstOwnInject(info.injects.size()) {}

    template <class M, class C> TypeBuilder& Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        _info.fields.emplace_back(std::move(name),
                                  [member](Component& c, const nlohmann::json& j, LoadContext& ctx) {
                                      ReadField(j, static_cast<C&>(dynamic_cast<T&>(c)).*member, ctx);
                                  });
        return *this;
    }

    // A field kept where the class says: for families of classes whose fields come from a table.
    template <class V> TypeBuilder& Field(std::string name, std::function<V&(T&)> access) {
        _info.fields.emplace_back(std::move(name),
                                  [access](Component& c, const nlohmann::json& j, LoadContext& ctx) {
                                      ReadField(j, access(dynamic_cast<T&>(c)), ctx);
                                  });
        return *this;
    }

    // The field declared last refuses numbers outside [min, max]: sizes and counts that cannot be
    // negative, counts that would take all memory.
    TypeBuilder& Within(double min, double max = std::numeric_limits<double>::infinity()) {
        FieldSetter read = std::move(_info.fields.back().second);
        _info.fields.back().second = [read, min, max](Component& c, const nlohmann::json& j,
                                                      LoadContext& ctx) {
            read(c, j, ctx);
            CheckWithin(j, min, max, ctx);
        };
        return *this;
    }

    template <class C> TypeBuilder& Method(std::string name, void (C::*method)()) {
        static_assert(std::is_base_of_v<C, T>);
        _info.methods.emplace_back(
            std::move(name),
            [method](Component& c, const nlohmann::json* argument, LoadContext& ctx) -> SceneCall {
                if (argument) {
                    ctx.Fail("the method takes no argument");
                }
                C* target = &static_cast<C&>(dynamic_cast<T&>(c));
                return [target, method] { (target->*method)(); };
            });
        return *this;
    }

    template <class C, class A> TypeBuilder& Method(std::string name, void (C::*method)(A)) {
        static_assert(std::is_base_of_v<C, T>);
        _info.methods.emplace_back(
            std::move(name),
            [method](Component& c, const nlohmann::json* argument, LoadContext& ctx) -> SceneCall {
                if (!argument) {
                    ctx.Fail("the method needs an \"argument\"");
                }
                C* target = &static_cast<C&>(dynamic_cast<T&>(c));
                return [target, method, value = ReadArgument<std::remove_cvref_t<A>>(*argument, ctx)] {
                    (target->*method)(value);
                };
            });
        return *this;
    }

    template <class B> TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        std::size_t mark = _info.injects.size();
        TypeBuilder<B> base(_info);
        B::Describe(base);
        // A base's inject methods run before the class's own, whichever was declared first.
        auto first = _info.injects.begin();
        std::rotate(first + _firstOwnInject, first + mark, _info.injects.end());
        _firstOwnInject += _info.injects.size() - mark;
        return *this;
    }

    template <class C, class... A> TypeBuilder& Inject(void (C::*method)(A...)) {
        static_assert(std::is_base_of_v<C, T>);
        _info.injects.push_back(MakeInjectMethod<T>(method));
        return *this;
    }

  private:
    TypeInfo& _info;
    std::size_t _firstOwnInject;
};

class TypeRegistry {
  public:
    template <class T> void Register(const std::string& name) {
        TypeInfo info;
        info.name = name;
        if constexpr (!std::is_abstract_v<T>) {
            info.create = [] { return std::make_unique<T>(); };
        }
        TypeBuilder<T> builder(info);
        if constexpr (requires { T::Describe(builder); }) {
            T::Describe(builder);
        }
        info.bindPool = MakePoolBinder<T>();
        TypeInfo& kept = _types[name] = std::move(info);
        std::erase_if(_byClass, [&](const auto& entry) { return entry.second == &kept; });
        _byClass[typeid(T)] = &kept;
    }

    const TypeInfo* Find(const std::string& name) const;
    // The registration of a component's own class, or null.
    const TypeInfo* Find(const std::type_info& type) const;

  private:
    std::map<std::string, TypeInfo> _types;
    std::unordered_map<std::type_index, const TypeInfo*> _byClass;
};

} // namespace engine
