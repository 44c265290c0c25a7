/*
 * Gives each campaign chapter its prepared game, story events and, except for the epilogue, seat
 * names when it is constructed. The base class reads the game text first; the constructor then
 * builds its events through the helpers, which fill the common fields in Make and set the
 * trigger's own fields on top. Order within a list matters, as events are checked in that order:
 * chapters 1 to 8 open with LEAD_IN and close with PORTAL_FOUND.
 */
#include "campaign/Chapters.h"

#include <utility>

namespace Tremvoll::Kestrune::Logic::Campaign::Chapters {
namespace {

using namespace Events;
using I = UI::Icons::IconId;
using S = UI::Strings::StringId;
using T = Research::TechnologyId;
using Tile = Tiles::TileTypeId;
using Techs = std::vector<T>;

// Every event's text follows its title.
template <class E>
std::shared_ptr<E> Make(std::string id, S title, I image, Techs research) {
    // Returned as the concrete, still mutable type so that the helpers can set members such as X,
    // Round or PlayerIndex. It becomes a pointer to a const StoryEvent when they return it.
    auto event = std::make_shared<E>();
    event->Id = std::move(id);
    event->Title = title;
    // The string ids must keep each text directly behind its title: a title numbered 40 takes text
    // 41. An id put between the two would select the wrong text without a compile error. The
    // default title is kept apart, since adding one to it would pick an unrelated string.
    event->Text = title == S{} ? S{} : static_cast<S>(ToUnderlying(title) + 1);
    event->Image = image;
    // Compares the stored Id because the parameter has already been moved from. Renaming a LEAD_IN
    // event would therefore also turn its header image off.
    event->HeaderImage = event->Id == "LEAD_IN";
    event->ResearchToUnlock = std::move(research);
    return event;
}

// For triggers bound to one tile, so E needs X and Y. Without a research argument the list of
// technologies to unlock stays empty.
template <class E>
std::shared_ptr<const StoryEvent> At(std::string id, int x, int y, S title, I image, Techs research = {}) {
    auto event = Make<E>(std::move(id), title, image, std::move(research));
    event->X = x;
    event->Y = y;
    return event;
}

// For triggers about one player, so E needs PlayerIndex. It counts seats from 0 as PlayerNames
// does: seat 1 belongs to the second name.
template <class E>
std::shared_ptr<const StoryEvent> Seat(std::string id, int seat, S title, I image, Techs research = {}) {
    auto event = Make<E>(std::move(id), title, image, std::move(research));
    event->PlayerIndex = seat;
    return event;
}

// Research has no default here, unlike in At, Seat and Sighted, so a round event has to state its
// technologies.
std::shared_ptr<const StoryEvent> Round(std::string id, int round, S title, I image, Techs research) {
    auto event = Make<RoundReachedEvent>(std::move(id), title, image, std::move(research));
    event->Round = round;
    return event;
}

// One event holds one tile type and one seat. A story that several types or seats can bring needs
// an event for each, as with the mountains in chapter 2 and the watchtowers in chapter 6.
std::shared_ptr<const StoryEvent> Sighted(std::string id, Tile type, int seat, S title, I image,
                                          Techs research = {}) {
    auto event = Make<TileTypeVisibleEvent>(std::move(id), title, image, std::move(research));
    event->TileType = type;
    event->PlayerIndex = seat;
    return event;
}

// Passes -1, which is no seat index, where the other sightings name a seat from 0 to 2. Chapters 2
// to 8 share it and differ only in the title.
std::shared_ptr<const StoryEvent> PortalFound(S title) {
    return Sighted("PORTAL_FOUND", Tile::Portal, -1, title, I::StoryPortal);
}

}  // namespace

Chapter1::Chapter1() : Chapter("CampaignData/Chapter1") {
    // The number 3 sets the round, whatever the title's name says. The portal is tied to the tile
    // (8, 3) here instead of to a tile type, so moving it in the prepared game means changing this
    // entry too.
    Events = {
        At<LocationVisibleEvent>("LEAD_IN", 5, 10, S::CampaignChapter1LeadInTitle,
                                 I::CampaignChapter1Illustration),
        Round("ROUND_THREE", 3, S::CampaignChapter1Round5Title, I::ResearchCartography, {T::Cartography}),
        At<LocationControlledEvent>("LARGE_FIELD", 5, 5, S::CampaignChapter1LargeFieldTitle,
                                    I::ResearchAgriculture, {T::Agriculture}),
        At<LocationControlledEvent>("PORTAL_FOUND", 8, 3, S::CampaignChapter1PortalFoundTitle,
                                    I::StoryPortal),
    };
    // A single name, so AssignPlayerNames touches seat 0 and leaves further seats alone.
    PlayerNames = {{S::CampaignPlayerName}};
}

Chapter2::Chapter2() : Chapter("CampaignData/Chapter2") {
    // Named once because three events take it; each receives its own copy.
    const Techs mining = {T::Geology, T::Prospecting, T::Extraction};
    // The mountain story is entered once for each unexplored mountain type. The three entries
    // share id, title, image and research, so whichever type is met first tells the same story and
    // offers the same technologies.
    Events = {
        At<LocationVisibleEvent>("LEAD_IN", 8, 14, S::CampaignChapter2LeadInTitle,
                                 I::CampaignChapter2Illustration),
        Seat<PlayerVisibleEvent>("ENEMY_FOUND", 1, S::CampaignChapter2EnemyFoundTitle, I::StoryEnemy),
        Sighted("MOUNTAIN_FOUND", Tile::MountainUnexplored, 0, S::CampaignChapter2MountainFoundTitle,
                I::ResearchGeology, mining),
        Sighted("MOUNTAIN_FOUND", Tile::MountainGoldUnexplored, 0, S::CampaignChapter2MountainFoundTitle,
                I::ResearchGeology, mining),
        Sighted("MOUNTAIN_FOUND", Tile::MountainStoneUnexplored, 0, S::CampaignChapter2MountainFoundTitle,
                I::ResearchGeology, mining),
        Sighted("GOLDMINE_BUILT", Tile::GoldMine, 0, S::CampaignChapter2GoldmineBuiltTitle,
                I::ResearchTraining, {T::Training}),
        // The ids are keys only: the scouting story comes at round 20, the organisation story at round 15.
        Round("ROUND_FIVE", 20, S::CampaignChapter2Round5Title, I::ResearchScouting, {T::Scouting}),
        Round("ROUND_TEN", 15, S::CampaignChapter2Round10Title, I::ResearchOrganization, {T::Organization}),
        PortalFound(S::CampaignChapter2PortalFoundTitle),
    };
    // The second name belongs to seat 1, the seat ENEMY_FOUND passes; the two must stay in step.
    PlayerNames = {{S::CampaignPlayerName, S::CampaignChapter2EnemyName}};
}

Chapter3::Chapter3() : Chapter("CampaignData/Chapter3") {
    // Only the tent and the round event carry research. The other three leave the list empty and
    // just tell their story.
    Events = {
        At<LocationVisibleEvent>("LEAD_IN", 10, 11, S::CampaignChapter3LeadInTitle,
                                 I::CampaignChapter3Illustration),
        Seat<PlayerVisibleEvent>("ENEMY_FOUND", 1, S::CampaignChapter3EnemyFoundTitle, I::StoryEnemy),
        Sighted("TENT_BUILT", Tile::Tent, 0, S::CampaignChapter3TentBuiltTitle, I::ResearchConstruction,
                {T::Construction}),
        Round("ROUND_FIVE", 5, S::CampaignChapter3Round5Title, I::ResearchForestry, {T::Forestry}),
        PortalFound(S::CampaignChapter3PortalFoundTitle),
    };
    PlayerNames = {{S::CampaignPlayerName, S::CampaignChapter3EnemyName}};
}

Chapter4::Chapter4() : Chapter("CampaignData/Chapter4") {
    // Meeting the enemy carries research here, Fortification, which it does in no other chapter.
    // The crew at (22, 4) brings two technologies in one event.
    Events = {
        At<LocationVisibleEvent>("LEAD_IN", 22, 9, S::CampaignChapter4LeadInTitle,
                                 I::CampaignChapter4Illustration),
        Seat<PlayerVisibleEvent>("ENEMY_FOUND", 1, S::CampaignChapter4EnemyFoundTitle, I::StoryEnemy,
                                 {T::Fortification}),
        At<LocationVisibleEvent>("STRANDED_CREW_FOUND", 22, 4, S::CampaignChapter4StrandedCrewFoundTitle,
                                 I::TileStrandedCrew, {T::Shipbuilding, T::Navigation}),
        Round("ROUND_FIVE", 5, S::CampaignChapter4RoundFiveTitle, I::ResearchObservation, {T::Observation}),
        PortalFound(S::CampaignChapter4PortalFoundTitleTitle),
    };
    PlayerNames = {{S::CampaignPlayerName, S::CampaignChapter4EnemyName}};
}

Chapter5::Chapter5() : Chapter("CampaignData/Chapter5") {
    // Each enemy has its own id and title, because the two meetings tell different stories.
    // Reaching (18, 14) or round 10 brings the chapter's two technologies.
    Events = {
        At<LocationVisibleEvent>("LEAD_IN", 23, 19, S::CampaignChapter5LeadInTitle,
                                 I::CampaignChapter5Illustration),
        At<LocationVisibleEvent>("STONE_REACHED", 18, 14, S::CampaignChapter5StoneReachedTitle,
                                 I::ResearchBallistics, {T::Ballistics}),
        Seat<PlayerVisibleEvent>("ENEMY_FOUND_1", 1, S::CampaignChapter5EnemyFound1Title, I::StoryEnemy),
        Seat<PlayerVisibleEvent>("ENEMY_FOUND_2", 2, S::CampaignChapter5EnemyFound2Title, I::StoryEnemy),
        Round("ROUND_TEN", 10, S::CampaignChapter5RoundTenTitle, I::ResearchConcrete, {T::Concrete}),
        PortalFound(S::CampaignChapter5PortalFoundTitle),
    };
    // Seats 1 and 2 are the enemies, in the order of the two meeting events.
    PlayerNames = {{S::CampaignPlayerName, S::CampaignChapter5EnemyName1, S::CampaignChapter5EnemyName2}};
}

Chapter6::Chapter6() : Chapter("CampaignData/Chapter6") {
    // The watchtower story is entered for seats 1 and 2 with the same id and research, so it does
    // not matter which enemy's tower comes into view. The port and storehouse stories pass seat 0,
    // the campaign player. A new enemy seat would need its own watchtower entry.
    Events = {
        At<LocationVisibleEvent>("LEAD_IN", 6, 16, S::CampaignChapter6LeadInTitle,
                                 I::CampaignChapter6Illustration),
        Seat<PlayerVisibleEvent>("ENEMY_FOUND_1", 1, S::CampaignChapter6EnemyFound1Title, I::StoryEnemy),
        Seat<PlayerVisibleEvent>("ENEMY_FOUND_2", 2, S::CampaignChapter6EnemyFound2Title, I::StoryEnemy),
        At<LocationControlledEvent>("PLAIN_CONTROLLED", 12, 15, S::CampaignChapter6PlainControlledTitle,
                                    I::ResearchCropRotation, {T::CropRotation}),
        Sighted("ENEMY_WATCHTOWER", Tile::Guardtower, 1, S::CampaignChapter6EnemyWatchtowerTitle,
                I::ResearchEspionage, {T::Espionage}),
        Sighted("ENEMY_WATCHTOWER", Tile::Guardtower, 2, S::CampaignChapter6EnemyWatchtowerTitle,
                I::ResearchEspionage, {T::Espionage}),
        Sighted("PORT_BUILT", Tile::Port, 0, S::CampaignChapter6PortBuiltTitle, I::ResearchMilitia,
                {T::Militia}),
        Round("ROUND_TEN", 10, S::CampaignChapter6RoundTenTitle, I::ResearchArchitecture, {T::Architecture}),
        Sighted("STOREHOUSE_BUILT", Tile::Storehouse, 0, S::CampaignChapter6StorehouseBuiltTitle,
                I::ResearchRoadBuilding, {T::RoadBuilding}),
        PortalFound(S::CampaignChapter6PortalFoundTitle),
    };
    PlayerNames = {{S::CampaignPlayerName, S::CampaignChapter6EnemyName1, S::CampaignChapter6EnemyName2}};
}

Chapter7::Chapter7() : Chapter("CampaignData/Chapter7") {
    // The round event is the only one with research, so Administration depends on reaching round
    // 10 and not on exploring.
    Events = {
        At<LocationVisibleEvent>("LEAD_IN", 17, 6, S::CampaignChapter7LeadInTitle,
                                 I::CampaignChapter7Illustration),
        Seat<PlayerVisibleEvent>("ENEMY_FOUND_1", 1, S::CampaignChapter7EnemyFound1Title, I::StoryEnemy),
        Seat<PlayerVisibleEvent>("ENEMY_FOUND_2", 2, S::CampaignChapter7EnemyFound2Title, I::StoryEnemy),
        Round("ROUND_TEN", 10, S::CampaignChapter7RoundTenTitle, I::ResearchAdministration,
              {T::Administration}),
        PortalFound(S::CampaignChapter7PortalFoundTitle),
    };
    PlayerNames = {{S::CampaignPlayerName, S::CampaignChapter7EnemyName1, S::CampaignChapter7EnemyName2}};
}

Chapter8::Chapter8() : Chapter("CampaignData/Chapter8") {
    // The three meetings have separate ids and titles, while the three defeats share one id, title
    // and research. Whichever of seats 1 to 3 falls first, the story is the same and brings
    // Infiltration.
    Events = {
        At<LocationVisibleEvent>("LEAD_IN", 7, 20, S::CampaignChapter8LeadInTitle,
                                 I::CampaignChapter8Illustration),
        Seat<PlayerVisibleEvent>("ENEMY_FOUND_1", 1, S::CampaignChapter8EnemyFound1Title, I::StoryEnemy),
        Seat<PlayerVisibleEvent>("ENEMY_FOUND_2", 2, S::CampaignChapter8EnemyFound2Title, I::StoryEnemy),
        Seat<PlayerVisibleEvent>("ENEMY_FOUND_3", 3, S::CampaignChapter8EnemyFound3Title, I::StoryEnemy),
        Seat<PlayerDefeatedEvent>("ENEMY_DEFEATED", 1, S::CampaignChapter8EnemyDefeatedTitle,
                                  I::ResearchInfiltration, {T::Infiltration}),
        Seat<PlayerDefeatedEvent>("ENEMY_DEFEATED", 2, S::CampaignChapter8EnemyDefeatedTitle,
                                  I::ResearchInfiltration, {T::Infiltration}),
        Seat<PlayerDefeatedEvent>("ENEMY_DEFEATED", 3, S::CampaignChapter8EnemyDefeatedTitle,
                                  I::ResearchInfiltration, {T::Infiltration}),
        PortalFound(S::CampaignChapter8PortalFoundTitle),
    };
    // Four names for seats 0 to 3; reordering them would put a name on a different enemy than the
    // events above introduce.
    PlayerNames = {{S::CampaignPlayerName, S::CampaignChapter8EnemyName1, S::CampaignChapter8EnemyName2,
                    S::CampaignChapter8EnemyName3}};
}

Rome::Rome() : Chapter("CampaignData/Rome") {
    // The default title keeps the text at its default too, through the check in Make. PlayerNames
    // stays absent, so AssignPlayerNames returns early and the names of the prepared game remain.
    Events = {At<ChapterEndEvent>("END", 12, 15, S{}, I::None)};
}

}  // namespace Tremvoll::Kestrune::Logic::Campaign::Chapters
