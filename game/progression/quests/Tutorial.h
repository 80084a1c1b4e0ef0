#pragma once

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Component.h"
#include "game/foundation/SaveSystem/Models.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

class BaseTutorialPart;

// A simpler quest chain: it keeps the current step and the finished steps by their index in its
// list, saved under its object's name at every step. Indexes that do not fit the list are logged
// and left out; only the current step moves the chain.
class Tutorial : public engine::Component {
  public:
    BaseTutorialPart* CurPart() const { return _curPart; }
    const std::vector<BaseTutorialPart*>& PartsRewards() const { return _partsRewards; }
    const TutorialModel& Model() const { return _model; }

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    template <class B> static void Describe(B& t) { t.Field("_tutorialParts", &Tutorial::_tutorialParts); }

  private:
    void ComplitePart(BaseTutorialPart& finished, BaseTutorialPart* nextPart);
    // The step at `index`, or none (logged) when the index is outside the list.
    BaseTutorialPart* PartAt(int index, const char* what) const;
    std::optional<int> IndexOf(const BaseTutorialPart* part) const;
    void Warn(const std::string& message) const;
    void Save();

    std::vector<BaseTutorialPart*> _tutorialParts;
    BaseTutorialPart* _prevPart = nullptr;
    BaseTutorialPart* _curPart = nullptr;
    TutorialModel _model;
    std::vector<BaseTutorialPart*> _partsRewards;
    std::vector<std::pair<BaseTutorialPart*, std::uint64_t>> _finishTokens;
};
