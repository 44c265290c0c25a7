/*
 * Builds a scene object tree for each dialog window and removes it when the window is dismissed.
 * Taps go back to the DialogWindow, which decides what they mean; nothing here closes a dialog by
 * itself. The shown_ map links a window to its tree between Present and Dismiss.
 */
#include "menus/MenuDialogPresenter.h"

#include "core/services/StringProvider.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiImage.h"
#include "menus/MenuLook.h"
#include "ui/dialogs/DialogTextContent.h"
#include "ui/dialogs/DialogWindow.h"

namespace Tremvoll::Kestrune::UI::Main {

using namespace Engine;

namespace {
constexpr float Width = 560;
constexpr float TextHeight = 112;
}  // namespace

void MenuDialogPresenter::Present(Dialogs::DialogWindow& window) {
    SceneObject* canvas = canvas_.Get();
    // Without a canvas nothing is drawn and shown_ gets no entry; Dismiss copes with that.
    if (!canvas) return;
    const Dialogs::DialogInfo& info = window.Info();
    SceneObject& root = canvas->AddChild("Dialog");
    RectElement& dim = root.AddComponent<RectElement>();
    dim.Stretch();
    root.AddComponent<UiImage>().Color = {0.0f, 0.0f, 0.0f, 0.6f};
    // The handlers hold the window by reference, so it must outlive the tree built here.
    root.AddComponent<Button>().OnClick.AddListener([&window] { window.ClickBackground(); });

    // Content of other kinds is skipped, and takes no height either. The check of Kind is what
    // makes the cast below valid.
    std::vector<const Dialogs::DialogTextContent*> texts;
    for (const auto& item : info.Content)
        if (item->Kind() == Dialogs::DialogContentKind::Text)
            texts.push_back(static_cast<const Dialogs::DialogTextContent*>(item.get()));
    // One text gives 80 + 112 + 80 = 272: the text spans 72 to 184 and the buttons 208 to 256,
    // which leaves 16 below them.
    const float height = 80 + TextHeight * static_cast<float>(texts.size()) + 80;
    RectElement& panel = root.AddChild("Window").AddComponent<RectElement>();
    panel.AnchorMin = panel.AnchorMax = panel.Pivot = {0.5f, 0.5f};
    panel.SizeDelta = {Width, height};
    MenuLook::MakePanel(panel);
    panel.Object().AddComponent<Button>();  // a tap on the window is no tap on the background

    const bool warning = info.Type == Dialogs::DialogType::Warning || info.Type == Dialogs::DialogType::Error;
    RectElement& title = MenuLook::Place(panel.Object(), "Title", 24, 16, Width - 48, 48);
    MenuLook::AddLabel(title.Object(), Strings::StringProvider::Get(info.Title), MenuLook::HeadingSize,
                       TextAnchor::MiddleCenter,
                       warning ? glm::vec4{0.96f, 0.62f, 0.42f, 1.0f} : MenuLook::Brass)
        .Bold = true;
    float y = 72;
    for (const Dialogs::DialogTextContent* text : texts) {
        RectElement& line = MenuLook::Place(panel.Object(), "Text", 28, y, Width - 56, TextHeight);
        MenuLook::AddLabel(line.Object(), text->ShownText(), MenuLook::BodySize, TextAnchor::MiddleCenter);
        y += TextHeight;
    }
    const auto buttons = info.ShownButtons();
    const float buttonWidth = 180, gap = 24;
    // Centres the row of buttons: two give (560 - 360 - 24) / 2 = 88, so they start at 88 and 292
    // and leave 88 on the right.
    float x = (Width - buttons.size() * buttonWidth - (buttons.size() - 1) * gap) / 2;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        Button& button = MenuLook::AddButton(
            panel.Object(), "Button " + buttons[i].Id, x, height - 64, buttonWidth, 48,
            [&window, i] { window.PressButton(i); }, buttons[i].Type == Dialogs::ButtonType::Destructive);
        MenuLook::ButtonLabel(button).SetText(Strings::StringProvider::Get(buttons[i].Text));
        x += buttonWidth + gap;
    }
    shown_[&window] = root.GetHandle();
}

// Calls whenGone in every case, even for a window that was never drawn, so the caller can rely on
// it to go on. The entry is erased first, so whenGone already finds the map without this window.
// The handle may be empty if the tree went away earlier.
void MenuDialogPresenter::Dismiss(Dialogs::DialogWindow& window, std::function<void()> whenGone) {
    if (const auto found = shown_.find(&window); found != shown_.end()) {
        if (SceneObject* root = found->second.Get()) root->Destroy();
        shown_.erase(found);
    }
    whenGone();
}

}  // namespace Tremvoll::Kestrune::UI::Main
