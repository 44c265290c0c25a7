// A player banner on screen: the five images of a BannerDisplay stacked as pole top, cloth and tail,
// with the emblem on the cloth and the pennant beside the top.
#pragma once

#include "engine/CloneMap.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/UiImage.h"
#include "ui/banners/BannerDisplay.h"

namespace Tremvoll::Kestrune::UI {

class BannerView final : public Engine::Component {
  public:
    Engine::Handle<Engine::UiImage> BannerTop, BannerTopFlag, BannerCenter, BannerCenterEmblem, BannerBottom;

    // A banner of the given width (three times as high) as a child of the parent.
    static BannerView& Build(Engine::SceneObject& parent, float width = 48);

    // Draws the banner; a banner with a missing item leaves the images as they were.
    bool Set(const BannerInfo& banner, Logic::PlayerColor color);
    void Show(const BannerDisplay& display);

  protected:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<BannerView>(*this); }
    void RemapReferences(const Engine::CloneMap& map) override;
};

}  // namespace Tremvoll::Kestrune::UI
