// The base of every button of the game's screens. It takes the pointer itself: a click raises Press, a
// hold of more than the threshold raises LongPress once, each with its sound. It paints its frame
// (border, background, underlay), a badge and a tutorial mark, and asks layouts for 120 × 40.
#pragma once

#include <string>

#include "core/ids/AudioId.h"
#include "engine/CloneMap.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/LayoutSource.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiEvent.h"
#include "ui/ColorReference.h"

namespace Tremvoll::Kestrune::Engine {
class Button;
class UiImage;
}  // namespace Tremvoll::Kestrune::Engine

namespace Tremvoll::Kestrune::UI::Controls::Buttons {

class Badge;
class TutorialIndicator;

class UiButton : public Engine::Component,
                 public Engine::PointerDownHandler,
                 public Engine::PointerUpHandler,
                 public Engine::PointerExitHandler,
                 public Engine::PointerClickHandler,
                 public Engine::LayoutSource {
  public:
    // A non-interactable button's label or icon keeps this share of its opacity.
    static constexpr float InactiveAlpha = 0.33f;

    // Each setter repaints the base elements only when the value changed.
    bool IsInteractable() const { return isInteractable_; }
    void SetIsInteractable(bool value);
    bool IsDestructive() const { return isDestructive_; }
    void SetIsDestructive(bool value);
    bool ShowBadge() const { return showBadge_; }
    void SetShowBadge(bool value);
    const std::string& BadgeText() const { return badgeText_; }
    void SetBadgeText(std::string value);
    bool ShowTutorialIndicator() const { return showTutorialIndicator_; }
    void SetShowTutorialIndicator(bool value);

    // Raised on a click, even when the button is not interactable and after a long press: users that must
    // ignore it test their own state.
    Engine::UiEvent<> Press;
    Engine::UiEvent<> LongPress;

    float LayoutHeight = 40.0f;
    float LayoutWidth = 120.0f;
    float LongPressThreshold = 1.0f;
    float minWidth = 0.0f;
    float flexibleWidth = 0.0f;
    int layoutPriority = 0;

    ColorAsset NormalForegroundColor;
    ColorAsset NormalBackgroundColor;
    ColorAsset AccentBackgroundColor;
    ColorAsset DestructiveForegroundColor;
    ColorAsset DestructiveBackgroundColor;
    Audio::AudioId PressSound = Audio::AudioId::None;
    Audio::AudioId LongPressSound = Audio::AudioId::None;

    Engine::Handle<Engine::UiImage> BorderElement;
    Engine::Handle<Engine::UiImage> BackgroundElement;
    Engine::Handle<Engine::UiImage> UnderlayElement;
    Engine::Handle<Badge> BadgeElement;
    Engine::Handle<TutorialIndicator> TutorialIndicatorElement;

    // The toolkit button on the same object, looked up on first use.
    Engine::Button* ButtonComponent();

    // The base elements: frame, interactable state, badge and tutorial mark. Labels and icons of the
    // derived buttons are painted when their own property changes.
    void UpdateUi();

    void OnPointerDown(const Engine::PointerEvent&) override;
    void OnPointerUp(const Engine::PointerEvent&) override;
    void OnPointerExit(const Engine::PointerEvent&) override;
    void OnPointerClick(const Engine::PointerEvent&) override;

    float MinWidth() const override { return minWidth; }
    float PreferredWidth() const override { return GetPreferredWidth(); }
    float FlexibleWidth() const override { return flexibleWidth; }
    float MinHeight() const override { return LayoutHeight; }
    float PreferredHeight() const override { return LayoutHeight; }
    float FlexibleHeight() const override { return 0.0f; }
    int LayoutPriority() const override { return layoutPriority; }
    virtual float GetPreferredWidth() const { return LayoutWidth; }
    // Asks the layout around the button to run again, when the button is active.
    void SetLayoutDirty();

  protected:
    UiButton() = default;
    // A copy of a template starts without listeners and without a press in progress.
    UiButton(const UiButton&) = default;
    void RemapReferences(const Engine::CloneMap& map) override;
    void OnFrame() override;
    virtual void OnPress();
    virtual void OnLongPress();
    // The label or icon colour: destructive or normal, dimmed while not interactable.
    glm::vec4 Foreground() const;

  private:
    bool isInteractable_ = true;
    bool isDestructive_ = false;
    bool showBadge_ = false;
    std::string badgeText_ = "!";
    bool showTutorialIndicator_ = false;
    bool isPointerDown_ = false;
    bool longPressTriggered_ = false;
    double timePressStarted_ = 0.0;
    Engine::Handle<Engine::Button> buttonComponent_;
};

}  // namespace Tremvoll::Kestrune::UI::Controls::Buttons
