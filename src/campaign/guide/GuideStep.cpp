/*
 * Carries out the guide's steps, each of which shows a hint, lets through the input it asks for
 * and refuses the rest. Activate starts a step and returns true if its goal is already met, in
 * which case no hint is shown. The handlers before an input return whether it may go ahead, and a
 * fulfilled goal sets MarkedForCompletion; Complete then clears the highlights. A refused input,
 * or a tick after HighlightSeconds, points the player at the right place. Serialize and Make turn
 * a step into a record and back, so both must agree on type names and keys.
 */
#include "campaign/guide/GuideStep.h"

#include <algorithm>

#include "board/GridController.h"
#include "board/TileInfo.h"
#include "board/TileType.h"
#include "campaign/guide/GuideManager.h"
#include "core/DataFormatError.h"
#include "core/services/StringProvider.h"
#include "rules/Game.h"

namespace Tremvoll::Kestrune::Logic::Guide {

using UI::Strings::StringProvider;

namespace {

// The number is cast without a range check. As records hold the bare number, renumbering an enum
// changes the meaning of records already written.
template <class E>
E ReadEnum(const DataContainer& record, std::string_view key) {
    return static_cast<E>(record.GetInt(key));
}

template <class E>
void WriteEnum(DataContainer& record, std::string key, E value) {
    record.Add(std::move(key), static_cast<std::int32_t>(value));
}

// Tells a missing text from an empty one: the first is an error, while an empty text is valid and
// stands for no tile pairs.
std::string RequiredText(const DataContainer& record, std::string_view key) {
    const auto text = record.GetString(key);
    if (!text) throw DataFormatError("Guide step: no \"" + std::string(key) + "\"");
    return *text;
}

// Null is never contained, so a deselection or an empty selection can't pass for a right tile.
bool Contains(const std::vector<TileInfo*>& tiles, const TileInfo* tile) {
    return tile && std::find(tiles.begin(), tiles.end(), tile) != tiles.end();
}

// The hint with its {0} and {1} filled in.
std::string Formatted(StringId format, const std::vector<int>& args) {
    std::string text = StringProvider::Get(format);
    // The position in `args` is the slot number: args of 20 and 5 put 20 for every {0} and 5 for
    // every {1}. A slot without an argument stays in the text as it is.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string slot = "{" + std::to_string(i) + "}";
        const std::string value = std::to_string(args[i]);
        // The search goes on behind the inserted value, so replaced text is not scanned again. In
        // "{0} wood" with 20, the slot at 0 is replaced and the next search starts at 2.
        for (std::size_t at = text.find(slot); at != std::string::npos; at = text.find(slot, at + value.size()))
            text.replace(at, slot.size(), value);
    }
    return text;
}

}  // namespace

// Joins pairs as column,row with semicolons between them: {4, 4} and {4, 5} give "4,4;4,5". An
// empty list gives an empty text, which ReadTilePairs turns back into an empty list.
std::string WriteTilePairs(const TilePairs& pairs) {
    std::string text;
    for (const auto& [column, row] : pairs) {
        if (!text.empty()) text += ";";
        text += std::to_string(column) + "," + std::to_string(row);
    }
    return text;
}

TilePairs ReadTilePairs(const std::string& text) {
    TilePairs pairs;
    std::size_t start = 0;
    // `end` is set to the text's size for the last part, so `start` becomes size + 1 and the loop
    // ends. For "5,7" the size is 3: the part is "5,7", `start` becomes 4, and 4 <= 3 fails.
    while (start <= text.size()) {
        std::size_t end = text.find(';', start);
        if (end == std::string::npos) end = text.size();
        const std::string part = text.substr(start, end - start);
        // Must move on before the `continue` below, or an empty part would be read forever.
        start = end + 1;
        if (part.empty()) continue;
        const std::size_t comma = part.find(',');
        if (comma == std::string::npos) throw DataFormatError("Guide step: no tile in \"" + part + "\"");
        // stoi throws invalid_argument for text without a number and out_of_range for one too
        // large. Both derive from logic_error, so callers get a single error type for bad records.
        try {
            pairs.emplace_back(std::stoi(part.substr(0, comma)), std::stoi(part.substr(comma + 1)));
        } catch (const std::logic_error&) {
            throw DataFormatError("Guide step: no tile in \"" + part + "\"");
        }
    }
    return pairs;
}

