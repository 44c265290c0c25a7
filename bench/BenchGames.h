// The real games the turn and save benchmarks measure: seeded games between computer players, played frame by
// frame as the game scene plays them.
#pragma once

#include <time.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ai/AiPlayerController.h"
#include "board/TileTypeProvider.h"
#include "board/UnitTypeProvider.h"
#include "core/Log.h"
#include "rules/Game.h"
#include "rules/GameInstance.h"
#include "rules/GameManager.h"

namespace Tremvoll::Kestrune::Logic::Bench {

using Ai::PersonaId;

inline void LoadCatalogues() {
    static const bool loaded = [] {
        QuietLog();
        Tiles::TileTypeProvider::Load();
        Assets::Scripts::Logic::Units::UnitTypeProvider::Load();
        Ai::AiPlayerController::Install();
        return true;
    }();
    (void)loaded;
}

// The short form of a new game between computer players with the given personas.
inline std::string NewGame(GameMapType map, GameMapSize size, std::int32_t seed, GameInfos::GameTypeId type,
                           const std::vector<PersonaId>& personas) {
    LoadCatalogues();
    GameInstance menu;
    menu.Info.MapType = map;
    menu.Info.MapSize = size;
    menu.Info.RandomSeed = seed;
    menu.Info.GameType = type;
    for (std::size_t i = 0; i < personas.size(); ++i) {
        GameInfos::PlayerInfo seat;
        seat.PlayerType = GameInfos::PlayerType::Ai;
        seat.AiPersona = personas[i];
        seat.Name = "Player " + std::to_string(i + 1);
        seat.PlayerColor = static_cast<PlayerColor>(i);
        menu.Info.Players.push_back(seat);
    }
    return menu.SerializeEmpty();
}

// Huge Plains, seed 10, six computer players, domination: the game the turn figures are quoted for (of the seeds
// tried, the one whose game lasts past round 100: it ends in round 104).
inline std::string HugeSixSeatGame() {
    return NewGame(GameMapType::Plains, GameMapSize::Huge, 10, GameInfos::GameTypeId::Domination,
                   {PersonaId::BalancedAverage, PersonaId::AggressiveStrong, PersonaId::DefensiveStrong,
                    PersonaId::BalancedStrong, PersonaId::AggressiveAverage, PersonaId::DefensiveAverage});
}

// Large Plains, seed 25, four computer players, a game of the fixed type.
inline std::string LargeFourSeatGame() {
    return NewGame(GameMapType::Plains, GameMapSize::Large, 25, GameInfos::GameTypeId::Fixed,
                   {PersonaId::BalancedAverage, PersonaId::AggressiveStrong, PersonaId::DefensiveStrong,
                    PersonaId::BalancedStrong});
}

// CPU time of this thread in nanoseconds: what the game costs whatever else the machine runs.
inline std::int64_t ThreadNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// Plays the started game frame by frame until it ends or `round` begins; `onStep` sees every frame's cost.
template <class OnStep>
void PlayUntil(GameManager& manager, int round, OnStep onStep) {
    GameInstance& game = Game::Current();
    for (long long frames = 0; !game.IsFinished && game.CurrentRound < round && frames < 50'000'000; ++frames) {
        const Player* mover = game.CurrentPlayer;
        const int moverRound = game.CurrentRound;
        const std::int64_t start = ThreadNanoseconds();
        manager.Step();
        onStep(mover, moverRound, ThreadNanoseconds() - start);
    }
}

// The saved text of the Huge game as its 100th round begins.
inline const std::string& HugeGameInRound100() {
    static const std::string text = [] {
        GameManager manager;
        Game::Start(HugeSixSeatGame());
        manager.Start();
        PlayUntil(manager, 100, [](const Player*, int, std::int64_t) {});
        // A finished game would measure a board nobody plays on any more.
        if (Game::Current().IsFinished || Game::CurrentRound() != 100) {
            std::fprintf(stderr, "the Huge game ended before round 100\n");
            std::abort();
        }
        return Game::Serialize();
    }();
    return text;
}

}  // namespace Tremvoll::Kestrune::Logic::Bench
