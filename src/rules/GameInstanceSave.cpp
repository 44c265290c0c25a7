// The saved-game text of the game instance: the whole game, the short form of a game not yet started, and
// the summary read without starting a game.
#include <array>
#include <exception>
#include <limits>

#include "board/GridController.h"
#include "board/GridRecordCheck.h"
#include "board/ReadBoundedInteger.h"
#include "board/MigrationHelper.h"
#include "core/DataFormatError.h"
#include "core/Json.h"
#include "core/Log.h"
#include "rules/CampaignGameType.h"
#include "rules/GameInstance.h"
#include "rules/GameTypeProvider.h"
#include "rules/GuideHooks.h"

namespace Tremvoll::Kestrune::Logic {

using GameInfos::GameTypeId;
using GameInfos::GameTypes::GameType;

// The rules object of a game type id. The start of a game treats every id it does not know as the fixed
// game; the summary of a stored game knows no such id and gets none.
std::unique_ptr<GameType> MakeGameType(GameTypeId id, bool otherIsFixed) {
    if (id == GameTypeId::Campaign) return std::make_unique<GameInfos::GameTypes::CampaignGameType>();
    if (auto type = GameInfos::GameTypes::GameTypeProvider::GetInstance(id)) return type;
    return otherIsFixed ? GameInfos::GameTypes::GameTypeProvider::GetInstance(GameTypeId::Fixed) : nullptr;
}

namespace {

// This release writes 199; 200 and above are refused as newer.
constexpr int WrittenCreatorVersion = 199;

DataContainer Header(GameInfos::GameInfo& info) {
    info.CreatorVersion = WrittenCreatorVersion;
    return DataContainer{{"Version", Data::MigrationHelper::CurrentVersion},
                         {"LastChange", DateTime::Now()},
                         {"GameInfo", info.Serialize()}};
}

}  // namespace

std::string GameInstance::Serialize() {
    // Written straight as text: the board's thousands of tiles would cost more as values first.
    Json::Writer out;
    out.StartObject();
    for (auto& [key, value] : Header(Info)) {
        out.Key(key);
        out.Value(value);
    }
    out.Key("GameTypeState");
    out.Value(GameType ? GameType->Serialize() : DataContainer());
    out.Key("Random");
    out.String(Random.Serialize());
    out.Key("CurrentRound");
    out.Integer(CurrentRound);
    out.Key("CurrentPlayer");
    out.Integer(CurrentPlayer ? CurrentPlayer->Index : 0);
    out.Key("PlayersToMakeTheirTurn");
    out.StartArray();
    for (const Player* player : PlayersToMakeTheirTurn) out.Integer(player->Index);
    out.EndArray();
    out.Key("IsFinished");
    out.Bool(IsFinished);
    out.Key("PlayerInfo");
    out.StartArray();
    for (const auto& player : Players) out.Value(player->Serialize());
    out.EndArray();
    out.Key("GridInfo");
    if (GridController && GridController->Grid())
        GridController->Grid()->Serialize(out);
    else
        out.Value(DataContainer());
    out.Key("Stats");
    out.Value(Stats ? Stats->Serialize() : DataContainer());
    out.Key("Guide");
    out.Value(Guide::GuideHooks::Instance().GetInfo());
    out.EndObject();
    return out.Text();
}

namespace {

constexpr std::array<std::string_view, 2> TilesPath{"GridInfo", "Tiles"};

// Whether the tree needs no migration, which works on the whole tree.
bool IsCurrentVersion(const DataValue& parsed) {
    const DataContainer* values = parsed.AsContainer();
    const DataValue* version = values ? values->Find("Version") : nullptr;
    const std::int64_t* number = version ? version->AsInteger() : nullptr;
    return number && static_cast<std::int32_t>(static_cast<std::uint32_t>(*number)) >=
                         Data::MigrationHelper::CurrentVersion;
}

}  // namespace

DataValue GameInstance::ReadSavedGame(std::string_view text, BoardRecord& board, bool& tilesRead) {
    board.Clear();
    tilesRead = false;
    try {
        TileListReader reader(board);
        DataValue parsed = Json::Parse(text, Json::InvalidText::Repair, TilesPath, reader);
        if (!reader.Done()) return parsed;
        if (IsCurrentVersion(parsed)) {
            tilesRead = true;
            return parsed;
        }
    } catch (const std::exception&) {
        // Declined, malformed or unreadable: the value model reads it and has the last word.
    }
    board.Clear();
    return Json::DeserializeData(text, Json::InvalidText::Repair);
}

void GameInstance::CheckSavedGame(const DataContainer& values, const BoardRecord* board, std::size_t seats,
                                  std::string_view text) {
    // The next round must still be countable.
    ReadBoundedInteger(values, "CurrentRound", 1, std::numeric_limits<std::int32_t>::max() - 1);
    const auto lastSeat = static_cast<std::int32_t>(seats) - 1;
    ReadBoundedInteger(values, "CurrentPlayer", 0, lastSeat);
    for (const std::int32_t seat : values.GetListOfBaseType<std::int32_t>("PlayersToMakeTheirTurn"))
        if (seat < 0 || seat > lastSeat)
            throw DataFormatError("PlayersToMakeTheirTurn: no seat " + std::to_string(seat));
    if (!values.GetBool("IsFinished", false) && values.GetList("PlayersToMakeTheirTurn").empty())
        throw DataFormatError("PlayersToMakeTheirTurn: no player to move");
    const DataList& players = values.GetList("PlayerInfo");
    if (players.size() > seats)
        throw DataFormatError("PlayerInfo holds " + std::to_string(players.size()) + " players for " +
                              std::to_string(seats) + " seats");
    // Every rule and the next save name a player by its index; it must be the player's seat.
    for (std::size_t i = 0; i < players.size(); ++i) {
        const DataContainer* player = players[i].AsContainer();
        if (player && player->GetInt("Index") != static_cast<std::int32_t>(i))
            throw DataFormatError("PlayerInfo: player " + std::to_string(i) + " holds the index " +
                                  std::to_string(player->GetInt("Index")));
    }
    if (!board) {
        CheckGridRecord(values.GetContainer("GridInfo"), seats);
        return;
    }
    if (CheckGridRecord(values.GetContainer("GridInfo"), *board, seats)) return;
    // The value model names the fault in its own words.
    const DataValue whole = Json::Parse(text, Json::InvalidText::Repair);
    CheckGridRecord(whole.AsContainer()->GetContainer("GridInfo"), seats);
    throw DataFormatError("GridInfo: a tile the board cannot hold");
}

std::string GameInstance::SerializeEmpty() {
    return Json::Serialize(Header(Info));
}

GameInfos::ExtendedGameInfo GameInstance::ReadExtendedGameInfo(std::string_view text, std::string id) {
    GameInfos::ExtendedGameInfo summary;
    summary.Id = std::move(id);
    try {
        // The summary reads nothing of the board, whose tiles need no values either.
        BoardRecord board;
        bool tilesRead = false;
        DataValue parsed = ReadSavedGame(text, board, tilesRead);
        DataContainer* values = parsed.AsContainer();
        if (!values) throw DataFormatError("Invalid data");
        Data::MigrationHelper::EnsureCurrentVersion(*values);
        summary.Version = values->GetInt("Version");
        summary.LastChange = values->GetDateTime("LastChange");
        summary.BaseInfo.Deserialize(values->GetContainer("GameInfo"));
        summary.GameType = MakeGameType(summary.BaseInfo.GameType, false);
        if (!summary.GameType)
            throw DataFormatError("No game type " + std::to_string(ToUnderlying(summary.BaseInfo.GameType)));
        if (values->Contains("GameTypeState"))
            summary.GameType->Deserialize(values->GetContainer("GameTypeState"));
        summary.MaxRounds = summary.GameType->MaxRounds();
        if (values->Contains("CurrentRound")) {
            summary.CurrentRound = values->GetInt("CurrentRound");
            summary.CurrentPlayer = values->GetInt("CurrentPlayer");
        }
    } catch (const std::exception& error) {
        Log().error("Error reading extended game info: {}", error.what());
        summary.CouldNotRead = true;
    }
    return summary;
}

}  // namespace Tremvoll::Kestrune::Logic
