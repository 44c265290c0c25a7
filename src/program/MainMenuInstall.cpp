// The main menu's content: the menus' screens, and a failed start of a saved game told once below them;
// a chapter that failed opens the campaign menu. The notice keeps to the bottom right, clear of the screens'
// back buttons.
#include "program/ProgramScenes.h"
#include "program/ProgramUi.h"
#include "core/ids/StringId.h"
#include "core/services/StringProvider.h"
#include "menus/MenuScene.h"
#include "shell/GameLoadFailure.h"

namespace Tremvoll::Kestrune::Program {

using namespace Engine;
using UI::Strings::StringId;
using UI::Strings::StringProvider;

void InstallMainMenu(Scene&, RectElement& canvas) {
    UI::Main::MenuScene& menus = UI::Main::InstallMenus(canvas);
    if (const auto failure = Lifecycle::GameLoadFailure::Take()) {
        if (failure->FromCampaign) menus.OpenFirst(UI::Main::MenuScreenId::Campaign);
        RectElement& notice = MakeRect(canvas.Object(), "LoadFailedNotice", {1.0f, 0.0f}, {520, 56}, {-24, 24});
        Fill(notice, {0.55f, 0.16f, 0.13f, 0.95f});
        MakeLabel(notice, StringProvider::Get(StringId::ActiveGameCouldNotLoad), 24,
                  TextAnchor::MiddleCenter);
    }
}

}  // namespace Tremvoll::Kestrune::Program
