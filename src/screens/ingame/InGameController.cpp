/*
 * Drives the screen of a running game: it listens to the turn, round and end events, decides whose
 * view is shown and keeps the panels' data in step with the board. Changes go into State or a
 * public panel member, after which UpdateUi derives the visibility again or Changed alone
 * announces new data. Player orders are not run here; PostAction leaves them on the display
 * player's controller. Dialogs and attack reports continue through callbacks, so one message leads
 * to the next. Whoever leaves the board must first drop the subscriptions and the selection, as
 * both refer to it.
 */
#include "screens/ingame/InGameController.h"

#include <exception>

#include "board/GridController.h"
#include "board/Player.h"
#include "board/TechnologyId.h"
#include "board/TileInfo.h"
#include "campaign/CampaignHelper.h"
#include "campaign/TopicProvider.h"
#include "campaign/TutorialManager.h"
#include "core/Log.h"
#include "core/services/AnalyticsManager.h"
#include "core/services/AudioManager.h"
#include "core/services/Options.h"
#include "core/services/GameCamera.h"
#include "core/services/ReleaseManager.h"
#include "rules/ActionInfo.h"
#include "rules/BuffManager.h"
#include "rules/CampaignGameType.h"
#include "rules/Game.h"
#include "rules/GuideHooks.h"
#include "screens/ActiveGameHelper.h"
#include "screens/ingame/RangeIndicators.h"
#include "ui/dialogs/DialogAmountContent.h"
#include "ui/dialogs/DialogImageContent.h"
#include "ui/dialogs/DialogKeys.h"
#include "ui/dialogs/DialogManager.h"
#include "ui/dialogs/DialogTextContent.h"

