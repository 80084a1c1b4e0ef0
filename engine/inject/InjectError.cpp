/*
 * Gives types readable names for error messages.
 */
#include "engine/inject/InjectError.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace engine {

std::string TypeNameOf(std::type_index type) {
    int status = 0;
    // The demangler allocates with malloc, hence std::free. When it fails, the raw name is
    // returned.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? name.get() : type.name();
}

} // namespace engine
