/*
 * Builds the contents of the screens after a game and after a campaign chapter from plain facts.
 * Both For functions return a filled view by value and keep no state, and the ranking rows are
 * completed by PlayerDisplay::UpdateUI.
 */
#include "screens/endgame/AfterGameView.h"

#include <limits>

#include "board/Player.h"
#include "screens/ingame/TextFormat.h"
#include "ui/UiColors.h"

namespace Tremvoll::Kestrune::UI::InGame::AfterGame {

using Strings::StringId;

Color PlayerDisplay::RowColor(int playerColor) {
    // The range is checked before the cast, and -1, passed for a row without a player, gets the
    // normal colour.
    if (playerColor < 0 || playerColor > 5) return UiColors::NormalColor;
    return UiColors::MapPlayerColor(static_cast<Logic::PlayerColor>(playerColor));
}

void PlayerDisplay::UpdateUI() {
    Name = Player && Player->Controller ? Player->Controller->Name : std::string();
    // A negative score and the largest int both stand for no score and leave the text empty.
    const bool noScore = PlayerScore < 0 || PlayerScore == std::numeric_limits<int>::max();
    Score = noScore ? std::string() : std::to_string(PlayerScore);
    Background = RowColor(Player ? static_cast<int>(Player->Color) : -1);
}

AfterGameView AfterGameView::For(const AfterGameFacts& facts) {
    AfterGameView view;
    const std::string round = std::to_string(facts.CurrentRound);
    view.RoundInfo = facts.MaxRounds < 0
                         ? FormatText(StringId::AfterGameScreenRoundInfoNoLimit, {round})
                         : FormatText(StringId::AfterGameScreenRoundInfo, {round, std::to_string(facts.MaxRounds)});
    // Statistics must reach the current round: in round 12, a StatsRounds of 12 shows them and 11
    // does not.
    view.StatisticsShown = facts.StatsRounds >= 0 && facts.StatsRounds >= facts.CurrentRound;

    const std::size_t n = facts.Result ? facts.Result->Ranking.size() : 0;
    // Rows beyond the ranking keep their defaults, and ranked players beyond Rows are dropped.
    for (std::size_t k = 0; k < Rows && k < n; ++k) {
        PlayerDisplay& row = view.Players[k];
        row.Shown = true;
        row.Player = facts.Result->Ranking[k].Player;
        row.PlayerScore = facts.Result->Ranking[k].Score;
        // The ranking is taken as already sorted, so its first entry is the winner.
        row.State = k == 0 ? PlayerState::Winner : PlayerState::Normal;
        row.UpdateUI();
    }
    const Logic::Player* first = n > 0 ? facts.Result->Ranking.front().Player : nullptr;
    // Won needs a first place held by a "Local" controller; an empty ranking counts as a loss.
    view.Won = first && first->Controller && first->Controller->Type() == "Local";
    view.Sound = view.Won ? Audio::AudioId::GameWin : Audio::AudioId::GameLoss;
    return view;
}

AfterChapterView AfterChapterView::For(int chapter) {
    const bool canContinue = chapter != Epilogue;
    AfterChapterView view;
    view.Header = canContinue ? StringId::CampaignAfterChapterContinueHeader : StringId::CampaignAfterChapterHeader;
    view.ContinueShown = canContinue;
    view.MenuShown = !canContinue;
    view.Message = canContinue ? StringId::Empty : StringId::CampaignWinMessage;
    view.MessageShown = view.Message != StringId::Empty;
    view.InspectShown = chapter != Epilogue;
    return view;
}

}  // namespace Tremvoll::Kestrune::UI::InGame::AfterGame
