#pragma once

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Component.h"
#include "engine/ui/Image.h"

#include <string>
#include <vector>

class UpgradeBackPanelsController;

// The background of a plate, highlighted while its plate is the selected one.
class UpgradeBackPanels : public engine::Component {
  public:
    // Bound to the plate's button: every other background of the window goes back to plain.
    void Select();
    void Deselect();

    static void Describe(engine::TypeBuilder<UpgradeBackPanels>& t) {
        t.Field("_panelsController", &UpgradeBackPanels::_panelsController)
            .Field("_backImage", &UpgradeBackPanels::_backImage)
            .Field("_simpleSprite", &UpgradeBackPanels::_simpleSprite)
            .Field("_selectedSprite", &UpgradeBackPanels::_selectedSprite)
            .Method("Select", &UpgradeBackPanels::Select)
            .Method("Deselect", &UpgradeBackPanels::Deselect);
    }

  private:
    void SetSprite(const std::string& sprite);

    UpgradeBackPanelsController* _panelsController = nullptr;
    engine::Image* _backImage = nullptr;
    std::string _simpleSprite;
    std::string _selectedSprite;
};

// The backgrounds of the plates of one window. A window closed and opened again shows no selection.
class UpgradeBackPanelsController : public engine::Component {
  public:
    void DeselectPanels();
    void OnDisable() override { DeselectPanels(); }

    static void Describe(engine::TypeBuilder<UpgradeBackPanelsController>& t) {
        t.Field("_panels", &UpgradeBackPanelsController::_panels)
            .Method("DeselectPanels", &UpgradeBackPanelsController::DeselectPanels);
    }

  private:
    std::vector<UpgradeBackPanels*> _panels;
};
