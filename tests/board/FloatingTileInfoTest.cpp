// The floating information a tile decides for the display player.
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "board/CatalogueFixture.h"
#include "board/InfoManager.h"
#include "board/TileInfo.h"
#include "core/services/Options.h"
#include "core/services/StringProvider.h"
#include "fixtures/Reparse.h"
#include "fixtures/conditions/SmallBoard.h"

namespace Tremvoll::Kestrune::Logic {
namespace {

using Assets::Scripts::Logic::Units::UnitTypeId;
using Research::TechnologyId;
using Testing::MakeTileType;
using Testing::SmallBoard;
using Tiles::TileType;
using Tiles::TileTypeFlags;
using Tiles::TileTypeId;
using UI::InGame::FloatingInfo;
using UI::InGame::FloatingInfoAttackInfoState;
using UI::InGame::FloatingInfoProductionState;
using UI::Strings::StringId;

// Counts the redraws of one overlay.
class RecordingFloatingInfo final : public FloatingInfo {
  public:
    int Redraws = 0;
    // Does not call the base class, so a refresh is counted without any real drawing.
    void UpdateUi() override { ++Redraws; }
};

// Hands out recording overlays and remembers every record it was given.
class RecordingInfoManager final : public UI::InGame::InfoManager {
  public:
    // The newest manager becomes the installed one, and the destructor leaves none installed. Two
    // alive at once would therefore cut each other off, so a case keeps a single one.
    RecordingInfoManager() { Install(this); }
    ~RecordingInfoManager() override { Install(nullptr); }
    // Grows by one for every record handed in, so a case can tell a reused overlay from a second
    // one.
    int Added = 0;
    void AddInfo(UI::InGame::Info& info) override {
        ++Added;
        // The record owns the overlay, and the tile's FloatingInfo points at the same object. That
        // is why cases may cast it back to RecordingFloatingInfo to read the redraw count.
        info.InfoElement = std::make_unique<RecordingFloatingInfo>();
        InfoManager::AddInfo(info);
    }
};

// A text service that knows just the texts a case puts into Texts. It is installed for as long as
// it lives, and the destructor takes it out again so that no later lookup reaches a dead object.
class FixedTexts final : public UI::Strings::TextService {
  public:
    FixedTexts() { UI::Strings::StringProvider::Install(this); }
    ~FixedTexts() override { UI::Strings::StringProvider::Install(nullptr); }
    std::map<StringId, std::string> Texts;
    std::optional<std::string> Find(StringId id) const override {
        const auto found = Texts.find(id);
        // An id without a text gives an empty optional, not an empty string, so the caller can
        // tell the two apart.
        return found == Texts.end() ? std::nullopt : std::optional(found->second);
    }
};

// One value for each display option. Rows fill it by position, so reordering the fields silently
// changes what every row switches on.
struct Switches {
    bool labels, status, production, population, military, attack;
};
constexpr Switches AllOn{true, true, true, true, true, true};
constexpr Switches AllOff{false, false, false, false, false, false};
// Labels and military off, the other four on.
constexpr Switches Defaults{false, true, true, true, false, true};

// Writes all six options, so nothing is left from an earlier call. Call it after making a View,
// whose Init resets the options, and before the refresh that should see them.
void SetOptions(const Switches& s) {
    Options::SetShowBuildingLabels(s.labels);
    Options::SetShowBuildingStatus(s.status);
    Options::SetShowProductionInfo(s.production);
    Options::SetShowPopulationInfo(s.population);
    Options::SetShowMilitaryInfo(s.military);
    Options::SetShowAttackInfo(s.attack);
}

// One board viewed by its first player, with the types the overlay tests need.
struct View {
    explicit View(int columns = 5, int rows = 5) : board(columns, rows) { Init(); }
    // The order of the members matters. The board comes first because the types below are copied
    // from it, and members are destroyed from the bottom up, so the tiles outlast the grid fake
    // and the overlay manager.
    SmallBoard board;
    GameState game;
    RecordingInfoManager infos;
    Testing::FakeGridQueries grid;
    // Copies, so that Init can change costs and gains without touching the board's own types.
    // Tiles must be given these copies; a tile with board.Farm would lack the numbers set below.
    TileType farm = board.Farm;
    TileType tent = board.Tent;
    TileType catapult = board.Catapult;
    TileType site =
        MakeTileType(TileTypeId::FarmConstructing, TileTypeFlags::Building | TileTypeFlags::Constructing);

