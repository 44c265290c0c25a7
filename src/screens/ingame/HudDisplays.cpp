/*
 * Turns plain numbers into the strings and colours that the head-up display shows. UpdateResources
 * passes amount and gain to the displays the panel has, and UpdateResource caps, shortens and
 * colours them; population and rounds build their texts directly. Nothing here reads the game
 * itself, so the texts stay as they were until the next update call.
 */
#include "screens/ingame/HudDisplays.h"

#include <algorithm>

#include "ui/UiColors.h"

namespace Tremvoll::Kestrune::UI::InGame::Resources {

void ResourceDisplay::UpdateResource(int amount, int gain) {
    AmountText = FormatResourceString(std::min(amount, MaxDisplayAmount));
    GainText = FormatResourceGain(gain);
    GainColor = ColorizeResourceGain(gain);
}

std::string ResourceDisplay::FormatResourceString(int amount) {
    if (amount < 1000) return std::to_string(amount);
    // Integer division cuts rather than rounds: 1999 gives 1 and 19 % 10 = 9, so "1.9k", and 9999
    // stays at "9.9k".
    if (amount <= 9999) return std::to_string(amount / 1000) + "." + std::to_string(amount / 100 % 10) + "k";
    if (amount < 100000) return std::to_string(amount / 1000) + "k";
    // Reached from 100000 upwards, which the capped callers cannot pass: 99999 already ends as
    // "99k" above.
    return "99k";
}

std::string ResourceDisplay::FormatResourceAmount(int amount) {
    return FormatResourceString(std::min(amount, MaxDisplayAmount));
}

std::string ResourceDisplay::FormatResourceGain(int gain) {
    if (gain > 0) return "+" + std::to_string(gain);
    if (gain == 0) return "\u00b10";
    return std::to_string(gain);
}

Color ResourceDisplay::ColorizeResourceGain(int gain) {
    if (gain < 0) return UiColors::WarningColor;
    if (gain > 0) return UiColors::PositiveColor;
    return UiColors::NormalColor;
}

void ResourcePanel::UpdateResources(const Logic::ResourcesAmount& amount, const Logic::ResourcesAmount& gain) {
    if (HasFood) Food.UpdateResource(amount.Food, gain.Food);
    if (HasGold) Gold.UpdateResource(amount.Gold, gain.Gold);
    if (HasStone) Stone.UpdateResource(amount.Stone, gain.Stone);
    if (HasWood) Wood.UpdateResource(amount.Wood, gain.Wood);
}

}  // namespace Tremvoll::Kestrune::UI::InGame::Resources

namespace Tremvoll::Kestrune::UI::InGame {

void PopulationDisplay::UpdatePopulation(int population, int populationMax) {
    PopulationText = std::to_string(population);
    PopulationColor = population > populationMax   ? UiColors::WarningColor
                      : population < populationMax ? UiColors::PositiveColor
                                                   : UiColors::NormalColor;
    MaxPopulationText = "/ " + (populationMax < 0 ? std::string("\u221e") : std::to_string(populationMax));
}

void RoundsDisplay::UpdateRounds(int round, int roundMax) {
    RoundText = std::to_string(round);
    // Zero counts as a real limit and shows as "/ 0"; a negative one hides the part and empties
    // its text.
    MaxRoundsShown = roundMax >= 0;
    MaxRoundsText = MaxRoundsShown ? "/ " + std::to_string(roundMax) : std::string();
}

}  // namespace Tremvoll::Kestrune::UI::InGame
