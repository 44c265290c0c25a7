// The end-of-game panel's ranking, round line and buttons, and the end-of-chapter panel's header, message
// and buttons, worked out from the finished game.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/ids/AudioId.h"
#include "core/ids/StringId.h"
#include "rules/GameType.h"
#include "ui/Color.h"

namespace Tremvoll::Kestrune::UI::InGame::AfterGame {

enum class PlayerState { Normal = 0, Winner = 1, Defeated = 2 };

struct PlayerDisplay {
    bool Shown = false;
    const Logic::Player* Player = nullptr;
    int PlayerScore = 0;
    PlayerState State = PlayerState::Normal;
    std::string Name;   // plain text
    std::string Score;  // empty for a negative score or a survivor's never-defeated mark
    Color Background;

    void UpdateUI();
    // The ranking rows' colours: an unknown colour is white, not the map's black.
    static Color RowColor(int playerColor);
};

struct AfterGameFacts {
    const Logic::GameInfos::GameTypes::GameResult* Result = nullptr;
    int CurrentRound = 0;
    int MaxRounds = -1;   // negative: no limit
    int StatsRounds = -1;  // entries of the statistics' round series; negative: no statistics
};

struct AfterGameView {
    static constexpr std::size_t Rows = 6;

    std::string RoundInfo;
    bool StatisticsShown = false;
    std::array<PlayerDisplay, Rows> Players;
    // Won only when the first ranked player plays on this device; an empty ranking is a loss.
    bool Won = false;
    Audio::AudioId Sound = Audio::AudioId::GameLoss;

    static AfterGameView For(const AfterGameFacts& facts);
};

struct AfterChapterView {
    static constexpr int Epilogue = 100;

    Strings::StringId Header = Strings::StringId::Empty;
    bool ContinueShown = false;
    bool MenuShown = false;
    bool MessageShown = false;
    Strings::StringId Message = Strings::StringId::Empty;
    bool InspectShown = false;

    // The chapter-end panel of a won chapter: on to the next one, or after the epilogue back to the menu.
    static AfterChapterView For(int chapter);
};

}  // namespace Tremvoll::Kestrune::UI::InGame::AfterGame