// ---- GuideStep ----

bool GuideStep::Activate(GuideManager& guide) {
    // Starts the clock for WasShownForThreshold. The kinds call this first and then decide for
    // themselves whether their goal is already met.
    Shown = guide.Now();
    return false;
}

bool GuideStep::WasShownForThreshold(const GuideManager& guide) const {
    return guide.Now() - Shown > HighlightSeconds;
}

void GuideStep::ResetShown(const GuideManager& guide) {
    Shown = guide.Now();
}

// The guard keeps repeated wrong inputs and ticks from setting the same highlight again. Steps
// that use it clear `highlighted_` in Activate, so a step activated a second time can highlight
// again. The veil is not used here.
void GuideStep::HighlightOnce(GuideManager& guide, GuideElement element) {
    if (highlighted_) return;
    highlighted_ = true;
    guide.HighlightUiElement(element, false);
}

// Type goes in beside the fields of the kind because Make picks the class by it. Passing state
// such as Shown, `highlighted_` and MarkedForCompletion is not written; Activate sets up the first
// two anew where they are used.
DataContainer GuideStep::Serialize() const {
    DataContainer record;
    record.Add("Type", Type());
    Write(record);
    return record;
}

// A missing or unknown type gives null, which the caller has to check, whereas bad content in a
// known type can throw from Read. A new kind needs its name here, equal to what its Type()
// returns.
std::unique_ptr<GuideStep> GuideStep::Make(const DataContainer& record) {
    const std::string type = record.GetString("Type").value_or("");
    std::unique_ptr<GuideStep> step;
    if (type == "ShowHint")
        step = std::make_unique<ShowHintGuideStep>();
    else if (type == "SelectTile")
        step = std::make_unique<SelectTileGuideStep>();
    else if (type == "SelectTab")
        step = std::make_unique<SelectTabGuideStep>();
    else if (type == "ExecuteAction")
        step = std::make_unique<ExecuteActionGuideStep>();
    else if (type == "AssignTroops")
        step = std::make_unique<AssignTroopsGuideStep>();
    else if (type == "CombinedBuild")
        step = std::make_unique<CombinedBuildGuideStep>();
    else if (type == "EndTurnTillResource")
        step = std::make_unique<EndTurnTillResourceGuideStep>();
    else if (type == "EndTurnTillConstructionFinished")
        step = std::make_unique<EndTurnTillConstructionFinishedGuideStep>();
    else
        return nullptr;
    step->Read(record);
    return step;
}

// ---- ShowHint ----

bool ShowHintGuideStep::Activate(GuideManager& guide) {
    // The veil is asked for even when Highlight is None. The instruction is empty because a plain
    // hint wants no action on the board.
    GuideStep::Activate(guide);
    guide.HighlightUiElement(Highlight, true);
    guide.ShowHint(Hint, StringId::Empty, CanClose, ShowSkip);
    return false;
}

void ShowHintGuideStep::Complete(GuideManager& guide) {
    guide.HighlightUiElement(GuideElement::None, false);
}

void ShowHintGuideStep::Write(DataContainer& r) const {
    WriteEnum(r, "Hint", Hint);
    WriteEnum(r, "Highlight", Highlight);
    r.Add("CanClose", CanClose);
    r.Add("ShowSkip", ShowSkip);
}

void ShowHintGuideStep::Read(const DataContainer& r) {
    Hint = ReadEnum<StringId>(r, "Hint");
    Highlight = ReadEnum<GuideElement>(r, "Highlight");
    CanClose = r.GetBool("CanClose");
    ShowSkip = r.GetBool("ShowSkip");
}

// ---- SelectTile ----

bool SelectTileGuideStep::Activate(GuideManager& guide) {
    GuideStep::Activate(guide);
    highlighted_ = false;
    // The tiles are resolved now and kept in `locked_`, so the marked tiles and the accepted ones
    // stay the same for the whole step.
    const std::vector<TileInfo*> tiles = guide.TilesOf(TileType, SpecificTiles);
    if (Contains(tiles, guide.SelectedTile())) return true;
    locked_ = tiles;
    guide.HighlightUiElement(GuideElement::None, false);
    guide.ShowHint(Hint, Instruction, false, false);
    // Named tiles are marked and centred at once, since the player can't guess them. For a kind
    // such as Forest the marks wait for a wrong input or the delay.
    if (TileType == GuideTileType::Specific) HintTiles(guide, true);
    return false;
}