    // Registers a game whose display player is the board's first player, which is what makes tiles
    // of Me the viewer's own, and gives the types the numbers that the cases expect.
    void Init() {
        Options::Reset();
        Game::RegisterState(&game);
        game.DisplayPlayer = &board.Me;
        site.Title = StringId::TileTypeFarm;
        site.ConstructionWork = 50;
        // Shown as -2 once the tile is populated.
        farm.RequiredPopulation = 2;
        // Two food gains on purpose: the overlay has to show their sum, 3 + 1 = 4, next to the -1
        // for wood.
        farm.Gains = {{Tiles::TileTypeGainType::Gain, 3, ResourceId::Food, {}},
                      {Tiles::TileTypeGainType::Gain, -1, ResourceId::Wood, {}},
                      {Tiles::TileTypeGainType::Gain, 1, ResourceId::Food, {}}};
        tent.AddedPopulation = 4;
        catapult.RequiredPopulation = 1;
    }
    // The blocks opened here are not closed again, as the tiles are about to go. The game is taken
    // out of the registry because it is a member and dies with the View.
    ~View() {
        for (TileInfo* tile : board.Grid->Tiles()) tile->BeginUpdate();  // no refreshes while the board goes
        Game::RegisterState(nullptr);
        Options::Reset();
    }

