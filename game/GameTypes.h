#pragma once

namespace engine {
class TypeRegistry;
}

// Registers every game component under the class name that scene files use.
void RegisterGameTypes(engine::TypeRegistry& registry);
