// A picture or a plain tinted rectangle; sliced images keep their sprite's borders unstretched (panels).
#pragma once

#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutSource.h"
#include "engine/ui/Sprite.h"

namespace Tremvoll::Kestrune::Engine {

enum class ImageType { Simple = 0, Sliced = 1 };

class UiImage final : public Graphic, public LayoutSource {
  public:
    std::shared_ptr<const Sprite> Picture;  // none draws the colour alone
    ImageType Type = ImageType::Simple;
    bool PreserveAspect = false;

    // The sprite's size in pixels, for layouts; nothing without a sprite.
    float PreferredWidth() const override { return Picture ? Picture->Rect.z : 0.0f; }
    float PreferredHeight() const override { return Picture ? Picture->Rect.w : 0.0f; }
    void Populate(UiQuadSink& sink) const override;

  protected:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<UiImage>(*this); }
};

}  // namespace Tremvoll::Kestrune::Engine
