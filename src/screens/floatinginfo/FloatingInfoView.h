// The floating information over one tile as it is drawn: which parts show, their texts, colours and icons,
// worked out from the values the tile decided. Headless: the overlay binding draws what Shown holds.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "board/FloatingInfo.h"
#include "core/ids/IconId.h"
#include "ui/Color.h"

namespace Tremvoll::Kestrune::UI::InGame::Infos {

struct ShownText {
    bool Visible = false;
    std::string Text;
    Color Tint{1, 1, 1, 1};
};

struct ShownInfo {
    bool AttackInfoPanel = false;
    Icons::IconId AttackInfoIcon = Icons::IconId::None;
    bool CirclePanel = false;
    float CircleFill = 0;  // 0 to 1 of the ring
    Color CircleColor{1, 1, 1, 1};
    ShownText CircleLabel;
    bool CircleIconVisible = false;
    Icons::IconId CircleIcon = Icons::IconId::None;
    bool LabelPanel = false;
    std::string LabelText;
    bool ResourcePanel = false;
    ShownText Food, Wood, Gold, Stone, Population;
    bool MilitaryPanel = false;
    bool RallyIcon = false, WithdrawIcon = false;
    ShownText Soldiers, Generals, Ships, CatapultStones;
};

class FloatingInfoView : public FloatingInfo {
  public:
    // Redraws Shown from the values; clamps Progress to 0…100 first, as setting it would.
    void UpdateUi() override;
    const ShownInfo& Shown() const { return shown_; }
    // Grows with every redraw, so a binding can tell whether Shown changed since it last looked.
    unsigned Redraws() const { return redraws_; }
    // Called after every redraw (the overlay binding).
    std::function<void(const FloatingInfoView&)> Redrawn;

    static bool SetResourceText(ShownText& text, int amount, bool visible);
    static bool SetPopulationText(ShownText& text, int amount, bool visible);
    static void SetCatapultText(ShownText& text, int amount);
    static void SetMilitaryText(ShownText& text, int amount, bool force);
    static Icons::IconId AttackIcon(FloatingInfoAttackInfoState state);

  private:
    ShownInfo shown_;
    unsigned redraws_ = 0;
};

}  // namespace Tremvoll::Kestrune::UI::InGame::Infos
