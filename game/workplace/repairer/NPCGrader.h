#pragma once

#include "engine/core/Component.h"
#include "game/workplace/Grade.h"

#include <vector>

class HumanGatherer;
class NPCMover;

namespace Tessary::NPC {

// Sets a walking character's speed and carrying capacity to the entries of its grade level, level 0
// from the start. Either part may be missing; the lists need an entry for every level given.
class NPCGrader : public engine::Component, public Grade::IGradable {
  public:
    void Awake() override { Apply(0); }
    void Grade(const Grade::GradeItem& item) override { Apply(item.Level()); }

    template <class B> static void Describe(B& t) {
        t.Field("_gatherLimits", &NPCGrader::_gatherLimits)
            .Field("_speedLimits", &NPCGrader::_speedLimits)
            .Field("_gatherer", &NPCGrader::_gatherer)
            .Field("_mover", &NPCGrader::_mover);
    }

  private:
    void Apply(int level);

    std::vector<int> _gatherLimits;
    std::vector<float> _speedLimits;
    HumanGatherer* _gatherer = nullptr;
    NPCMover* _mover = nullptr;
};

} // namespace Tessary::NPC
