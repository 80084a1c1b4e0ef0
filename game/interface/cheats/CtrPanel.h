#pragma once

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

#include <vector>

// Pages through the cheat panels, shown one at a time under a title naming the page: with the
// arrow buttons, or the left and right arrow keys.
class CtrPanel : public engine::Component {
  public:
    int Page() const { return page; }
    const std::vector<engine::GameObject*>& Panels() const { return panels; }

    void Start() override;
    void Update() override;
    void SetTitle();
    void Click_Prev();
    void Click_Next();

    static void Describe(engine::TypeBuilder<CtrPanel>& t) {
        t.Field("page", &CtrPanel::page)
            .Field("panels", &CtrPanel::panels)
            .Field("panelTransform", &CtrPanel::panelTransform)
            .Field("arrowBack", &CtrPanel::arrowBack)
            .Field("arrowNext", &CtrPanel::arrowNext)
            .Method("Click_Prev", &CtrPanel::Click_Prev)
            .Method("Click_Next", &CtrPanel::Click_Next);
    }

  private:
    int LastIndex() const { return static_cast<int>(panels.size()) - 1; }
    void Turn(int step);

    int page = 0;
    std::vector<engine::GameObject*> panels;
    engine::Text* textTitle = nullptr;
    engine::Transform* panelTransform = nullptr;
    bool isReady = false;
    engine::GameObject* arrowBack = nullptr;
    engine::GameObject* arrowNext = nullptr;
};
