// The in-game screen of the game scene. Until the in-game screen arrives, a plain one: it registers as the
// rules' MainUI, starts the active slot's game, saves into it, and offers the way back to the main menu.
#include "GameScene.h"
#include "ProgramScenes.h"
#include "ProgramUi.h"
#include "board/MainUI.h"
#include "core/Log.h"
#include "core/ids/StringId.h"
#include "core/services/StringProvider.h"
#include "engine/Component.h"
#include "rules/Game.h"
#include "screens/ActiveGameHelper.h"

namespace Tremvoll::Kestrune::Program {

namespace {

class PlainInGameScreen final : public Engine::Component, public UI::InGame::MainUI {
  public:
    void StartGame() override { StartActiveGameOrReturn(); }
    void SaveGame() override {
        try {
            UI::InGame::ActiveGameHelper::Save(Logic::Game::Serialize());
        } catch (const std::exception& error) {
            Log().error("Failed to save game: {}", error.what());
        }
    }

  protected:
    void OnEnabled() override { MainUI::SetCurrent(this); }
    void OnDestroyed() override {
        if (MainUI::Current() == this) MainUI::SetCurrent(nullptr);
    }
};

}  // namespace

void InstallInGameScreen(Engine::Scene& scene) {
    Engine::RectElement& canvas = MakeCanvas(scene, "MainUIRoot", false);
    canvas.Object().AddComponent<PlainInGameScreen>();
    Engine::RectElement& corner = MakeRect(canvas.Object(), "TopMenu", {1.0f, 1.0f}, {220, 64}, {-16, -16});
    MakeButton(corner, "ReturnToMainMenuButton",
               UI::Strings::StringProvider::Get(UI::Strings::StringId::TopMenuReturnToMainMenu),
               [] { ReturnToMainMenu(); });
}

}  // namespace Tremvoll::Kestrune::Program
