// The window of one dialog: header (picture, or the type icon), content panels, up to three answer
// buttons, a backdrop. It grows in with its backdrop fading in, and on the first answer fades and shrinks
// away before the caller's callback runs. DialogLayer is the presenter that gives the dialog manager
// these windows: put one on the screen and reach the manager as DialogManager::Instance().
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/SceneObject.h"
#include "engine/ui/Sprite.h"
#include "ui/dialogs/DialogManager.h"
#include "ui/dialogs/DialogPresenter.h"

namespace Tremvoll::Kestrune::Engine {
class TextLabel;
class UiImage;
class World;
}  // namespace Tremvoll::Kestrune::Engine

namespace Tremvoll::Kestrune::UI::Controls::Buttons {
class TextButton;
}

namespace Tremvoll::Kestrune::UI::Dialogs {

class DialogContentPanel;

// One answer slot: a text button showing a button description in its style.
class DialogButton final : public Engine::Component {
  public:
    const DialogButtonInfo* Info() const { return info_; }
    const std::string& Id() const;
    // The description must outlive the button. The style is set before the label, so that a destructive
    // label is painted in the destructive foreground.
    void SetButton(const DialogButtonInfo& info);
    void OnClick(std::function<void()> action) { onClickAction_ = std::move(action); }
    Controls::Buttons::TextButton* Button() const { return button_.Get(); }

  protected:
    void OnCreated() override;

  private:
    void Refresh();
    Engine::Handle<Controls::Buttons::TextButton> button_;
    std::function<void()> onClickAction_;
    const DialogButtonInfo* info_ = nullptr;
};

class DialogPanel final : public Engine::Component {
  public:
    Engine::Handle<Engine::SceneObject> Window;
    Engine::Handle<Engine::SceneObject> Background;
    Engine::Handle<Engine::SceneObject> HeaderImagePanel;
    Engine::Handle<Engine::UiImage> HeaderImage;
    Engine::Handle<Engine::SceneObject> WithImageHeaderPanel;
    Engine::Handle<Engine::TextLabel> WithImageHeaderText;
    Engine::Handle<Engine::SceneObject> NoImageHeaderPanel;
    Engine::Handle<Engine::TextLabel> NoImageHeaderText;
    Engine::Handle<Engine::UiImage> NoImageHeaderIcon;
    Engine::Handle<Engine::SceneObject> ContentHost;
    std::array<Engine::Handle<DialogButton>, 3> Buttons;  // ButtonHorizontal1 to 3, left to right
    // With the switch set the type icon comes from these pictures (by type, Info to Tutorial) instead of
    // the icon table.
    bool UseIconOverrides = false;
    std::array<std::shared_ptr<const Engine::Sprite>, 6> IconOverrides;

    std::vector<Engine::Handle<DialogContentPanel>> ContentPanel;

    // Builds the window in the game's look as a child of the parent (which should fill the screen).
    static DialogPanel& Build(Engine::SceneObject& parent);

    // Fills and opens the window for the model's dialog; once per window.
    void Show(DialogWindow& window);
    // The fields' current texts by key, in content order.
    DialogInputValues GetInputValues() const;
    // The close animation; afterwards the window object is inactive and whenGone runs.
    void Close(std::function<void()> whenGone);
    DialogWindow* Model() const { return window_; }

    // The answers a person gives; each goes to the model, which takes only the first.
    void ClickBackground();
    void PressButton(std::size_t slot);
    void PressContentButton(std::size_t contentIndex);

  protected:
    void OnCreated() override;

  private:
    void ShowHeader(const DialogInfo& info);
    DialogWindow* window_ = nullptr;
};

// The presenter of a screen's dialogs on a canvas above everything else; owns the scene's dialog manager
// and destroys the windows that closed.
class DialogLayer final : public Engine::Component, public DialogPresenter {
  public:
    static constexpr int SortOrder = 100;
    // A root object with its own canvas, sized like the screen's reference layout.
    static DialogLayer& Create(Engine::World& world, glm::vec2 referenceResolution = {1280, 720});

    DialogManager* Manager() const { return manager_.get(); }

    void Present(DialogWindow& window) override;
    void Dismiss(DialogWindow& window, std::function<void()> whenGone) override;
    DialogPanel* PanelOf(const DialogWindow& window) const;

  protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnFrame() override;
    void OnDestroyed() override;

  private:
    std::unique_ptr<DialogManager> manager_;
    std::vector<std::pair<const DialogWindow*, Engine::Handle<DialogPanel>>> panels_;
};

}  // namespace Tremvoll::Kestrune::UI::Dialogs