namespace Tremvoll::Kestrune::UI::InGame {

bool InGameHost::StartActiveGame() { return ActiveGameHelper::StartActiveGame(); }

namespace {

using Analytics = Lifecycle::Analytics::AnalyticsManager;
using Dialogs::DialogInfo;
using Dialogs::DialogKeys::Accept;
using Logic::Player;
using Strings::StringId;

// A missing player or a seat without a controller gives an empty string, so it matches none of the
// type names and the callers need no null test.
std::string TypeOf(const Player* player) {
    return player && player->Controller ? player->Controller->Type() : std::string();
}

bool IsComputer(const Player* player) { return TypeOf(player) == "AI"; }
bool IsLocal(const Player* player) { return TypeOf(player) == "Local"; }

// The bool from the test adds 0 or 1, so the sum is the number of seats that pass.
int CountSeats(bool (*test)(const Player*)) {
    int n = 0;
    for (const auto& player : Logic::Game::Players()) n += test(player.get());
    return n;
}

bool IsPerson(const Player* player) {
    const std::string type = TypeOf(player);
    return type == "Local" || type == "Network";
}
bool IsNetwork(const Player* player) { return TypeOf(player) == "Network"; }
// A seat without a controller passes this test but fails IsPerson, so the two are not
// interchangeable.
bool IsNotComputer(const Player* player) { return !IsComputer(player); }

// The cast gives null both when there is no game type and when it is not a campaign; callers use
// that as the test for a campaign.
Logic::GameInfos::GameTypes::CampaignGameType* Campaign() {
    return dynamic_cast<Logic::GameInfos::GameTypes::CampaignGameType*>(Logic::Game::GameType());
}

std::vector<Logic::TileInfo*> AllTiles() {
    Logic::GridController* grid = Logic::Game::GridController();
    if (!grid || !grid->Grid()) return {};
    return grid->Grid()->Tiles();
}

// Without a dialog manager the dialog is dropped and its callback does not run from here. Callers
// that must go on regardless test the manager first, as ShowBuffOffer does.
void ShowDialog(DialogInfo info) {
    if (Dialogs::DialogManager* dialogs = Dialogs::DialogManager::Instance()) dialogs->Show(std::move(info));
}

// The blessing's gift, in the order the dialogs show it.
void AddBlessingContent(DialogInfo& info, const Logic::Buffs::Buff& buff) {
    // A part is added when the gift contains it, so 3 soldiers and 0 generals still give one troop
    // entry. The offer and the confirmation both use this and therefore show the same gift.
    if (buff.ConstructionProgress > 0) info.AddContent<Dialogs::DialogIconContent>(Icons::IconId::EndTurn);
    if (buff.ResourcesAmount != Logic::ResourcesAmount{})
        info.AddContent<Dialogs::DialogResourceAmountContent>(buff.ResourcesAmount);
    if (buff.SoldiersCount > 0 || buff.GeneralsCount > 0)
        info.AddContent<Dialogs::DialogTroopAmountContent>(buff.SoldiersCount, buff.GeneralsCount);
    if (buff.Technology != Logic::Research::TechnologyId::None)
        info.AddContent<Dialogs::DialogTechnologyContent>(buff.Technology);
}

}  // namespace

// A null host selects the built-in default one. The callbacks and subscriptions capture this, so
// the object must stay at its address while they are held.
InGameController::InGameController(InGameHost* host) : host_(host ? *host : defaultHost_) {
    State.Reset();
    State.ResourcesChanged = [this] { UpdateResources(); };
    State.PopulationChanged = [this] { UpdatePopulation(); };
    gameEvents_.push_back(Logic::Game::TurnStarted().Subscribe([this](auto&) { OnTurnStarted(); }));
    gameEvents_.push_back(Logic::Game::RoundStarted().Subscribe([this](auto&) { UpdateRounds(); }));
    gameEvents_.push_back(Logic::Game::GameEnded().Subscribe([this](auto&) { ShowEndGameScreen(); }));
    MainUI::SetCurrent(this);
    UpdateRounds();
    UpdateUi();
}

// The current pointer is cleared just when it still names this object; a controller that
// registered in the meantime keeps its place.
InGameController::~InGameController() {
    if (MainUI::Current() == this) MainUI::SetCurrent(nullptr);
}

// After this no turn, round, end or tile event held here reaches the controller. The paths that
// leave the game call it first, so that tearing down the board does not refresh the screen.
void InGameController::Unsubscribe() {
    gameEvents_.clear();
    tileInfoChanged_.Reset();
    tileTypeChanged_.Reset();
}

void InGameController::ResetState() {
    State.Reset();
    Changed();
}

// Gathers what the visibility rules need in one snapshot. Without a display player the two
// technology facts are false, because the && stops before the call.
MainUiFacts InGameController::Facts() const {
    const Player* display = State.DisplayPlayer();
    MainUiFacts facts;
    facts.Layout = State.UiLayout;
    facts.MenuOpened = State.MenuOpened;
    facts.IsFinished = Logic::Game::Current().IsFinished;
    facts.IsCampaign = Campaign() != nullptr;
    facts.HasDisplayPlayer = display != nullptr;
    facts.HasAdministration = display && display->HasResearched(Logic::Research::TechnologyId::Administration);
    facts.HasTrade = display && display->HasResearched(Logic::Research::TechnologyId::Trade);
    facts.PeopleSeats = CountSeats(&IsPerson);
    facts.OneHandedFriendlyLayout = Options::OneHandedFriendlyLayout();
    facts.TileSelected = State.CurrentActiveTile != nullptr;
    return facts;
}

void InGameController::StartGame() {
    // Nothing may point into the board that the start discards.
    ClearSelection(true);
    State.Reset();
    // The display player is forgotten both here and in the game, since the old pointer belongs to
    // the board being replaced.
    State.ForgetDisplayPlayer();
    Logic::Game::SetDisplayPlayer(nullptr);
    attackReport_.reset();
    attackView_.reset();
    PassDevice = {};
    Panel = EndPanel::None;
    // An end screen leaves the camera circling and a device hand-over leaves the scene hidden;
    // both are undone before the new game appears.
    host_.SetCameraRotating(false);
    UnhideScene();
    if (!host_.StartActiveGame()) {
        ReturnToMainMenu();
        return;
    }
    if (Logic::Game::Current().IsFinished) {
        // The result is worked out before the summary opens, because ShowEndGameScreen reads it
        // from the game type.
        if (Logic::Game::GameType()) Logic::Game::GameType()->GenerateResult();
        // The summary's dispatch: a won chapter reopens on its chapter end, never on the blank ranking.
        SummaryAction_OnClick();
    }
    Changed();
}

void InGameController::SaveGame() { SaveSlots::SaveGame(); }

void InGameController::UpdateResources() {
    // Without a display player the old figures stay, though listeners are still told of a change.
    if (const Player* display = State.DisplayPlayer())
        ResourcePanel.UpdateResources(display->ResourcesAmount(), display->ResourcesGain());
    Changed();
}

void InGameController::UpdatePopulation() {
    if (const Player* display = State.DisplayPlayer())
        Population.UpdatePopulation(display->CurrentPopulation(), display->MaximumPopulation());
    Changed();
}

void InGameController::UpdateRounds() {
    Rounds.UpdateRounds(Logic::Game::CurrentRound(), Logic::Game::MaxRounds());
    Changed();
}

void InGameController::UpdateUi() {
    // For replaces the whole visibility, so it has to come before UpdateInfoPanel, which then sets
    // the context panel and the main tabs by the selection. In the other order those two settings
    // would be lost.
    Visibility = MainUiVisibility::For(Facts());
    UpdateInfoPanel();
    Changed();
}

void InGameController::UpdateInfoPanel() {
    Logic::TileInfo* tile = State.CurrentActiveTile;
    // The two are exact opposites: a selected tile shows the context panel and hides the main
    // tabs, no tile does the reverse.
    Visibility.ContextPanel = tile != nullptr;
    Visibility.MainTabs = tile == nullptr;
    Changed();
    // The view moves aside for the context panel: left of it in landscape, above it in portrait.
    GameCamera::SetCameraOffset(tile && Options::AutoFocusView(), Landscape, false);
    if (!tile || !contextPanel_) return;
    contextPanel_->Show(tile);
    // The tabs are read back after Show, so the state holds the panel's values for the new tile
    // and not those of the previous one.
    State.ActiveContextTab = contextPanel_->ActiveTab();
    State.SelectedContextTab = contextPanel_->SelectedTab();
}

// Drops the tile here and in the host but redraws nothing; a caller that stays on the screen
// follows it with UpdateUi. The flag is handed to the host: true in the clean-up paths, false when
// the player cancels the selection.
void InGameController::ClearSelection(bool silently) {
    tileInfoChanged_.Reset();
    tileTypeChanged_.Reset();
    State.CurrentActiveTile = nullptr;
    host_.ClearTileSelection(silently);
}

void InGameController::CloseContextTabs() {
    ClearSelection(true);
    UpdateUi();
}

// The subscriptions to the previous tile go first, so at most one tile refreshes the panel. A null
// tile is valid and means that nothing is selected.
void InGameController::OnActiveTileChanged(Logic::TileInfo* tile) {
    tileInfoChanged_.Reset();
    tileTypeChanged_.Reset();
    State.CurrentActiveTile = tile;
    if (tile) {
        tileInfoChanged_ = tile->InfoChanged.Subscribe([this](auto&&...) { UpdateInfoPanel(); });
        tileTypeChanged_ = tile->TileTypeChanged.Subscribe([this](auto&&...) { UpdateInfoPanel(); });
        if (Options::AutoFocusView()) GameCamera::MoveCamera(tile->Column, tile->Row, false);
    }
    State.Selection.ClearCounts();
    UpdateUi();
    Logic::Game::Current().UpdateMilitaryFloatingInfo();
    UpdateRangeIndicators();
}

void InGameController::UpdateRangeIndicators() {
    const std::vector<Logic::TileInfo*> tiles = AllTiles();
    Logic::TileInfo* selected = State.CurrentActiveTile;
    // The result runs parallel to the tile list: entry i belongs to tiles[i], so both must come
    // from the same list and RangeIndicators::For must return one entry per tile.
    const std::vector<Logic::HighlightType> highlights =
        RangeIndicators::For(selected, Logic::Game::DisplayPlayer(), Options::ShowAttackInfo(), tiles);
    for (std::size_t i = 0; i < tiles.size(); ++i) tiles[i]->SetHighlight(highlights[i], selected);
}

// Turn hand-over.

void InGameController::OnTurnStarted() {
    Player* current = Logic::Game::CurrentPlayer();
    // With a network seat in the game the view stays with the first local player whoever's turn it
    // is. Without one, the display player changes in SetupPlayerUi, so during a computer's turn
    // the last person's view remains.
    if (CountSeats(&IsNetwork) > 0) {
        Player* first = Logic::Game::State().FirstLocalPlayer();
        // The game's display player first: the state's setter moves the camera, which the game mirrors.
        Logic::Game::SetDisplayPlayer(first);
        State.SetDisplayPlayer(first);
    }
    const std::string type = TypeOf(current);
    if (type == "AI" || type == "Network") {
        ClearSelection(true);
        State.UiLayout = type == "AI" ? MainUiLayout::AiTurn : MainUiLayout::NetworkTurn;
        UpdateUi();
    } else if (type == "Local") {
        // One local seat goes straight to its turn. With two or more the device changes hands, so
        // the scene is hidden until the start button is pressed: two local seats and a computer
        // show the hand-over at both local turns, even after the computer's.
        if (CountSeats(&IsLocal) < 2) {
            SetupPlayerUi();
        } else {
            HideScene();
            // The controller is not null here, as the type "Local" was read from it.
            PassDevice = {true, current, current->Controller->Name};
            Changed();
        }
    }
}

void InGameController::HideScene() {
    // The flag makes repeated calls harmless: the host is told just once per change, and
    // UnhideScene may be called when nothing is hidden, as StartGame does.
    if (sceneHidden_) return;
    sceneHidden_ = true;
    host_.SetSceneHidden(true);
    Changed();
}

void InGameController::UnhideScene() {
    if (!sceneHidden_) return;
    sceneHidden_ = false;
    host_.SetSceneHidden(false);
    Changed();
}

void InGameController::PassDeviceStartPressed() {
    PassDevice.Shown = false;
    StartLocalMultiplayerTurn();
}

void InGameController::PassDeviceMenuPressed() {
    PassDevice.Shown = false;
    ReturnToMainMenu();
}

void InGameController::StartLocalMultiplayerTurn() {
    // The view is switched to the new player before the scene is shown; the other way round the
    // previous player's map could appear for a moment.
    SetupPlayerUi();
    UnhideScene();
}

// Makes the current player the one displayed, then refreshes the tiles before the panels. It
// serves the start of a local turn, the hand-over and the return from an end screen, so it must
// work in the middle of a turn too.
void InGameController::SetupPlayerUi() {
    Player* current = Logic::Game::CurrentPlayer();
    Logic::Game::SetDisplayPlayer(current);
    State.SetDisplayPlayer(current);
    if (Logic::GridController* grid = Logic::Game::GridController()) {
        for (Logic::TileInfo* tile : AllTiles()) {
            grid->Hooks().UpdateTile(*tile, true);
            tile->UpdateInfo();
        }
    }
    State.UiLayout = MainUiLayout::LocalTurn;
    UpdateUi();
    UpdateRounds();
    UpdateResources();
    UpdatePopulation();
    // Comes last because it may open a dialog over the finished screen, and because it also starts
    // the waiting attack reports.
    if (Player* display = State.DisplayPlayer()) ShowBuffOffer(*display);
}

bool InGameController::ShouldOfferBuff() const {
    if (!ReleaseManager::EnableBlessings()) return false;
    // Chapters 1 and 2 get no offer and chapter 3 is the first that can; outside a campaign this
    // test does not apply.
    if (const auto* campaign = Campaign(); campaign && campaign->Chapter < 3) return false;
    // One seat that is not a computer's passes and two do not, so games shared between people have
    // no blessings.
    if (CountSeats(&IsNotComputer) >= 2) return false;
    if (Logic::Game::Current().IsFinished) return false;
    // Last: it counts the round as it answers.
    return Logic::Buffs::BuffManager::ShouldOfferBuff(Logic::Game::CurrentRound());
}

// Whether there is no offer, a refusal or a granted gift, the path ends in ShowNextMessage. A new
// early exit must keep that call, or the player's waiting reports would not open at the start of
// the turn.
void InGameController::ShowBuffOffer(Player& player) {
    if (!Dialogs::DialogManager::Instance() || !ShouldOfferBuff()) {
        ShowNextMessage(&player);
        return;
    }
    std::shared_ptr<Logic::Buffs::Buff> buff = Logic::Buffs::BuffManager::GetBuff(player);
    if (!buff) {
        ShowNextMessage(&player);
        return;
    }
    DialogInfo offer;
    offer.Type = Dialogs::DialogType::None;
    offer.Title = StringId::BlessingTitle;
    offer.AddContent<Dialogs::DialogTextContent>(StringId::BlessingMessage);
    offer.AddContent<Dialogs::DialogTextContent>(buff->Title(), Dialogs::DialogTextStyle::Heading);
    offer.AddContent<Dialogs::DialogTextContent>(buff->Description());
    AddBlessingContent(offer, *buff);
    offer.Buttons.emplace_back(std::string(Dialogs::DialogKeys::Decline), StringId::BlessingDecline);
    offer.Buttons.emplace_back(std::string(Accept), StringId::BlessingAccept);
    Player* target = &player;
    // The shared pointer keeps the gift alive until the answer comes, while the player is held by
    // plain pointer and must outlive the dialog.
    offer.Callback = [this, buff, target](const Dialogs::DialogResult& result) {
        // Reset runs for either answer and before the gift is granted; the captured pointer still
        // holds the gift for Grant and for the second dialog.
        Logic::Buffs::BuffManager::Reset();
        if (result.ButtonPressed != Accept) {
            ShowNextMessage(target);
            return;
        }
        buff->Grant(*target);
        DialogInfo granted;
        granted.Type = Dialogs::DialogType::Info;
        granted.Title = StringId::BlessingGrantedTitle;
        granted.AddContent<Dialogs::DialogTextContent>(StringId::BlessingGrantedText);
        AddBlessingContent(granted, *buff);
        granted.Buttons.emplace_back(std::string(Dialogs::DialogKeys::Ok), StringId::BlessingGrantedOk);
        // The reports wait until this confirmation is closed, so they do not open on top of it.
        granted.Callback = [this, target](const Dialogs::DialogResult&) { ShowNextMessage(target); };
        ShowDialog(std::move(granted));
    };
    ShowDialog(std::move(offer));
}

// Attack reports.

void InGameController::ProcessAttackResult(const std::shared_ptr<Attack::AttackInfo>& report) {
    if (!report) return;
    Player* display = State.DisplayPlayer();
    // Only seats that a person reads get a report: a computer's list would never be drained and would grow
    // with every save.
    auto queue = [&](Player* player) {
        if (player && player != display && !IsComputer(player)) player->PendingMessages.emplace_back(report);
    };
    queue(report->Attacker);
    if (report->Defender != report->Attacker) queue(report->Defender);
    if (display && (display == report->Attacker || display == report->Defender)) {
        display->PendingMessages.emplace_back(report);
        ShowNextMessage(display);
    }
}

// Takes the oldest message first and drops entries without a report until one can be shown. While
// a panel is open it returns without touching the list; closing that panel calls it again, so the
// list empties one report at a time.
void InGameController::ShowNextMessage(Player* player) {
    if (AttackPanelIsShowing() || !player) return;
    while (!player->PendingMessages.empty()) {
        std::shared_ptr<Attack::AttackInfo> report = player->PendingMessages.front().AttackInfo;
        // The entry is removed before the panel opens, otherwise closing it would bring up the
        // same report again.
        player->PendingMessages.erase(player->PendingMessages.begin());
        if (report) {
            ShowAttackResult(std::move(report));
            return;
        }
    }
}

void InGameController::ShowAttackResult(std::shared_ptr<Attack::AttackInfo> report) {
    // The next report is that of whoever watches when this one closes.
    report->Callback = [this] { ShowNextMessage(State.DisplayPlayer()); };
    // The view is built while report still points to the object, since the next line moves it
    // away.
    attackView_ = Attack::AttackPanelView::For(*report, Logic::Game::DisplayPlayer(), Logic::Game::CurrentPlayer());
    attackReport_ = std::move(report);
    Audio::AudioManager::PlayEffect(attackView_->Sound);
    Changed();
}

void InGameController::GoToAttackLocation() {
    if (attackReport_) GameCamera::MoveCamera(attackReport_->AttackLocationX, attackReport_->AttackLocationY, false);
}

void InGameController::AttackReportClosed() {
    // The members are emptied before the callback runs, because that leads to ShowNextMessage,
    // which gives up while a panel is showing. The local pointer keeps the report alive during its
    // own callback, and a second close finds nothing to call.
    std::shared_ptr<Attack::AttackInfo> closed = std::move(attackReport_);
    attackView_.reset();
    Changed();
    if (closed && closed->Callback) closed->Callback();
}

// Posting actions.

void InGameController::PostAction(Logic::Actions::ActionId action, Logic::TileInfo* tile) {
    Player* display = Logic::Game::DisplayPlayer();
    if (!display || !display->Controller) return;
    auto info = std::make_shared<Logic::Actions::ActionInfo>();
    info->Tile = tile;
    display->Controller->NextAction = action;
    display->Controller->NextActionInfo = std::move(info);
}

void InGameController::Execute(Logic::Actions::ActionId action) { PostAction(action, State.CurrentActiveTile); }

void InGameController::SetContextPanel(ContextPanel* panel) {
    contextPanel_ = panel;
    if (!panel) return;
    auto post = Actions::ActionsPanel::PostForDisplayPlayerExecutor();
    // Demolishing and stopping a construction detour through a question; other actions are posted
    // directly. The question posts through PostAction and not through this executor, so the player
    // is not asked twice.
    panel->SetExecutor([this, post](Logic::Actions::ActionId action) {
        if (action == Logic::Actions::ActionId::DemolishBuilding) return DemolishBuildingConfirmation();
        if (action == Logic::Actions::ActionId::StopConstruction) return StopConstructionConfirmation();
        post(action);
    });
}

void InGameController::EndTurn() { PostAction(Logic::Actions::ActionId::EndTurn, nullptr); }

void InGameController::ConfirmAndPost(Logic::Actions::ActionId action, StringId title, StringId text,
                                      StringId cancel, std::string_view confirmKey, StringId confirm) {
    // The tile is fixed when the question is asked, so a later change of selection cannot move the
    // action to another tile.
    Logic::TileInfo* tile = State.CurrentActiveTile;
    Logic::Actions::ActionInfo asked;
    asked.Tile = tile;
    // The guide is asked before the dialog opens and can refuse the action, in which case the
    // player sees no question.
    if (!Logic::Guide::GuideHooks::Instance().HandleActionExecuting(action, &asked)) return;
    DialogInfo question;
    question.Type = Dialogs::DialogType::Question;
    question.Title = title;
    question.AddContent<Dialogs::DialogTextContent>(text);
    question.Buttons.emplace_back(std::string(Dialogs::DialogKeys::Cancel), cancel);
    question.Buttons.push_back(Dialogs::DialogDestructiveButtonInfo(std::string(confirmKey), confirm));
    // The view's characters might be gone when the button is pressed, so the callback keeps its
    // own copy of the key.
    const std::string key(confirmKey);
    question.Callback = [this, action, tile, key](const Dialogs::DialogResult& result) {
        if (result.ButtonPressed == key) PostAction(action, tile);
    };
    ShowDialog(std::move(question));
}

void InGameController::DemolishBuildingConfirmation() {
    ConfirmAndPost(Logic::Actions::ActionId::DemolishBuilding, StringId::DemolishBuildingQuestionHeader,
                   StringId::DemolishBuildingQuestion, StringId::DemolishBuildingQuestionCancel,
                   Dialogs::DialogKeys::Demolish, StringId::DemolishBuildingQuestionDemolish);
}

void InGameController::StopConstructionConfirmation() {
    ConfirmAndPost(Logic::Actions::ActionId::StopConstruction, StringId::StopConstructionQuestionHeader,
                   StringId::StopConstructionQuestion, StringId::StopConstructionQuestionCancel,
                   Dialogs::DialogKeys::Stop, StringId::StopConstructionQuestionStop);
}

void InGameController::CancelTileSelection() {
    ClearSelection(false);
    UpdateUi();
}

// Pressing the open tab again closes it. The guard is given the tab that would result, so it also
// sees a closing as None and can refuse it; CloseMainTabs does not ask it.
void InGameController::SelectMainTab(TabId tab) {
    const TabId next = State.SelectedMainTab == tab ? TabId::None : tab;
    if (MainTabGuard && !MainTabGuard(next)) return;
    State.SelectedMainTab = next;
    Changed();
}

void InGameController::CloseMainTabs() {
    State.SelectedMainTab = TabId::None;
    Changed();
}

// The top menu.

void InGameController::ToggleMenu() {
    State.MenuOpened = !State.MenuOpened;
    // MenuOpened is one of the facts behind the visibility, so Changed alone would not be enough.
    UpdateUi();
}

void InGameController::OpenOptions() {
    // Options and help answer just in a local player's turn; during a computer's or network turn
    // the press has no effect and the menu stays open.
    if (State.UiLayout != MainUiLayout::LocalTurn) return;
    State.MenuOpened = false;
    OptionsOpen = true;
    UpdateUi();
}

void InGameController::CloseOptions() {
    OptionsOpen = false;
    UpdateUi();
}

void InGameController::Help() {
    if (State.UiLayout != MainUiLayout::LocalTurn) return;
    State.MenuOpened = false;
    UpdateUi();
    // Forced: with tutorials off the topic made for that state must still show.
    const bool disabled = Logic::Tutorial::TutorialManager::TutorialsDisabled();
    ShowTutorial(disabled ? Logic::Tutorial::TopicId::TutorialSystemDisabled : Logic::Tutorial::TopicId::TutorialSystem,
                 true, nullptr);
}

// Leaves an unfinished game. The slot is read at the start for the analytics report, and the
// events are cut off before the selection goes and the menu loads.
void InGameController::ReturnToMainMenu() {
    const std::optional<std::string> slot = ActiveGameHelper::ActiveSlot();
    Unsubscribe();
    ClearSelection(true);
    State.ForgetDisplayPlayer();
    State.MenuOpened = false;
    Analytics::GameLeave(slot);
    Audio::AudioManager::SetMusic(Audio::AudioId::MainMenuMusic);
    host_.LoadMainMenu();
    Changed();
}

void InGameController::ShowTutorial(Logic::Tutorial::TopicId topic, bool force, std::function<void()> executeAction) {
    using Logic::Tutorial::TutorialManager;
    DialogInfo info;
    info.Type = Dialogs::DialogType::Tutorial;
    info.Title = StringId::TutorialDialogHeader;
    info.CloseByBackgroundClick = false;
    // An unknown topic gives no items, and the dialog then opens with its title and buttons alone.
    if (const Logic::Tutorial::Topic* shown = Logic::Tutorial::TopicProvider::Get(topic)) {
        for (const auto& item : shown->Items) {
            if (item.Icon != Icons::IconId::None) info.AddContent<Dialogs::DialogIconContent>(item.Icon);
            info.AddContent<Dialogs::DialogTextContent>(item.Text);
            if (item.Graphic != Icons::IconId::None) info.AddContent<Dialogs::DialogImageContent>(item.Graphic);
        }
    }
    const bool disabled = TutorialManager::TutorialsDisabled();
    // This must be worked out before the callback takes the function by move, since executeAction
    // may be empty afterwards. A forced topic has just a close button; an unforced one with an
    // action has the tutorial switch, cancel and execute.
    const bool offersExecute = !force && executeAction;
    if (!force)
        info.Buttons.emplace_back(std::string(Dialogs::DialogKeys::Disable),
                                  disabled ? StringId::TutorialDialogEnableTutorial
                                           : StringId::TutorialDialogDisableTutorial);
    info.Buttons.emplace_back(std::string(Dialogs::DialogKeys::Close),
                              offersExecute ? StringId::TutorialDialogCancel : StringId::TutorialDialogClose);
    if (offersExecute) info.Buttons.emplace_back(std::string(Dialogs::DialogKeys::Execute), StringId::TutorialDialogExecute);
    info.Callback = [execute = std::move(executeAction)](const Dialogs::DialogResult& result) {
        if (result.ButtonPressed == Dialogs::DialogKeys::Disable) {
            // The setting is read again when the button is pressed, so the press reverses what
            // holds then, not what held when the dialog was built.
            if (TutorialManager::TutorialsDisabled()) TutorialManager::ResetTutorial();
            else TutorialManager::DisableTutorial();
        } else if (result.ButtonPressed == Dialogs::DialogKeys::Execute && execute) {
            execute();
        }
    };
    ShowDialog(std::move(info));
}

bool InGameController::ShowStoryEvent(StringId title, StringId message, Icons::IconId image, bool headerImage, int x,
                                      int y) {
    // False tells the caller that the event was not shown, so it can be told apart from one the
    // player has seen.
    if (!Dialogs::DialogManager::Instance()) return false;
    DialogInfo info;
    info.Type = Dialogs::DialogType::Story;
    info.Title = title;
    info.CloseByBackgroundClick = false;
    if (headerImage) {
        info.HeaderImage = image;
    } else {
        info.AddContent<Dialogs::DialogIconContent>(image);
    }
    info.AddContent<Dialogs::DialogTextContent>(message);
    info.Buttons.emplace_back(std::string(Dialogs::DialogKeys::Ok), StringId::CampaignStoryEventOk);
    ShowDialog(std::move(info));
    // Both coordinates must differ from -1 for the camera to move; (-1, 5) leaves it where it is.
    if (x != -1 && y != -1) GameCamera::MoveCamera(x, y, false);
    return true;
}

// The end screens.

void InGameController::EndScreenCommon() {
    host_.SetCameraRotating(true);
    Player* display = Logic::Game::DisplayPlayer();
    // Tile visibility is set again for the display player, so that the map behind the end screen
    // matches the finished game.
    for (Logic::TileInfo* tile : AllTiles()) tile->SetVisibility(display);
    ClearSelection(true);
    // The report is dropped without running its callback; calling AttackReportClosed here could
    // open the next waiting report over the end screen.
    attackReport_.reset();
    attackView_.reset();
    State.MenuOpened = false;
    OptionsOpen = false;
}

void InGameController::ShowEndGameScreen() {
    EndScreenCommon();
    Logic::GameInstance& game = Logic::Game::Current();
    AfterGame::AfterGameFacts facts;
    facts.Result = game.GameType ? &game.GameType->Result : nullptr;
    facts.CurrentRound = game.CurrentRound;
    // Zero or a negative limit becomes -1, so 30 stays 30 and 0 gives -1. The statistics' round
    // count uses -1 too, when there are none.
    facts.MaxRounds = game.MaxRounds > 0 ? game.MaxRounds : -1;
    facts.StatsRounds = game.Stats ? game.Stats->Round.Count() : -1;
    // The view is built before the analytics and the sound, as both are chosen from its fields.
    AfterGamePanel = AfterGame::AfterGameView::For(facts);
    Panel = EndPanel::AfterGame;
    Audio::AudioManager::SetMusic(Audio::AudioId::NoMusic);
    const std::optional<std::string> slot = ActiveGameHelper::ActiveSlot();
    if (AfterGamePanel.Won) Analytics::GameWin(slot);
    else Analytics::GameLoss(slot);
    Audio::AudioManager::PlayEffect(AfterGamePanel.Sound);
    UpdateUi();
}

void InGameController::ShowChapterEnd(int x, int y) {
    // The epilogue's check asks again at every territory update and every action: its win (the sound, the
    // circling camera, the revealed map, the reported win) comes once a session.
    if (chapterEndShown_) return;
    OpenChapterEnd(x, y);
}

void InGameController::OpenChapterEnd(int x, int y) {
    // Set on this path too, so a chapter end reopened by the player also keeps ShowChapterEnd from
    // showing it again.
    chapterEndShown_ = true;
    if (x != -1 && y != -1) GameCamera::MoveCamera(x, y, false);
    EndScreenCommon();
    const auto* campaign = Campaign();
    // Outside a campaign the view is built for chapter 0.
    AfterChapterPanel = AfterGame::AfterChapterView::For(campaign ? campaign->Chapter : 0);
    Panel = EndPanel::AfterChapter;
    Audio::AudioManager::SetMusic(Audio::AudioId::NoMusic);
    Analytics::GameWin(ActiveGameHelper::ActiveSlot());
    Audio::AudioManager::PlayEffect(Audio::AudioId::GameWin);
    UpdateUi();
}

void InGameController::SummaryAction_OnClick() {
    const auto* campaign = Campaign();
    if (campaign && campaign->IsWon) OpenChapterEnd(-1, -1);  // asked for by the person: shown again
    else ShowEndGameScreen();
}

void InGameController::ReturnFromEndPanel() {
    host_.SetCameraRotating(false);
    Panel = EndPanel::None;
    State.Reset();
    // SetupPlayerUi takes its player from the current one, so this makes the view return to the
    // person who was watching, whoever's turn the game ended in.
    Logic::Game::Current().CurrentPlayer = Logic::Game::DisplayPlayer();
    SetupPlayerUi();
}

void InGameController::ReturnFromEndGameScreen() { ReturnFromEndPanel(); }
void InGameController::ReturnFromChapterEnd() { ReturnFromEndPanel(); }

// Unlike ReturnToMainMenu this finishes the active game and reports no leave, since the end screen
// has already reported a win or a loss.
void InGameController::ReturnToMainMenuAfterGame() {
    ActiveGameHelper::FinishGame();
    Unsubscribe();
    ClearSelection(true);
    State.ForgetDisplayPlayer();
    Audio::AudioManager::SetMusic(Audio::AudioId::MainMenuMusic);
    host_.LoadMainMenu();
    Changed();
}

void InGameController::ContinueCampaign() {
    const auto* campaign = Campaign();
    if (!campaign) return;
    // The number is copied while the campaign is still in place; FinishChapter runs last, once the
    // events, the selection and the display player have been let go.
    const int chapter = campaign->Chapter;
    Unsubscribe();
    ClearSelection(true);
    State.ForgetDisplayPlayer();
    Logic::Campaign::CampaignHelper::FinishChapter(chapter);
}

void InGameController::ShowStatistics() {
    Logic::GameInstance& game = Logic::Game::Current();
    if (!game.Stats) return;
    // The panel gets plain pointers to the players, so it must not be used after the game that
    // owns them is gone. Without statistics the method returns and the panel shown so far stays.
    std::vector<const Player*> players;
    for (const auto& player : game.Players) players.push_back(player.get());
    StatsPanel.Show(*game.Stats, std::move(players), game.CurrentRound);
    Panel = EndPanel::Statistics;
    Changed();
}

void InGameController::StatisticsBack() {
    // Just the panel is switched back: AfterGamePanel still holds its contents, and going through
    // ShowEndGameScreen would repeat the sound and the analytics report.
    Panel = EndPanel::AfterGame;
    Changed();
}

}  // namespace Tremvoll::Kestrune::UI::InGame
