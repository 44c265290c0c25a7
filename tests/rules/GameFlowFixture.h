// Games started through Game.Start on the designer data's catalogues, a small board, people's seats that
// the test moves, and the screen, guide and online stand-ins that record what the game asked of them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/Game.h"
#include "rules/GameManager.h"

namespace Tremvoll::Kestrune::Testing {

class GameFlowTest : public ::testing::Test {
  protected:
    using PlayerType = Logic::GameInfos::PlayerType;
    using GameTypeId = Logic::GameInfos::GameTypeId;

    void SetUp() override { Logic::Game::Reset(); }
    void TearDown() override { Logic::Game::Reset(); }

    static Logic::GameInfos::GameInfo Description(const std::vector<PlayerType>& seats,
                                                  GameTypeId type = GameTypeId::Fixed) {
        Logic::GameInfos::GameInfo info;
        info.GameType = type;
        info.MapType = Logic::GameMapType::Plains;
        info.MapSize = Logic::GameMapSize::Tiny;
        info.RandomSeed = 5;
        for (std::size_t i = 0; i < seats.size(); ++i) {
            Logic::GameInfos::PlayerInfo seat;
            seat.PlayerType = seats[i];
            seat.AiPersona = Logic::Ai::PersonaId::BalancedAverage;
            seat.Name = "Seat " + std::to_string(i);
            seat.PlayerColor = static_cast<Logic::PlayerColor>(i);
            seat.OnlineUserId = static_cast<std::int64_t>(100 + i);
            info.Players.push_back(seat);
        }
        return info;
    }

    // The short form the new-game menu stores, made on an instance of its own.
    static std::string NewGameText(const Logic::GameInfos::GameInfo& info) {
        Logic::GameInstance menu;
        menu.Info = info;
        return menu.SerializeEmpty();
    }

    static Logic::GameInstance& Start(const std::vector<PlayerType>& seats,
                                      GameTypeId type = GameTypeId::Fixed) {
        Logic::Game::Start(NewGameText(Description(seats, type)));
        return Logic::Game::Current();
    }

    static Logic::GameInstance& Game() { return Logic::Game::Current(); }
    static int Seat() { return Game().CurrentPlayer->Index; }
};

}  // namespace Tremvoll::Kestrune::Testing