// The marks are set once per activation, but the camera moves on every call with `centre`, so each
// wrong tile brings the player back to the right ones.
void SelectTileGuideStep::HintTiles(GuideManager& guide, bool centre) {
    if (!highlighted_) {
        highlighted_ = true;
        guide.HintTiles(locked_);
    }
    if (centre) guide.CenterOnTiles(locked_);
}

// Returning true lets the selection happen, and the step is done with it. A deselection arrives as
// null and is refused like a wrong tile.
bool SelectTileGuideStep::OnTileSelect(GuideManager& guide, TileInfo* tile) {
    if (Contains(locked_, tile)) {
        MarkedForCompletion = true;
        return true;
    }
    HintTiles(guide, true);
    return false;
}

// Every action is refused until the tile is chosen, EndTurn included. The tiles are marked without
// moving the camera.
bool SelectTileGuideStep::OnActionExecuting(GuideManager& guide, ActionId) {
    HintTiles(guide, false);
    return false;
}

bool SelectTileGuideStep::OnTabSelect(GuideManager& guide, TabId) {
    HintTiles(guide, false);
    return false;
}

// Marks without centring, so the view doesn't jump while the player is merely looking around.
void SelectTileGuideStep::OnTick(GuideManager& guide) {
    if (WasShownForThreshold(guide)) HintTiles(guide, false);
}

// The step doesn't own the tiles, so it drops its pointers once they are no longer needed.
void SelectTileGuideStep::Complete(GuideManager& guide) {
    guide.ClearTileHints();
    locked_.clear();
}

void SelectTileGuideStep::Write(DataContainer& r) const {
    WriteEnum(r, "Hint", Hint);
    WriteEnum(r, "Instruction", Instruction);
    WriteEnum(r, "TileType", TileType);
    r.Add("SpecificTiles", WriteTilePairs(SpecificTiles));
}

void SelectTileGuideStep::Read(const DataContainer& r) {
    Hint = ReadEnum<StringId>(r, "Hint");
    Instruction = ReadEnum<StringId>(r, "Instruction");
    TileType = ReadEnum<GuideTileType>(r, "TileType");
    SpecificTiles = ReadTilePairs(RequiredText(r, "SpecificTiles"));
}

// ---- SelectTab ----

bool SelectTabGuideStep::Activate(GuideManager& guide) {
    GuideStep::Activate(guide);
    highlighted_ = false;
    // Checks both tab rows, as Tab may name a main tab or a context tab. It returns before
    // anything is shown, so an open tab costs the player no extra click.
    if (Tab == guide.SelectedMainTab() || Tab == guide.SelectedContextTab()) return true;
    if (Veiled)
        guide.HighlightUiElement(Highlight, true);
    else
        guide.HighlightUiElement(GuideElement::None, false);
    guide.ShowHint(Hint, Instruction, false, false);
    return false;
}

// With Tab set to None any tab is accepted. A wrong tab that isn't open is refused and brings up
// the highlight.
bool SelectTabGuideStep::OnTabSelect(GuideManager& guide, TabId tab) {
    if (tab == Tab || Tab == TabId::None) {
        MarkedForCompletion = true;
        return true;
    }
    if (tab == guide.SelectedContextTab() || tab == guide.SelectedMainTab()) {
        MarkedForCompletion = true;
        return false;
    }
    HighlightOnce(guide, Highlight);
    return false;
}

// Keeps the tile chosen in an earlier step selected, since the tab and the action after it apply
// to that tile.
bool SelectTabGuideStep::OnTileSelect(GuideManager& guide, TileInfo*) {
    HighlightOnce(guide, Highlight);
    return false;
}

bool SelectTabGuideStep::OnActionExecuting(GuideManager& guide, ActionId) {
    HighlightOnce(guide, Highlight);
    return false;
}

// A veiled step already shows its highlight from Activate, so the delay matters for unveiled ones
// alone.
void SelectTabGuideStep::OnTick(GuideManager& guide) {
    if (!Veiled && WasShownForThreshold(guide)) HighlightOnce(guide, Highlight);
}

void SelectTabGuideStep::Complete(GuideManager& guide) {
    guide.HighlightUiElement(GuideElement::None, false);
}

