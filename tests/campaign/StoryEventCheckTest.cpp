/*
 * Starts real campaign games and feeds hand-made event lists to StoryEventCheck::CheckEvents, then
 * compares what reached the recording screen with what the game type stored in EventsShown.
 * Between checks the tests change tiles, players or the installed hooks, so that a condition turns
 * true at a known moment. One check shows a single due event and an id in EventsShown is passed
 * over, which is why several tests repeat the same call with the same list. The fixture installs
 * the check before each test and clears the static callbacks after it.
 */
#include "campaign/StoryEventCheck.h"

#include <gtest/gtest.h>

#include <functional>

#include "board/GridController.h"
#include "board/TileInfo.h"
#include "board/TileTypeProvider.h"
#include "campaign/CampaignScreen.h"
#include "rules/GameFlowFixture.h"

namespace Tremvoll::Kestrune::Logic::Campaign {
namespace {

using namespace Events;
using GameInfos::GameTypes::CampaignGameType;
using Research::TechnologyId;
using Tiles::TileTypeId;
using S = UI::Strings::StringId;
using I = UI::Icons::IconId;

// Fills the fields that the event types share and leaves the condition fields at their defaults,
// so a test sets only what its condition reads. The tests rely on those defaults, such as the
// missing position that the screen reports as -1, -1.
template <class E>
std::shared_ptr<E> Event(std::string id, S title = S::CampaignChapter1Round5Title) {
    auto event = std::make_shared<E>();
    event->Id = std::move(id);
    event->Title = title;
    // Takes the string that follows the title in StringId: CampaignChapter1Round5Title plus one is
    // CampaignChapter1Round5, as the order test expects. Moving either string in the enum breaks
    // this pairing.
    event->Text = static_cast<S>(ToUnderlying(title) + 1);
    event->Image = I::StoryPortal;
    return event;
}

// Round 1 is due as soon as a game has started, so it stands for an event that holds at once,
// while a high round such as 50 stays out of reach.
std::shared_ptr<RoundReachedEvent> AtRound(std::string id, int round) {
    auto event = Event<RoundReachedEvent>(std::move(id));
    event->Round = round;
    return event;
}

class StoryEventCheckTest : public Testing::GameFlowTest {
  protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        StoryEventCheck::Install();
    }
    // The callbacks are static and would outlive the test, so they are cleared before the base
    // fixture takes the game down.
    void TearDown() override {
        CampaignGameType::SetEventCheck(nullptr);
        CampaignGameType::SetActivation(nullptr);
        GameFlowTest::TearDown();
    }

    // A campaign game of no chapter, so that only the events a test passes are checked.
    CampaignGameType& StartCampaign(const std::vector<PlayerType>& seats = {PlayerType::Local,
                                                                            PlayerType::Ai}) {
        Start(seats, GameTypeId::Campaign);
        auto* type = dynamic_cast<CampaignGameType*>(Logic::Game::GameType());
        EXPECT_NE(type, nullptr);
        return *type;
    }

    static const std::vector<TileInfo*>& AllTiles() { return Logic::Game::GridController()->Grid()->Tiles(); }
    static Player* Viewer() { return Logic::Game::DisplayPlayer(); }

    // Searches in grid order and throws when nothing matches, so a map without a suitable tile
    // fails the test instead of handing out a bad reference.
    static TileInfo& FirstTile(const std::function<bool(const TileInfo&)>& match) {
        for (TileInfo* tile : AllTiles())
            if (match(*tile)) return *tile;
        throw std::runtime_error("no such tile");
    }
    // Neither seen nor owned by the viewer, so no location condition holds on this tile until the
    // test changes it.
    static TileInfo& HiddenUnownedTile() {
        return FirstTile([](const TileInfo& tile) { return !tile.IsVisibleTo(Viewer()) && !tile.Owner(); });
    }

