// The guide's scripts: chapter 1 teaches production, construction and territory up to the portal; chapter 2
// combined production, waiting, geologists and mines, storage, scouting, soldiers, generals and attacks.
#include "campaign/guide/GuideManager.h"

namespace Tremvoll::Kestrune::Logic::Guide {
namespace {

using S = StringId;
using E = GuideElement;
using A = ActionId;
using Steps = std::vector<std::unique_ptr<GuideStep>>;

// Collects steps in call order and hands the list over through Take. A method sets just the fields
// it is given, so whatever it leaves out keeps the default of its step class. The calls must stand
// in the order in which the player is led, since later steps build on the tile, tab or building of
// earlier ones.
class Script {
  public:
    // The step gets no instruction, because ShowHintGuideStep shows an empty one. CanClose is not
    // set here and keeps its default.
    void Hint(S hint, E highlight = E::None, bool skip = false) {
        auto step = std::make_unique<ShowHintGuideStep>();
        step->Hint = hint;
        step->Highlight = highlight;
        step->ShowSkip = skip;
        steps_.push_back(std::move(step));
    }
    // With a kind such as Coast or Forest the pair list stays empty and any of the player's tiles
    // of that kind will do. Pairs belong with GuideTileType::Specific, for which At is the shorter
    // call.
    void Tile(S hint, S instruction, GuideTileType type, TilePairs tiles = {}) {
        auto step = std::make_unique<SelectTileGuideStep>();
        step->Hint = hint;
        step->Instruction = instruction;
        step->TileType = type;
        step->SpecificTiles = std::move(tiles);
        steps_.push_back(std::move(step));
    }
    // Several pairs are alternatives, not a list to work through: selecting any one of them
    // completes the step.
    void At(S hint, S instruction, TilePairs tiles) { Tile(hint, instruction, GuideTileType::Specific, std::move(tiles)); }
    // With `veiled` the tab is pointed at under the veil as soon as the step starts. Without it,
    // the highlight comes after a refused input or once HighlightSeconds have passed.
    void Tab(S hint, S instruction, TabId tab, E highlight, bool veiled) {
        auto step = std::make_unique<SelectTabGuideStep>();
        step->Hint = hint;
        step->Instruction = instruction;
        step->Tab = tab;
        step->Highlight = highlight;
        step->Veiled = veiled;
        steps_.push_back(std::move(step));
    }
    // `immediate` raises the guide's immediate construction flag when the step starts, and the
    // flag falls again once this very action has been executed. It therefore belongs on the step
    // whose action must run with the flag up, which in these scripts is EndTurn.
    void Act(S hint, S instruction, A action, E highlight, bool veiled, bool immediate = false) {
        auto step = std::make_unique<ExecuteActionGuideStep>();
        step->Hint = hint;
        step->Instruction = instruction;
        step->Action = action;
        step->Highlight = highlight;
        step->Veiled = veiled;
        step->ImmediateConstructionCompletion = immediate;
        steps_.push_back(std::move(step));
    }
    // An ordinary action step that asks for a single EndTurn, whatever that turn brings. To wait
    // for a result over several turns, use WaitFor or WaitConstruction.
    void EndTurn(S hint, bool veiled = false, bool immediate = false) {
        Act(hint, S::GuideInstructionEndTurn, A::EndTurn, E::EndTurnButton, veiled, immediate);
    }
    // At least one of the two flags has to be set: they decide whether a press that adds soldiers
    // or one that adds generals completes the step. Other attack inputs are refused.
    void Troops(S hint, S instruction, E highlight, bool soldiers, bool generals) {
        auto step = std::make_unique<AssignTroopsGuideStep>();
        step->Hint = hint;
        step->Instruction = instruction;
        step->Highlight = highlight;
        step->Soldiers = soldiers;
        step->Generals = generals;
        steps_.push_back(std::move(step));
    }
    // The builds may be done in any order, and the step finishes when every entry is done.
    void Builds(S hint, S instruction, std::vector<CombinedBuildGuideStepBuild> builds) {
        auto step = std::make_unique<CombinedBuildGuideStep>();
        step->Hint = hint;
        step->Instruction = instruction;
        step->Builds = std::move(builds);
        steps_.push_back(std::move(step));
    }
    // The arguments only go into the text, while `resources` holds the real goal, so the two must
    // be kept equal by hand. An argument of 0 is left out: 5, 0 with Stock(0, 0, 5, 0) fills {0}
    // with 5, asks for 5 stone and puts nothing in for {1}.
    void WaitFor(S format, int arg1, int arg2, ResourcesAmount resources) {
        auto step = std::make_unique<EndTurnTillResourceGuideStep>();
        step->HintFormat = format;
        step->HintArg1 = arg1;
        step->HintArg2 = arg2;
        step->Instruction = S::GuideInstructionEndTurn;
        step->Resources = resources;
        steps_.push_back(std::move(step));
    }
    // Waits until nothing the player owns is under construction anywhere on the board, not just
    // the building the previous step asked for.
    void WaitConstruction() {
        auto step = std::make_unique<EndTurnTillConstructionFinishedGuideStep>();
        step->Hint = S::GuideHintChapter2WaitConstructionFinish;
        step->Instruction = S::GuideInstructionEndTurn;
        steps_.push_back(std::move(step));
    }
    // Call it last: the steps are moved out, as unique_ptr can't be copied, and the script keeps
    // none of them.
    Steps Take() { return std::move(steps_); }

