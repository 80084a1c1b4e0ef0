#pragma once

namespace engine {
class TypeRegistry;
}

// The workplace's sound cues and its small scene helpers.
void RegisterWorkplaceAudioTypes(engine::TypeRegistry& registry);
