/*
 * Holds the state shared by the buttons and turns pointer events into presses. State setters
 * repaint the frame through UpdateUi, while derived buttons fetch their label or icon colour from
 * Foreground when they paint themselves. A pointer press starts a timer that OnFrame checks until
 * the pointer is released or leaves; a click takes its own path to OnPress.
 */
#include "ui/controls/buttons/UiButton.h"

#include "core/services/AudioManager.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectElement.h"
#include "engine/ui/UiImage.h"
#include "ui/controls/buttons/Badge.h"

namespace Tremvoll::Kestrune::UI::Controls::Buttons {

namespace {
template <class T>
void SetAndRefresh(T& field, T value, UiButton& button) {
    if (field == value) return;
    // The field is stored first because UpdateUi paints from the stored state.
    field = std::move(value);
    button.UpdateUi();
}

void Show(Engine::Component* element, bool shown) {
    if (element) element->Object().SetActive(shown);
}
}  // namespace

void UiButton::SetIsInteractable(bool value) { SetAndRefresh(isInteractable_, value, *this); }
void UiButton::SetIsDestructive(bool value) { SetAndRefresh(isDestructive_, value, *this); }
void UiButton::SetShowBadge(bool value) { SetAndRefresh(showBadge_, value, *this); }
void UiButton::SetBadgeText(std::string value) { SetAndRefresh(badgeText_, std::move(value), *this); }
void UiButton::SetShowTutorialIndicator(bool value) { SetAndRefresh(showTutorialIndicator_, value, *this); }

void UiButton::RemapReferences(const Engine::CloneMap& map) {
    BorderElement = map.Map(BorderElement);
    BackgroundElement = map.Map(BackgroundElement);
    UnderlayElement = map.Map(UnderlayElement);
    BadgeElement = map.Map(BadgeElement);
    TutorialIndicatorElement = map.Map(TutorialIndicatorElement);
    // The copied handle still refers to the template's button; once it is dropped, ButtonComponent
    // looks up the one on the clone's own object.
    buttonComponent_.Reset();
    isPointerDown_ = false;
}

Engine::Button* UiButton::ButtonComponent() {
    // Only a successful lookup is kept, so a toolkit button added later is still found.
    if (!buttonComponent_)
        if (auto* found = Object().GetComponent<Engine::Button>()) buttonComponent_ = Engine::HandleOf(*found);
    return buttonComponent_.Get();
}

void UiButton::UpdateUi() {
    if (auto* border = BorderElement.Get()) {
        Show(border, isInteractable_);
        // The accent colour is needed only while the border shows; becoming interactable runs this
        // again and sets it.
        if (isInteractable_) border->Color = ToVec4(ColorOf(AccentBackgroundColor));
    }
    if (auto* background = BackgroundElement.Get())
        background->Color =
            ToVec4(ColorOf(isDestructive_ ? DestructiveBackgroundColor : NormalBackgroundColor));
    Show(UnderlayElement.Get(), isInteractable_);
    if (auto* button = ButtonComponent()) button->SetInteractable(isInteractable_);
    if (auto* badge = BadgeElement.Get()) {
        Show(badge, showBadge_);
        if (showBadge_) badge->SetText(badgeText_);
    }
    Show(TutorialIndicatorElement.Get(), showTutorialIndicator_);
}

glm::vec4 UiButton::Foreground() const {
    glm::vec4 color = ToVec4(ColorOf(isDestructive_ ? DestructiveForegroundColor : NormalForegroundColor));
    // Scales the colour's own alpha: 1.0 becomes 0.33 and 0.5 becomes 0.165.
    if (!isInteractable_) color.a *= InactiveAlpha;
    return color;
}

void UiButton::OnPointerDown(const Engine::PointerEvent&) {
    timePressStarted_ = Time().TimeSinceStart;
    isPointerDown_ = true;
    // Rearms the long press, which can fire once per pointer press.
    longPressTriggered_ = false;
}

void UiButton::OnPointerUp(const Engine::PointerEvent&) { isPointerDown_ = false; }
// Leaving the button ends the hold; coming back does not resume it without a new press.
void UiButton::OnPointerExit(const Engine::PointerEvent&) { isPointerDown_ = false; }
void UiButton::OnPointerClick(const Engine::PointerEvent&) { OnPress(); }

void UiButton::OnFrame() {
    if (!isPointerDown_ || longPressTriggered_) return;
    // The hold must exceed the threshold: pressed at 10.0 with a threshold of 1.0, it fires on the
    // first frame later than 11.0.
    if (Time().TimeSinceStart - timePressStarted_ > LongPressThreshold) {
        // Set before the listeners run, and kept until the next press, so later frames of the same
        // hold return early.
        longPressTriggered_ = true;
        OnLongPress();
    }
}

void UiButton::OnPress() {
    Audio::AudioManager::PlayEffect(PressSound);
    Press.Invoke();
}

void UiButton::OnLongPress() {
    Audio::AudioManager::PlayEffect(LongPressSound);
    LongPress.Invoke();
}

void UiButton::SetLayoutDirty() {
    // An inactive or disabled button drops the request instead of keeping it for later.
    if (!IsActiveAndEnabled()) return;
    if (auto* rect = Object().GetComponent<Engine::RectElement>()) Engine::LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

}  // namespace Tremvoll::Kestrune::UI::Controls::Buttons
