// Which parts of the in-game screen show for the current layout and game: the top menu, the bottom panel
// and waiting line, the main tab buttons, the end-turn buttons and the context panel.
#pragma once

#include "screens/ingame/MainUiLayout.h"

namespace Tremvoll::Kestrune::UI::InGame {

struct MainUiFacts {
    MainUiLayout Layout = MainUiLayout::LocalTurn;
    bool MenuOpened = false;
    bool IsFinished = false;
    bool IsCampaign = false;
    bool HasDisplayPlayer = false;
    bool HasAdministration = false;  // the display player researched it
    bool HasTrade = false;
    // Seats played by a person here or online.
    int PeopleSeats = 0;
    bool OneHandedFriendlyLayout = false;
    bool TileSelected = false;
};

struct MainUiVisibility {
    bool MenuButton = false;
    bool TopMenu = false;  // with its background and the menu button's background
    bool OptionsInteractable = false;
    bool HelpInteractable = false;
    bool BottomPanel = false;
    bool WaitingPanel = false;
    bool ResearchTab = false;
    bool AdministrationTab = false;
    bool TradeTab = false;
    bool AssistTab = false;
    bool SummaryTab = false;
    bool EndTurnTop = false;
    bool EndTurnBottom = false;
    bool ContextPanel = false;
    bool MainTabs = false;

    static MainUiVisibility For(const MainUiFacts& facts);

    bool operator==(const MainUiVisibility&) const = default;
};

}  // namespace Tremvoll::Kestrune::UI::InGame
