// Whether a submitted saved game may follow the stored state of a match: a game of that match with the same
// seats, in which the turn has passed from the submitter to the next person's seat in the order of play.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace Tremvoll::Kestrune::Backend {

enum class TurnVerdict { Accepted, Unreadable, OtherMatch, SeatsChanged, WrongTurn };

// Loads a saved game with the game's own reader; false for text that is no game.
using GameReader = std::function<bool(const std::string& text)>;

// `stored` is the match's state before the turn: a started game, or the creator's description of a game
// not yet started, which only the creator's device starts.
TurnVerdict CheckTurn(const std::string& matchId, const std::string& stored, const std::string& submitted,
                      std::int64_t submitter, std::int64_t creator);

// The game's own saved-game reader, one game at a time (the rules keep one running game).
bool ReadsAsGame(const std::string& text);

}  // namespace Tremvoll::Kestrune::Backend
