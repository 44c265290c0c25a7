/*
 * Turns the facts into one set of flags without touching any screen element: all flags start off
 * and are switched on case by case, and the defaulted == lets two results be compared.
 */
#include "screens/ingame/MainUiVisibility.h"

namespace Tremvoll::Kestrune::UI::InGame {

MainUiVisibility MainUiVisibility::For(const MainUiFacts& facts) {
    const bool local = facts.Layout == MainUiLayout::LocalTurn;
    MainUiVisibility v;
    v.MenuButton = facts.Layout != MainUiLayout::AiTurn;
    v.TopMenu = facts.MenuOpened;
    v.OptionsInteractable = local;
    v.HelpInteractable = local;
    v.BottomPanel = local;
    v.WaitingPanel = !local;
    // Once finished, only the summary tab is set here; the other tabs and both end-turn buttons
    // keep their false default.
    if (facts.IsFinished) {
        v.SummaryTab = true;
    } else {
        v.ResearchTab = !facts.IsCampaign;
        v.AdministrationTab = facts.HasDisplayPlayer && facts.HasAdministration;
        v.TradeTab = facts.HasDisplayPlayer && facts.HasTrade;
        v.AssistTab = local && facts.PeopleSeats < 2;
        v.EndTurnTop = local && !facts.OneHandedFriendlyLayout;
        v.EndTurnBottom = local && facts.OneHandedFriendlyLayout;
    }
    // While a tile is selected its context panel takes the main tabs' place.
    v.ContextPanel = facts.TileSelected;
    v.MainTabs = !facts.TileSelected;
    return v;
}

}  // namespace Tremvoll::Kestrune::UI::InGame
