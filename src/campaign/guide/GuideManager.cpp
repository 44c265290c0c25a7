/*
 * Leads the player through the first chapters with a list of steps, of which one is current. The
 * Handle methods pass the player's input to that step, which says whether the input is allowed and
 * may mark itself as completed; NextStep then closes it and activates the next. Steps call back
 * into the manager to set the hint, the highlight and the veil, and VeilState gathers these for
 * the screen. GetInfo and Set carry the progress through a saved game, and finished or skipped
 * guides are remembered through TutorialManager.
 */
#include "campaign/guide/GuideManager.h"

#include <chrono>
#include <limits>

#include "board/GridController.h"
#include "board/MainUI.h"
#include "board/TileInfo.h"
#include "campaign/TutorialManager.h"
#include "campaign/guide/GuideScreen.h"
#include "core/DataFormatError.h"
#include "core/services/StringProvider.h"
#include "rules/CampaignGameType.h"
#include "rules/Game.h"
#include "rules/LocalPlayerController.h"

namespace Tremvoll::Kestrune::Logic::Guide {

using Tutorial::TopicId;
using Tutorial::TutorialManager;
using UI::Strings::StringProvider;

// Seconds on a clock that never runs backwards. Its zero point is arbitrary, so only differences
// between two calls mean anything.
double GuideScreen::Now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

namespace {

void RefreshScreen() {
    if (UI::InGame::MainUI* screen = UI::InGame::MainUI::Current()) screen->UpdateUi();
    GuideScreen::Current().UpdateUi();
}

// Null when there is no game type or when it is not a campaign.
const GameInfos::GameTypes::CampaignGameType* Campaign() {
    return dynamic_cast<const GameInfos::GameTypes::CampaignGameType*>(Game::GameType());
}

}  // namespace

GuideManager& GuideManager::Instance() {
    static GuideManager guide;
    // The static initializer makes the installation happen once, on the first call, after the
    // manager itself has been constructed.
    static const bool installed = (GuideHooks::Install(&guide), true);
    (void)installed;
    return guide;
}

// Null for the index -1 that stands before the first step, for an index past the end and for an
// empty entry in the list, so callers must test the result.
GuideStep* GuideManager::CurrentStep() const {
    if (Index < 0 || Index >= static_cast<int>(Steps.size())) return nullptr;
    return Steps[static_cast<std::size_t>(Index)].get();
}

void GuideManager::SetIsActive(bool active) {
    if (!active) ClearTileHints();
    active_ = active;
}

// An inactive guide is saved without steps and with index 0. An empty entry is written as an empty
// record, which keeps the later steps at their index.
DataContainer GuideManager::GetInfo() const {
    DataList steps;
    if (active_)
        for (const auto& step : Steps) steps.emplace_back(step ? step->Serialize() : DataContainer());
    return DataContainer{{"Steps", std::move(steps)}, {"Index", active_ ? Index : 0}, {"Active", active_}};
}

void GuideManager::Set(const DataContainer& info) {
    // Everything is read into locals first; if a record is faulty, the throw leaves the running
    // guide as it was.
    std::vector<std::unique_ptr<GuideStep>> steps;
    for (const DataValue& record : info.GetList("Steps")) {
        const DataContainer* values = record.AsContainer();
        if (!values) throw DataFormatError("Guide: a step is no record");
        steps.push_back(GuideStep::Make(*values));
    }
    const int index = info.GetInt("Index");
    const bool active = info.GetBool("Active");
    Steps = std::move(steps);
    // A step with prerequisites cannot be resumed by itself, so the loop walks back to one without
    // them. With index 5 and prerequisites on steps 5 and 4 it stops at 3; it goes no lower than
    // 0.
    Index = index;
    while (Index > 0 && CurrentStep() && CurrentStep()->HasPrerequisites()) --Index;
    if (!active) ClearTileHints();
    // Must be set before ResumeStep, which does nothing for an inactive guide.
    active_ = active;
    immediate_ = false;
    ResumeStep();
}

// GetInfo does not save the hint, the highlight or the veil, so activating the current step again
// is its chance to set them.
void GuideManager::ResumeStep() {
    // An index past the list or an unknown step kind is left as it is: nothing answers, nothing breaks.
    if (active_)
        if (GuideStep* step = CurrentStep()) step->Activate(*this);
}

void GuideManager::InitForChapter(int chapter) {
    // Also true when tutorials are switched off, so the guide then does not start for these
    // chapters.
    if (chapter == 1 && TutorialManager::HasSeenTutorial(TopicId::GuideChapter1)) return;
    if (chapter == 2 && TutorialManager::HasSeenTutorial(TopicId::GuideChapter2)) return;
    Steps = ChapterSteps(chapter);
    // One before the first step, so that NextStep moves to index 0. With an empty list NextStep
    // finds 0 >= 0 and ends the guide at once.
    Index = -1;
    active_ = true;
    immediate_ = false;
    highlighted_ = GuideElement::None;
    veil_ = false;
    hintActive_ = false;
    // Negative means no tick yet; TimerTick then takes its first call as the starting time.
    lastTick_ = -1;
    NextStep();
}

// Completes the current step and activates the following one, going on as long as Activate returns
// true. From step 0, if step 1 returns true and step 2 false, the order is complete 0, activate 1,
// complete 1, activate 2, and step 2 stays current.
void GuideManager::NextStep() {
    // The Handle methods advance when they find this flag set. It is cleared before Complete, so
    // an event raised in there does not advance again because of the old mark.
    if (GuideStep* step = CurrentStep()) step->MarkedForCompletion = false;
    while (true) {
        if (GuideStep* step = CurrentStep()) step->Complete(*this);
        // Past the last step the guide is recorded as finished, then switched off. The steps stay
        // in the list, but index -1 makes CurrentStep return null.
        if (Index + 1 >= static_cast<int>(Steps.size())) {
            CompleteTutorial();
            Index = -1;
            ClearTileHints();
            active_ = false;
            RefreshScreen();
            return;
        }
        ++Index;
        GuideStep* next = CurrentStep();
        if (!next || !next->Activate(*this)) break;
    }
    RefreshScreen();
}

void GuideManager::UpdateStep() {
    RefreshScreen();
}

// The chapter comes from the running campaign, not from the value given to InitForChapter. Outside
// a campaign, or in other chapters, nothing is recorded.
void GuideManager::CompleteTutorial() {
    const auto* campaign = Campaign();
    if (!campaign) return;
    if (campaign->Chapter == 2) TutorialManager::MarkTutorialSeen(TopicId::GuideChapter2);
    if (campaign->Chapter == 1) TutorialManager::MarkTutorialSeen(TopicId::GuideChapter1);
}

// True when the seat whose turn it is has a local player's controller. The action handlers ask
// this so that other seats' actions neither advance the guide nor get refused by it.
bool GuideManager::PersonPlays() const {
    const Player* player = Game::Current().CurrentPlayer;
    return player && player->Controller &&
           dynamic_cast<const LocalPlayerController*>(player->Controller.get()) != nullptr;
}

// With no current step every selection is allowed. Otherwise the answer is that of the step that
// received the tile, taken before NextStep may move on to another.
bool GuideManager::HandleTileSelect(TileInfo* tile) {
    GuideStep* step = active_ ? CurrentStep() : nullptr;
    if (!step) return true;
    const bool allowed = step->OnTileSelect(*this, tile);
    if (step->MarkedForCompletion)
        NextStep();
    else
        UpdateStep();
    return allowed;
}

bool GuideManager::HandleActionExecuting(Actions::ActionId action, const Actions::ActionInfo*) {
    GuideStep* step = active_ ? CurrentStep() : nullptr;
    if (!step || !PersonPlays()) return true;
    const bool allowed = step->OnActionExecuting(*this, action);
    // Completion is not tested here; a mark set at this point takes effect in
    // HandleActionExecuted, once the action has run.
    UpdateStep();
    return allowed;
}

void GuideManager::HandleActionExecuted(Actions::ActionId action, const Actions::ActionInfo*) {
    GuideStep* step = active_ ? CurrentStep() : nullptr;
    if (!step || !PersonPlays()) return;
    step->OnActionExecuted(*this, action);
    if (step->MarkedForCompletion)
        NextStep();
    else
        UpdateStep();
}

bool GuideManager::HandleTabSelect(TabId tab, bool isUserAction) {
    GuideStep* step = active_ ? CurrentStep() : nullptr;
    if (!step) return true;
    const bool allowed = step->OnTabSelect(*this, tab);
    if (step->MarkedForCompletion)
        NextStep();
    else
        UpdateStep();
    // The step hears of every tab change, but only one made by the user can be refused.
    return isUserAction ? allowed : true;
}

bool GuideManager::HandleAttackAction(AttackAction action) {
    GuideStep* step = active_ ? CurrentStep() : nullptr;
    if (!step) return true;
    const bool allowed = step->OnAttackAction(*this, action);
    if (step->MarkedForCompletion) NextStep();
    return allowed;
}

void GuideManager::HandleGuideHintContinueButtonClick() {
    GuideStep* step = active_ ? CurrentStep() : nullptr;
    // The step decides whether closing its hint finishes it; if not, or with no active step, the
    // screen is merely refreshed.
    if (step && step->OnHintClosed(*this))
        NextStep();
    else
        UpdateStep();
}

void GuideManager::HandleGuideHintSkipButtonClick() {
    // The answer arrives through a callback that uses this manager, so the manager must still
    // exist then; the one from Instance lives until the program ends.
    GuideScreen::Current().AskSkip([this](const std::string& key) {
        if (key != "SKIP") return;
        // Both guides are marked whichever is running, so skipping one also keeps the other from
        // starting.
        TutorialManager::MarkTutorialSeen(TopicId::GuideChapter1);
        TutorialManager::MarkTutorialSeen(TopicId::GuideChapter2);
        SetIsActive(false);
        RefreshScreen();
    });
}

// Passes the tick on at most once in a little over a second. With calls at 10.0, 10.5, 11.0 and
// 11.2 the first only sets the start, the next two are at most 1.0 after it and are dropped, and
// 11.2 reaches the step and becomes the new start.
void GuideManager::TimerTick() {
    if (!active_) return;
    const double now = Now();
    if (lastTick_ < 0) {
        lastTick_ = now;
        return;
    }
    if (now - lastTick_ <= 1.0) return;
    lastTick_ = now;
    if (GuideStep* step = CurrentStep()) step->OnTick(*this);
    RefreshScreen();
}

GuideVeilState GuideManager::VeilState() const {
    GuideVeilState state;
    state.Visible = active_;
    if (!active_) return state;
    state.Focused = highlighted_;
    // Darkening needs an element to leave bright, while blocking follows the veil alone: a veil
    // with no highlighted element blocks without darkening.
    state.Darken = veil_ && highlighted_ != GuideElement::None;
    state.Block = veil_;
    state.ShowHint = hintActive_;
    if (!hintActive_) return state;
    state.Hint = hint_;
    state.Instruction = instruction_;
    state.ShowHintButton = hintButton_;
    state.ShowSkipButton = skipButton_;
    return state;
}

void GuideManager::ShowHint(StringId hint, StringId instruction, bool showClose, bool showSkip) {
    ShowHint(StringProvider::Get(hint), instruction, showClose, showSkip);
}

void GuideManager::ShowHint(const std::string& hintText, StringId instruction, bool showClose, bool) {
    hint_ = hintText;
    instruction_ = instruction == StringId::Empty ? "" : StringProvider::Get(instruction);
    hintButton_ = showClose;
    // Every hint offers the skip: a goal that can no longer be reached must not hold the game.
    skipButton_ = true;
    hintActive_ = true;
}

void GuideManager::HighlightUiElement(GuideElement element, bool useVeil) {
    highlighted_ = element;
    veil_ = useVeil;
}

void GuideManager::HintTiles(const std::vector<TileInfo*>& tiles) {
    GuideScreen::Current().HighlightTiles(tiles);
}

// Moves the camera to the tile nearest the middle of the box around all the tiles. For row and
// column pairs (2, 3), (4, 4) and (6, 9) the middle is (4, 6), the squared distances are 13, 4 and
// 13, and the second tile wins. Choosing from the list keeps the target on a tile that was asked
// for.
void GuideManager::CenterOnTiles(const std::vector<TileInfo*>& tiles) {
    if (tiles.empty()) return;
    int rowMin = std::numeric_limits<int>::max(), rowMax = std::numeric_limits<int>::min();
    int colMin = rowMin, colMax = rowMax;
    for (const TileInfo* tile : tiles) {
        rowMin = std::min(rowMin, tile->Row);
        rowMax = std::max(rowMax, tile->Row);
        colMin = std::min(colMin, tile->Column);
        colMax = std::max(colMax, tile->Column);
    }
    // Dividing by 2.0 keeps the half: rows 2 and 5 give 3.5.
    const double row = (rowMin + rowMax) / 2.0;
    const double column = (colMin + colMax) / 2.0;
    TileInfo* best = tiles.front();
    double bestDistance = std::numeric_limits<double>::max();
    for (TileInfo* tile : tiles) {
        const double distance = (tile->Row - row) * (tile->Row - row) + (tile->Column - column) * (tile->Column - column);
        // Strictly less, so the earlier tile wins a tie.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = tile;
        }
    }
    GuideScreen::Current().MoveCamera(*best);
}

