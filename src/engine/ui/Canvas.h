// The root of an interface drawn over the screen: its units are screen pixels divided by the scale factor,
// its children are drawn in tree order (the last child on top), and canvases in the order of SortOrder.
#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/ui/UiDrawList.h"

namespace Tremvoll::Kestrune::Engine {

class Graphic;
class World;

class Canvas final : public Component {
  public:
    int SortOrder = 0;
    float ScaleFactor = 1.0f;  // set each update by a canvas scaler on the same object

    // The window's drawing area, or the size set for tests without a window.
    glm::vec2 ScreenSize() const;
    void SetScreenSize(std::optional<glm::vec2> size) { screenSize_ = size; }
    glm::vec2 ScreenToWorld(glm::vec2 screenPoint) const {
        return {screenPoint.x, ScreenSize().y - screenPoint.y};
    }
    glm::vec2 WorldToScreen(glm::vec2 world) const { return {world.x, ScreenSize().y - world.y}; }

    // Sizes the root rectangle to the screen and brings every rectangle's placement up to date.
    void Update();

    struct Visible {
        Graphic* Item;
        float Alpha;  // of the opacity groups above
        std::optional<glm::vec4> Clip;
        bool BlocksRaycasts;
    };
    // Every live graphic under the canvas in drawing order.
    std::vector<Visible> Graphics() const;
    void BuildDrawList(UiDrawList& list) const;

    // Live canvases from the lowest sort order to the highest; equal orders in the order they became live.
    static std::vector<Canvas*> InOrder(World& world);
    // Runs pending layout rebuilds and updates every canvas, until nothing is left to do.
    static void ForceUpdateCanvases(World& world);

  protected:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Canvas>(*this); }
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

  private:
    std::optional<glm::vec2> screenSize_;
};

}  // namespace Tremvoll::Kestrune::Engine
