/*
 * Turns the values set on one tile's floating information into a ShownInfo that a drawing layer
 * can copy without deciding anything itself. UpdateUi works through the panels in turn, lets the
 * static helpers fill one text each, then counts the redraw and calls Redrawn last, so a listener
 * sees a finished result. The same ShownInfo is reused from one redraw to the next, and parts that
 * are switched off may keep old texts and colours, so readers must check the visibility flags
 * first.
 */
#include "screens/floatinginfo/FloatingInfoView.h"

#include <cstdlib>

#include "ui/UiColors.h"

namespace Tremvoll::Kestrune::UI::InGame::Infos {

using Icons::IconId;

IconId FloatingInfoView::AttackIcon(FloatingInfoAttackInfoState state) {
    switch (state) {
        case FloatingInfoAttackInfoState::AttackTarget:
            return IconId::AttackInfoAttackTarget;
        case FloatingInfoAttackInfoState::TroopAttackSource:
            return IconId::AttackInfoTroopAttackSource;
        case FloatingInfoAttackInfoState::CatapultAttackSource:
            return IconId::AttackInfoCatapultAttackSource;
        case FloatingInfoAttackInfoState::DefendedTile:
            return IconId::AttackInfoDefendedTile;
    }
    // Reached only by a value outside the four listed states.
    return IconId::None;
}

bool FloatingInfoView::SetResourceText(ShownText& text, int amount, bool visible) {
    // Zero counts as nothing to show. 5 becomes "+5" in the positive colour and -3 becomes "-3" in
    // the warning colour; a hidden text keeps its former content.
    text.Visible = visible && amount != 0;
    if (text.Visible) {
        text.Text = amount > 0 ? "+" + std::to_string(amount) : std::to_string(amount);
        text.Tint = amount > 0 ? UiColors::PositiveColor : UiColors::WarningColor;
    }
    return text.Visible;
}

bool FloatingInfoView::SetPopulationText(ShownText& text, int amount, bool visible) {
    text.Visible = visible && amount != 0;
    if (text.Visible) {
        // Population a building needs is written without a sign, as a plain number.
        text.Text = amount > 0 ? "+" + std::to_string(amount) : std::to_string(std::abs(amount));
        text.Tint = amount > 0 ? UiColors::PositiveColor : UiColors::NormalColor;
    }
    return text.Visible;
}

void FloatingInfoView::SetCatapultText(ShownText& text, int amount) {
    // A catapult's count stays visible even when empty: 0 stones read as "-".
    text.Visible = true;
    text.Text = amount <= 0 ? "-" : std::to_string(amount);
}

void FloatingInfoView::SetMilitaryText(ShownText& text, int amount, bool force) {
    text.Visible = amount > 0 || force;
    text.Text = std::to_string(amount);
}

void FloatingInfoView::UpdateUi() {
    if (Progress < Decimal(0)) Progress = Decimal(0);
    if (Progress > Decimal(100)) Progress = Decimal(100);
    ShownInfo& s = shown_;

    s.AttackInfoPanel = IsAttackInfoVisible;
    s.AttackInfoIcon = AttackIcon(AttackInfoState);

    s.CirclePanel = IsProgressVisible || ProductionState != FloatingInfoProductionState::None;
    if (IsProgressVisible) {
        // The infinity sign in ProgressText is the signal for progress without an end, so the text
        // decides here and Progress is ignored. Otherwise a Progress of 25 fills 0.25 of the ring.
        const bool never = ProgressText == "∞";
        s.CircleFill = never ? 1.0f : static_cast<float>(Progress.ToDouble() / 100.0);
        s.CircleColor = never ? UiColors::WarningColor : UiColors::NormalColor;
        s.CircleLabel = {true, ProgressText, UiColors::NormalColor};
        s.CircleIconVisible = false;
    } else if (ProductionState != FloatingInfoProductionState::None) {
        s.CircleFill = 1.0f;
        s.CircleColor =
            ProductionState == FloatingInfoProductionState::Paused ? UiColors::InactiveColor : UiColors::WarningColor;
        s.CircleLabel.Visible = false;
        s.CircleIconVisible = true;
        s.CircleIcon = ProductionState == FloatingInfoProductionState::NoResources    ? IconId::StatusNoResources
                       : ProductionState == FloatingInfoProductionState::NoPopulation ? IconId::StatusNoPopulation
                                                                                      : IconId::StatusPaused;
    }

    s.LabelPanel = IsLabelVisible;
    s.LabelText = LabelText;

    bool resources = false;
    // The helpers both fill a text and report whether it shows. The |= operator does not
    // short-circuit, so the later amounts are still updated once one is visible.
    resources |= SetResourceText(s.Food, FoodAmount, IsProductionVisible);
    resources |= SetResourceText(s.Wood, WoodAmount, IsProductionVisible);
    resources |= SetResourceText(s.Gold, GoldAmount, IsProductionVisible);
    resources |= SetResourceText(s.Stone, StoneAmount, IsProductionVisible);
    resources |= SetPopulationText(s.Population, PopulationAmount, IsPopulationVisible);
    s.ResourcePanel = resources;

    s.MilitaryPanel = IsMilitaryVisible;
    if (IsCatapult) {
        // Each branch hides the other one's texts, since they would otherwise linger when a tile
        // changes between catapult and garrison.
        s.Soldiers.Visible = s.Generals.Visible = s.Ships.Visible = false;
        s.RallyIcon = s.WithdrawIcon = false;
        SetCatapultText(s.CatapultStones, CatapultStonesAmount);
    } else {
        s.CatapultStones.Visible = false;
        s.RallyIcon = SoldiersDistribution == Logic::SoldiersDistribution::Rally;
        s.WithdrawIcon = SoldiersDistribution == Logic::SoldiersDistribution::Withdraw;
        // An empty garrison still shows a 0 for its soldiers, but 0 soldiers with 2 generals show
        // the generals alone.
        SetMilitaryText(s.Soldiers, SoldiersAmount, SoldiersAmount == 0 && GeneralsAmount == 0);
        SetMilitaryText(s.Generals, GeneralsAmount, false);
        SetMilitaryText(s.Ships, ShipsAmount, false);
    }
    ++redraws_;
    if (Redrawn) Redrawn(*this);
}

}  // namespace Tremvoll::Kestrune::UI::InGame::Infos