std::vector<TileInfo*> GuideManager::GetTiles(GuideTileType type, const Player* player) const {
    using Tiles::TileTypeId;
    std::vector<TileInfo*> tiles;
    const GridController* board = Game::Current().GridController;
    if (!board || !board->Grid() || !player) return tiles;
    auto is = [](const TileInfo& tile, TileTypeId id) { return tile.TileType() && tile.TileType()->Id == id; };
    for (TileInfo* tile : board->Grid()->Tiles()) {
        // Only the player's own tiles with a storehouse distance above -1 qualify: 0 passes, -1
        // does not.
        if (tile->Owner() != player || !(tile->StorehouseDistance > Decimal(-1))) continue;
        bool match = false;
        switch (type) {
            case GuideTileType::Coast:
                // Coast means grassland with at least one water neighbour. Such a tile also
                // matches Grassland, so the kinds overlap.
                if (is(*tile, TileTypeId::Grassland))
                    for (const TileInfo* neighbour : tile->Neighbors())
                        match = match || is(*neighbour, TileTypeId::Water);
                break;
            case GuideTileType::Forest:
                match = is(*tile, TileTypeId::Forest);
                break;
            case GuideTileType::Stone:
                match = is(*tile, TileTypeId::Rocks);
                break;
            case GuideTileType::Grassland:
                match = is(*tile, TileTypeId::Grassland);
                break;
            case GuideTileType::Border:
                match = is(*tile, TileTypeId::Grassland) && tile->Distances().BorderDist == 0;
                break;
            // Specific has no rule of its own here and yields no tiles; TilesOf resolves it from
            // the step's list.
            default:
                break;
        }
        if (match) tiles.push_back(tile);
    }
    return tiles;
}

