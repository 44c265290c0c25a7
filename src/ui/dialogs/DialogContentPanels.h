// The panels that show a dialog's content items, one per item, top to bottom: text, picture, icon, text
// field, button, resource amount, technology and troop amount.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/SceneObject.h"
#include "ui/dialogs/DialogContentBase.h"

namespace Tremvoll::Kestrune::Engine {
class InputField;
class TextLabel;
class UiImage;
}  // namespace Tremvoll::Kestrune::Engine

namespace Tremvoll::Kestrune::UI::Controls::Buttons {
class TextButton;
}

namespace Tremvoll::Kestrune::UI::Dialogs {

class DialogPanel;

// The base of the content panels: the item it shows, refreshed when set.
class DialogContentPanel : public Engine::Component {
  public:
    const DialogContentBase* Info() const { return info_; }
    // The item must outlive the panel: the window keeps its description while it is open.
    void Set(const DialogContentBase& item) {
        info_ = &item;
        Refresh();
    }
    virtual void Refresh() = 0;

  private:
    const DialogContentBase* info_ = nullptr;
};

class DialogTextPanel final : public DialogContentPanel {
  public:
    Engine::Handle<Engine::TextLabel> Text;
    void Refresh() override;
};

class DialogImagePanel final : public DialogContentPanel {
  public:
    Engine::Handle<Engine::UiImage> InfoImage;
    void Refresh() override;
};

class DialogIconPanel final : public DialogContentPanel {
  public:
    Engine::Handle<Engine::UiImage> InfoImage;
    void Refresh() override;
};

class DialogInputPanel final : public DialogContentPanel {
  public:
    Engine::Handle<Engine::InputField> Input;
    Engine::Handle<Engine::TextLabel> Placeholder;
    const std::string& Id() const { return id_; }
    void Refresh() override;

  private:
    std::string id_;
};

class DialogButtonPanel final : public DialogContentPanel {
  public:
    Engine::Handle<Controls::Buttons::TextButton> Button;
    Engine::Handle<DialogPanel> Dialog;
    void Refresh() override;
};

class DialogResourceAmountPanel final : public DialogContentPanel {
  public:
    Engine::Handle<Engine::SceneObject> FoodPanel, WoodPanel, StonePanel, GoldPanel;
    Engine::Handle<Engine::TextLabel> FoodText, WoodText, StoneText, GoldText;
    void Refresh() override;
};

class DialogTechnologyPanel final : public DialogContentPanel {
  public:
    Engine::Handle<Engine::UiImage> TechnologyImage;
    Engine::Handle<Engine::TextLabel> TechnologyText;
    void Refresh() override;
};

class DialogTroopAmountPanel final : public DialogContentPanel {
  public:
    Engine::Handle<Engine::SceneObject> SoldiersPanel, GeneralsPanel;
    Engine::Handle<Engine::TextLabel> SoldiersText, GeneralsText;
    void Refresh() override;
};

// Makes the panel for an item's kind as the last child of the host; none for a kind without a panel.
DialogContentPanel* MakeContentPanel(Engine::SceneObject& host, DialogContentKind kind);

}  // namespace Tremvoll::Kestrune::UI::Dialogs
