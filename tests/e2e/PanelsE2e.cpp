// The context panel and the trade, research and administration pages on a real window, driven by clicks
// through the window's input over the first turns of a prepared game, each page compared with its golden
// picture.
#include <gtest/gtest.h>

#include <filesystem>

#include "ProgramDriving.h"
#include "board/GridController.h"
#include "board/GridControllerQueries.h"
#include "board/TileInfo.h"
#include "board/TileTypeProvider.h"
#include "campaign/CampaignHooks.h"
#include "core/services/ReleaseManager.h"
#include "core/services/StringProvider.h"
#include "engine/Host.h"
#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiImage.h"
#include "rules/Game.h"
#include "rules/GameManager.h"
#include "screens/PanelLook.h"
#include "screens/administration/AdministrationPanelView.h"
#include "screens/contexttabs/ContextPanelView.h"
#include "screens/mapeditor/EditorPanel.h"
#include "screens/research/ResearchPanelView.h"
#include "screens/trade/TradePanelView.h"

namespace Tremvoll::Kestrune::Testing {
namespace {

using namespace UI::InGame;
using Engine::RectElement;
using Logic::Actions::ActionId;
using Logic::Tiles::TileTypeId;

// The map view's selection, which the panels read as the grid's selected tile.
class Selection final : public Logic::GridControllerQueries {
  public:
    Selection() { Install(this); }
    ~Selection() override { Install(nullptr); }
    Logic::TileInfo* ActiveTile() const override { return tile; }
    // Landing tiles for the expedition, as the grid would find them across the water.
    ExpeditionDirections GetExpeditionDirections(Logic::TileInfo* start) override {
        return start == expedition ? landings : ExpeditionDirections{};
    }
    Logic::TileInfo* tile = nullptr;
    Logic::TileInfo* expedition = nullptr;
    ExpeditionDirections landings;
};

// The tutorial dialog, answered with its execute button at once; a forced one has only its close button.
class TutorialAnswers final : public Logic::Campaign::CampaignHooks {
  public:
    TutorialAnswers() { Install(this); }
    ~TutorialAnswers() override { Install(nullptr); }
    void ShowTutorial(Logic::Tutorial::TopicId topic, bool force,
                      const std::function<void()>& execute) override {
        shown.push_back(topic);
        if (!force && execute) execute();
    }
    std::vector<Logic::Tutorial::TopicId> shown;
};

class PanelsE2e : public ::testing::Test {
  protected:
    void SetUp() override {
        Engine::HostOptions options;
        options.Window = {"panels", 1280, 720, true, false};
        options.TimeSource = &clock;
        options.TargetFrameRate = 30;
        options.Audio = false;
        std::string error;
        host = Engine::Host::Create(options, error);
        if (!host) GTEST_SKIP() << "no GL context: " << error;
        UI::Strings::StringProvider::SetLanguage("EN");
        Logic::Game::Reset();
    }
    void TearDown() override { Logic::Game::Reset(); }

    // Every rectangle below the root with that object name, in tree order.
    static void Find(Engine::SceneObject& root, const std::string& name, std::vector<RectElement*>& found) {
        for (std::size_t i = 0; i < root.ChildCount(); ++i) {
            Engine::SceneObject& child = root.Child(i);
            if (!child.IsMarkedForDestruction() && child.ActiveInHierarchy()) {
                if (child.Name() == name)
                    if (RectElement* rect = child.GetComponent<RectElement>()) found.push_back(rect);
                Find(child, name, found);
            }
        }
    }
    RectElement& Nth(const std::string& name, std::size_t n = 0) {
        std::vector<RectElement*> found;
        Find(*canvas, name, found);
        EXPECT_LT(n, found.size()) << name;
        return *found.at(n);
    }
    void Click(RectElement& target) {
        host->PushClick(E2e::PixelOf(*host, target));
        host->RunFrame();
        manager->Step();  // the posted action runs on the next frame
        host->RunFrame();
    }
    void Compare(const std::string& name) {
        host->RunFrame();
        host->RunFrame();
        E2e::ExpectGolden(host->Screenshot(), name);
    }