void SelectTabGuideStep::Write(DataContainer& r) const {
    WriteEnum(r, "Hint", Hint);
    WriteEnum(r, "Instruction", Instruction);
    WriteEnum(r, "Tab", Tab);
    WriteEnum(r, "Highlight", Highlight);
    r.Add("Veiled", Veiled);
}

void SelectTabGuideStep::Read(const DataContainer& r) {
    Hint = ReadEnum<StringId>(r, "Hint");
    Instruction = ReadEnum<StringId>(r, "Instruction");
    Tab = ReadEnum<TabId>(r, "Tab");
    Highlight = ReadEnum<GuideElement>(r, "Highlight");
    Veiled = r.GetBool("Veiled");
}

// ---- ExecuteAction ----

bool ExecuteActionGuideStep::Activate(GuideManager& guide) {
    // Never reports its goal as met on activation: the action has to be executed while the step is
    // current.
    GuideStep::Activate(guide);
    highlighted_ = false;
    guide.ShowHint(Hint, Instruction, false, false);
    if (Veiled)
        guide.HighlightUiElement(Highlight, true);
    else
        guide.HighlightUiElement(GuideElement::None, false);
    // Raised here and not lowered when false, so a step without the flag leaves the guide's
    // setting alone.
    if (ImmediateConstructionCompletion) guide.SetImmediateConstructionCompletion(true);
    return false;
}

// Letting the action through doesn't complete the step yet. That happens in OnActionExecuted,
// after the action has really run.
bool ExecuteActionGuideStep::OnActionExecuting(GuideManager& guide, ActionId action) {
    if (action == Action) return true;
    HighlightOnce(guide, Highlight);
    return false;
}

void ExecuteActionGuideStep::OnActionExecuted(GuideManager& guide, ActionId action) {
    if (action != Action) return;
    MarkedForCompletion = true;
    // Dropped after the action, so the flag still stands while the turn it was raised for is being
    // ended.
    guide.SetImmediateConstructionCompletion(false);
}

bool ExecuteActionGuideStep::OnTileSelect(GuideManager& guide, TileInfo*) {
    HighlightOnce(guide, Highlight);
    return false;
}

bool ExecuteActionGuideStep::OnTabSelect(GuideManager& guide, TabId) {
    HighlightOnce(guide, Highlight);
    return false;
}

void ExecuteActionGuideStep::OnTick(GuideManager& guide) {
    if (!Veiled && WasShownForThreshold(guide)) HighlightOnce(guide, Highlight);
}

void ExecuteActionGuideStep::Complete(GuideManager& guide) {
    guide.HighlightUiElement(GuideElement::None, false);
}

void ExecuteActionGuideStep::Write(DataContainer& r) const {
    WriteEnum(r, "Hint", Hint);
    WriteEnum(r, "Instruction", Instruction);
    WriteEnum(r, "Action", Action);
    r.Add("ImmediateConstructionCompletion", ImmediateConstructionCompletion);
    WriteEnum(r, "Highlight", Highlight);
    r.Add("Veiled", Veiled);
}

void ExecuteActionGuideStep::Read(const DataContainer& r) {
    Hint = ReadEnum<StringId>(r, "Hint");
    Instruction = ReadEnum<StringId>(r, "Instruction");
    Action = ReadEnum<ActionId>(r, "Action");
    ImmediateConstructionCompletion = r.GetBool("ImmediateConstructionCompletion");
    Highlight = ReadEnum<GuideElement>(r, "Highlight");
    Veiled = r.GetBool("Veiled");
}

// ---- AssignTroops ----

bool AssignTroopsGuideStep::Activate(GuideManager& guide) {
    GuideStep::Activate(guide);
    // The veil goes with an element to point at; with None there is no highlight and no veil.
    guide.HighlightUiElement(Highlight, Highlight != GuideElement::None);
    guide.ShowHint(Hint, Instruction, false, false);
    return false;
}

// One press of More or All for a wanted kind is enough. With Soldiers true and Generals false,
// SoldiersMore completes the step, while GeneralsAll is refused and changes nothing.
bool AssignTroopsGuideStep::OnAttackAction(GuideManager&, AttackAction action) {
    const bool soldiers = Soldiers && (action == AttackAction::SoldiersMore || action == AttackAction::SoldiersAll);
    const bool generals = Generals && (action == AttackAction::GeneralsMore || action == AttackAction::GeneralsAll);
    if (!soldiers && !generals) return false;
    MarkedForCompletion = true;
    return true;
}

