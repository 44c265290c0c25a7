// Components that size interface elements to the screen: a background that covers the canvas without
// distortion, an image whose height follows its width in the picture's aspect, and a window whose content
// area takes the room left on the screen and scrolls when its content does not fit.
#pragma once

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectElement.h"
#include "engine/ui/ScrollView.h"

namespace Tremvoll::Kestrune::Assets::Scripts::UI {

class BackgroundScaler final : public Engine::Component {
  public:
    // The size that covers a canvas of this size with a picture of this width ÷ height.
    static glm::vec2 CoverSize(glm::vec2 canvas, float pictureAspect, float screenAspect);

  protected:
    void OnCreated() override { Scale(); }
    void OnFrame() override { Scale(); }

  private:
    void Scale();
};

}  // namespace Tremvoll::Kestrune::Assets::Scripts::UI

namespace Tremvoll::Kestrune::UI {

class ImageAspectRatioFitter final : public Engine::Component {
  public:
    void SetDirty();
    float Height() const { return height_; }

  protected:
    void OnEnabled() override { SetDirty(); }
    void OnFrame() override;

  private:
    float height_ = 0;
    glm::vec2 lastSize_{-1.0f};
};

class ContentScaler final : public Engine::Component {
  public:
    Engine::Handle<Engine::RectElement> _topParent, _parent;
    Engine::Handle<Engine::LayoutElement> _topSpacer, _bottomSpacer;
    Engine::Handle<Engine::RectElement> _scrollViewer;
    Engine::Handle<Engine::ScrollView> _scrollRect;
    Engine::Handle<Engine::RectElement> _contentLayoutGroup, _shadow, _windowLayoutGroup;
    int _verticalPadding = 0;

    // The content area's height: the room left under the other rows, but no more than the content needs.
    static float ContentHeight(float room, float otherRows, float content, int verticalPadding);

  protected:
    void OnFrame() override;
};

}  // namespace Tremvoll::Kestrune::UI
