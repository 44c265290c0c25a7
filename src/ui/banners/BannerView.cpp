/*
 * Builds the banner's five image elements and fills them from a BannerDisplay. Build lays them out
 * once from the width; after that Set works out a display and Show copies it image by image,
 * changing visibility, picture and tint but not the layout.
 */
#include "ui/banners/BannerView.h"

#include "engine/SceneObject.h"
#include "ui/ColorReference.h"
#include "ui/icons/IconSprites.h"
#include "ui/look/UiLook.h"

namespace Tremvoll::Kestrune::UI {

using Engine::RectElement;
using Engine::UiImage;

namespace {
// Anchors and pivot all sit at the parent's top centre, so top is the distance down from there,
// which is why it is negated.
UiImage& Part(Engine::SceneObject& parent, const std::string& name, float width, float top, float height) {
    RectElement& rect = Look::AddRect(parent, name, {width, height});
    rect.AnchorMin = rect.AnchorMax = rect.Pivot = {0.5f, 1};
    rect.AnchoredPosition = {0, -top};
    UiImage& image = Look::AddImage(rect, nullptr, {1, 1, 1, 1});
    image.RaycastTarget = false;
    return image;
}

void Copy(const BannerDisplay::Image& from, UiImage* to) {
    // An image whose handle gives nothing is skipped and the others are still filled.
    if (!to) return;
    to->Object().SetActive(from.Shown);
    to->Picture = Icons::IconSprites::For(from.Sprite);
    to->Color = ToVec4(from.Tint);
}
}  // namespace

BannerView& BannerView::Build(Engine::SceneObject& parent, float width) {
    RectElement& rect = Look::AddRect(parent, "Banner", {width, width * 3});
    Engine::SceneObject& o = rect.Object();
    auto& view = o.AddComponent<BannerView>();
    view.BannerTop = Engine::HandleOf(Part(o, "Top", width, 0, width));
    view.BannerTopFlag = Engine::HandleOf(Part(o, "TopFlag", width, 0, width));
    view.BannerCenter = Engine::HandleOf(Part(o, "Center", width, width, width));
    view.BannerBottom = Engine::HandleOf(Part(o, "Bottom", width, width * 2, width));
    // Centred on the cloth: at width 48 the cloth spans 48 to 96 down, and the 28.8 high emblem
    // starts at 57.6, so both have their middle at 72.
    view.BannerCenterEmblem = Engine::HandleOf(Part(o, "Emblem", width * 0.6f, width * 1.2f, width * 0.6f));
    return view;
}

bool BannerView::Set(const BannerInfo& banner, Logic::PlayerColor color) {
    BannerDisplay display;
    if (!display.Set(banner, color)) return false;
    Show(display);
    return true;
}

void BannerView::Show(const BannerDisplay& display) {
    Copy(display.BannerTop, BannerTop.Get());
    Copy(display.BannerTopFlag, BannerTopFlag.Get());
    Copy(display.BannerCenter, BannerCenter.Get());
    Copy(display.BannerCenterEmblem, BannerCenterEmblem.Get());
    Copy(display.BannerBottom, BannerBottom.Get());
}

// Clone copies the handles as they are, so each one has to pass through the map here; a sixth
// image would need its own line.
void BannerView::RemapReferences(const Engine::CloneMap& map) {
    BannerTop = map.Map(BannerTop);
    BannerTopFlag = map.Map(BannerTopFlag);
    BannerCenter = map.Map(BannerCenter);
    BannerCenterEmblem = map.Map(BannerCenterEmblem);
    BannerBottom = map.Map(BannerBottom);
}

}  // namespace Tremvoll::Kestrune::UI