    // A new fixture object is made for each test, so the recorded stories, calls and counts start
    // afresh.
    Testing::CampaignScreen screen;
};

TEST_F(StoryEventCheckTest, ACampaignGameOfAnUnknownChapterStartsAndShowsNothing) {
    CampaignGameType& type = StartCampaign();
    EXPECT_EQ(type.Chapter, 0);
    EXPECT_NO_THROW(StoryEventCheck::CheckEvents(type));
    EXPECT_TRUE(type.EventsShown.empty());
    EXPECT_TRUE(screen.Stories.empty());
}

// The first check passes over LATER, because round 50 is not reached, and stops after FIRST. The
// second skips FIRST as already recorded and shows SECOND. The third finds nothing more to show,
// so the list keeps two entries.
TEST_F(StoryEventCheckTest, ShowsOneDueEventPerCheckInListOrder) {
    CampaignGameType& type = StartCampaign();
    const Chapters::EventList events = {AtRound("LATER", 50), AtRound("FIRST", 1), AtRound("SECOND", 1)};
    StoryEventCheck::CheckEvents(type, events);
    EXPECT_EQ(type.EventsShown, (std::vector<std::string>{"FIRST"}));
    StoryEventCheck::CheckEvents(type, events);
    StoryEventCheck::CheckEvents(type, events);
    EXPECT_EQ(type.EventsShown, (std::vector<std::string>{"FIRST", "SECOND"}));
    ASSERT_EQ(screen.Stories.size(), 2u);
    EXPECT_EQ(screen.Stories[0],
              (Testing::StoryDialog{S::CampaignChapter1Round5Title, S::CampaignChapter1Round5, I::StoryPortal,
                                    false, -1, -1}));
}

// An event is recorded only once a screen has shown it. If it were recorded while no hook could
// display it, the player would never get to see that story.
TEST_F(StoryEventCheckTest, AnEventNoScreenCouldShowStaysDue) {
    CampaignGameType& type = StartCampaign();
    Logic::Campaign::CampaignHooks none;
    Logic::Campaign::CampaignHooks::Install(&none);
    StoryEventCheck::CheckEvents(type, {AtRound("LEAD_IN", 1)});
    EXPECT_TRUE(type.EventsShown.empty());
    // The real screen goes back in before the local hooks object leaves scope, because the
    // installation works with its address.
    Logic::Campaign::CampaignHooks::Install(&screen);
    StoryEventCheck::CheckEvents(type, {AtRound("LEAD_IN", 1)});
    EXPECT_EQ(type.EventsShown, (std::vector<std::string>{"LEAD_IN"}));
    EXPECT_EQ(screen.Stories.size(), 1u);
}

TEST_F(StoryEventCheckTest, EventsSharingAnIdShowOnce) {
    CampaignGameType& type = StartCampaign();
    // Stands for an earlier event with the same id. The new event is a different object and its
    // round is reached, so only the comparison by id can hold it back.
    type.EventsShown = {"MOUNTAIN_FOUND"};
    StoryEventCheck::CheckEvents(type, {AtRound("MOUNTAIN_FOUND", 1)});
    EXPECT_TRUE(screen.Stories.empty());
    EXPECT_EQ(type.EventsShown.size(), 1u);
}

TEST_F(StoryEventCheckTest, LocationsHoldWhenTheDisplayPlayerSeesOrOwnsTheTile) {
    CampaignGameType& type = StartCampaign();
    TileInfo& tile = HiddenUnownedTile();
    auto seen = Event<LocationVisibleEvent>("SEEN");
    auto held = Event<LocationControlledEvent>("HELD");
    // The cast to the common base gives both pointers one type, which the braced list needs, and
    // both events get the same position.
    for (auto* event : {static_cast<LocationEvent*>(seen.get()), static_cast<LocationEvent*>(held.get())}) {
        event->X = tile.Column;
        event->Y = tile.Row;
    }
    // The ownership event comes first on purpose: once the tile is visible but still unowned, the
    // check has to pass over HELD and go on to SEEN.
    const Chapters::EventList events = {held, seen};
    StoryEventCheck::CheckEvents(type, events);
    EXPECT_TRUE(type.EventsShown.empty());

    tile.SetVisibility(Viewer());
    StoryEventCheck::CheckEvents(type, events);
    EXPECT_EQ(type.EventsShown, (std::vector<std::string>{"SEEN"}));
    tile.SetOwner(Viewer());
    StoryEventCheck::CheckEvents(type, events);
    EXPECT_EQ(type.EventsShown, (std::vector<std::string>{"SEEN", "HELD"}));
    EXPECT_EQ(screen.Stories.back().X, tile.Column);
    EXPECT_EQ(screen.Stories.back().Y, tile.Row);
}

// A position outside the grid or a seat that a game of two players lacks must count as a condition
// that does not hold, not as an error. The seat is tried both above the range, with 7, and below
// it, with -2.
TEST_F(StoryEventCheckTest, PositionsOffTheMapAndMissingSeatsNeverHold) {
    CampaignGameType& type = StartCampaign();
    auto offMap = Event<LocationVisibleEvent>("OFF_MAP");
    offMap->X = 500;
    offMap->Y = -3;
    auto noSeatSeen = Event<PlayerVisibleEvent>("NO_SEAT");
    noSeatSeen->PlayerIndex = 7;
    auto noSeatDefeated = Event<PlayerDefeatedEvent>("NO_SEAT_DEFEATED");
    noSeatDefeated->PlayerIndex = -2;
    StoryEventCheck::CheckEvents(type, {offMap, noSeatSeen, noSeatDefeated});
    EXPECT_TRUE(type.EventsShown.empty());
}

// PlayerIndex 0 asks for a portal owned by that seat, while the untouched default of -1 accepts a
// portal of any owner or of none.
TEST_F(StoryEventCheckTest, TileTypesMatchTheOwnerOrAnyOwnerWithMinusOne) {
    CampaignGameType& type = StartCampaign();
    TileInfo& tile = HiddenUnownedTile();
    tile.SetTileType(&Tiles::TileTypeProvider::Get(TileTypeId::Portal));
    auto ownPortal = Event<TileTypeVisibleEvent>("OWN_PORTAL");
    ownPortal->TileType = TileTypeId::Portal;
    ownPortal->PlayerIndex = 0;
    auto anyPortal = Event<TileTypeVisibleEvent>("ANY_PORTAL");
    anyPortal->TileType = TileTypeId::Portal;
    const Chapters::EventList events = {ownPortal, anyPortal};

    StoryEventCheck::CheckEvents(type, events);
    EXPECT_TRUE(type.EventsShown.empty());  // not seen yet
    tile.SetVisibility(Viewer());
    StoryEventCheck::CheckEvents(type, events);
    // A second check is needed because one check shows only one event: it proves that OWN_PORTAL
    // does not hold, rather than merely waiting for its turn.
    StoryEventCheck::CheckEvents(type, events);
    EXPECT_EQ(type.EventsShown, (std::vector<std::string>{"ANY_PORTAL"}));  // the unowned portal is nobody's
    EXPECT_EQ(screen.Stories.front().X, tile.Column);
}

TEST_F(StoryEventCheckTest, AnEnemyIsFoundAtItsFirstVisibleTileAndDefeatedByItsFlag) {
    CampaignGameType& type = StartCampaign();
    auto found = Event<PlayerVisibleEvent>("FOUND");
    found->PlayerIndex = 1;
    auto defeated = Event<PlayerDefeatedEvent>("DEFEATED");
    defeated->PlayerIndex = 1;
    Player& enemy = *Logic::Game::Players()[1];
    // Clears whatever the starting position already reveals of the enemy, so that the first check
    // has nothing to find.
    for (TileInfo* tile : AllTiles())
        if (tile->Owner() == &enemy) tile->ReplaceVisibility({});
    StoryEventCheck::CheckEvents(type, {found, defeated});
    EXPECT_TRUE(type.EventsShown.empty());

    // Picks the enemy's last tile in grid order. When the enemy owns several tiles, the expected
    // position then tells the first visible tile apart from the first owned one.
    TileInfo& last = *[&] {
        TileInfo* owned = nullptr;
        for (TileInfo* tile : AllTiles())
            if (tile->Owner() == &enemy) owned = tile;
        return owned;
    }();
    last.SetVisibility(Viewer());
    // Both events are due from here on, so two checks are needed. A defeat has no place on the
    // map, hence the -1 in the second story.
    enemy.Defeated = true;
    StoryEventCheck::CheckEvents(type, {found, defeated});
    StoryEventCheck::CheckEvents(type, {found, defeated});
    EXPECT_EQ(type.EventsShown, (std::vector<std::string>{"FOUND", "DEFEATED"}));
    EXPECT_EQ(screen.Stories[0].X, last.Column);
    EXPECT_EQ(screen.Stories[0].Y, last.Row);
    EXPECT_EQ(screen.Stories[1].X, -1);
}

// The computer holds seat 0 and is made the current player, so a grant that simply went to the
// current player or to the first seat would be noticed.
TEST_F(StoryEventCheckTest, TechnologiesGoToThePersonEvenOnAComputerPlayersCheck) {
    CampaignGameType& type = StartCampaign({PlayerType::Ai, PlayerType::Local});
    Player& person = *Logic::Game::Players()[1];
    Player& computer = *Logic::Game::Players()[0];
    ASSERT_FALSE(person.HasResearched(TechnologyId::Geology));
    auto event = AtRound("MOUNTAIN_FOUND", 1);
    event->ResearchToUnlock = {TechnologyId::Geology, TechnologyId::Prospecting};
    Logic::Game::State().CurrentPlayer = &computer;
    StoryEventCheck::CheckEvents(type, {event});
    EXPECT_TRUE(person.HasResearched(TechnologyId::Geology));
    EXPECT_TRUE(person.HasResearched(TechnologyId::Prospecting));
    EXPECT_FALSE(computer.HasResearched(TechnologyId::Geology));
    // Each grant redraws every tile once.
    EXPECT_EQ(screen.TileUpdates, 2 * static_cast<int>(AllTiles().size()));
}

// With two computer seats there is no person to receive the grant, so the current player is the
// fallback.
TEST_F(StoryEventCheckTest, WithoutAPersonTheCurrentPlayerGetsTheTechnologies) {
    CampaignGameType& type = StartCampaign({PlayerType::Ai, PlayerType::Ai});
    auto event = AtRound("GRANT", 1);
    event->ResearchToUnlock = {TechnologyId::Geology};
    Player& current = *Logic::Game::CurrentPlayer();
    StoryEventCheck::CheckEvents(type, {event});
    EXPECT_TRUE(current.HasResearched(TechnologyId::Geology));
}

// END stands first in the list, yet AFTER is still recorded: opening the chapter end does not use
// up the check's single story. As END is never recorded, it is due again at the second check and
// opens again.
TEST_F(StoryEventCheckTest, TheEpiloguesEndOpensTheChapterEndAtEveryCheckAndRecordsNothing) {
    CampaignGameType& type = StartCampaign();
    auto end = Event<ChapterEndEvent>("END");
    end->X = 12;
    end->Y = 15;
    const Chapters::EventList events = {end, AtRound("AFTER", 1)};
    StoryEventCheck::CheckEvents(type, events);
    StoryEventCheck::CheckEvents(type, events);
    EXPECT_EQ(screen.Calls, (std::vector<std::string>{"ShowChapterEnd 12,15", "ShowChapterEnd 12,15"}));
    EXPECT_EQ(type.EventsShown, (std::vector<std::string>{"AFTER"}));
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Logic::Campaign
