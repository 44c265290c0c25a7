/*
 * Checks the seats of a new game and builds the short text that describes a stored one. The text
 * functions map enum values to string ids and then look those up, so the wording follows the
 * string provider. A value without a string of its own becomes empty text rather than an error,
 * which keeps a list of stored games readable.
 */
#include "rules/GameInfo.h"

#include <optional>
#include <string>

#include "core/DataFormatError.h"
#include "core/services/StringProvider.h"

namespace Tremvoll::Kestrune::Logic::GameInfos {

using UI::Strings::StringId;
using UI::Strings::StringProvider;

namespace {

std::string TextOf(std::optional<StringId> id) {
    return id ? StringProvider::Get(*id) : std::string();
}

// A type outside the four cases gives no id, which TextOf turns into an empty string. A new type
// shows up blank in summaries until it gets a case here.
std::optional<StringId> GameTypeText(GameTypeId type) {
    switch (type) {
        case GameTypeId::Fixed:
            return StringId::NewGameGameTypeFixed;
        case GameTypeId::Domination:
            return StringId::NewGameGameTypeDomination;
        case GameTypeId::Survival:
            return StringId::NewGameGameTypeSurvival;
        case GameTypeId::CaptureThePortal:
            return StringId::NewGameGameTypeCaptureThePortal;
        default:
            return std::nullopt;
    }
}

std::optional<StringId> MapTypeText(GameMapType type) {
    switch (type) {
        case GameMapType::Plains:
            return StringId::NewGameMapTypePlains;
        case GameMapType::Islands:
            return StringId::NewGameMapTypeIslands;
        case GameMapType::Continent:
            return StringId::NewGameMapTypeContinent;
        default:
            return std::nullopt;
    }
}

std::optional<StringId> MapSizeText(GameMapSize size) {
    switch (size) {
        case GameMapSize::Tiny:
            return StringId::NewGameMapSizeTiny;
        case GameMapSize::Small:
            return StringId::NewGameMapSizeSmall;
        case GameMapSize::Medium:
            return StringId::NewGameMapSizeMedium;
        case GameMapSize::Large:
            return StringId::NewGameMapSizeLarge;
        case GameMapSize::Huge:
            return StringId::NewGameMapSizeHuge;
        default:
            return std::nullopt;
    }
}

}  // namespace

// Looks at computer seats only, since the persona of other seats is not used, and stops at the
// first bad one. Seats are numbered from 0 in the message.
void GameInfo::CheckPersonasForNewGame() const {
    for (std::size_t seat = 0; seat < Players.size(); ++seat) {
        const PlayerInfo& player = Players[seat];
        if (player.PlayerType != PlayerType::Ai || IsNamedMember(player.AiPersona)) continue;
        throw DataFormatError("Seat " + std::to_string(seat) + " names no persona (" +
                              std::to_string(ToUnderlying(player.AiPersona)) + ")");
    }
}

// Two seats named Red and Blue give "Red - Blue", a line break, then mode, map type and map size.
// Without seats the first line is empty, and an empty part still keeps its separators, so the text
// has two lines as long as no name contains a break.
std::string GameInfo::GetGameInfoText() const {
    std::string text;
    for (std::size_t i = 0; i < Players.size(); ++i) {
        if (i > 0) text += " - ";
        text += Players[i].Name;
    }
    return text + "\n" + GetGameTypeString() + " - " + GetMapTypeString() + " - " + GetMapSizeString();
}

std::string GameInfo::GetGameTypeString() const {
    return TextOf(GameTypeText(GameType));
}
std::string GameInfo::GetMapTypeString() const {
    return TextOf(MapTypeText(MapType));
}
std::string GameInfo::GetMapSizeString() const {
    return TextOf(MapSizeText(MapSize));
}

}  // namespace Tremvoll::Kestrune::Logic::GameInfos
