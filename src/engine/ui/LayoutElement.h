// Overrides the sizes its object reports to layout groups (spacers, fixed-size cells), or takes it out of
// its group's layout.
#pragma once

#include "engine/Component.h"
#include "engine/ui/LayoutSource.h"

namespace Tremvoll::Kestrune::Engine {

class LayoutElement final : public Component, public LayoutSource {
  public:
    bool IgnoreLayout = false;
    float Min[2] = {-1.0f, -1.0f};  // width, height; negative: no opinion
    float Preferred[2] = {-1.0f, -1.0f};
    float Flexible[2] = {-1.0f, -1.0f};
    int Priority = 1;

    float MinWidth() const override { return Min[0]; }
    float PreferredWidth() const override { return Preferred[0]; }
    float FlexibleWidth() const override { return Flexible[0]; }
    float MinHeight() const override { return Min[1]; }
    float PreferredHeight() const override { return Preferred[1]; }
    float FlexibleHeight() const override { return Flexible[1]; }
    int LayoutPriority() const override { return Priority; }

  protected:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<LayoutElement>(*this); }
    void OnEnabled() override;
    void OnDisabled() override;
};

}  // namespace Tremvoll::Kestrune::Engine
