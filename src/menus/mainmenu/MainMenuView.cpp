// The main menu on the toolkit: the title, the column of its buttons and the footer line.
#include "engine/ui/TextLabel.h"
#include "menus/MenuLook.h"
#include "menus/MenuViews.h"
#include "menus/mainmenu/MainMenu.h"
#include "ui/controls/buttons/TextButton.h"

namespace Tremvoll::Kestrune::UI::Main {

using namespace Engine;

// Creates the buttons from one table and leaves labels, visibility and positions to the repaint.
// The model is held by reference in the handlers and must outlive the view.
SceneObject& BuildMainMenuView(SceneObject& canvas, MainMenu& model) {
    RectElement& screen = MenuLook::FillParent(canvas, "MainMenu");
    SceneObject& root = screen.Object();

    RectElement& title = MenuLook::Place(root, "Title", 0, 48, 1280, 110);
    MenuLook::AddLabel(title.Object(), "<b>KESTRUNE</b>", 84, TextAnchor::MiddleCenter, MenuLook::Brass);
    RectElement& rule = MenuLook::Place(root, "Rule", 490, 162, 300, 3);
    MenuLook::Paint(rule, MenuLook::Brass, nullptr);

    RectElement& panel = MenuLook::Place(root, "Buttons", 420, 196, 440, 420);
    MenuLook::MakePanel(panel);

    // Ties a button to its members of MainMenu through member pointers, so one loop can build and
    // repaint them all. A null badge marks a button without one and has to be tested before it is
    // applied to the model.
    struct Entry {
        const char* name;
        MenuButton MainMenu::*state;
        void (MainMenu::*click)();
        bool MainMenu::*badge;
    };
    // Static, so the repaint can use the table after this function has returned. Its order is the
    // order on the screen, and buttons[i] always belongs to entries[i].
    static constexpr Entry entries[] = {
        {"ContinueButton", &MainMenu::Continue, &MainMenu::ContinueClicked, &MainMenu::ContinueBadge},
        {"CampaignButton", &MainMenu::Campaign, &MainMenu::CampaignClicked, nullptr},
        {"SingleplayerButton", &MainMenu::Singleplayer, &MainMenu::SingleplayerClicked, nullptr},
        {"MultiplayerButton", &MainMenu::Multiplayer, &MainMenu::MultiplayerClicked, &MainMenu::MultiplayerBadge},
        {"AccountButton", &MainMenu::Account, &MainMenu::AccountClicked, &MainMenu::AccountBadge},
        {"OptionsButton", &MainMenu::Options, &MainMenu::OptionsClicked, nullptr},
        {"QuitButton", &MainMenu::Quit, &MainMenu::QuitClicked, nullptr},
    };
    std::vector<MenuLook::MenuTextButton*> buttons;
    // The 0 is only a starting position; the repaint sets the real one. The handler copies the
    // member pointer out of the entry.
    for (const Entry& entry : entries)
        buttons.push_back(&MenuLook::AddButton(panel.Object(), entry.name, 40, 0, 360, 58,
                                               [&model, click = entry.click] { (model.*click)(); }));

    RectElement& footer = MenuLook::Place(root, "Footer", 40, 670, 1200, 36);
    TextLabel& footerText = MenuLook::AddPlainLabel(footer.Object(), "", MenuLook::SmallSize,
                                                    TextAnchor::MiddleCenter, MenuLook::Muted);

    // The button pointers are copied, as the vector ends with this function.
    auto repaint = [&model, buttons, &footerText, &panel] {
        // y is the top of the next shown button, 58 high with a gap of 16. Three shown buttons lie
        // at 30, 104 and 178 and leave y at 252; the frame becomes 266 high, 30 below the last
        // button's end at 236, the same margin as at the top.
        float y = 30;
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            const MenuButton& state = model.*(entries[i].state);
            MenuLook::Show(*buttons[i], state.Visible);
            buttons[i]->SetIsInteractable(state.Interactable);
            (*buttons[i]).SetText(state.Label);
            // A turn waits: the button's badge.
            const bool badge = entries[i].badge && model.*(entries[i].badge);
            buttons[i]->SetShowBadge(badge);
            if (badge) buttons[i]->SetBadgeText("!");
            // A hidden button takes no place, so the ones after it move up. Its label and state
            // were still set above.
            if (!state.Visible) continue;
            // y counts downwards here while the anchored position counts upwards, hence the minus.
            buttons[i]->Object().GetComponent<RectElement>()->AnchoredPosition = {40, -y};
            y += 58 + 16;
        }
        // The frame follows the number of shown buttons.
        panel.SizeDelta.y = y + 14;
        footerText.SetText(model.Footer);
    };
    // Held by the root, so the repaint stays subscribed as long as its elements exist.
    root.AddComponent<ViewSubscriptions>().Held.push_back(model.Changed.Subscribe(repaint));
    repaint();
    root.SetActive(false);
    return root;
}

}  // namespace Tremvoll::Kestrune::UI::Main
