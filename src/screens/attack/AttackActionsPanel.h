// The attack page: amount buttons for generals, soldiers, catapults and ships, and one start button per
// kind of attack the rules allow on the selected tile.
#pragma once

#include <array>
#include <string>

#include "board/AvailableActionsList.h"
#include "rules/GuideHooks.h"
#include "screens/attack/AttackSelection.h"

namespace Tremvoll::Kestrune::UI::InGame::Actions {

enum class AttackRow { Generals = 0, Soldiers = 1, Ships = 2, Catapults = 3 };
enum class AmountButton { None = 0, Less = 1, More = 2, All = 3 };

class AttackActionsPanel {
  public:
    explicit AttackActionsPanel(AttackSelection& selection) : selection_(&selection) {}

    void UpdatePanel(const Logic::AvailableActionsList& actions);
    void UpdateUI();
    void UpdateButtons();

    // One of the sixteen amount buttons; the guide may refuse it.
    void Press(AttackRow row, AmountButton button);
    // The guide's name of an amount button.
    static Logic::Guide::AttackAction GuideValue(AttackRow row, AmountButton button);

    void AttackWithTroops();
    void AttackWithCatapults();
    void AttackWithShips();

    bool IsTroopAttack = false;
    bool IsShipAttack = false;
    bool IsCatapultAttack = false;
    int AvailableGenerals = 0;
    int AvailableSoldiers = 0;
    int AvailableCatapults = 0;
    int AvailableShips = 0;

    struct RowView {
        std::string CountText;
        // None, Less, More, All: whether each takes presses; all four stay visible.
        std::array<bool, 4> Interactable{};
    };
    struct View {
        bool TroopGroupShown = false;
        bool CatapultGroupShown = false;
        bool ShipGroupShown = false;
        std::string TroopActionText;
        std::string CatapultActionText;
        std::string ShipActionText;
        std::array<RowView, 4> Rows{};  // by AttackRow
    };
    const View& Current() const { return view_; }

  private:
    int& Chosen(AttackRow row) const;
    int Available(AttackRow row) const;

    AttackSelection* selection_;
    View view_;
};

}  // namespace Tremvoll::Kestrune::UI::InGame::Actions
