#pragma once

#include "game/progression/places/BlockablePlace.h"
#include "game/progression/places/BuildPlace.h"

// A build place that stays blocked until the player's experience reaches `_levelToUnlock`. The
// unlock is final: a later load, or experience that falls again, never blocks it back.
class BuyBlockPlace : public BlockablePlace<BuildPlace> {
  public:
    void Constructor(Exp::Experience& experience) { _blockExperience = &experience; }

    int LevelToUnlock() const { return _levelToUnlock; }

    void Awake() override;
    void Buy() override;
    void OnDestroy() override;

    template <class B> static void Describe(B& t) {
        t.template Base<BlockablePlace<BuildPlace>>();
        t.Field("_levelToUnlock", &BuyBlockPlace::_levelToUnlock).Inject(&BuyBlockPlace::Constructor);
    }

  private:
    void OnChangedLevelValue(int change);
    void StopListening();

    int _levelToUnlock = 2;
    Exp::Experience* _blockExperience = nullptr;
    bool _listening = false;
};
