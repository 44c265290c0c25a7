// The saved records of a game description and its seats.
#include <string>

#include "core/DataFormatError.h"
#include "core/Json.h"
#include "rules/GameInfo.h"
#include "rules/PlayerInfo.h"

namespace Tremvoll::Kestrune::Logic::GameInfos {

// The keys written here must match those in Deserialize below; renaming one would cut off existing
// saves.
DataContainer PlayerInfo::Serialize() const {
    return DataContainer{{"PlayerType", PlayerType},     {"AiPersona", AiPersona},     {"Name", Name},
                         {"OnlineUserId", OnlineUserId}, {"PlayerColor", PlayerColor}, {"Tribe", Tribe}};
}

void PlayerInfo::Deserialize(const DataContainer& values) {
    PlayerType = values.GetEnum<GameInfos::PlayerType>("PlayerType");
    AiPersona = values.GetEnum<Ai::PersonaId>("AiPersona");
    // A name that reads as absent becomes an empty string.
    Name = values.GetString("Name").value_or("");
    // A seat without an online id gets -1.
    OnlineUserId = values.GetLong("OnlineUserId", -1);
    PlayerColor = values.GetEnum<Logic::PlayerColor>("PlayerColor");
    // The fallback lets a record without a tribe load as Roman.
    Tribe = values.GetEnum("Tribe", Logic::Tribe::Roman);
}

DataContainer GameInfo::Serialize() const {
    return DataContainer{{"GameType", GameType},
                         {"MapSize", MapSize},
                         {"MapType", MapType},
                         {"RandomSeed", RandomSeed},
                         {"UnlockResearch", UnlockResearch},
                         {"RevealMap", RevealMap},
                         {"Players", Players},
                         {"Biome", Biome},
                         {"CreatorVersion", CreatorVersion}};
}

// Fields are assigned one after another, so an exception leaves the object partly filled.
// DeserializeText avoids exposing that by reading into a local object.
void GameInfo::Deserialize(const DataContainer& values) {
    GameType = values.GetEnum<GameTypeId>("GameType");
    MapSize = values.GetEnum<GameMapSize>("MapSize");
    MapType = values.GetEnum<GameMapType>("MapType");
    RandomSeed = values.GetInt("RandomSeed");
    UnlockResearch = values.GetBool("UnlockResearch");
    RevealMap = values.GetBool("RevealMap", false);
    // The seats are counted before any PlayerInfo is built from them: six pass, seven throw. An
    // empty list passes here and is refused by GameInstance::Start.
    const std::size_t seats = values.GetList("Players").size();
    if (seats > MaxPlayers)
        throw DataFormatError("Players: " + std::to_string(seats) + " seats, more than " +
                              std::to_string(MaxPlayers));
    Players = values.GetListOf<PlayerInfo>("Players");
    // RevealMap, Biome and CreatorVersion carry defaults, so a description without them still
    // loads.
    Biome = values.GetEnum("Biome", Logic::Biome::Lush);
    CreatorVersion = values.GetInt("CreatorVersion", 0);
}

}  // namespace Tremvoll::Kestrune::Logic::GameInfos

namespace Tremvoll::Kestrune::Logic::GameInfos {

std::string GameInfo::SerializeText() const {
    return Json::Serialize(Serialize());
}

GameInfo GameInfo::DeserializeText(std::string_view text) {
    // The container pointer refers into this value, so the value has to stay alive until
    // Deserialize is done.
    const DataValue value = Json::DeserializeData(text);
    const DataContainer* values = value.AsContainer();
    // Text that parses but is not a container at its top level, such as a bare number, is refused
    // here.
    if (!values) throw DataFormatError("Invalid data");
    GameInfo info;
    info.Deserialize(*values);
    return info;
}

}  // namespace Tremvoll::Kestrune::Logic::GameInfos
