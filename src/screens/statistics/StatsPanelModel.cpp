/*
 * Derives what the statistics panel shows from two choices, a statistic and a round. Show stores
 * the data and starts on food; Select changes the statistic and hands the unchanged round to
 * SetPlayers, which rebuilds the ranking, round text and indicator from scratch. Range links the
 * chosen enum value to the matching data and yields null until Show has run.
 */
#include "screens/statistics/StatsPanelModel.h"

#include "screens/ingame/TextFormat.h"

namespace Tremvoll::Kestrune::UI::Stats {

using Strings::StringId;

const std::array<StatisticButton, 8>& StatsPanelModel::Buttons() {
    // The entries follow the order of the Statistic enum, because GraphHeader uses the enum value
    // as an index: Troops is 5 and finds the sixth entry. Reordering one means reordering the
    // other.
    static const std::array<StatisticButton, 8> buttons{{
        {Statistic::Food, StringId::StatisticsFoodProduction, StringId::StatisticsFoodProductionLong},
        {Statistic::Wood, StringId::StatisticsWoodProduction, StringId::StatisticsWoodProductionLong},
        {Statistic::Stone, StringId::StatisticsStoneProduction, StringId::StatisticsStoneProductionLong},
        {Statistic::Gold, StringId::StatisticsGoldProduction, StringId::StatisticsGoldProductionLong},
        {Statistic::Population, StringId::StatisticsAvailablePopulation,
         StringId::StatisticsAvailablePopulationLong},
        {Statistic::Troops, StringId::StatisticsTroopStrength, StringId::StatisticsTroopStrengthLong},
        {Statistic::Territory, StringId::StatisticsTerritory, StringId::StatisticsTerritoryLong},
        {Statistic::Research, StringId::StatisticsResearch, StringId::StatisticsResearchLong},
    }};
    return buttons;
}

void StatsPanelModel::Show(const Data::Stats::StatsInfo& stats, std::vector<const Logic::Player*> players,
                           int currentRound) {
    // Only the address is kept, so the StatsInfo must live as long as the model reads it; Range
    // and Axis hand out pointers into it.
    stats_ = &stats;
    players_ = std::move(players);
    currentRound_ = currentRound;
    // Must be set before Select, which ranks the players at activeRound_.
    activeRound_ = currentRound;
    Select(Statistic::Food);
}

void StatsPanelModel::Select(Statistic statistic) {
    chosen_ = statistic;
    SetPlayers(activeRound_);
}

const PlayerStats* StatsPanelModel::Range() const {
    if (!stats_) return nullptr;
    switch (chosen_) {
        case Statistic::Food:
            return &stats_->FoodProduction;
        case Statistic::Wood:
            return &stats_->WoodProduction;
        case Statistic::Stone:
            return &stats_->StoneProduction;
        case Statistic::Gold:
            return &stats_->GoldProduction;
        case Statistic::Population:
            return &stats_->AvailablePopulation;
        case Statistic::Troops:
            return &stats_->TroopStrength;
        case Statistic::Territory:
            return &stats_->Territory;
        case Statistic::Research:
            return &stats_->Research;
    }
    return nullptr;
}

StringId StatsPanelModel::GraphHeader() const {
    return Buttons()[static_cast<std::size_t>(chosen_)].Long;
}

void StatsPanelModel::SetPlayers(int round) {
    activeRound_ = round;
    // Cleared before the early return, so that a missing range or a negative round leaves nothing
    // of the former selection.
    Ranking.clear();
    RoundText.clear();
    IndicatorShown = false;
    const PlayerStats* range = Range();
    if (!range || round < 0) return;
    RoundText = InGame::FormatText(StringId::StatisticsRoundHeaderFormat, {std::to_string(round)});
    IndicatorShown = true;
    Ranking = StatsGraph::Ranking(*range, stats_->Round, players_, round);
}

}  // namespace Tremvoll::Kestrune::UI::Stats