void AssignTroopsGuideStep::Complete(GuideManager& guide) {
    guide.HighlightUiElement(GuideElement::None, false);
}

void AssignTroopsGuideStep::Write(DataContainer& r) const {
    WriteEnum(r, "Hint", Hint);
    WriteEnum(r, "Instruction", Instruction);
    WriteEnum(r, "Highlight", Highlight);
    r.Add("Soldiers", Soldiers);
    r.Add("Generals", Generals);
}

void AssignTroopsGuideStep::Read(const DataContainer& r) {
    Hint = ReadEnum<StringId>(r, "Hint");
    Instruction = ReadEnum<StringId>(r, "Instruction");
    Highlight = ReadEnum<GuideElement>(r, "Highlight");
    Soldiers = r.GetBool("Soldiers");
    Generals = r.GetBool("Generals");
}

// ---- CombinedBuild ----

DataContainer CombinedBuildGuideStepBuild::Serialize() const {
    // Count holds what is left, not the original number, so a step saved halfway goes on from
    // there: two lumberjacks with one ordered are stored as 1.
    DataContainer r;
    WriteEnum(r, "Type", Type);
    WriteEnum(r, "Action", Action);
    r.Add("Count", Count);
    r.Add("Completed", Completed);
    r.Add("SpecificTiles", WriteTilePairs(SpecificTiles));
    return r;
}

void CombinedBuildGuideStepBuild::Deserialize(const DataContainer& r) {
    Type = ReadEnum<GuideTileType>(r, "Type");
    Action = ReadEnum<ActionId>(r, "Action");
    Count = r.GetInt("Count");
    Completed = r.GetBool("Completed");
    SpecificTiles = ReadTilePairs(RequiredText(r, "SpecificTiles"));
}

// Maps a build action to its button. Building kinds not listed give None, so a new one used in a
// combined step needs a case here to be highlighted.
GuideElement CombinedBuildGuideStep::ElementOf(ActionId action) {
    switch (action) {
        case ActionId::BuildLumberjack:
            return GuideElement::BuildLumberjackAction;
        case ActionId::BuildMason:
            return GuideElement::BuildMasonAction;
        case ActionId::BuildFisherman:
            return GuideElement::BuildFishermanAction;
        case ActionId::BuildHunter:
            return GuideElement::BuildHunterAction;
        case ActionId::BuildFarm:
            return GuideElement::BuildFarmAction;
        case ActionId::BuildGoldMine:
            return GuideElement::BuildGoldMineAction;
        case ActionId::BuildStoneMine:
            return GuideElement::BuildStoneMineAction;
        case ActionId::BuildBarracks:
            return GuideElement::BuildBarracksAction;
        case ActionId::BuildStorehouse:
            return GuideElement::BuildStorehouseAction;
        case ActionId::BuildTent:
            return GuideElement::BuildTentAction;
        default:
            return GuideElement::None;
    }
}

bool CombinedBuildGuideStep::Activate(GuideManager& guide) {
    GuideStep::Activate(guide);
    highlighted_ = false;
    guide.HighlightUiElement(GuideElement::None, false);
    guide.ShowHint(Hint, Instruction, false, false);
    return false;
}

// Worked out anew on each call, because finished entries drop out and the board changes. Two open
// entries may share a kind, as lumberjack and hunter share Forest, so a tile already listed is not
// added twice.
std::vector<TileInfo*> CombinedBuildGuideStep::OpenTiles(GuideManager& guide) const {
    std::vector<TileInfo*> tiles;
    for (const auto& build : Builds) {
        if (build.Completed) continue;
        for (TileInfo* tile : guide.TilesOf(build.Type, build.SpecificTiles))
            if (!Contains(tiles, tile)) tiles.push_back(tile);
    }
    return tiles;
}

// A right tile is let through but completes nothing, as the goal is the executed builds. Clearing
// the highlight also restarts the delay for the next piece of help.
bool CombinedBuildGuideStep::OnTileSelect(GuideManager& guide, TileInfo* tile) {
    if (tile && Contains(OpenTiles(guide), tile)) {
        RemoveHighlight(guide);
        return true;
    }
    ApplyHighlight(guide);
    return false;
}

