#pragma once

#include "engine/assets/FieldCodec.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

using FieldSetter = std::function<void(Component&, const nlohmann::json&, LoadContext&)>;

struct TypeInfo {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    std::vector<std::pair<std::string, FieldSetter>> fields;

    const FieldSetter* FindField(const std::string& field) const;
};

// Declares the fields a scene file may set on a component class. A class lists its own fields in a
// static `Describe(TypeBuilder<T>&)`; `Base<B>()` adds the fields of a base class.
template <class T> class TypeBuilder {
  public:
    explicit TypeBuilder(TypeInfo& info) : _info(info) {}

    template <class M, class C> TypeBuilder& Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        _info.fields.emplace_back(std::move(name),
                                  [member](Component& c, const nlohmann::json& j, LoadContext& ctx) {
                                      ReadField(j, static_cast<C&>(dynamic_cast<T&>(c)).*member, ctx);
                                  });
        return *this;
    }

    template <class B> TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        TypeBuilder<B> base(_info);
        B::Describe(base);
        return *this;
    }

  private:
    TypeInfo& _info;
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
        _types[name] = std::move(info);
    }

    const TypeInfo* Find(const std::string& name) const;

  private:
    std::map<std::string, TypeInfo> _types;
};

} // namespace engine
