#include "server/TurnCheck.h"
#include <mutex>
#include <optional>
#include <vector>
#include "board/TileTypeProvider.h"
#include "board/UnitTypeProvider.h"
#include "core/Json.h"
#include "rules/Game.h"
#include "rules/OnlineHooks.h"

namespace Tremvoll::Kestrune::Backend {

namespace {

struct Seat {
    std::int64_t UserId = 0;
    std::int32_t Type = 0;
    bool Defeated = false;
};

struct State {
    bool Started = false;
    bool Finished = false;
    std::int32_t Round = 0;
    std::int32_t Current = -1;
    std::optional<std::string> MatchId;
    std::vector<Seat> Seats;
};

// The parts of a saved game that say whose turn it is; nothing for text that has no such parts.
std::optional<State> ReadState(const std::string& text) {
    try {
        const DataValue value = Json::Parse(text);
        const DataContainer* game = value.AsContainer();
        if (game == nullptr) return std::nullopt;
        State state;
        const DataContainer& info = game->GetContainer("GameInfo");
        state.MatchId = info.GetString("OnlineMatchId", "");
        if (state.MatchId->empty()) state.MatchId.reset();
        for (const DataValue& entry : info.GetList("Players")) {
            const DataContainer* seat = entry.AsContainer();
            if (seat == nullptr) return std::nullopt;
            state.Seats.push_back({seat->GetLong("OnlineUserId", 0), seat->GetInt("PlayerType", 0)});
        }
        state.Started = game->Contains("CurrentRound");
        if (!state.Started) return state;
        state.Round = game->GetInt("CurrentRound");
        state.Current = game->GetInt("CurrentPlayer");
        state.Finished = game->GetBool("IsFinished", false);
        if (state.Current < 0 || static_cast<std::size_t>(state.Current) >= state.Seats.size()) return std::nullopt;
        if (game->Contains("PlayerInfo")) {
            const DataList& players = game->GetList("PlayerInfo");
            for (std::size_t i = 0; i < players.size() && i < state.Seats.size(); ++i)
                if (const DataContainer* player = players[i].AsContainer())
                    state.Seats[i].Defeated = player->GetBool("Defeated", false);
        }
        return state;
    } catch (const DataFormatError&) {
        return std::nullopt;
    }
}

bool SameSeats(const State& a, const State& b) {
    if (a.Seats.size() != b.Seats.size()) return false;
    for (std::size_t i = 0; i < a.Seats.size(); ++i)
        // Each device stores its own person's seat as local and the others as online: only a computer seat
        // must stay one.
        if (a.Seats[i].UserId != b.Seats[i].UserId || (a.Seats[i].Type == 0) != (b.Seats[i].Type == 0))
            return false;
    return true;
}

// A seat that another person plays: the turn stops there and the game travels to that person.
bool OtherPersons(const Seat& seat, std::int64_t submitter) {
    return seat.UserId != 0 && seat.UserId != submitter && !seat.Defeated;
}

// The seats from `from` (exclusive) up to the new current seat are played on the submitter's device:
// none of them may be another person's, and passing the last seat starts a new round.
bool TurnPassed(const State& next, std::int32_t from, std::int32_t round, std::int64_t submitter) {
    const auto seats = static_cast<std::int32_t>(next.Seats.size());
    if (!OtherPersons(next.Seats[static_cast<std::size_t>(next.Current)], submitter)) return false;
    for (std::int32_t step = 1; step <= seats; ++step) {
        const std::int32_t raw = from + step;
        const std::int32_t seat = raw % seats;
        if (seat == next.Current) return next.Round == round + (raw >= seats ? 1 : 0);
        if (OtherPersons(next.Seats[static_cast<std::size_t>(seat)], submitter)) return false;
    }
    return false;
}

}  // namespace

TurnVerdict CheckTurn(const std::string& matchId, const std::string& stored, const std::string& submitted,
                      std::int64_t submitter, std::int64_t creator) {
    const std::optional<State> before = ReadState(stored);
    const std::optional<State> after = ReadState(submitted);
    if (!after || !after->Started) return TurnVerdict::Unreadable;
    if (after->MatchId && *after->MatchId != matchId) return TurnVerdict::OtherMatch;
    if (before && before->MatchId && !after->MatchId) return TurnVerdict::OtherMatch;
    if (!before) return TurnVerdict::WrongTurn;
    // A description without seats leaves them to the creator's device.
    if (!(before->Seats.empty() && !before->Started) && !SameSeats(*before, *after)) return TurnVerdict::SeatsChanged;
    if (before->Started) {
        if (before->Finished) return TurnVerdict::WrongTurn;
        if (before->Seats[static_cast<std::size_t>(before->Current)].UserId != submitter) return TurnVerdict::WrongTurn;
        if (after->Finished) return after->Round >= before->Round ? TurnVerdict::Accepted : TurnVerdict::WrongTurn;
        return TurnPassed(*after, before->Current, before->Round, submitter) ? TurnVerdict::Accepted
                                                                              : TurnVerdict::WrongTurn;
    }
    // The first turn: the creator's device started the game in round 1 and played up to another person.
    if (submitter != creator) return TurnVerdict::WrongTurn;
    if (after->Finished) return TurnVerdict::Accepted;
    return TurnPassed(*after, -1, 1, submitter) ? TurnVerdict::Accepted : TurnVerdict::WrongTurn;
}

namespace {

// The service reads every seat as another device's: nobody is signed in on it.
class ServiceSeat final : public Online::OnlineHooks {
  public:
    std::optional<std::int64_t> SignedInOnlineId() const override { return 0; }
};

}  // namespace

bool ReadsAsGame(const std::string& text) {
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    static ServiceSeat seat;
    Online::OnlineHooks::Install(&seat);
    static const bool loaded = [] {
        Logic::Tiles::TileTypeProvider::Load();
        Assets::Scripts::Logic::Units::UnitTypeProvider::Load();
        return true;
    }();
    (void)loaded;
    bool read = false;
    try {
        Logic::Game::Start(text);
        read = true;
    } catch (const std::exception&) {
    }
    Online::OnlineHooks::Install(nullptr);
    return read;
}

}  // namespace Tremvoll::Kestrune::Backend