// None is let through as well, so closing the tab doesn't count as a wrong input.
bool CombinedBuildGuideStep::OnTabSelect(GuideManager& guide, TabId tab) {
    if (tab == TabId::ContextBuild || tab == TabId::None) {
        RemoveHighlight(guide);
        return true;
    }
    ApplyHighlight(guide);
    return false;
}

// Only actions of entries still open pass. EndTurn is refused too, unless an entry asks for it.
bool CombinedBuildGuideStep::OnActionExecuting(GuideManager& guide, ActionId action) {
    for (const auto& build : Builds)
        if (!build.Completed && build.Action == action) {
            RemoveHighlight(guide);
            return true;
        }
    ApplyHighlight(guide);
    return false;
}

void CombinedBuildGuideStep::OnActionExecuted(GuideManager&, ActionId action) {
    for (auto& build : Builds) {
        if (build.Completed || build.Action != action) continue;
        // Tested before the decrement: with Count 2 the first action leaves 1, and the second
        // finds 1, closes the entry and leaves 0.
        if (build.Count == 1) build.Completed = true;
        --build.Count;
        // One action counts for one entry, even if two open entries ask for the same action.
        break;
    }
    if (std::all_of(Builds.begin(), Builds.end(), [](const auto& b) { return b.Completed; }))
        MarkedForCompletion = true;
}

void CombinedBuildGuideStep::OnTick(GuideManager& guide) {
    if (!highlighted_ && WasShownForThreshold(guide)) ApplyHighlight(guide);
}

// Points at the next thing to do from where the player stands: the tiles if no right one is
// selected, the build tab if it isn't open, otherwise the button of the first open entry. It runs
// once until RemoveHighlight clears the guard.
void CombinedBuildGuideStep::ApplyHighlight(GuideManager& guide) {
    if (highlighted_) return;
    highlighted_ = true;
    const std::vector<TileInfo*> tiles = OpenTiles(guide);
    if (Contains(tiles, guide.SelectedTile())) {
        if (guide.SelectedContextTab() == TabId::ContextBuild) {
            for (const auto& build : Builds)
                if (!build.Completed) {
                    guide.HighlightUiElement(ElementOf(build.Action), false);
                    break;
                }
        } else {
            guide.HighlightUiElement(GuideElement::BuildTabItem, false);
        }
    } else {
        guide.HintTiles(tiles);
    }
}

// Restarting the clock gives the player a full delay before help returns. Resetting `highlighted_`
// lets ApplyHighlight pick a new target, which is needed because that target changes as the player
// moves from tile to tab to button.
void CombinedBuildGuideStep::RemoveHighlight(GuideManager& guide) {
    ResetShown(guide);
    guide.ClearTileHints();
    guide.HighlightUiElement(GuideElement::None, false);
    highlighted_ = false;
}

void CombinedBuildGuideStep::Complete(GuideManager& guide) {
    RemoveHighlight(guide);
}

void CombinedBuildGuideStep::Write(DataContainer& r) const {
    WriteEnum(r, "Hint", Hint);
    WriteEnum(r, "Instruction", Instruction);
    DataList builds;
    for (const auto& build : Builds) builds.emplace_back(build.Serialize());
    r.Add("Builds", std::move(builds));
}

void CombinedBuildGuideStep::Read(const DataContainer& r) {
    Hint = ReadEnum<StringId>(r, "Hint");
    Instruction = ReadEnum<StringId>(r, "Instruction");
    // Without this, reading into a step that already has builds would append to them.
    Builds.clear();
    for (const DataValue& value : r.GetList("Builds")) {
        const DataContainer* record = value.AsContainer();
        if (!record) throw DataFormatError("Guide step: a build is no record");
        Builds.emplace_back().Deserialize(*record);
    }
}

// ---- the waiting kinds ----

bool EndTurnWaitGuideStep::OnActionExecuting(GuideManager& guide, ActionId action) {
    // The turn end is the one action allowed while waiting; anything else points at its button.
    if (action == ActionId::EndTurn) return true;
    HighlightOnce(guide, GuideElement::EndTurnButton);
    return false;
}