  private:
    Steps steps_;
};

// SpecificTiles is not set, so the allowed tiles come from `type`. `count` must be 1 or more: an
// entry closes on the action that finds Count at 1, so one starting at 0 would never close.
CombinedBuildGuideStepBuild Build(A action, int count, GuideTileType type) {
    CombinedBuildGuideStepBuild build;
    build.Action = action;
    build.Count = count;
    build.Type = type;
    return build;
}

// Four plain ints in the order food, wood, stone, gold, so swapped values still compile. A 0 sets
// no goal for that resource, as the waiting step compares with >=.
ResourcesAmount Stock(int food, int wood, int stone, int gold) {
    ResourcesAmount amount;
    amount.Food = food;
    amount.Wood = wood;
    amount.Stone = stone;
    amount.Gold = gold;
    return amount;
}

// A building lesson is a run of Tile or At, then Tab, then Act, usually with one shared hint and a
// new instruction each time. The tile comes first because tab and action steps refuse a new tile
// selection, so the tile chosen at the start stays selected until the building is ordered.
Steps ChapterOne() {
    constexpr auto BuildPage = TabId::ContextBuild;
    constexpr auto BuildTab = S::GuideInstructionSelectBuildTab;
    Script s;
    // The one step of this chapter that sets ShowSkip.
    s.Hint(S::GuideHintChapter1Welcome, E::None, true);
    s.Hint(S::GuideHintChapter1Resources, E::ResourceDisplays);
    s.Tile(S::GuideHintChapter1FishermanForFood, S::GuideInstructionSelectAnyCoastTile, GuideTileType::Coast);
    // The first visit to the build tab is veiled. The later ones in this chapter are not, and
    // point at the tab only after a delay or a refused input.
    s.Tab(S::GuideHintChapter1ContextTabs, BuildTab, BuildPage, E::BuildTabItem, true);
    s.Act(S::GuideHintChapter1BuildTab, S::GuideInstructionBuildFisherman, A::BuildFisherman, E::BuildFishermanAction, true);
    // The flag goes up as the step starts, so it already stands when the player ends the turn, and
    // the next hint can speak of a sped-up construction.
    s.EndTurn(S::GuideHintChapter1TurnBasedConstructionProgress, true, true);
    s.Hint(S::GuideHintChapter1ConstructionFinishedSpedUp);
    s.Tile(S::GuideHintChapter1LumberjackForWood, S::GuideInstructionSelectAnyForestTile, GuideTileType::Forest);
    s.Tab(S::GuideHintChapter1LumberjackForWood, BuildTab, BuildPage, E::BuildTabItem, false);
    s.Act(S::GuideHintChapter1LumberjackForWood, S::GuideInstructionBuildLumberjack, A::BuildLumberjack, E::BuildLumberjackAction, true);
    // No turn ends between the lumberjack and the hunter, so the one EndTurn step after them
    // serves both buildings.
    s.Tile(S::GuideHintChapter1HunterForFood, S::GuideInstructionSelectAnyForestTile, GuideTileType::Forest);
    s.Tab(S::GuideHintChapter1HunterForFood, BuildTab, BuildPage, E::BuildTabItem, false);
    s.Act(S::GuideHintChapter1HunterForFood, S::GuideInstructionBuildHunter, A::BuildHunter, E::BuildHunterAction, true);
    s.EndTurn(S::GuideHintChapter1EndTurnFinishConstruction, false, true);
    s.Hint(S::GuideHintChapter1Territory);
    // Pairs are column, then row: {5, 7} is column 5, row 7.
    s.At(S::GudieHintChapter1ExpandNorth, S::GuideInstructionSelectSpecifiedTile, {{5, 7}});
    s.Tab(S::GudieHintChapter1ExpandNorth, BuildTab, BuildPage, E::BuildTabItem, false);
    s.Act(S::GudieHintChapter1ExpandNorth, S::GuideInstructionBuildBarracks, A::BuildBarracks, E::BuildBarracksAction, true);
    s.EndTurn(S::GuideHintChapter1EndTurnFinishConstruction, false, true);
    s.Hint(S::GuideHintChapter1TerritoryExtendedBuildFarm);
    s.Tile(S::GuideHintChapter1MasonForStone, S::GuideInstructionSelectAnyRocksTile, GuideTileType::Stone);
    s.Tab(S::GuideHintChapter1MasonForStone, BuildTab, BuildPage, E::BuildTabItem, false);
    s.Act(S::GuideHintChapter1MasonForStone, S::GuideInstructionBuildMason, A::BuildMason, E::BuildMasonAction, true);
    s.EndTurn(S::GuideHintChapter1EndTurnFinishConstruction, false, true);
    // A player who already owns 5 stone when the step starts meets the goal at once and needs no
    // further turn.
    s.WaitFor(S::GuideHintChapter1WaitForStoneFormat, 5, 0, Stock(0, 0, 5, 0));
    // Seven alternatives, of which any one, say {5, 4}, is enough. The farm has no EndTurn of its
    // own: the one after the eastern barracks covers both.
    s.At(S::GuideHintChapter1EnoughResourcesBuildFarm, S::GuideInstructionSelectFieldOnPlainTile,
         {{4, 4}, {4, 5}, {5, 4}, {5, 5}, {5, 6}, {6, 4}, {6, 5}});
    s.Tab(S::GuideHintChapter1EnoughResourcesBuildFarm, BuildTab, BuildPage, E::BuildTabItem, false);
    s.Act(S::GuideHintChapter1EnoughResourcesBuildFarm, S::GuideInstructionBuildFarm, A::BuildFarm, E::BuildFarmAction, true);
    s.At(S::GuideHintChapter1ExpandEast, S::GuideInstructionSelectSpecifiedTile, {{7, 5}});
    s.Tab(S::GuideHintChapter1ExpandEast, BuildTab, BuildPage, E::BuildTabItem, false);
    s.Act(S::GuideHintChapter1ExpandEast, S::GuideInstructionBuildBarracks, A::BuildBarracks, E::BuildBarracksAction, false);
    s.EndTurn(S::GuideHintChapter1EndTurnFinishConstruction, false, true);
    // A fixed place, so the pair has to match the chapter's map.
    s.At(S::GuideHintChapter1PortalDiscovered, S::GuideInstructionSelectPortal, {{8, 3}});
    s.Tab(S::GuideHintChapter1PortalDiscovered, S::GuideInstructionSelectInfoTab, TabId::ContextInfo, E::InfoTabItem, true);
    s.Act(S::GuideHintChapter1PortalDiscovered, S::GuideInstructionEnterPortal, A::EnterPortal, E::EnterPortalAction, true);
    return s.Take();
}

// No step here raises the immediate construction flag, so WaitConstruction follows each single
// building step and the farms. Tiles are named by their place on the chapter's map, and some
// return later: {11, 15}, the northern barracks, stands in four steps, and all four must change
// together if it moves.
Steps ChapterTwo() {
    constexpr auto BuildPage = TabId::ContextBuild;
    constexpr auto Info = TabId::ContextInfo;
    constexpr auto Military = TabId::ContextMilitary;
    constexpr auto Attack = TabId::ContextAttack;
    constexpr auto BuildTab = S::GuideInstructionSelectBuildTab;
    constexpr auto InfoTab = S::GuideInstructionSelectInfoTab;
    constexpr auto MilitaryTab = S::GuideInstructionSelectMilitaryTab;
    constexpr auto Specified = S::GuideInstructionSelectSpecifiedTile;
    constexpr auto Barracks = S::GuideInstructionBuildBarracks;
    Script s;
    s.Hint(S::GuideHintChapter2Welcome, E::None, true);
    // Four buildings in three entries, as the lumberjack entry takes two executed actions. The
    // next step waits for resources, not for the end of construction.
    s.Builds(S::GuideHintChapter2SetupBasicProduction, S::GuideInstructionBuildBasicProduction,
             {Build(A::BuildFisherman, 1, GuideTileType::Coast), Build(A::BuildLumberjack, 2, GuideTileType::Forest),
              Build(A::BuildHunter, 1, GuideTileType::Forest)});
    // Both text slots become 20, and both goals must hold together: 35 wood with 19 food still
    // waits.
    s.WaitFor(S::GuideHintChapter2WaitBasicResourcesFormat, 20, 20, Stock(20, 20, 0, 0));
    s.Hint(S::GuideHintChapter2StoneFromMountains);
    s.At(S::GuideHintChapter2ExpandSouth, Specified, {{8, 17}});
    s.Tab(S::GuideHintChapter2ExpandSouth, BuildTab, BuildPage, E::BuildTabItem, false);
    s.Act(S::GuideHintChapter2ExpandSouth, Barracks, A::BuildBarracks, E::BuildBarracksAction, false);
    s.WaitConstruction();
    s.At(S::GuideHintChapter2Geologists, Specified, {{7, 19}});
    s.Tab(S::GuideHintChapter2Geologists, InfoTab, Info, E::InfoTabItem, false);
    s.Act(S::GuideHintChapter2Geologists, S::GuideInstructionSendGeologist, A::SendGeologist, E::SendGeologistAction, true);
    s.At(S::GuideHintChapter2GeologistFoundNothing, Specified, {{8, 18}});
    s.Tab(S::GuideHintChapter2GeologistFoundNothing, InfoTab, Info, E::InfoTabItem, false);
    s.Act(S::GuideHintChapter2GeologistFoundNothing, S::GuideInstructionSendGeologist, A::SendGeologist, E::SendGeologistAction, false);
    // No tile step comes first, because {8, 18} is still selected: the tab and action steps since
    // then refused any other selection by the player.
    s.Tab(S::GuideHintChapter2GeologistFoundStone, BuildTab, BuildPage, E::BuildTabItem, false);
    s.Act(S::GuideHintChapter2GeologistFoundStone, S::GuideInstructionBuildStoneMine, A::BuildStoneMine, E::BuildStoneMineAction, false);
    s.WaitConstruction();
    s.Hint(S::GuideHintChapter2MinesRequireFood, E::FoodDisplay);
    // One entry with Count 2, so the step closes on the second BuildFarm and the wait after it
    // covers both farms.
    s.Builds(S::GuideHintChapter2FarmsForFood, S::GuideInstructionBuildTwoFarms, {Build(A::BuildFarm, 2, GuideTileType::Grassland)});
    s.WaitConstruction();
    s.Hint(S::GuideHintChapter2StorageDistance);
    s.At(S::GuideHintChapter2StorehouseNorth, Specified, {{11, 16}});
    s.Tab(S::GuideHintChapter2StorehouseNorth, BuildTab, BuildPage, E::BuildTabItem, false);
    s.Act(S::GuideHintChapter2StorehouseNorth, S::GuideInstructionBuildStorehouse, A::BuildStorehouse, E::BuildStorehouseAction, true);
    s.WaitConstruction();
    s.Hint(S::GuideHintChapter2ExpansionSpedUp);
    s.At(S::GuideHintChapter2ExpandNorth, Specified, {{11, 15}});
    s.Tab(S::GuideHintChapter2ExpandNorth, BuildTab, BuildPage, E::BuildTabItem, false);
    s.Act(S::GuideHintChapter2ExpandNorth, Barracks, A::BuildBarracks, E::BuildBarracksAction, false);
    s.WaitConstruction();
    s.Hint(S::GuideHintChapter2ScoutEnemy);
    s.At(S::GuideHintChapter2SendScouts, Specified, {{13, 15}});
    // No tab step comes before this one; the scout button is pointed at as soon as the tile is
    // selected.
    s.Act(S::GuideHintChapter2SendScouts, S::GuideInstructionSendScout, A::SendScout, E::SendScoutAction, true);
    s.Hint(S::GuideHintChapter2EnemyBarracksFound);
    s.Hint(S::GuideHintChapter2BarracksSoldiers);
    s.At(S::GuideHintChapter2TrainSoldier, S::GuideInstructionSelectNorthernBarracks, {{11, 15}});
    s.Tab(S::GuideHintChapter2TrainSoldier, MilitaryTab, Military, E::MilitaryTabItem, true);
    s.Act(S::GuideHintChapter2TrainSoldier, S::GuideInstructionTrainSoldier, A::TrainSoldier, E::TrainSoldierAction, true);
    // Exactly one turn: the step looks for an executed EndTurn, not for a finished soldier. A
    // longer training time would need more steps here.
    s.EndTurn(S::GuideHintChapter2TrainSoldierDuration);
    s.At(S::GuideHintChapter2SoldierTrained, S::GuideInstructionSelectEnemyBarracks, {{14, 14}});
    s.Tab(S::GuideHintChapter2SoldierTrained, S::GuideInstructionSelectAttackTab, Attack, E::AttackTabItem, true);
    s.Hint(S::GuideHintChapter2AttackTab, E::TroopCountPanels);
    // The highlighted button brings the veil with it, and one press that adds soldiers is enough.
    s.Troops(S::GuideHintChapter2AssignTroopsToAttack, S::GuideInstructionAssignSoldier, E::SoldiersAllButton, true, false);
    s.Act(S::GuideHintChapter2AssignTroopsToAttack, S::GuideInstructionExecuteAttack, A::AttackWithTroops, E::AttackWithTroopsAction, true);
    s.Hint(S::GuideHintChapter2SoldierStrength);
    s.At(S::GuideHintChapter2ExpandWest, Specified, {{8, 11}});
    s.Tab(S::GuideHintChapter2ExpandWest, BuildTab, BuildPage, E::BuildTabItem, false);
    s.Act(S::GuideHintChapter2ExpandWest, Barracks, A::BuildBarracks, E::BuildBarracksAction, false);
    s.WaitConstruction();
    s.At(S::GuideHintChapter2GeologistWest, Specified, {{9, 10}});
    s.Tab(S::GuideHintChapter2GeologistWest, InfoTab, Info, E::InfoTabItem, false);
    s.Act(S::GuideHintChapter2GeologistWest, S::GuideInstructionSendGeologist, A::SendGeologist, E::SendGeologistAction, false);
    // The same tile as for the geologist. If it is still selected, the step finds its goal met on
    // activation and shows no hint; otherwise it leads the player back.
    s.At(S::GuideHintChapter2GeologistFoundGold, Specified, {{9, 10}});
    s.Tab(S::GuideHintChapter2GeologistFoundGold, BuildTab, BuildPage, E::BuildTabItem, false);
    s.Act(S::GuideHintChapter2GeologistFoundGold, S::GuideInstructionBuildGoldMine, A::BuildGoldMine, E::BuildGoldMineAction, true);
    s.WaitConstruction();
    s.Hint(S::GuideHintChapter2PopulationRequirements, E::PopulationDisplay);
    s.Tile(S::GuideHintChapter2TentsProvidePopulation, S::GuideInstructionSelectAnyFieldTile, GuideTileType::Grassland);
    s.Tab(S::GuideHintChapter2TentsProvidePopulation, BuildTab, BuildPage, E::BuildTabItem, false);
    s.Act(S::GuideHintChapter2TentsProvidePopulation, S::GuideInstructionBuildTent, A::BuildTent, E::BuildTentAction, true);
    s.WaitConstruction();
    s.At(S::GuideHintChapter2TrainAnotherSoldier, S::GuideInstructionSelectNorthernBarracks, {{11, 15}});
    s.Tab(S::GuideHintChapter2TrainAnotherSoldier, MilitaryTab, Military, E::MilitaryTabItem, false);
    s.Act(S::GuideHintChapter2TrainAnotherSoldier, S::GuideInstructionTrainSoldier, A::TrainSoldier, E::TrainSoldierAction, false);
    s.EndTurn(S::GuideHintChapter2WaitTrainingFinish);
    // The 10 for the text and the gold goal of 10 belong together. The three zeros don't hold the
    // step up.
    s.WaitFor(S::GuideHintChapter2WaitGoldToPromoteFormat, 10, 0, Stock(0, 0, 0, 10));
    s.At(S::GuideHintChapter2PromoteSoldier, S::GuideInstructionSelectNorthernBarracks, {{11, 15}});
    s.Tab(S::GuideHintChapter2PromoteSoldier, MilitaryTab, Military, E::MilitaryTabItem, false);
    // The action is TrainGeneral but the button is PromoteSoldierAction: the first decides what
    // completes the step, the second what is pointed at.
    s.Act(S::GuideHintChapter2PromoteSoldier, S::GuideInstructionPromoteSoldier, A::TrainGeneral, E::PromoteSoldierAction, true);
    s.EndTurn(S::GuideHintChapter2PromotionDuration);
    s.At(S::GuideHintChapter2SoldierPromoted, S::GuideInstructionSelectEnemyBarracks, {{14, 14}});
    s.Tab(S::GuideHintChapter2SoldierPromoted, S::GuideInstructionSelectAttackTab, Attack, E::AttackTabItem, false);
    // With no element to highlight the step asks for no veil, so the hint and instruction alone
    // guide the player. Presses that add soldiers are refused, as just `generals` is set.
    s.Troops(S::GuideHintChapter2SoldierPromoted, S::GuideInstructionAssignGeneral, E::None, false, true);
    s.Act(S::GuideHintChapter2GeneralsAssigned, S::GuideInstructionExecuteAttack, A::AttackWithTroops, E::AttackWithTroopsAction, false);
    s.Hint(S::GuideHintChapter2GuideFinished);
    return s.Take();
}

}  // namespace

// Builds fresh steps on each call, so counts and completion marks from an earlier run don't carry
// over.
std::vector<std::unique_ptr<GuideStep>> GuideManager::ChapterSteps(int chapter) {
    if (chapter == 1) return ChapterOne();
    if (chapter == 2) return ChapterTwo();
    return {};
}

}  // namespace Tremvoll::Kestrune::Logic::Guide
