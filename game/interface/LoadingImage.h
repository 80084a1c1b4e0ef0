#pragma once

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

// Spins its object while something loads: a fixed step of `Rotation` degrees (in its own space)
// each frame, so it turns faster at higher frame rates.
class LoadingImage : public engine::Component {
  public:
    void Update() override;

    static void Describe(engine::TypeBuilder<LoadingImage>& t) {
        t.Field("Rotation", &LoadingImage::Rotation);
    }

    engine::Vector3 Rotation{0, 0, -1};
};
