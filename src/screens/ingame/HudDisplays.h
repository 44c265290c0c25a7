// The head-up display's texts and colours: the display player's resources with their gain per round, the
// population against its limit and the round against the round limit. The binding only copies them out.
#pragma once

#include <string>

#include "board/ResourcesAmount.h"
#include "ui/Color.h"

namespace Tremvoll::Kestrune::UI::InGame::Resources {

struct ResourceDisplay {
    static constexpr int MaxDisplayAmount = 99999;

    std::string AmountText;
    std::string GainText;
    Color GainColor;

    void UpdateResource(int amount, int gain);

    // 999, 1.0k .. 9.9k, 10k .. 99k; below 1000 (negatives included) the whole number.
    static std::string FormatResourceString(int amount);
    static std::string FormatResourceAmount(int amount);
    // "+12", "±0", "-4".
    static std::string FormatResourceGain(int gain);
    static Color ColorizeResourceGain(int gain);
};

// Food, wood, stone and gold; a panel without one of them skips it.
struct ResourcePanel {
    ResourceDisplay Food, Wood, Stone, Gold;
    bool HasFood = true, HasWood = true, HasStone = true, HasGold = true;

    void UpdateResources(const Logic::ResourcesAmount& amount, const Logic::ResourcesAmount& gain);
};

}  // namespace Tremvoll::Kestrune::UI::InGame::Resources

namespace Tremvoll::Kestrune::UI::InGame {

struct PopulationDisplay {
    std::string PopulationText;
    Color PopulationColor;
    std::string MaxPopulationText;

    // A negative limit means none.
    void UpdatePopulation(int population, int populationMax);
};

struct RoundsDisplay {
    std::string RoundText;
    std::string MaxRoundsText;
    bool MaxRoundsShown = false;

    // A negative limit means none.
    void UpdateRounds(int round, int roundMax);
};

}  // namespace Tremvoll::Kestrune::UI::InGame
