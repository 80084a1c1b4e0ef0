#pragma once

#include "game/progression/quests/BaseTutorialPart.h"
#include "game/progression/quests/SubStepsRule.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

// A step made of sub-steps run in list order: each one done starts the one after it, and the last
// one done finishes this step. A sub-step done in an earlier run completes at once when started,
// so a resumed step goes on at its first open sub-step. Sub-steps only advance this step while it
// runs, so none shows before this step is reached.
class ComplecsTutorialPart : public BaseTutorialPart {
  public:
    std::optional<FieldFault> Validate() const { return SubStepsFault(*this, _parts); }
    const std::vector<BaseTutorialPart*>& Parts() const { return _parts; }

    void Awake() override;
    void OnDestroy() override;

    template <class B> static void Describe(B& t) {
        t.template Base<BaseTutorialPart>();
        t.Field("_parts", &ComplecsTutorialPart::_parts);
    }

  protected:
    void StartWatching() override;

  private:
    void OnPartDone(std::size_t index);

    std::vector<BaseTutorialPart*> _parts;
    std::vector<std::pair<BaseTutorialPart*, std::uint64_t>> _tokens;
};
