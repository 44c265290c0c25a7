// The main menu's content: until the menus arrive, a plain list of its buttons. Continue opens the active
// saved game, Exit ends the program; the other buttons have no screen yet. A failed start of a saved game
// is told here once.
#include "ProgramScenes.h"
#include "ProgramUi.h"
#include "core/ids/StringId.h"
#include "core/services/ReleaseManager.h"
#include "core/services/StringProvider.h"
#include "engine/Host.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "screens/ActiveGameHelper.h"
#include "shell/GameLoadFailure.h"

namespace Tremvoll::Kestrune::Program {

using namespace Engine;
using UI::Strings::StringId;
using UI::Strings::StringProvider;

// Places each block by an anchor on the canvas: the title at the top centre, the button panel in
// the middle, the version in the bottom right corner and a possible failure notice at the bottom
// centre.
void InstallMainMenu(Scene& scene, RectElement& canvas) {
    World& world = scene.OwnerWorld();
    RectElement& title = MakeRect(canvas.Object(), "Title", {0.5f, 1.0f}, {800, 120}, {0, -40});
    MakeLabel(title, "<b>KESTRUNE</b>", 72, TextAnchor::MiddleCenter, AccentColor);

    RectElement& panel = MakeRect(canvas.Object(), "MainMenu", {0.5f, 0.5f}, {420, 470}, {0, -40});
    Fill(panel, PanelColor);
    VerticalLayoutGroup& column = panel.Object().AddComponent<VerticalLayoutGroup>();
    // Seven buttons share this column. Of the panel's 470 units, 48 go to padding and 72 to the
    // six gaps, which leaves 350, or 50 for each button.
    column.Padding = {24, 24, 24, 24};
    column.Spacing = 12;

    // Continue needs both a chosen slot and a non-empty saved text; with either one absent the
    // button is still built but cannot be pressed.
    const bool canContinue = UI::InGame::ActiveGameHelper::ActiveSlot().has_value() &&
                             !UI::InGame::ActiveGameHelper::Get().empty();
    Button& continueButton = MakeButton(panel, "ContinueButton", StringProvider::Get(StringId::MainMenuContinue), [] {
        // The slot is asked for again at the press, so the game opened is the one active then and
        // not the one active when the menu was built.
        if (const auto slot = UI::InGame::ActiveGameHelper::ActiveSlot())
            UI::InGame::ActiveGameHelper::LoadGame(*slot);
    });
    continueButton.SetInteractable(canContinue);
    for (auto [name, id] : {std::pair{"CampaignButton", StringId::MainMenuCampaign},
                            std::pair{"SingleplayerButton", StringId::MainMenuSingleplayer},
                            std::pair{"MultiplayerButton", StringId::MainMenuMultiplayer},
                            std::pair{"AccountButton", StringId::MainMenuAccount},
                            std::pair{"OptionsButton", StringId::MainMenuOptions}})
        MakeButton(panel, name, StringProvider::Get(id), [] {});
    // The handler keeps a reference to the world, which therefore has to outlive the button. The
    // host is looked up at the press, and without one the press does nothing.
    MakeButton(panel, "ExitButton", StringProvider::Get(StringId::MainMenuExit), [&world] {
        if (Host* host = world.Service<Host>()) host->RequestQuit();
    });

    RectElement& version = MakeRect(canvas.Object(), "Version", {1.0f, 0.0f}, {400, 40}, {-12, 8});
    std::string versionText = StringProvider::Get(StringId::MainMenuVersionFormat);
    // Replaces the three characters of the first placeholder; a translation that has none is shown
    // as it stands.
    if (const auto at = versionText.find("{0}"); at != std::string::npos)
        versionText.replace(at, 3, ReleaseManager::VersionName);
    MakeLabel(version, versionText, 18, TextAnchor::LowerRight, {0.75f, 0.8f, 0.88f, 1});

    if (Lifecycle::GameLoadFailure::Take()) {
        RectElement& notice = MakeRect(canvas.Object(), "LoadFailedNotice", {0.5f, 0.0f}, {640, 56}, {0, 24});
        Fill(notice, {0.55f, 0.16f, 0.13f, 0.95f});
        MakeLabel(notice, StringProvider::Get(StringId::ActiveGameCouldNotLoad), 24, TextAnchor::MiddleCenter);
    }
}

}  // namespace Tremvoll::Kestrune::Program
