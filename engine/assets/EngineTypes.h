#pragma once

namespace engine {

class TypeRegistry;

// Registers the engine's own component classes under the names scene files use.
void RegisterEngineTypes(TypeRegistry& registry);

} // namespace engine