// Checked after the turn has run, when the stock and the buildings show its result. If the goal
// isn't met the step simply stays, and the player ends another turn.
void EndTurnWaitGuideStep::OnActionExecuted(GuideManager& guide, ActionId) {
    if (Done(guide)) MarkedForCompletion = true;
}

bool EndTurnWaitGuideStep::OnTileSelect(GuideManager& guide, TileInfo*) {
    HighlightOnce(guide, GuideElement::EndTurnButton);
    return false;
}

bool EndTurnWaitGuideStep::OnTabSelect(GuideManager& guide, TabId) {
    HighlightOnce(guide, GuideElement::EndTurnButton);
    return false;
}

void EndTurnWaitGuideStep::OnTick(GuideManager& guide) {
    if (WasShownForThreshold(guide)) HighlightOnce(guide, GuideElement::EndTurnButton);
}

void EndTurnWaitGuideStep::Complete(GuideManager& guide) {
    guide.HighlightUiElement(GuideElement::None, false);
}

// All four goals must hold at once; a goal of 0 is met by any stock that isn't negative.
bool EndTurnTillResourceGuideStep::Done(GuideManager& guide) const {
    const ResourcesAmount stock = guide.PlayerResources();
    return stock.Food >= Resources.Food && stock.Wood >= Resources.Wood && stock.Stone >= Resources.Stone &&
           stock.Gold >= Resources.Gold;
}

bool EndTurnTillResourceGuideStep::Activate(GuideManager& guide) {
    GuideStep::Activate(guide);
    highlighted_ = false;
    if (Done(guide)) return true;
    std::vector<int> args;
    if (HintArg1 != 0) args.push_back(HintArg1);
    // The second argument counts only together with the first, as slots are numbered by position;
    // alone it would land in {0}. With 5 and 0 the list is just 5.
    if (HintArg1 != 0 && HintArg2 != 0) args.push_back(HintArg2);
    guide.HighlightUiElement(GuideElement::None, false);
    guide.ShowHint(Formatted(HintFormat, args), Instruction, false, false);
    return false;
}

void EndTurnTillResourceGuideStep::Write(DataContainer& r) const {
    WriteEnum(r, "HintFormat", HintFormat);
    r.Add("HintArg1", HintArg1);
    r.Add("HintArg2", HintArg2);
    WriteEnum(r, "Instruction", Instruction);
    r.Add("Resources", Resources.Serialize());
}

void EndTurnTillResourceGuideStep::Read(const DataContainer& r) {
    HintFormat = ReadEnum<StringId>(r, "HintFormat");
    HintArg1 = r.GetInt("HintArg1");
    HintArg2 = r.GetInt("HintArg2");
    Instruction = ReadEnum<StringId>(r, "Instruction");
    Resources.Deserialize(r.GetContainer("Resources"));
}

bool EndTurnTillConstructionFinishedGuideStep::Done(GuideManager&) const {
    const GameInstance& game = Game::Current();
    // Without a board there is nothing to wait for, so the step counts as done rather than holding
    // the guide.
    if (!game.GridController || !game.GridController->Grid()) return true;
    // A single unfinished building of the displayed player keeps the step waiting, wherever it
    // stands. Other players' sites are ignored, and a tile without a type is passed over.
    for (const TileInfo* tile : game.GridController->Grid()->Tiles())
        if (tile->Owner() == game.DisplayPlayer && tile->TileType() && tile->TileType()->IsConstructing)
            return false;
    return true;
}

bool EndTurnTillConstructionFinishedGuideStep::Activate(GuideManager& guide) {
    GuideStep::Activate(guide);
    highlighted_ = false;
    // If everything is already built, the step is over before its hint appears.
    if (Done(guide)) return true;
    guide.HighlightUiElement(GuideElement::None, false);
    guide.ShowHint(Hint, Instruction, false, false);
    return false;
}

// The goal itself needs no field, as Done reads it from the board; just the two texts are stored.
void EndTurnTillConstructionFinishedGuideStep::Write(DataContainer& r) const {
    WriteEnum(r, "Hint", Hint);
    WriteEnum(r, "Instruction", Instruction);
}

void EndTurnTillConstructionFinishedGuideStep::Read(const DataContainer& r) {
    Hint = ReadEnum<StringId>(r, "Hint");
    Instruction = ReadEnum<StringId>(r, "Instruction");
}

}  // namespace Tremvoll::Kestrune::Logic::Guide
