// The menu screens over an in-memory settings store, a headless dialog manager, a scene loader that counts
// its loads, a name filter that masks one word, and footer providers the test sets.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "campaign/TutorialManager.h"
#include "core/DateTime.h"
#include "core/Json.h"
#include "core/services/RecordingServices.h"
#include "engine/Clock.h"
#include "engine/World.h"
#include "menus/MenuNavigator.h"
#include "menus/MenuServices.h"
#include "rules/Game.h"
#include "rules/GameInstance.h"
#include "screens/GameSceneLoader.h"
#include "shell/FooterInfoManager.h"
#include "shell/ParveloxSDK.h"
#include "shell/SanitationManager.h"
#include "ui/dialogs/DialogManager.h"

namespace Tremvoll::Kestrune::Testing {

class CountingSceneLoader final : public UI::InGame::GameSceneLoader {
  public:
    CountingSceneLoader() { Install(this); }
    ~CountingSceneLoader() override { Install(nullptr); }
    CountingSceneLoader(const CountingSceneLoader&) = delete;
    CountingSceneLoader& operator=(const CountingSceneLoader&) = delete;
    void LoadGameScene() override { ++Loads; }
    int Loads = 0;
};

class FakeMenuServices final : public UI::Main::MenuServices {
  public:
    FakeMenuServices() { Install(this); }
    ~FakeMenuServices() override { Install(nullptr); }
    FakeMenuServices(const FakeMenuServices&) = delete;
    FakeMenuServices& operator=(const FakeMenuServices&) = delete;

    std::optional<UI::Main::MenuProfile> Profile() const override { return SignedIn; }
    std::optional<UI::Main::MenuProfile> SignedIn;
};

// A footer provider whose text the test sets, as the publisher's answer arrives.
class FakeFooter final : public Lifecycle::FooterInfo::IFooterInfoProvider {
  public:
    std::string GetFooterInfo() override { return Text; }
    void Arrive(std::string text) {
        Text = std::move(text);
        FooterInfoChanged.Raise(*this);
    }
    std::string Text;
};

// The edition's footer providers are made on first use and live on the publisher bridge's object; the
// bridge gets a world of its own that outlasts every test.
inline void AttachPublisherWorld() {
    static Engine::ManualClock clock;
    static Engine::World world{clock};
    static const bool attached = (com::parvelox::sdk::ParveloxSDK::Attach(&world), true);
    (void)attached;
}

class MenusTest : public ::testing::Test {
  protected:
    void SetUp() override {
        AttachPublisherWorld();
        // The name filter's word list holds one word.
        Lifecycle::Sanitation::SanitationManager::SetProvider(
            std::make_unique<Lifecycle::Sanitation::ChineseSanitationProvider>(
                std::vector<std::string>{"badword"}));
        Lifecycle::FooterInfo::FooterInfoManager::SetProviders({});
        Logic::Game::Reset();
        Logic::Tutorial::TutorialManager::ForgetCache();
        for (auto id : {UI::Main::MenuScreenId::MainMenu, UI::Main::MenuScreenId::Campaign,
                        UI::Main::MenuScreenId::Singleplayer, UI::Main::MenuScreenId::Multiplayer,
                        UI::Main::MenuScreenId::NewGame, UI::Main::MenuScreenId::Options})
            navigator_.Register(id, {});
    }
    void TearDown() override {
        Lifecycle::Sanitation::SanitationManager::SetProvider(nullptr);
        Lifecycle::FooterInfo::FooterInfoManager::SetProviders({});
        Logic::Tutorial::TutorialManager::ForgetCache();
        Logic::Game::Reset();
    }

    std::map<std::string, std::string>& Store() { return services_.Settings; }
    bool Has(const std::string& key) { return Store().contains(key); }

    // The short saved game of a two-seat game last changed on the given day of December 2026.
    static std::string SavedOn(int day, const std::string& firstName = "Player 1") {
        Logic::GameInstance game;
        Logic::GameInfos::PlayerInfo seat;
        seat.PlayerType = Logic::GameInfos::PlayerType::Local;
        seat.Name = firstName;
        game.Info.Players.push_back(seat);
        seat.PlayerType = Logic::GameInfos::PlayerType::Ai;
        seat.Name = "AI 1";
        game.Info.Players.push_back(seat);
        DataValue parsed = Json::DeserializeData(game.SerializeEmpty());
        parsed.AsContainer()->Set("LastChange", DateTime(2026, 12, day, 10, 0, 0, DateTimeKind::Utc));
        return Json::Serialize(*parsed.AsContainer());
    }

    // Answers the top dialog with the button of this key.
    bool Answer(const std::string& key) {
        UI::Dialogs::DialogWindow* top = dialogs_.Top();
        if (!top) return false;
        const auto buttons = top->Info().ShownButtons();
        for (std::size_t i = 0; i < buttons.size(); ++i)
            if (buttons[i].Id == key) return top->PressButton(i);
        return false;
    }
    bool DialogOpen() const { return dialogs_.Top() && dialogs_.Top()->IsOpen(); }

    RecordingServices services_;
    FakeMenuServices menuServices_;
    CountingSceneLoader loader_;
    UI::Dialogs::DialogManager dialogs_;
    UI::Main::MenuNavigator navigator_;
};

}  // namespace Tremvoll::Kestrune::Testing