    Engine::ManualClock clock;
    std::unique_ptr<Engine::Host> host;
    std::unique_ptr<Logic::GameManager> manager;
    Engine::SceneObject* canvas = nullptr;
    Selection selection;
    TutorialAnswers tutorials;
};

std::string NewGame() {
    Logic::GameInfos::GameInfo info;
    info.GameType = Logic::GameInfos::GameTypeId::Fixed;
    info.MapType = Logic::GameMapType::Plains;
    info.MapSize = Logic::GameMapSize::Tiny;
    info.RandomSeed = 5;
    for (int i = 0; i < 2; ++i) {
        Logic::GameInfos::PlayerInfo seat;
        seat.PlayerType = Logic::GameInfos::PlayerType::Local;
        seat.Name = i == 0 ? "Aldric" : "Brenna <b>";
        seat.PlayerColor = static_cast<Logic::PlayerColor>(i == 0 ? 2 : 0);
        info.Players.push_back(seat);
    }
    Logic::GameInstance menu;
    menu.Info = info;
    return menu.SerializeEmpty();
}

// The n-th of the shown build buttons of a page, in the order the page draws them.
std::size_t ShownBuildIndex(const Actions::ActionsPanel& buttons, ActionId action) {
    std::size_t index = 0;
    for (const auto& build : buttons.BuildActions()) {
        if (!build->Current().Shown) continue;
        if (build->Action() == action) return index;
        ++index;
    }
    ADD_FAILURE() << "no shown build button for " << *EnumName(action);
    return 0;
}

// The n-th of the shown buttons of a page, in the order the page draws them.
std::size_t ShownIndex(const Actions::ActionsPanel& buttons, ActionId action) {
    std::size_t index = 0;
    for (const auto& display : buttons.Displays()) {
        if (!display->Current().Shown) continue;
        if (display->ActionType == action) return index;
        ++index;
    }
    ADD_FAILURE() << "no shown button for " << *EnumName(action);
    return 0;
}

TEST_F(PanelsE2e, TheFirstTurnsArePlayedThroughThePanelsWithRealClicks) {
    manager =
        std::make_unique<Logic::GameManager>();  // before the start: the first turn hands it the controller
    Logic::Game::Start(NewGame());
    Logic::GameInstance& game = Logic::Game::Current();
    Logic::Player& me = *game.Players[0];
    Logic::Player& neighbour = *game.Players[1];
    auto& grid = *game.GridController->Grid();
    // The prepared game: a fuller stock, a garrison at home, a forest of ours and a neighbour's barracks in
    // sight.
    me.SetResourcesAmount({200, 120, 90, 60});
    Logic::TileInfo* home = nullptr;
    for (Logic::TileInfo* tile : grid.Tiles())
        if (tile->Owner() == &me && tile->TileType()->Id == TileTypeId::Headquarters) home = tile;
    ASSERT_NE(home, nullptr);
    Logic::UnitList garrison;
    for (int i = 0; i < 3; ++i) garrison.Create(Logic::UnitList::UnitTypeId::Soldier);
    garrison.Create(Logic::UnitList::UnitTypeId::General);
    home->SetCurrentLandUnits(std::move(garrison));
    std::vector<Logic::TileInfo*> fields;
    for (Logic::TileInfo* tile : grid.Tiles())
        if (tile->Owner() == &me && tile->TileType()->IsGrassland) fields.push_back(tile);
    ASSERT_GE(fields.size(), 6u);
    Logic::TileInfo* field = fields[0];
    Logic::TileInfo* wood = fields[1];
    wood->SetTileType(&Logic::Tiles::TileTypeProvider::Get(TileTypeId::Forest));
    Logic::TileInfo* enemy = nullptr;
    int nearest = 1 << 30;
    for (Logic::TileInfo* tile : grid.Tiles())
        if (tile->Owner() == &neighbour && tile->TileType()->IsGrassland &&
            grid.GetDistance(*tile, *home) < nearest) {
            nearest = grid.GetDistance(*tile, *home);
            enemy = tile;
        }
    ASSERT_NE(enemy, nullptr);
    enemy->SetTileType(&Logic::Tiles::TileTypeProvider::Get(TileTypeId::Barracks));
    // A full garrison, so that it holds against our attack on its own and stays the neighbour's.
    Logic::UnitList defenders;
    for (int i = 0; i < 4; ++i) defenders.Create(Logic::UnitList::UnitTypeId::Soldier);
    enemy->SetCurrentLandUnits(std::move(defenders));
    enemy->SetVisibility(&me);

    Engine::SceneObject& root = host->GetWorld().CreateObject("Canvas");
    canvas = &root;
    root.AddComponent<Engine::Canvas>();
    root.AddComponent<RectElement>();
    root.AddComponent<Engine::UiImage>().Color = {0.09f, 0.12f, 0.17f, 1.0f};

    Actions::AttackSelection counts;
    ContextPanel panel(counts);
    RectElement& contextFrame = Look::Place(root, "ContextPanel", 1280 - ContextPanelView::Width - 16, 16,
                                            ContextPanelView::Width, ContextPanelView::Height);
    std::function<void()> refresh;
    ContextPanelView context(contextFrame, panel, [&] { refresh(); });

    TradePanel trade;
    RectElement& tradeFrame = Look::Place(root, "TradePanel", (1280 - TradePanelView::Width) / 2, 100,
                                          TradePanelView::Width, TradePanelView::Height);
    TradePanelView tradeView(tradeFrame, trade, [&] { refresh(); });

    Research::ResearchPanelState researchState;
    Research::ResearchPanel research(researchState);
    RectElement& researchFrame =
        Look::Place(root, "ResearchPanel", 16, 16, Research::ResearchPanelView::Width,
                    Research::ResearchPanelView::Height);
    Research::ResearchPanelView researchView(researchFrame, research, [&] { refresh(); });

    Administration::AdministrationPanel administration;
    RectElement& administrationFrame = Look::Place(
        root, "AdministrationPanel", (1280 - Administration::AdministrationPanelView::Width) / 2, 30,
        Administration::AdministrationPanelView::Width, Administration::AdministrationPanelView::Height);
    Administration::AdministrationPanelView administrationView(administrationFrame, administration,
                                                               [&] { refresh(); });

    // One page at a time, as the screen shows them; every refresh redraws from the game.
    RectElement* shown = &contextFrame;
    refresh = [&] {
        for (RectElement* frame : {&contextFrame, &tradeFrame, &researchFrame, &administrationFrame})
            frame->Object().SetActive(frame == shown);
        panel.Show(selection.tile);
        context.Repaint();
        trade.UpdateUI();
        tradeView.Repaint();
        research.UpdateUI();
        researchView.Repaint();
        administration.UpdateUI();
        administrationView.Repaint();
    };
    auto open = [&](RectElement& frame, Logic::TileInfo* tile) {
        shown = &frame;
        selection.tile = tile;
        counts.ClearCounts();
        refresh();
        host->RunFrame();
    };
    auto step = [&](RectElement& target) {
        Click(target);
        refresh();
        host->RunFrame();
    };

    // Research Agriculture: pick its tile, then the research button.
    open(researchFrame, nullptr);
    std::size_t agriculture = 0;
    for (std::size_t i = 0; i < research.Displays.size(); ++i)
        if (research.Displays[i].Research->Id == Logic::Research::TechnologyId::Agriculture) agriculture = i;
    step(Nth("ResearchDisplay", agriculture));
    EXPECT_EQ(researchState.CurrentSelected, Logic::Research::TechnologyId::Agriculture);
    Compare("panel-research");
    step(Nth("DetailsResearchAction"));
    EXPECT_TRUE(me.HasResearched(Logic::Research::TechnologyId::Agriculture));

    // A farm on the field, from the build page.
    open(contextFrame, field);
    step(Nth("Tab", 1));
    ASSERT_EQ(panel.ActiveTab(), TabId::ContextBuild);
    Compare("panel-build");
    step(Nth("ResourceActionButton", ShownBuildIndex(panel.Build.BuildActionPanel, ActionId::BuildFarm)));
    EXPECT_EQ(field->TileType()->Id, TileTypeId::FarmConstructing);
    EXPECT_EQ(panel.ActiveTab(), TabId::ContextBuild);  // the chosen page stays open while offered

    // A lumberjack in the forest.
    open(contextFrame, wood);
    step(Nth("Tab", 1));
    step(Nth("ResourceActionButton",
             ShownBuildIndex(panel.Build.BuildActionPanel, ActionId::BuildLumberjack)));
    EXPECT_EQ(wood->TileType()->Id, TileTypeId::WoodcutterConstructing);

    // The farm's construction on its information page.
    open(contextFrame, field);
    step(Nth("Tab", 0));
    ASSERT_EQ(panel.ActiveTab(), TabId::ContextInfo);
    Compare("panel-info");

    // A soldier from the headquarters' military page.
    open(contextFrame, home);
    std::size_t militaryTab = 0;
    for (const ContextTab* tab : panel.Tabs()) {
        if (!tab->Offered) continue;
        if (tab->Id == TabId::ContextMilitary) break;
        ++militaryTab;
    }
    step(Nth("Tab", militaryTab));
    ASSERT_EQ(panel.ActiveTab(), TabId::ContextMilitary);
    Compare("panel-military");
    step(Nth("ActionDisplay", ShownIndex(panel.Military.MilitaryActionPanel, ActionId::TrainSoldier)));
    EXPECT_TRUE(home->IsRecruitingSoldier());

    // The neighbour's barracks: all soldiers and the general, then the attack.
    open(contextFrame, enemy);
    step(Nth("Tab", 1));
    ASSERT_EQ(panel.ActiveTab(), TabId::ContextAttack);
    step(Nth("Amount", 3));  // generals: All
    step(Nth("Amount", 7));  // soldiers: All
    EXPECT_EQ(counts.CurrentSoldiers, panel.Attack.AttackActionsPanel.AvailableSoldiers);
    EXPECT_GT(counts.CurrentSoldiers, 0);
    Compare("panel-attack");
    step(Nth("AttackAction"));
    EXPECT_FALSE(me.Controller->NextAction.has_value());
    EXPECT_TRUE(enemy->Owner() != &neighbour || home->CurrentLandUnits().Count() < 4)
        << "the attack was fought";

    // The neighbour's barracks on the information page: its owner by the name its player typed.
    step(Nth("Tab", 0));
    ASSERT_EQ(panel.ActiveTab(), TabId::ContextInfo);
    EXPECT_EQ(panel.Info.ControlledBy.ControlledByPlayer, "Brenna <b>");
    Compare("panel-owner");

    // Pausing a lumberjack from its management page.
    Logic::TileInfo* lumberjack = fields[2];
    lumberjack->SetTileType(&Logic::Tiles::TileTypeProvider::Get(TileTypeId::Lumberjack));
    open(contextFrame, lumberjack);
    step(Nth("Tab", 1));
    ASSERT_EQ(panel.ActiveTab(), TabId::ContextManage);
    Compare("panel-manage");
    // A long press shows the topic and posts nothing, also when the finger is lifted over the button.
    const glm::vec2 pause = E2e::PixelOf(
        *host, Nth("ActionDisplay", ShownIndex(panel.Manage.ManageActionPanel, ActionId::PauseProduction)));
    host->PushFinger(SDL_FINGERDOWN, 3, pause);
    for (int frame = 0; frame < 40; ++frame) host->RunFrame();
    host->PushFinger(SDL_FINGERUP, 3, pause);
    host->RunFrame();
    manager->Step();
    refresh();
    host->RunFrame();
    EXPECT_EQ(tutorials.shown.size(), 1u);
    EXPECT_FALSE(lumberjack->IsProductionPaused());
    step(Nth("ActionDisplay", ShownIndex(panel.Manage.ManageActionPanel, ActionId::PauseProduction)));
    EXPECT_TRUE(lumberjack->IsProductionPaused());
    EXPECT_EQ(tutorials.shown.size(), 1u);  // the topic is seen now: the press posts at once

    // An expedition ready to sail, with landings to the east and the west: west is picked, then it starts.
    Logic::TileInfo* ship = fields[3];
    ship->SetTileType(&Logic::Tiles::TileTypeProvider::Get(TileTypeId::ExpeditionReady));
    selection.expedition = ship;
    selection.landings.Add(Logic::ExpeditionDirection::East, fields[4]);
    selection.landings.Add(Logic::ExpeditionDirection::West, fields[5]);
    open(contextFrame, ship);
    std::size_t expeditionTab = 0;
    for (const ContextTab* tab : panel.Tabs()) {
        if (!tab->Offered) continue;
        if (tab->Id == TabId::ContextExpedition) break;
        ++expeditionTab;
    }
    step(Nth("Tab", expeditionTab));
    ASSERT_EQ(panel.ActiveTab(), TabId::ContextExpedition);
    EXPECT_EQ(counts.SelectedDirection, Logic::ExpeditionDirection::East);
    Click(Nth("DirectionToggle", 1));
    EXPECT_EQ(counts.SelectedDirection, Logic::ExpeditionDirection::West);
    Compare("panel-expedition");
    Click(Nth("StartExpeditionAction"));
    EXPECT_FALSE(me.Controller->NextAction.has_value());
    EXPECT_NE(ship->TileType()->Id, TileTypeId::ExpeditionReady) << "the expedition left";

    // Trade five wood for five food.
    open(tradeFrame, nullptr);
    const Logic::ResourcesAmount stock = me.ResourcesAmount();
    step(Nth("TradeButton", 0));
    EXPECT_EQ(me.ResourcesAmount(), stock + Logic::ResourcesAmount({5, -5, 0, 0}));
    Compare("panel-trade");

    // Serve the house before the estate.
    open(administrationFrame, nullptr);
    step(Nth("MoveUp", 3));
    EXPECT_EQ((*me.FoodPrios)[2], TileTypeId::House);
    Compare("panel-administration");
}

// The designers' editor behind the developer flag: a water brush paints the tiles picked next, and the
// edited game goes to the clipboard as saved text that starts again as the edited game.
TEST_F(PanelsE2e, TheEditorPaintsWithItsBrushAndCopiesTheGame) {
    ReleaseManager::SetEnableDeveloperActions(true);
    manager = std::make_unique<Logic::GameManager>();
    Logic::Game::Start(NewGame());
    Logic::GameInstance& game = Logic::Game::Current();
    Logic::Player& me = *game.Players[0];
    std::vector<Logic::TileInfo*> fields;
    for (Logic::TileInfo* tile : game.GridController->Grid()->Tiles())
        if (tile->Owner() == &me && tile->TileType()->IsGrassland) fields.push_back(tile);
    ASSERT_GE(fields.size(), 3u);

    Engine::SceneObject& root = host->GetWorld().CreateObject("Canvas");
    canvas = &root;
    root.AddComponent<Engine::Canvas>();
    root.AddComponent<RectElement>();
    root.AddComponent<Engine::UiImage>().Color = {0.09f, 0.12f, 0.17f, 1.0f};
    EditorPanel editor;
    editor.ShowEditor = true;
    std::string copied;
    editor.SetClipboardText = [&](const std::string& text) {
        host->SetClipboardText(text);
        copied = text;
    };
    Actions::AttackSelection counts;
    ContextPanel panel(counts, &editor);
    RectElement& frame = Look::Place(root, "ContextPanel", 1280 - ContextPanelView::Width - 16, 16,
                                     ContextPanelView::Width, ContextPanelView::Height);
    std::function<void()> refresh;
    ContextPanelView view(frame, panel, [&] { refresh(); });
    refresh = [&] {
        panel.Show(selection.tile);
        view.Repaint();
    };
    selection.tile = fields[0];
    refresh();
    host->RunFrame();
    ASSERT_TRUE(panel.Editor->Offered);
    std::size_t editorTab = 0;
    for (const ContextTab* tab : panel.Tabs()) {
        if (!tab->Offered) continue;
        if (tab->Id == TabId::ContextEditor) break;
        ++editorTab;
    }
    Click(Nth("Tab", editorTab));
    ASSERT_EQ(panel.ActiveTab(), TabId::ContextEditor);
    Click(Nth("BrushToggle", 4));
    EXPECT_EQ(editor.ActiveBrush(), TileTypeId::Water);
    Compare("panel-editor");

    for (Logic::TileInfo* tile : {fields[1], fields[2]}) {
        selection.tile = tile;
        refresh();
        host->RunFrame();
        EXPECT_EQ(tile->TileType()->Id, TileTypeId::Water);
    }
    Click(Nth("BrushToggle", 0));
    Click(Nth("EditorCommand", 4));
    ASSERT_FALSE(copied.empty());
    const int column = fields[2]->Column, row = fields[2]->Row;
    Logic::Game::Start(copied);
    EXPECT_EQ(Logic::Game::Current().GridController->Grid()->GetTileAt(column, row)->TileType()->Id,
              TileTypeId::Water);
    ReleaseManager::Reset();
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Testing