std::vector<TileInfo*> GuideManager::TilesOf(GuideTileType type, const TilePairs& pairs) const {
    // For these five kinds the listed pairs are ignored and the current player's tiles are
    // searched instead.
    if (type != GuideTileType::Specific &&
        (type == GuideTileType::Coast || type == GuideTileType::Forest || type == GuideTileType::Stone ||
         type == GuideTileType::Grassland || type == GuideTileType::Border))
        return GetTiles(type, Game::Current().CurrentPlayer);
    std::vector<TileInfo*> tiles;
    const GridController* board = Game::Current().GridController;
    if (!board || !board->Grid()) return tiles;
    // Pairs are column first, then row. A pair for which the grid has no tile is dropped, and
    // ownership is not checked.
    for (const auto& [column, row] : pairs)
        if (TileInfo* tile = board->Grid()->GetTileAt(column, row)) tiles.push_back(tile);
    return tiles;
}

TileInfo* GuideManager::SelectedTile() const {
    return GuideScreen::Current().SelectedTile();
}
TabId GuideManager::SelectedMainTab() const {
    return GuideScreen::Current().SelectedMainTab();
}
TabId GuideManager::SelectedContextTab() const {
    return GuideScreen::Current().SelectedContextTab();
}
ResourcesAmount GuideManager::PlayerResources() const {
    const Player* player = Game::Current().CurrentPlayer;
    // Without a current player a default amount is returned, so steps need not test for one.
    return player ? player->ResourcesAmount() : ResourcesAmount{};
}
// Taken from the current screen object rather than straight from the system clock, so TimerTick
// measures in the screen's time.
double GuideManager::Now() const {
    return GuideScreen::Current().Now();
}

}  // namespace Tremvoll::Kestrune::Logic::Guide