    // The tile at (column, row) with that owner and type, seen by the viewer or not, refreshed once.
    TileInfo& Place(int column, int row, Player* owner, const TileType& type, bool visible = true) {
        TileInfo& tile = board.At(column, row);
        // Owner, type and sight change together inside a block, so no refresh sees a half-placed
        // tile. Closing the block refreshes nothing by itself, hence the explicit UpdateInfo after
        // it.
        tile.BeginUpdate();
        tile.SetOwner(owner);
        tile.SetTileType(&type);
        // Sight is added but not taken away: passing false leaves a tile visible if it was before.
        if (visible) tile.SetVisibility(&board.Me);
        tile.EndUpdate();
        tile.UpdateInfo();
        return tile;
    }
};

class FloatingTileInfoTest : public CatalogueFixture {};

// Which of the parts a tile shows; production state counts as shown when it is not None.
struct Parts {
    // The attack marker is left out; it has tests of its own further down.
    bool label, progress, production, population, state, military;
    // Lets EXPECT_EQ compare all six parts at once.
    friend bool operator==(const Parts&, const Parts&) = default;
};

// A tile without a record and a tile with a hidden one both count as showing nothing. Hide has to
// be looked at first, because a hidden overlay can still carry flags and amounts from earlier
// refreshes.
Parts PartsOf(const TileInfo& tile) {
    if (!tile.Info || tile.Info->Hide) return {};
    const FloatingInfo& f = *tile.FloatingInfo;
    return {f.IsLabelVisible,
            f.IsProgressVisible,
            f.IsProductionVisible,
            f.IsPopulationVisible,
            f.ProductionState != FloatingInfoProductionState::None,
            f.IsMilitaryVisible};
}

// gtest prints failing values through this. It must stay in the namespace of Parts to be found.
std::ostream& operator<<(std::ostream& out, const Parts& p) {
    return out << "label " << p.label << " progress " << p.progress << " production " << p.production
               << " population " << p.population << " state " << p.state << " military " << p.military;
}

// An own tile shows what the options allow, seen or not. A foreign or unowned one shows at most
// its label and military part, and needs both sight and the viewer's espionage for that.
TEST_F(FloatingTileInfoTest, PartsByViewerOwnershipAndOptions) {
    enum class Owner { Me, Other, Nobody };
    struct Case {
        const char* about;
        Owner owner;
        // A pointer to a member, because the table exists before any View does; the loop applies
        // it to the View of the row.
        TileType View::*type;
        bool visible;
        // Whether the viewer, not the owner, has researched Espionage.
        bool espionage;
        Switches options;
        Parts parts;
    };
    // Every production building here is populated and paused, so its state part shows "Paused".
    const Case cases[] = {
        {"own farm, all on",
         Owner::Me,
         &View::farm,
         true,
         false,
         AllOn,
         {true, false, false, true, true, false}},
        {"own farm, defaults",
         Owner::Me,
         &View::farm,
         true,
         false,
         Defaults,
         {false, false, false, true, true, false}},
        {"own farm, all off", Owner::Me, &View::farm, true, false, AllOff, {}},
        {"own farm the viewer has not seen",
         Owner::Me,
         &View::farm,
         false,
         false,
         AllOn,
         {true, false, false, true, true, false}},
        {"own site, all on",
         Owner::Me,
         &View::site,
         true,
         false,
         AllOn,
         {true, true, false, false, false, false}},
        {"own site, status off",
         Owner::Me,
         &View::site,
         true,
         false,
         {true, false, true, true, true, true},
         {true, false, false, false, false, false}},
        {"own tent, all on",
         Owner::Me,
         &View::tent,
         true,
         false,
         AllOn,
         {true, false, true, true, false, false}},
        {"own tent, production only",
         Owner::Me,
         &View::tent,
         true,
         false,
         {false, false, true, false, false, false},
         {false, false, true, false, false, false}},
        {"own catapult, all on",
         Owner::Me,
         &View::catapult,
         true,
         false,
         AllOn,
         {true, false, false, true, true, true}},
        {"own catapult, military only",
         Owner::Me,
         &View::catapult,
         true,
         false,
         {false, false, false, false, true, false},
         {false, false, false, false, false, true}},
        {"enemy farm, all on", Owner::Other, &View::farm, true, false, AllOn, {}},
        {"enemy farm after espionage",
         Owner::Other,
         &View::farm,
         true,
         true,
         AllOn,
         {true, false, false, false, false, false}},
        {"unseen enemy farm after espionage", Owner::Other, &View::farm, false, true, AllOn, {}},
        {"enemy site after espionage",
         Owner::Other,
         &View::site,
         true,
         true,
         AllOn,
         {true, false, false, false, false, false}},
        {"enemy catapult after espionage",
         Owner::Other,
         &View::catapult,
         true,
         true,
         AllOn,
         {true, false, false, false, false, true}},
        {"enemy catapult without espionage", Owner::Other, &View::catapult, true, false, AllOn, {}},
        {"unowned tent",
         Owner::Nobody,
         &View::tent,
         true,
         true,
         AllOn,
         {true, false, false, false, false, false}},
    };
    for (const auto& c : cases) {
        View view;
        SetOptions(c.options);
        // Has to come before Place, whose refresh decides the parts.
        view.board.Me.Researched.Set(TechnologyId::Espionage, c.espionage);
        Player* owner = c.owner == Owner::Me      ? &view.board.Me
                        : c.owner == Owner::Other ? &view.board.Other
                                                  : nullptr;
        TileInfo& tile = view.board.At(4, 4);
        // These flags stay on the tile when Place gives it its type. The block keeps them from
        // refreshing a tile that has no owner yet.
        tile.BeginUpdate();
        tile.IsPopulated = true;
        tile.SetIsProductionPaused(true);
        tile.EndUpdate();
        view.Place(4, 4, owner, view.*c.type, c.visible);
        EXPECT_EQ(PartsOf(tile), c.parts) << c.about;
    }
}

// Own troops are always open to the viewer, while those of an enemy appear after Espionage has
// been researched.
TEST_F(FloatingTileInfoTest, MilitaryBuildingsShowTheirTroopsToThoseWhoKnow) {
    View view;
    SetOptions(AllOn);
    const TileType& barracks = view.board.Barracks;
    TileInfo& own = view.Place(0, 0, &view.board.Me, barracks);
    own.CurrentLandUnits().Create(UnitTypeId::Soldier);
    own.CurrentLandUnits().Create(UnitTypeId::Soldier);
    own.CurrentLandUnits().Create(UnitTypeId::General);
    // No UpdateInfo follows: the changes to the tile themselves must bring the overlay up to date.
    own.SetSoldiersDistribution(SoldiersDistribution::Rally);
    // Taken after Place, since there is no overlay to refer to before. The reference stays good
    // because later refreshes reuse the same overlay.
    const FloatingInfo& shown = *own.FloatingInfo;
    EXPECT_TRUE(shown.IsMilitaryVisible);
    // Generals are counted apart, so the three units show as 2 and 1.
    EXPECT_EQ(shown.SoldiersAmount, 2);
    EXPECT_EQ(shown.GeneralsAmount, 1);
    EXPECT_EQ(shown.SoldiersDistribution, SoldiersDistribution::Rally);
    EXPECT_FALSE(shown.IsCatapult);
    EXPECT_FALSE(shown.IsPopulationVisible);  // a barracks has no population part

    TileInfo& enemy = view.Place(1, 0, &view.board.Other, barracks);
    EXPECT_EQ(enemy.Info, nullptr);  // nothing known yet
    view.board.Me.Researched.Set(TechnologyId::Espionage, true);
    // The tile itself has not changed, so the case asks for the refresh that takes the new
    // knowledge into account.
    enemy.UpdateInfo();
    EXPECT_TRUE(enemy.FloatingInfo->IsMilitaryVisible);
    EXPECT_TRUE(enemy.FloatingInfo->IsLabelVisible);
}

// First the progress of one site with and without a storehouse link, then the label for several
// type ids.
TEST_F(FloatingTileInfoTest, ConstructionSiteShowsItsLabelProgressAndRoundsLeft) {
    // Declared before the View, so the texts are still installed while the tiles are taken down.
    FixedTexts texts;
    texts.Texts = {{StringId::TileTypeFarm, "Farm"},
                   {StringId::TileTypeConstructingFormat, "{0} (building)"},
                   {StringId::TileTypeConstructingExpeditionFormat, "{0} (setting sail)"}};
    View view;
    SetOptions(AllOn);
    TileInfo& tile = view.board.At(2, 2);
    tile.BeginUpdate();
    tile.SetTotalWork(Decimal(5));
    tile.SetRemainingWork(Decimal(4));
    tile.StorehouseDistance = Decimal(-1);  // no road link to a storehouse
    tile.EndUpdate();
    view.Place(2, 2, &view.board.Me, view.site);
    const FloatingInfo& shown = *tile.FloatingInfo;
    EXPECT_EQ(shown.LabelText, "Farm (building)");
    EXPECT_TRUE(shown.IsProgressVisible);
    // 5 work in total and 4 remaining means 1 of 5 done, which is 20 percent.
    EXPECT_EQ(shown.Progress, Decimal(20));
    EXPECT_EQ(shown.ProgressText, "∞");

    // A bare field, so assigning it refreshes nothing; UpdateInfo has to follow.
    tile.StorehouseDistance = Decimal(0);
    tile.UpdateInfo();
    // 4 divided by 5/3 is 2.4, and a round that has been started counts as a whole one.
    EXPECT_EQ(shown.ProgressText, "3");  // 4 work at 5/3 a round

    struct Label {
        TileTypeId id;
        bool constructing;
        const char* text;
    };
    // The id picks the wording, not the Constructing flag alone: a site under construction uses a
    // format, with one of its own for the expedition, while the two preparing types carry the flag
    // and still show the plain title.
    const Label labels[] = {
        {TileTypeId::ExpeditionConstructing, true, "Farm (setting sail)"},
        {TileTypeId::ExpeditionPreparing, true, "Farm"},
        {TileTypeId::PortExpeditionPreparing, true, "Farm"},
        {TileTypeId::Farm, false, "Farm"},
        {TileTypeId::StorehouseConstructing, true, "Farm (building)"},
    };
    for (const auto& l : labels) {
        TileType type =
            MakeTileType(l.id, l.constructing ? TileTypeFlags::Building | TileTypeFlags::Constructing
                                              : TileTypeFlags::Building);
        type.Title = StringId::TileTypeFarm;
        tile.SetTileType(&type);
        tile.UpdateInfo();
        EXPECT_EQ(shown.LabelText, l.text) << EnumName(l.id).value_or("?");
        tile.BeginUpdate();
        // The tile keeps a pointer to the type, and the local type dies at the end of this pass.
        // The site is put back first so that the tile isn't left pointing at it.
        tile.SetTileType(&view.site);
        tile.EndUpdate();
    }
}

// The state and the amounts are decided separately: paused comes before missing population, and
// missing population before missing resources, while the amounts depend on IsProducing.
TEST_F(FloatingTileInfoTest, ProductionStateTellsWhyNothingIsProduced) {
    struct Case {
        const char* about;
        bool paused, populated, producing;
        FloatingInfoProductionState state;
        bool amounts;
    };
    // The fourth row shows the split: a paused tile that is still producing reports Paused and yet
    // shows its amounts.
    const Case cases[] = {
        {"working", false, true, true, FloatingInfoProductionState::None, true},
        {"populated but idle", false, true, false, FloatingInfoProductionState::NoResources, false},
        {"unpopulated", false, false, false, FloatingInfoProductionState::NoPopulation, false},
        {"paused though populated", true, true, true, FloatingInfoProductionState::Paused, true},
        {"paused and unpopulated", true, false, false, FloatingInfoProductionState::Paused, false},
    };
    for (const auto& c : cases) {
        View view;
        SetOptions(AllOn);
        TileInfo& tile = view.board.At(1, 1);
        // Set before Place, so that its single refresh sees the flags together with owner and
        // type.
        tile.BeginUpdate();
        tile.SetIsProductionPaused(c.paused);
        tile.IsPopulated = c.populated;
        tile.IsProducing = c.producing;
        tile.EndUpdate();
        view.Place(1, 1, &view.board.Me, view.farm);
        const FloatingInfo& shown = *tile.FloatingInfo;
        EXPECT_EQ(shown.ProductionState, c.state) << c.about;
        EXPECT_EQ(shown.IsProductionVisible, c.amounts) << c.about;
        EXPECT_EQ(shown.FoodAmount, c.amounts ? 4 : 0) << c.about;   // both food gains summed
        EXPECT_EQ(shown.WoodAmount, c.amounts ? -1 : 0) << c.about;  // consumptions included
        // Without inhabitants the amount is 0, not the 2 that the farm would need.
        EXPECT_EQ(shown.PopulationAmount, c.populated ? -2 : 0) << c.about;
    }
}

// The same overlay goes through a catapult, a farm, a label-only view and a fully hidden one, to
// show which values survive when their part is not drawn.
TEST_F(FloatingTileInfoTest, HiddenPartsKeepTheirValuesButProductionIsCleared) {
    View view;
    SetOptions(AllOn);
    TileInfo& tile = view.board.At(3, 3);
    tile.BeginUpdate();
    tile.IsPopulated = true;
    tile.IsProducing = true;
    tile.EndUpdate();
    view.Place(3, 3, &view.board.Me, view.catapult);
    // The setter refreshes the overlay, so the stone is visible in the next lines without
    // UpdateInfo.
    tile.SetCatapultLoaded(true);
    const FloatingInfo& shown = *tile.FloatingInfo;
    // ASSERT, because the later checks mean something only if these amounts were not 0 to begin
    // with.
    ASSERT_EQ(shown.CatapultStonesAmount, 1);
    ASSERT_EQ(shown.PopulationAmount, -1);

    tile.SetTileType(&view.farm);
    // Set again after the change of type, so the farm counts as producing whatever the change did
    // to the flag.
    tile.IsProducing = true;
    tile.UpdateInfo();
    ASSERT_EQ(shown.FoodAmount, 4);

    SetOptions({true, false, false, false, false, false});  // only the label
    // Does two jobs: it triggers the refresh under the new options, and it would bring the stones
    // down to 0 if the hidden military part were still written.
    tile.SetCatapultLoaded(false);
    EXPECT_TRUE(shown.IsLabelVisible);
    EXPECT_EQ(shown.CatapultStonesAmount, 1);  // military part hidden: the old value stays
    EXPECT_EQ(shown.PopulationAmount, -2);     // population part hidden: the farm's last value stays
    EXPECT_EQ(shown.FoodAmount, 0);            // production amounts go to 0
    EXPECT_EQ(shown.ProductionState, FloatingInfoProductionState::None);

    SetOptions(AllOff);
    tile.UpdateInfo();
    ASSERT_NE(tile.Info, nullptr);  // never removed, only hidden
    EXPECT_TRUE(tile.Info->Hide);
    EXPECT_EQ(view.infos.Added, 1);
    // Hidden and back again: Hide is cleared on the existing record, and the count below proves
    // that no second one was handed in.
    SetOptions(AllOn);
    tile.UpdateInfo();
    EXPECT_FALSE(tile.Info->Hide);
    EXPECT_EQ(view.infos.Added, 1);  // the same overlay comes back
}

// A record is made when there is something to show for the first time, not when a tile gets its
// type.
TEST_F(FloatingTileInfoTest, NothingShownMakesNoOverlay) {
    View view;
    SetOptions(AllOff);
    TileInfo& tile = view.Place(0, 0, &view.board.Me, view.farm);
    EXPECT_EQ(tile.Info, nullptr);
    EXPECT_EQ(view.infos.Added, 0);

    // The owner and the viewer are both null below. Comparing the two alone would make the unowned
    // site the viewer's own and show its parts.
    view.game.DisplayPlayer = nullptr;  // nobody views the board: no tile is anybody's own
    SetOptions(AllOn);
    TileInfo& unowned = view.Place(1, 0, nullptr, view.site);
    EXPECT_EQ(unowned.Info, nullptr);
}

TEST_F(FloatingTileInfoTest, OverlayIsMadeOnceAndRedrawnOnEveryRefresh) {
    View view;
    SetOptions(Defaults);
    // A made-up address that serves as a mark. It may be stored and compared, but nothing may look
    // through it.
    Logic::ViewObject* const object = reinterpret_cast<Logic::ViewObject*>(0x10);
    TileInfo& tile = view.board.At(0, 0);
    // Set before the first refresh, so the new record has to pick it up when it is made.
    tile.SetSceneObject(object);
    view.Place(0, 0, &view.board.Me, view.farm);
    ASSERT_NE(tile.Info, nullptr);
    EXPECT_EQ(tile.Info->DisplayType, UI::InGame::InfoDisplayType::OnlyVisible);
    EXPECT_EQ(tile.Info->ScaleType, UI::InGame::InfoScaleType::Unscaled);
    EXPECT_EQ(tile.Info->SceneObject, object);
    EXPECT_EQ(tile.FloatingInfo, tile.Info->InfoElement.get());
    // The cast holds because the View's manager puts a RecordingFloatingInfo into every record it
    // receives.
    const auto& recording = static_cast<const RecordingFloatingInfo&>(*tile.FloatingInfo);
    const int before = recording.Redraws;
    tile.SetIsProductionPaused(true);
    // Exactly one more: a single setter call must not redraw twice.
    EXPECT_EQ(recording.Redraws, before + 1);
    EXPECT_EQ(view.infos.Added, 1);

    Logic::ViewObject* const rebuilt = reinterpret_cast<Logic::ViewObject*>(0x20);
    // Now the record exists already, so the setter has to pass the new object on to it.
    tile.SetSceneObject(rebuilt);
    EXPECT_EQ(tile.Info->SceneObject, rebuilt);  // the overlay follows a rebuilt view
}

// Covers a tile without an overlay and then one that has it. A block swallows refreshes and does
// not make up for them at its end.
TEST_F(FloatingTileInfoTest, UpdateBlockStopsEveryRefresh) {
    View view;
    SetOptions(AllOn);
    TileInfo& tile = view.board.At(0, 0);
    tile.BeginUpdate();
    tile.SetOwner(&view.board.Me);
    tile.SetTileType(&view.farm);
    tile.SetIsProductionPaused(true);
    // Even a direct request does nothing while the block is open.
    tile.UpdateInfo();
    EXPECT_EQ(tile.Info, nullptr);
    tile.EndUpdate();
    EXPECT_EQ(tile.Info, nullptr);  // ending the block refreshes nothing
    tile.UpdateInfo();
    ASSERT_NE(tile.Info, nullptr);

    const auto& recording = static_cast<const RecordingFloatingInfo&>(*tile.FloatingInfo);
    const int before = recording.Redraws;
    tile.BeginUpdate();
    tile.SetIsProductionPaused(false);
    tile.EndUpdate();
    // The pause was lifted inside the block, so the overlay is now out of date and stays so until
    // the next refresh.
    EXPECT_EQ(recording.Redraws, before);
    EXPECT_EQ(tile.FloatingInfo->ProductionState, FloatingInfoProductionState::Paused);  // unchanged
}

// A block belongs to whoever opened it. Reading a record must neither end it nor refresh the tile,
// so the caller still owes the one EndUpdate.
TEST_F(FloatingTileInfoTest, ReadingATileRecordInsideABlockLeavesTheBlockSet) {
    View view;
    SetOptions(AllOn);
    TileInfo& tile = view.board.At(0, 0);
    tile.BeginUpdate();
    tile.Deserialize(
        Testing::ParseObject(R"({"X":0,"Y":0,"Type":320,"Visible":[],"IsProductionPaused":true})"));
    EXPECT_TRUE(tile.IsInUpdateBlock());
    tile.UpdateInfo();
    EXPECT_EQ(tile.Info, nullptr);
    tile.EndUpdate();
}

// A is the selected tile and T the tile whose marker is checked. With an own A, the marker tells
// whether T can be attacked or defended from there; with a foreign military A, it tells whether
// the own T could attack it.
TEST_F(FloatingTileInfoTest, AttackMarkerBySelectedTileAndThisTile) {
    enum class Who { Me, Other, Nobody };
    enum class Kind { Catapult, Barracks, Farm };
    using State = FloatingInfoAttackInfoState;
    struct Case {
        const char* about;
        Who aOwner;
        Kind aKind;
        Who tOwner;
        Kind tKind;
        int distance;
        // Filled in by hand, independent of the distance, so a row can make the two disagree and
        // show which one decides.
        bool aReachesT, aDefendsT, tReachesA;  // A in T's CanReachHere / DefendHere, T in A's CanReachHere
        // Empty means that no marker is shown.
        std::optional<State> marker;
    };
    const std::optional<State> none;
    // Catapults go by distance: 6 is in range and 7 is not, even when the reach list says yes.
    // Barracks go by the lists: reach for a tile that isn't the viewer's, defence for an own one.
    // A selected foreign farm gives no marker although all three lists are filled.
    const Case cases[] = {
        {"own catapult, enemy barracks in range", Who::Me, Kind::Catapult, Who::Other, Kind::Barracks, 6,
         false, false, false, State::AttackTarget},
        {"own catapult, enemy barracks out of range", Who::Me, Kind::Catapult, Who::Other, Kind::Barracks, 7,
         true, false, false, none},
        {"own catapult, unowned barracks in range", Who::Me, Kind::Catapult, Who::Nobody, Kind::Barracks, 2,
         false, false, false, State::AttackTarget},
        {"own catapult, enemy catapult in range", Who::Me, Kind::Catapult, Who::Other, Kind::Catapult, 2,
         false, false, false, State::AttackTarget},
        {"own catapult, own barracks", Who::Me, Kind::Catapult, Who::Me, Kind::Barracks, 1, false, true,
         false, none},
        {"own barracks reaching an enemy barracks", Who::Me, Kind::Barracks, Who::Other, Kind::Barracks, 3,
         true, false, false, State::AttackTarget},
        {"own barracks not reaching it", Who::Me, Kind::Barracks, Who::Other, Kind::Barracks, 3, false, true,
         true, none},
        {"own barracks defending an own one", Who::Me, Kind::Barracks, Who::Me, Kind::Barracks, 2, false,
         true, false, State::DefendedTile},
        {"own barracks reaching an own one", Who::Me, Kind::Barracks, Who::Me, Kind::Barracks, 2, true, false,
         true, none},
        {"own farm selected: any own tile counts", Who::Me, Kind::Farm, Who::Other, Kind::Barracks, 1, true,
         false, false, State::AttackTarget},
        {"enemy barracks, own catapult in range", Who::Other, Kind::Barracks, Who::Me, Kind::Catapult, 6,
         false, false, false, State::CatapultAttackSource},
        {"enemy barracks, own catapult out of range", Who::Other, Kind::Barracks, Who::Me, Kind::Catapult, 7,
         false, false, true, none},
        {"enemy barracks, own barracks reaching it", Who::Other, Kind::Barracks, Who::Me, Kind::Barracks, 3,
         false, false, true, State::TroopAttackSource},
        {"enemy barracks, own barracks not reaching it", Who::Other, Kind::Barracks, Who::Me, Kind::Barracks,
         3, true, true, false, none},
        {"enemy barracks, another enemy's barracks", Who::Other, Kind::Barracks, Who::Other, Kind::Barracks,
         3, false, false, true, none},
        {"enemy catapult, own catapult in range", Who::Other, Kind::Catapult, Who::Me, Kind::Catapult, 4,
         false, false, false, State::CatapultAttackSource},
        {"unowned barracks, own barracks reaching it", Who::Nobody, Kind::Barracks, Who::Me, Kind::Barracks,
         1, false, false, true, State::TroopAttackSource},
        {"enemy farm selected", Who::Other, Kind::Farm, Who::Me, Kind::Barracks, 1, true, true, true, none},
    };
    for (const auto& c : cases) {
        // Ten columns, since the farthest row puts T at column 7.
        View view(10, 2);
        SetOptions({false, false, false, false, false, true});
        const auto player = [&](Who who) {
            return who == Who::Me ? &view.board.Me : who == Who::Other ? &view.board.Other : nullptr;
        };
        // The return type is spelled out as a reference. The tile keeps the address of its type,
        // so a copy returned here would leave it pointing at a dead object.
        const auto type = [&](Kind kind) -> const TileType& {
            return kind == Kind::Catapult   ? view.catapult
                   : kind == Kind::Barracks ? view.board.Barracks
                                            : view.farm;
        };
        TileInfo& a = view.Place(0, 0, player(c.aOwner), type(c.aKind));
        TileInfo& t = view.board.At(c.distance, 0);
        // Makes sure that the column really equals the distance that the row is about.
        ASSERT_EQ(Grid::Grid<TileInfo>::GetDistance(a, t), c.distance);
        // The lists go in before T is placed, because the refresh in Place reads them.
        if (c.aReachesT) t.MilitaryBuildingsCanReachHere.push_back(&a);
        if (c.aDefendsT) t.MilitaryBuildingsDefendHere.push_back(&a);
        if (c.tReachesA) a.MilitaryBuildingsCanReachHere.push_back(&t);
        // The selection is set after A is in place and before T is, so T's refresh is the one that
        // sees it.
        view.grid.Active = &a;
        view.Place(c.distance, 0, player(c.tOwner), type(c.tKind));
        // With the attack option on, an overlay exists even in rows without a marker; the flag
        // checked next is what tells them apart.
        ASSERT_NE(t.FloatingInfo, nullptr) << c.about;
        EXPECT_EQ(t.FloatingInfo->IsAttackInfoVisible, c.marker.has_value()) << c.about;
        if (c.marker) {
            EXPECT_EQ(t.FloatingInfo->AttackInfoState, *c.marker) << c.about;
        }
    }
}

// Each row takes away one of the four needs and keeps the other three. An own catapult next to an
// enemy barracks would otherwise give a marker, as the table above shows.
TEST_F(FloatingTileInfoTest, AttackPartNeedsAVisibleSelectionAVisibleTileAndTheOption) {
    struct Case {
        const char* about;
        bool selected, selectionVisible, tileVisible, option;
    };
    const Case cases[] = {
        {"nothing selected", false, true, true, true},
        {"selection undiscovered", true, false, true, true},
        {"tile undiscovered", true, true, false, true},
        {"attack info off", true, true, true, false},
    };
    for (const auto& c : cases) {
        View view;
        SetOptions({false, false, false, false, false, c.option});
        TileInfo& a = view.Place(0, 0, &view.board.Me, view.catapult, c.selectionVisible);
        // A is placed in either case; just the selection is left out, so the first row differs in
        // nothing else.
        if (c.selected) view.grid.Active = &a;
        TileInfo& t = view.Place(1, 0, &view.board.Other, view.board.Barracks, c.tileVisible);
        EXPECT_EQ(t.Info, nullptr) << c.about;  // the attack part was the only one that could show
    }
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Logic
