/*
 * Lets the player count out an attack and posts it as an action. UpdatePanel takes over which
 * kinds of attack are allowed and how many units are available, then UpdateUI and UpdateButtons
 * turn that into the view. Press changes the chosen counts, which live in the shared
 * AttackSelection rather than here, so code outside this class can change them too. After such a
 * change UpdateButtons has to run again, or the view shows old counts. The AttackWith methods read
 * the same counts when they post.
 */
#include "screens/attack/AttackActionsPanel.h"

#include "board/GameState.h"
#include "core/services/StringProvider.h"
#include "rules/AttackHelper.h"
#include "screens/ingame/TextFormat.h"
#include "screens/actions/ActionPosting.h"

namespace Tremvoll::Kestrune::UI::InGame::Actions {

using Logic::Guide::AttackAction;
using Strings::StringId;
using Strings::StringProvider;

// Must run when the tile or the allowed actions change, since the flags and available counts are
// kept until the next call.
void AttackActionsPanel::UpdatePanel(const Logic::AvailableActionsList& actions) {
    IsTroopAttack = actions[ActionId::AttackWithTroops].Enabled;
    IsShipAttack = actions[ActionId::AttackWithShips].Enabled;
    IsCatapultAttack = actions[ActionId::AttackWithCatapults].Enabled;
    // The counts of a kind of attack that is not possible stay as they were: its group is hidden.
    if (IsShipAttack)
        AvailableShips = Logic::AttackHelper::GetAvailableShips(SelectedTile(), Logic::Game::CurrentPlayer()).ShipsCount;
    // Troops and catapults come from one query, so either kind being possible refreshes generals,
    // soldiers and catapults together.
    if (IsTroopAttack || IsCatapultAttack) {
        const Logic::MilitaryInfo military =
            Logic::AttackHelper::GetAvailableMilitary(SelectedTile(), Logic::Game::CurrentPlayer());
        AvailableGenerals = military.GeneralsCount;
        AvailableSoldiers = military.SoldiersCount;
        AvailableCatapults = military.CatapultsCount;
    }
    UpdateUI();
}

// Works from the flags and counts stored by the last UpdatePanel, so it can be called alone to
// refresh the texts.
void AttackActionsPanel::UpdateUI() {
    view_.TroopGroupShown = IsTroopAttack;
    view_.CatapultGroupShown = IsCatapultAttack;
    view_.ShipGroupShown = IsShipAttack;
    view_.TroopActionText = StringProvider::Get(StringId::AttackWithTroops);
    view_.CatapultActionText = StringProvider::Get(StringId::AttackWithCatapults);
    view_.ShipActionText = StringProvider::Get(StringId::AttackWithShips);
    UpdateButtons();
}

// Refreshes the four rows whether or not their group is shown, so a group that appears later has
// current numbers.
void AttackActionsPanel::UpdateButtons() {
    for (AttackRow row : {AttackRow::Generals, AttackRow::Soldiers, AttackRow::Ships, AttackRow::Catapults}) {
        const int chosen = Chosen(row);
        const int available = Available(row);
        RowView& shown = view_.Rows[static_cast<int>(row)];
        // The order is that of AmountButton: None, Less, More, All. With 2 of 5 chosen all four
        // are on; with 0 of 5 just More and All; with 5 of 5 just None and Less; with 0 of 0 none
        // of them.
        shown.Interactable = {chosen > 0, chosen > 0, chosen < available, chosen < available};
        shown.CountText = FormatText("{0} / {1}", {std::to_string(chosen), std::to_string(available)});
    }
}

// Neither enum's own numbers can be used here: AttackRow starts with generals and AmountButton
// puts Less before More, unlike the guide. Ships with Less, for example, gives 12 + 2 = 14. The
// cast relies on AttackAction keeping its numeric values.
AttackAction AttackActionsPanel::GuideValue(AttackRow row, AmountButton button) {
    // The guide's table runs None, More, Less, All within a row, and its rows soldiers, generals,
    // catapults, ships.
    int base = 0;
    switch (row) {
        case AttackRow::Soldiers:
            base = 0;
            break;
        case AttackRow::Generals:
            base = 4;
            break;
        case AttackRow::Catapults:
            base = 8;
            break;
        case AttackRow::Ships:
            base = 12;
            break;
    }
    int offset = 0;
    switch (button) {
        case AmountButton::None:
            offset = 0;
            break;
        case AmountButton::More:
            offset = 1;
            break;
        case AmountButton::Less:
            offset = 2;
            break;
        case AmountButton::All:
            offset = 3;
            break;
    }
    return static_cast<AttackAction>(base + offset);
}

// The guide is asked before anything changes, so a refused press leaves count and view as they
// were. Less and More do not check the range themselves; the count stays between 0 and the
// available number because the caller honours the Interactable flags. A new caller must do the
// same.
void AttackActionsPanel::Press(AttackRow row, AmountButton button) {
    if (!Logic::Guide::GuideHooks::Instance().HandleAttackAction(GuideValue(row, button))) return;
    // A reference into the shared selection, so the changes below are stored there at once.
    int& chosen = Chosen(row);
    switch (button) {
        case AmountButton::None:
            chosen = 0;
            break;
        case AmountButton::Less:
            --chosen;
            break;
        case AmountButton::More:
            ++chosen;
            break;
        case AmountButton::All:
            // Uses the count from the last UpdatePanel; the rules are not asked again.
            chosen = Available(row);
            break;
    }
    UpdateButtons();
}

// Soldiers and generals go out in one action, and either alone is enough: 0 soldiers with 2
// generals is posted, 0 with 0 is not. The method does not reset the counts afterwards.
void AttackActionsPanel::AttackWithTroops() {
    const int soldiers = selection_->CurrentSoldiers;
    const int generals = selection_->CurrentGenerals;
    if (soldiers + generals == 0) return;
    Logic::Actions::ActionInfo info;
    info.Tile = SelectedTile();
    info.GeneralsCount = generals;
    info.SoldiersCount = soldiers;
    PostAction(Logic::Game::DisplayPlayer(), ActionId::AttackWithTroops, std::move(info));
}

void AttackActionsPanel::AttackWithCatapults() {
    // With nothing chosen the start button does nothing, and no empty action is posted.
    if (selection_->CurrentCatapults == 0) return;
    Logic::Actions::ActionInfo info;
    info.Tile = SelectedTile();
    info.CatapultsCount = selection_->CurrentCatapults;
    PostAction(Logic::Game::DisplayPlayer(), ActionId::AttackWithCatapults, std::move(info));
}

void AttackActionsPanel::AttackWithShips() {
    if (selection_->CurrentShips == 0) return;
    Logic::Actions::ActionInfo info;
    info.Tile = SelectedTile();
    info.ShipsCount = selection_->CurrentShips;
    PostAction(Logic::Game::DisplayPlayer(), ActionId::AttackWithShips, std::move(info));
}

// Can be const and still hand out a writable count, because the constness covers the pointer and
// not the selection it points to.
int& AttackActionsPanel::Chosen(AttackRow row) const {
    switch (row) {
        case AttackRow::Generals:
            return selection_->CurrentGenerals;
        case AttackRow::Soldiers:
            return selection_->CurrentSoldiers;
        case AttackRow::Ships:
            return selection_->CurrentShips;
        case AttackRow::Catapults:
            // Catapults leave the switch and use the return below it, so the function has a return
            // on every path. The compiler can still warn when a new row is missing from the
            // switch.
            break;
    }
    return selection_->CurrentCatapults;
}

// The upper limit that belongs to Chosen for the same row; a new row needs a case in both.
int AttackActionsPanel::Available(AttackRow row) const {
    switch (row) {
        case AttackRow::Generals:
            return AvailableGenerals;
        case AttackRow::Soldiers:
            return AvailableSoldiers;
        case AttackRow::Ships:
            return AvailableShips;
        case AttackRow::Catapults:
            break;
    }
    return AvailableCatapults;
}

}  // namespace Tremvoll::Kestrune::UI::InGame::Actions
