/*
 * Pins down how a game description travels to JSON and back, which absent or odd values fall back
 * to defaults, and which input throws DataFormatError. Records start as a serialized description
 * or seat, pass through Reparse, and are then cut with Without or changed with Set before
 * Deserialize reads them. The check of computer personas is a separate call on a description
 * already in memory. The last test builds the summary text from a recorded table of strings.
 */
#include "rules/GameInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/DataFormatError.h"
#include "core/services/RecordingServices.h"
#include "fixtures/Reparse.h"

namespace Tremvoll::Kestrune::Logic::GameInfos {
namespace {

using Ai::PersonaId;
using Testing::ParseObject;
using Testing::Reparse;
using Testing::Without;

// The user id needs more than 32 bits, so a round trip that narrowed it would be noticed. Tribe
// and colour are set explicitly as well, which leaves name, type and persona to the caller.
PlayerInfo Seat(std::string name, PlayerType type = PlayerType::Local, PersonaId persona = PersonaId{}) {
    PlayerInfo seat;
    seat.Name = std::move(name);
    seat.PlayerType = type;
    seat.AiPersona = persona;
    seat.Tribe = Tribe::Viking;
    seat.PlayerColor = PlayerColor::Green;
    seat.OnlineUserId = 1234567890123;
    return seat;
}

TEST(GameInfo, ANewDescriptionRoundTripsWithItsDefaults) {
    const GameInfo empty;
    const DataContainer record = Reparse(empty.Serialize());
    // Keys are compared as a list, so their order is part of the expectation and not just their
    // presence.
    EXPECT_EQ(record.Keys(),
              (std::vector<std::string>{"GameType", "MapSize", "MapType", "RandomSeed", "UnlockResearch",
                                        "RevealMap", "Players", "Biome", "CreatorVersion"}));
    const GameInfo read = GameInfo::DeserializeText(empty.SerializeText());
    EXPECT_EQ(read.GameType, GameTypeId::Fixed);
    EXPECT_EQ(read.MapSize, GameMapSize::Medium);
    EXPECT_EQ(read.MapType, GameMapType::Continent);
    EXPECT_EQ(read.RandomSeed, 0);
    EXPECT_TRUE(read.Players.empty());
    EXPECT_EQ(read.Biome, Biome::Lush);
}

TEST(GameInfo, SeatsRoundTripAndReadTheirDefaults) {
    GameInfo info;
    info.GameType = GameTypeId::Survival;
    info.MapSize = GameMapSize::Small;
    info.RandomSeed = -17;
    info.UnlockResearch = info.RevealMap = true;
    info.Biome = Biome::Volcanic;
    info.CreatorVersion = 199;
    info.Players = {Seat("Ann"), Seat("Bot", PlayerType::Ai, PersonaId::BalancedStrong)};

    const DataContainer record = Reparse(info.Serialize());
    EXPECT_EQ(record.GetList("Players")[0].AsContainer()->Keys(),
              (std::vector<std::string>{"PlayerType", "AiPersona", "Name", "OnlineUserId", "PlayerColor",
                                        "Tribe"}));
    GameInfo read;
    read.Deserialize(record);
    // Writing the read description again and comparing the text covers the fields that have no
    // expectation of their own below, such as the colours and the negative seed.
    EXPECT_EQ(Json::Serialize(read.Serialize()), Json::Serialize(record));
    ASSERT_EQ(read.Players.size(), 2u);
    EXPECT_EQ(read.Players[1].AiPersona, PersonaId::BalancedStrong);
    EXPECT_EQ(read.Players[0].OnlineUserId, 1234567890123);

    PlayerInfo seat;
    seat.Deserialize(
        ParseObject(R"({"PlayerType":7,"AiPersona":5,"Name":null,"PlayerColor":9,"Tribe":150})"));
    EXPECT_EQ(seat.OnlineUserId, -1);             // absent: no online user (a new seat has 0)
    EXPECT_EQ(seat.Tribe, Tribe::Roman);          // a number that names no tribe
    EXPECT_EQ(ToUnderlying(seat.PlayerType), 7);  // any number; the game start judges it
    EXPECT_EQ(ToUnderlying(seat.PlayerColor), 9);
    EXPECT_EQ(seat.Name, "");
    EXPECT_EQ(PlayerInfo().OnlineUserId, 0);
}

TEST(GameInfo, OptionalKeysDefaultAndRequiredKeysFail) {
    const DataContainer full = Reparse(GameInfo().Serialize());
    // These three keys may be missing. The target is filled with other values first, so the
    // expectations show that reading resets a field whose key is absent instead of leaving the old
    // value in it.
    DataContainer minimal = Without(Without(Without(full, "Biome"), "RevealMap"), "CreatorVersion");
    minimal.Set("GameType", 7);
    minimal.Set("MapSize", 42);
    GameInfo read;
    read.Biome = Biome::Ice;
    read.RevealMap = true;
    read.CreatorVersion = 5;
    read.Deserialize(minimal);
    EXPECT_EQ(read.Biome, Biome::Lush);
    EXPECT_FALSE(read.RevealMap);
    EXPECT_EQ(read.CreatorVersion, 0);
    EXPECT_EQ(ToUnderlying(read.GameType), 7);  // any number is taken
    EXPECT_EQ(ToUnderlying(read.MapSize), 42);

    DataContainer otherBiome = full;
    otherBiome.Set("Biome", 3);
    read.Deserialize(otherBiome);
    EXPECT_EQ(read.Biome, Biome::Lush);

    // One key is removed at a time from an otherwise complete record, so a throw can be traced to
    // that key. A fresh target is used per pass.
    for (const char* key : {"GameType", "MapSize", "MapType", "RandomSeed", "UnlockResearch", "Players"}) {
        GameInfo info;
        EXPECT_THROW(info.Deserialize(Without(full, key)), DataFormatError) << key;
    }
    const DataContainer seat = Reparse(Seat("A").Serialize());
    // OnlineUserId is not listed because its absence is legal and reads as -1.
    for (const char* key : {"PlayerType", "AiPersona", "Name", "PlayerColor"}) {
        PlayerInfo info;
        EXPECT_THROW(info.Deserialize(Without(seat, key)), DataFormatError) << key;
    }
    GameInfo info;
    // The other required keys are present with whole numbers or fitting kinds, which leaves the
    // fractional seed as the reason for the throw.
    EXPECT_THROW(info.Deserialize(ParseObject(R"({"GameType":0,"MapSize":1,"MapType":2,"RandomSeed":1.5,)"
                                              R"("UnlockResearch":false,"Players":[]})")),
                 DataFormatError);  // a seed of the wrong kind
}

TEST(GameInfo, MoreSeatsThanAGameHasAreRefused) {
    GameInfo info;
    // The limit is inclusive: MaxPlayers seats load, and one more is refused.
    info.Players.assign(GameInfo::MaxPlayers, Seat("P"));
    GameInfo read;
    EXPECT_NO_THROW(read.Deserialize(Reparse(info.Serialize())));
    info.Players.push_back(Seat("P"));
    EXPECT_THROW(read.Deserialize(Reparse(info.Serialize())), DataFormatError);
}

TEST(GameInfo, TextThatIsNoDescriptionThrows) {
    // The last text is a proper object that holds one of the required keys, so it fails on content
    // where the others fail on form or kind.
    for (const char* text : {"", "[]", "5", "{", R"({"GameType":0})"})
        EXPECT_THROW(GameInfo::DeserializeText(text), DataFormatError) << text;
}

TEST(GameInfo, ComputerSeatsMustNameAPersona) {
    GameInfo info;
    info.Players = {Seat("Ann"), Seat("Bot", PlayerType::Ai, PersonaId::Passive)};
    EXPECT_NO_THROW(info.CheckPersonasForNewGame());  // a person's seat carries no persona
    // This seat is third in the list. The message counts from zero and therefore says seat 2.
    info.Players.push_back(Seat("Odd", PlayerType::Ai, static_cast<PersonaId>(130)));
    // A try block is used because the message is checked too, not just the exception's type.
    try {
        info.CheckPersonasForNewGame();
        ADD_FAILURE() << "a persona id that names no persona was accepted";
    } catch (const DataFormatError& error) {
        EXPECT_STREQ(error.what(), "Seat 2 names no persona (130)");
    }
}

TEST(GameInfo, SummaryNamesTheSeatsThenModeMapAndSize) {
    RecordingServices services;
    // Two texts are registered. Any other string the summary asks for shows up in brackets, which
    // tells a missing translation apart from a value that has no text at all.
    services.Texts[UI::Strings::StringId::NewGameGameTypeFixed] = "Fixed rounds";
    services.Texts[UI::Strings::StringId::NewGameMapTypeIslands] = "Islands";

    GameInfo info;
    info.Players = {Seat("P1"), Seat("P2")};
    info.MapType = GameMapType::Islands;
    info.MapSize = GameMapSize::Small;
    // A text the languages lack shows its id's name.
    EXPECT_EQ(info.GetGameInfoText(), "P1 - P2\nFixed rounds - Islands - [NewGameMapSizeSmall]");

    struct Case {
        GameTypeId type;
        GameMapType map;
        GameMapSize size;
        const char* text;
    };
    // A mode, map or size without a text leaves an empty part, but the separators stay. Gold rush,
    // for example, yields "Fixed rounds -  - " before the size, and size 9 leaves the line ending
    // in a separator.
    const Case cases[] = {
        {GameTypeId::Fixed, GameMapType::GoldRush, GameMapSize::Small,
         "P1 - P2\nFixed rounds -  - [NewGameMapSizeSmall]"},
        {GameTypeId::Campaign, GameMapType::Islands, GameMapSize::Huge,
         "P1 - P2\n - Islands - [NewGameMapSizeHuge]"},
        {GameTypeId::Domination, GameMapType::Arctic, static_cast<GameMapSize>(9),
         "P1 - P2\n[NewGameGameTypeDomination] -  - "},
    };
    for (const auto& c : cases) {
        info.GameType = c.type;
        info.MapType = c.map;
        info.MapSize = c.size;
        EXPECT_EQ(info.GetGameInfoText(), c.text);
    }
    // Without seats the first line is empty, yet its line break is still written.
    info.Players.clear();
    info.GameType = GameTypeId::Fixed;
    EXPECT_EQ(info.GetGameInfoText().substr(0, 1), "\n");
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Logic::GameInfos
