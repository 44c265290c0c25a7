// How a game was set up before it started: mode, map, seed, options and one seat per player. The menus build
// it, the game start creates players and board from it, and every saved game carries it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "board/Biome.h"
#include "board/GameMapSize.h"
#include "board/GameMapType.h"
#include "core/DataContainer.h"
#include "rules/GameTypeId.h"
#include "rules/PlayerInfo.h"

namespace Tremvoll::Kestrune::Logic::GameInfos {

class GameInfo : public IJsonSerializable {
  public:
    // More seats than any map has room for are refused when a description is read.
    static constexpr std::size_t MaxPlayers = 6;

    GameTypeId GameType = GameTypeId::Fixed;
    GameMapSize MapSize = GameMapSize::Medium;
    GameMapType MapType = GameMapType::Continent;
    std::vector<PlayerInfo> Players;
    int RandomSeed = 0;
    bool UnlockResearch = false;
    bool RevealMap = false;
    Logic::Biome Biome = Logic::Biome::Lush;
    // Kept by online play; not part of the record.
    std::optional<std::string> OnlineMatchId;
    DateTime OnlineMatchUpdate;
    std::string OnlineGameCurrentPlayerId;
    // The release that wrote the description; 200 or more is a newer version than this one.
    int CreatorVersion = 0;

    DataContainer Serialize() const override;
    void Deserialize(const DataContainer& values) override;

    // The description as JSON text, and back; unreadable text throws DataFormatError.
    std::string SerializeText() const;
    static GameInfo DeserializeText(std::string_view text);

    // Throws DataFormatError naming the seat when a computer seat's persona names no persona, so that a new
    // game is refused at once rather than failing on every computer step.
    void CheckPersonasForNewGame() const;

    // The two-line summary of a stored game: the seats' names, then mode, map type and map size.
    std::string GetGameInfoText() const;
    std::string GetGameTypeString() const;
    std::string GetMapTypeString() const;
    std::string GetMapSizeString() const;
};

}  // namespace Tremvoll::Kestrune::Logic::GameInfos
