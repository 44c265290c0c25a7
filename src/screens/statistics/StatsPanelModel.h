// The statistics screen's state: which of the eight statistics is shown, at which round the players are
// ranked, and the texts that go with both. The chosen statistic and round survive a turn of the device.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "board/StatsInfo.h"
#include "core/ids/StringId.h"
#include "screens/statistics/StatsGraph.h"

namespace Tremvoll::Kestrune::UI::Stats {

enum class Statistic { Food, Wood, Stone, Gold, Population, Troops, Territory, Research };

struct StatisticButton {
    Statistic Id;
    Strings::StringId Label;
    Strings::StringId Long;
};

class StatsPanelModel {
  public:
    // In button order.
    static const std::array<StatisticButton, 8>& Buttons();

    // Opens on food at the game's current round.
    void Show(const Data::Stats::StatsInfo& stats, std::vector<const Logic::Player*> players, int currentRound);
    // The chosen round stays when the statistic changes.
    void Select(Statistic statistic);
    void SetPlayers(int round);

    const PlayerStats* Range() const;
    const Data::Stats::StatRange* Axis() const { return stats_ ? &stats_->Round : nullptr; }
    Statistic Chosen() const { return chosen_; }
    bool HasRange() const { return stats_ != nullptr; }
    Strings::StringId GraphHeader() const;
    int ActiveRound() const { return activeRound_; }
    int CurrentRound() const { return currentRound_; }
    const std::vector<const Logic::Player*>& Players() const { return players_; }

    // Empty, with the indicator hidden, before a statistic is chosen or for a round below 0.
    std::string RoundText;
    bool IndicatorShown = false;
    std::vector<RankedPlayer> Ranking;

  private:
    const Data::Stats::StatsInfo* stats_ = nullptr;
    std::vector<const Logic::Player*> players_;
    Statistic chosen_ = Statistic::Food;
    int activeRound_ = 0;
    int currentRound_ = 0;
};

}  // namespace Tremvoll::Kestrune::UI::Stats
