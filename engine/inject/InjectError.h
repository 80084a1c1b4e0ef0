#pragma once

#include <stdexcept>
#include <string>
#include <typeindex>

namespace engine {

// A composition that cannot be made: a request nothing binds, a request bound twice, a pool that
// cannot build its members. At scene load it stops the load; the message names what was asked
// and who asked.
class InjectError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The C++ name of a type, for messages.
std::string TypeNameOf(std::type_index type);

} // namespace engine
