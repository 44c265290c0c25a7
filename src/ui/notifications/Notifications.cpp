/*
 * Takes queued toasts one by one and runs each through a fill, appear, wait and disappear cycle.
 * Each frame the display checks its flag and the queue, moves the oldest entry out and has the
 * panel format it. The flag is set when a toast starts and cleared by the last tween callback,
 * which lets a later frame take the next entry. Create must have built the canvas, panel and
 * display first, and it adds the queue if the scene has none.
 */
#include "ui/notifications/Notifications.h"

#include <fmt/args.h>
#include <fmt/format.h>

#include "core/services/AudioManager.h"
#include "core/services/StringProvider.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiImage.h"
#include "ui/UiColors.h"
#include "ui/dialogs/TweenHelper.h"
#include "ui/icons/IconSprites.h"
#include "ui/look/UiLook.h"

namespace Tremvoll::Kestrune {

using UI::Dialogs::TweenHelper;

// Calling front on an empty deque is undefined, so callers ask HasNotification first, as OnFrame
// does. The entry is moved out before pop_front destroys its slot.
NotificationInfo NotificationManager::GetNextNotification() {
    NotificationInfo next = std::move(pending_.front());
    pending_.pop_front();
    return next;
}

std::string NotificationPanel::Format(const std::string& text, const std::vector<std::string>& parameters) {
    fmt::dynamic_format_arg_store<fmt::format_context> args;
    // The store keeps its own copy of each string, so the escaped temporary may die here. Only the
    // arguments are escaped; markup in the text itself still works. Braces inside an argument are
    // not parsed again.
    for (const std::string& p : parameters) args.push_back(UI::Look::EscapeMarkup(p));
    try {
        return fmt::vformat(text, args);
    } catch (const fmt::format_error&) {
        return text;
    }
}

void NotificationPanel::Set(const NotificationInfo& info) {
    if (auto* icon = Icon.Get()) icon->Picture = UI::Icons::IconSprites::For(info.Icon);
    if (auto* text = Text.Get()) text->SetText(Format(UI::Strings::StringProvider::Get(info.Text), info.Parameters));
}

NotificationPanel& NotificationPanel::Build(Engine::SceneObject& parent) {
    using namespace Engine;
    RectElement& rect = UI::Look::AddRect(parent, "NotificationPanel", {520, 76});
    rect.AnchorMin = rect.AnchorMax = rect.Pivot = {0.5f, 1};
    rect.AnchoredPosition = {0, -24};
    UI::Look::MakePanel(rect, UI::UiColors::HeaderColor);
    RectElement& iconRect = UI::Look::AddRect(rect.Object(), "Icon", {52, 52});
    iconRect.AnchorMin = iconRect.AnchorMax = iconRect.Pivot = {0, 0.5f};
    iconRect.AnchoredPosition = {14, 0};
    UiImage& icon = UI::Look::AddImage(iconRect, nullptr, {1, 1, 1, 1});
    icon.PreserveAspect = true;
    TextLabel& text = UI::Look::AddLabel(rect.Object(), "", UI::Look::BodySize, TextAnchor::MiddleLeft);
    auto& textRect = *text.Object().GetComponent<RectElement>();
    // With the label stretched over the 520 by 76 panel about its centre, this leaves 424 by 64,
    // and the shift by 36 puts its left edge at 84 and its right edge at 508. The icon ends at 14
    // + 52 = 66, so the two do not overlap.
    textRect.SizeDelta = {-96, -12};
    textRect.AnchoredPosition = {36, 0};
    text.InlineSprites = UI::Icons::IconSprites::InlineSprites();
    auto& panel = rect.Object().AddComponent<NotificationPanel>();
    panel.Icon = HandleOf(icon);
    panel.Text = HandleOf(text);
    rect.Object().SetActive(false);
    return panel;
}

NotificationDisplay& NotificationDisplay::Create(Engine::World& world, glm::vec2 referenceResolution) {
    using namespace Engine;
    if (!NotificationManager::Instance()) world.CreateObject("NotificationManager").AddComponent<NotificationManager>();
    SceneObject& root = world.CreateObject("Notifications");
    root.AddComponent<RectElement>();
    root.AddComponent<Canvas>().SortOrder = 90;
    auto& scaler = root.AddComponent<CanvasScaler>();
    scaler.Mode = CanvasScaleMode::ScaleWithScreenSize;
    scaler.ReferenceResolution = referenceResolution;
    scaler.MatchWidthOrHeight = 0.5f;
    RectElement& area = UI::Look::AddFill(root, "Area");
    NotificationPanel& panel = NotificationPanel::Build(area.Object());
    // The display sits on the root, not on the panel, because the panel is inactive between
    // toasts.
    auto& display = root.AddComponent<NotificationDisplay>();
    display.Panel = HandleOf(panel);
    return display;
}

void NotificationDisplay::OnFrame() {
    if (isDisplayingNotification_) return;
    NotificationManager* manager = NotificationManager::Instance();
    if (!manager || !manager->HasNotification()) return;
    DisplayNotification(manager->GetNextNotification());
}

// Does not look at the flag itself; OnFrame's check is what keeps toasts from overlapping. When
// the panel is gone, the flag stays clear.
void NotificationDisplay::DisplayNotification(const NotificationInfo& info) {
    NotificationPanel* panel = Panel.Get();
    if (!panel) return;
    panel->Set(info);
    // Set only once the panel is filled, so that nothing can leave the display waiting for ever.
    isDisplayingNotification_ = true;
    panel->Object().SetActive(true);
    Audio::AudioManager::PlayEffect(info.Sound);
    // The callbacks run after this method has returned, when the display or the panel may already
    // be destroyed, so they hold handles and look them up again instead of keeping this.
    auto self = Engine::HandleOf(*this);
    Engine::SceneObject* object = &panel->Object();
    auto objectHandle = object->GetHandle();
    // Delay is read when the appearing ends, so a change made during it still counts for this
    // toast.
    TweenHelper::Appear(object, [self, objectHandle] {
        NotificationDisplay* display = self.Get();
        if (!display) return;
        TweenHelper::Disappear(objectHandle.Get(), display->Delay, [self] {
            if (NotificationDisplay* d = self.Get()) d->isDisplayingNotification_ = false;
        });
    });
}

}  // namespace Tremvoll::Kestrune
