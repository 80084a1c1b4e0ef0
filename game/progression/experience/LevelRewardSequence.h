#pragma once

#include "engine/inject/Container.h"
#include "game/foundation/BigIdleInt.h"

namespace Tessary::Exp {
class LevelData;
}
namespace Exp {
class Experience;
}

namespace MathSequence {

// A number that follows the game's state, read when needed.
class BaseUnitySequence {
  public:
    virtual ~BaseUnitySequence() = default;
    virtual BigIdleInt Current() const = 0;
};

// The money reward of the current experience level.
class LevelRewardSequence : public BaseUnitySequence {
  public:
    using InjectConstructor = engine::InjectArgs<Tessary::Exp::LevelData&, Exp::Experience&>;

    LevelRewardSequence(const Tessary::Exp::LevelData& levelData, const Exp::Experience& experience)
        : _levelData(levelData), _experience(experience) {}

    BigIdleInt Current() const override;

  private:
    const Tessary::Exp::LevelData& _levelData;
    const Exp::Experience& _experience;
};

} // namespace MathSequence
