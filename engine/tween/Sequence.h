#pragma once

#include "engine/tween/Tween.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

// A timeline of tweens, intervals and callbacks that plays as one tween. Its own time runs
// linearly; each tween in it keeps its ease. It takes its tweens, which leave the manager's list
// for it, in the frame it and they were made, before its first update. Killing it kills them; kills
// by target do not reach them.
class Sequence final : public Tween {
  public:
    explicit Sequence(GameObject& owner) : Tween(nullptr, owner, 0) {}

    // At the end of the timeline.
    Sequence& Append(Tween& tween);
    // At the time of the tween appended, joined or inserted last.
    Sequence& Join(Tween& tween);
    Sequence& Insert(float at, Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float at, std::function<void()> callback);

  protected:
    void Apply(float) override {}
    void Render(float position) override;
    void OnRewind() override;
    bool IsTiedTo(const std::function<bool(const GameObject&)>& test) const override;

  private:
    struct Element {
        float at;
        // Where the element's last loop ends on the timeline, as the timeline's length was summed.
        float end;
        std::unique_ptr<Tween> tween;
        std::function<void()> callback;
        bool done = false;
    };

    Sequence& Place(float at, Tween& tween);
    void CheckOpen() const;
    void Extend(float end);

    std::vector<Element> _elements;
    float _lastPlaced = 0;
};

} // namespace engine
