/*
 * Looks up registered component types by name or by C++ class, and fields and methods within one
 * type; an unknown name or class gives null.
 */
#include "engine/assets/TypeRegistry.h"

namespace engine {

const FieldSetter* TypeInfo::FindField(const std::string& field) const {
    for (const auto& [name, setter] : fields) {
        if (name == field) {
            return &setter;
        }
    }
    return nullptr;
}

const MethodBinder* TypeInfo::FindMethod(const std::string& method) const {
    // The entry added last wins, so a class's Describe must call Base before declaring a method
    // its base also has.
    for (auto it = methods.rbegin(); it != methods.rend(); ++it) {
        if (it->first == method) {
            return &it->second;
        }
    }
    return nullptr;
}

const TypeInfo* TypeRegistry::Find(const std::string& name) const {
    auto it = _types.find(name);
    return it == _types.end() ? nullptr : &it->second;
}

const TypeInfo* TypeRegistry::Find(const std::type_info& type) const {
    auto it = _byClass.find(type);
    return it == _byClass.end() ? nullptr : it->second;
}

} // namespace engine
