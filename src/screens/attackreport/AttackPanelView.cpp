/*
 * Turns the result of an attack into what one viewer sees. For decides which side goes left, fills
 * both sides, then derives result, colour and sound from the viewer's part in the fight. It works
 * on the given data alone and keeps no state.
 */
#include "screens/attackreport/AttackPanelView.h"

#include "board/Player.h"
#include "ui/UiColors.h"

namespace Tremvoll::Kestrune::UI::InGame::Attack {

namespace {

using Strings::StringId;

// A missing player or one without a controller counts as not local.
bool IsLocal(const Logic::Player* player) {
    return player && player->Controller && player->Controller->Type() == "Local";
}

std::string NameOf(const Logic::Player* player) {
    return player && player->Controller ? player->Controller->Name : std::string();
}

// Marks the row as shown even when the count is 0, so a side without survivors reads 0 instead of
// losing the row.
AttackRow Row(int count) { return {true, count}; }

// Rows not set for a kind keep their default and stay hidden, so this must be given a fresh side.
void FillAttacker(AttackSideView& side, const AttackInfo& info, AttackKind kind) {
    switch (kind) {
        case AttackKind::Troops:
            side.BeforeCaption = StringId::AttackAttackingTroops;
            side.AfterCaption = StringId::AttackSurvivingTroops;
            side.GeneralsBefore = Row(info.AttackingGenerals);
            side.SoldiersBefore = Row(info.AttackingSoldiers);
            side.GeneralsAfter = Row(info.SurvivedAttackingGenerals);
            side.SoldiersAfter = Row(info.SurvivedAttackingSoldiers);
            break;
        case AttackKind::Catapults:
            side.BeforeCaption = StringId::AttackAttackingCatapults;
            side.AfterCaption = StringId::AttackRemainingCatapults;
            side.CatapultsBefore = Row(info.AttackingCatapults);
            side.CatapultsAfter = Row(info.RemainingAttackingCatapults);
            break;
        // A ship attack also lists the soldiers involved, but has no row for generals.
        case AttackKind::Ships:
            side.BeforeCaption = StringId::AttackAttackingShips;
            side.AfterCaption = StringId::AttackRemainingShips;
            side.ShipsBefore = Row(info.AttackingShips);
            side.SoldiersBefore = Row(info.AttackingSoldiers);
            side.ShipsAfter = Row(info.RemainingAttackingShips);
            side.SoldiersAfter = Row(info.SurvivedAttackingSoldiers);
            break;
    }
}

// The defender's rows are the same for every kind of attack: generals and soldiers.
void FillDefender(AttackSideView& side, const AttackInfo& info) {
    side.BeforeCaption = StringId::AttackDefendingTroops;
    side.AfterCaption = StringId::AttackSurvivingTroops;
    side.GeneralsBefore = Row(info.DefendingGenerals);
    side.SoldiersBefore = Row(info.DefendingSoldiers);
    side.GeneralsAfter = Row(info.SurvivedDefendingGenerals);
    side.SoldiersAfter = Row(info.SurvivedDefendingSoldiers);
}

}  // namespace

// Ships are tested first because a ship attack can carry soldiers too. Without ships and catapults
// the attack counts as troops, even when the counts are all 0.
AttackKind AttackPanelView::KindOf(const AttackInfo& info) {
    if (info.AttackingShips >= 1) return AttackKind::Ships;
    if (info.AttackingCatapults >= 1) return AttackKind::Catapults;
    return AttackKind::Troops;
}

AttackPanelView AttackPanelView::For(const AttackInfo& info, const Logic::Player* displayPlayer,
                                     const Logic::Player* currentPlayer) {
    AttackPanelView view;
    view.Kind = KindOf(info);

    // The viewer's side is the left; when both sides are on this device, the one whose turn it is.
    bool attackerLeft = IsLocal(info.Attacker);
    // With two local players the attacker is on the left unless it is the defender's turn. When
    // neither is local the defender is on the left.
    if (attackerLeft && IsLocal(info.Defender)) attackerLeft = currentPlayer != info.Defender;
    // References into the view, so filling a role writes straight to its left or right side.
    AttackSideView& attacker = attackerLeft ? view.Left : view.Right;
    AttackSideView& defender = attackerLeft ? view.Right : view.Left;
    attacker.Player = info.Attacker;
    defender.Player = info.Defender;
    attacker.Name = NameOf(info.Attacker);
    defender.Name = NameOf(info.Defender);
    attacker.RoleIcon = Icons::IconId::AttackAttacker;
    defender.RoleIcon = Icons::IconId::AttackDefender;
    FillAttacker(attacker, info, view.Kind);
    FillDefender(defender, info);

    // The null check keeps a missing viewer from matching a missing winner and being shown a
    // victory.
    const bool won = displayPlayer && displayPlayer == info.Winner;
    view.Result = won ? StringId::AttackVictory : StringId::AttackDefeat;
    view.ResultColor = won ? UiColors::PositiveColor : UiColors::WarningColor;
    // Relies on the spacing of the AudioId values: from DefendLoose, 10 less for the attacker and
    // 5 less for a win. A winning attacker gets DefendLoose - 15, a losing one - 10, a winning
    // defender - 5. A viewer who is neither side hears DefendLoose unless they are the winner.
    // Renumbering AudioId would pick wrong sounds.
    int sound = static_cast<int>(Audio::AudioId::DefendLoose);
    if (displayPlayer && displayPlayer == info.Attacker) sound -= 10;
    if (won) sound -= 5;
    view.Sound = static_cast<Audio::AudioId>(sound);
    return view;
}

}  // namespace Tremvoll::Kestrune::UI::InGame::Attack
