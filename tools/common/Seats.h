// The seats of a game written as on the command line: Local, or AI with a persona as AI:BalancedAverage.
#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "common/CommandLine.h"
#include "rules/GameInfo.h"

namespace Tremvoll::Kestrune::Tools {

inline std::vector<Logic::GameInfos::PlayerInfo> ParseSeats(std::string_view text) {
    std::vector<Logic::GameInfos::PlayerInfo> seats;
    std::stringstream stream{std::string(text)};
    for (std::string item; std::getline(stream, item, ',');) {
        Logic::GameInfos::PlayerInfo seat;
        const std::size_t colon = item.find(':');
        // With no colon, find gives npos and substr takes the whole item. AI:BalancedAverage has
        // its colon at 2, so the type is AI and the persona text starts at 3.
        const std::string type = item.substr(0, colon);
        if (type == "Local") {
            seat.PlayerType = Logic::GameInfos::PlayerType::Local;
            if (colon != std::string::npos) throw UsageError{"--seats: a Local seat has no persona"};
        } else if (type == "AI") {
            seat.PlayerType = Logic::GameInfos::PlayerType::Ai;
            // A bare AI falls back to BalancedAverage. A persona name that ParseEnum cannot find
            // ends in its UsageError, which also names --seats.
            seat.AiPersona =
                colon == std::string::npos
                    ? Logic::Ai::PersonaId::BalancedAverage
                    : ParseEnum<Logic::Ai::PersonaId>("--seats", std::string_view(item).substr(colon + 1));
        } else {
            throw UsageError{"--seats: unknown seat \"" + item + "\" (Local or AI:Persona)"};
        }
        // The number of seats read so far is this seat's index, so the order in the text decides
        // name and colour: the second item becomes Player 2 with colour value 1.
        const auto index = static_cast<int>(seats.size());
        seat.Name = "Player " + std::to_string(index + 1);
        seat.PlayerColor = static_cast<Logic::PlayerColor>(index);
        seat.Tribe = Logic::Tribe::Roman;
        seats.push_back(seat);
    }
    // Empty text yields no item at all, so it is caught here and not in the loop.
    if (seats.empty() || seats.size() > Logic::GameInfos::GameInfo::MaxPlayers)
        throw UsageError{"--seats: 1 to " + std::to_string(Logic::GameInfos::GameInfo::MaxPlayers) + " seats"};
    return seats;
}

}  // namespace Tremvoll::Kestrune::Tools
