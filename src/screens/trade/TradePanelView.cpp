/*
 * Builds the trade page from the panel's view data and sends clicks back to the panel. Repaint
 * discards the former content and lays out a title, a stock row and four columns of three buttons,
 * so it has to run again after the data changes. A click posts the trade first and then calls the
 * changed callback, which lets the owner react. The view keeps plain pointers to the frame and the
 * panel, so both must outlive it.
 */
#include "screens/trade/TradePanelView.h"

#include "screens/PanelLook.h"

namespace Tremvoll::Kestrune::UI::InGame {

using Engine::RectElement;
using Engine::TextAnchor;
using namespace Look;

Icons::IconId ResourceIcon(Logic::ResourceId resource) {
    switch (resource) {
        case Logic::ResourceId::Wood:
            return Icons::IconId::ResourceWood;
        case Logic::ResourceId::Stone:
            return Icons::IconId::ResourceStone;
        case Logic::ResourceId::Gold:
            return Icons::IconId::ResourceGold;
        // Food shares the final return, which also gives values outside the enum a picture.
        case Logic::ResourceId::Food:
            break;
    }
    return Icons::IconId::ResourceFood;
}

TradePanelView::TradePanelView(RectElement& frame, TradePanel& panel, std::function<void()> changed)
    : frame_(&frame), panel_(&panel), changed_(std::move(changed)) {
    MakeFrame(frame);
}

void TradePanelView::Repaint() {
    // Everything drawn below hangs under this one object, so destroying it removes the whole
    // former page; the frame itself stays.
    if (content_) content_->Destroy();
    RectElement& content = Place(*frame_, "Content", 0, 0, Width, Height);
    content_ = &content.Object();
    const TradePanel::View& view = panel_->Shown();
    Glyph(content, "swap_horiz", 24, 18, 36, ActiveColor);
    Text(content, view.Header, 70, 14, 400, 44, 26, TextAnchor::MiddleLeft, TextColor, true);

    RectElement& stock = Place(content, "AvailableResources", 24, 72, Width - 48, 48);
    Fill(stock, CardColor);
    Text(stock, view.AvailableResourcesHeader, 14, 0, 260, 48, 16, TextAnchor::MiddleLeft, DimText);
    // Must match the order of Available, GroupHeaders and the groups in Rates, since one index
    // reads all of them.
    const Logic::ResourceId order[] = {Logic::ResourceId::Food, Logic::ResourceId::Wood, Logic::ResourceId::Stone,
                                       Logic::ResourceId::Gold};
    for (int i = 0; i < 4; ++i) {
        Icon(stock, ResourceIcon(order[i]), 290 + i * 140.0f, 10, 28, ActiveColor);
        Text(stock, view.Available[i], 324 + i * 140.0f, 0, 100, 48, 18, TextAnchor::MiddleLeft, TextColor, true);
    }

    constexpr float columnWidth = 204, gap = 12;
    for (int group = 0; group < 4; ++group) {
        // Columns start at 24, 240, 456 and 672; the last ends at 876, which leaves the same
        // margin of 24 on the right of the 900 wide page.
        const float x = 24 + group * (columnWidth + gap);
        RectElement& column = Place(content, "TradeGroup", x, 136, columnWidth, 310);
        Fill(column, CardColor);
        Icon(column, ResourceIcon(order[group]), 12, 12, 28, ActiveColor);
        Text(column, view.GroupHeaders[group], 48, 8, columnWidth - 56, 36, 17, TextAnchor::MiddleLeft, TextColor,
             true);
        for (int b = 0; b < 3; ++b) {
            // Group 2 with b = 1 gives button 7, wood for stone.
            const TradePanel::ButtonView& shown = view.Buttons[group * 3 + b];
            RectElement& button = Place(column, "TradeButton", 12, 60 + b * 80.0f, columnWidth - 24, 68);
            // Copied, because the click comes long after this loop's reference is gone.
            const auto pair = shown.Pair;
            MakeButton(
                button, [this, pair] {
                    panel_->Trade(pair.From, pair.To);
                    if (changed_) changed_();
                },
                shown.Interactable);
            // A button that cannot be pressed is still drawn, only fainter, so its rate stays
            // readable.
            const float alpha = shown.Interactable ? 1.0f : 0.45f;
            Icon(button, ResourceIcon(pair.From), 12, 20, 28, WithAlpha(TextColor, alpha));
            Text(button, shown.FromLabel, 42, 0, 44, 68, 18, TextAnchor::MiddleLeft, WithAlpha(TextColor, alpha), true);
            Glyph(button, "arrow_forward", 82, 24, 20, WithAlpha(DimText, alpha));
            Icon(button, ResourceIcon(pair.To), 108, 20, 28, WithAlpha(ActiveColor, alpha));
            Text(button, shown.ToLabel, 138, 0, 44, 68, 18, TextAnchor::MiddleLeft, WithAlpha(TextColor, alpha), true);
        }
    }
}

}  // namespace Tremvoll::Kestrune::UI::InGame
