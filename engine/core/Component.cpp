/*
 * Resolves a component's type name on first use and passes enabled changes and routines to the
 * engine, reached through its object.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"

#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace engine {

const std::string& Component::TypeName() const {
    if (_typeName.empty()) {
        int status = 0;
        // The demangler allocates with malloc, so free must release the buffer.
        std::unique_ptr<char, void (*)(void*)> name(
            abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status), std::free);
        _typeName = status == 0 && name ? name.get() : typeid(*this).name();
    }
    return _typeName;
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) {
        return;
    }
    // Stored first: the engine reads the new flag to choose OnEnable or OnDisable.
    _enabled = enabled;
    // Scene files set the flag before the component is attached; its steps come with the attachment.
    if (_gameObject) {
        GetEngine().ApplyEnabledChange(*this);
    }
}

// Needs an attached component; while its scene unloads, the returned handle is empty.
RoutineHandle Component::StartRoutine(Routine routine) {
    return GetEngine().StartRoutineOn(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    GetEngine().Routines().Stop(handle);
}

void Component::StopAllRoutines() {
    GetEngine().Routines().EndRunsOf(*this);
}

} // namespace engine
