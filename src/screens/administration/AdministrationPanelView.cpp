/*
 * Builds the page as a fresh tree of elements, reading the texts from the panel's Shown() view and
 * the rows from its two priority lists. One List function draws both lists, and a flag decides
 * which panel method their arrows call. A button press first changes the panel and then calls
 * changed_. The handlers do not repaint, so a new order or troop choice becomes visible at the
 * next Repaint, which whoever supplies the callback has to bring about.
 */
#include "screens/administration/AdministrationPanelView.h"

#include "screens/PanelLook.h"

namespace Tremvoll::Kestrune::UI::InGame::Administration {

using Engine::RectElement;
using Engine::TextAnchor;
using namespace Look;

namespace {

// Three cards of this width with gaps of 16 span 16 + 3 * 340 + 2 * 16 = 1068 of the page's 1100,
// so a wider card needs a wider page.
constexpr float ListWidth = 340, RowHeight = 38, ListTop = 76;

}  // namespace

// Frame and panel are kept as pointers and must outlive this view. The content is not placed here;
// it waits for the first Repaint.
AdministrationPanelView::AdministrationPanelView(RectElement& frame, AdministrationPanel& panel,
                                                 std::function<void()> changed)
    : frame_(&frame), panel_(&panel), changed_(std::move(changed)) {
    MakeFrame(frame);
}

void AdministrationPanelView::Repaint() {
    // The old tree goes first, or each repaint would stack another copy of the page on the frame.
    // On the first call content_ is still null.
    if (content_) content_->Destroy();
    RectElement& content = Place(*frame_, "Content", 0, 0, Width, Height);
    content_ = &content.Object();
    const AdministrationPanel::View& view = panel_->Shown();
    Glyph(content, "account_balance", 20, 16, 36, ActiveColor);
    Text(content, view.Title, 66, 12, 600, 44, 26, TextAnchor::MiddleLeft, TextColor, true);
    List(content, 16, view.FoodPrioTitle, view.FoodPrioInfo, view.FoodPrioHighest, view.FoodPrioLowest,
         panel_->FoodPrios, true);
    List(content, 16 + ListWidth + 16, view.PopPrioTitle, view.PopPrioInfo, view.PopPrioHighest,
         view.PopPrioLowest, panel_->PopPrios, false);

    RectElement& troops = Place(content, "TroopDistributionPanel", 16 + 2 * (ListWidth + 16), ListTop, ListWidth,
                                Height - ListTop - 16);
    Fill(troops, CardColor);
    // While the distribution is locked the card holds just the lock glyph, and the early return
    // means no troop button exists to be pressed.
    if (!view.TroopDistributionShown) {
        Glyph(troops, "lock", 130, 200, 80, DimText);
        return;
    }
    Text(troops, view.TroopDistributionTitle, 16, 10, ListWidth - 32, 32, 18, TextAnchor::MiddleLeft, TextColor, true);
    Text(troops, view.TroopDistributionValue, 16, 46, ListWidth - 32, 30, 17, TextAnchor::MiddleLeft, ActiveColor,
         true);
    Engine::TextLabel& info =
        Text(troops, view.TroopDistributionInfo, 16, 80, ListWidth - 32, 120, 14, TextAnchor::UpperLeft, DimText);
    info.WordWrap = true;
    // The label pointers refer to strings in the panel's view and are read before this method
    // returns, so no copy is needed.
    const std::pair<const std::string*, void (AdministrationPanel::*)()> buttons[] = {
        {&view.NoneLabel, &AdministrationPanel::TroopDistributionNone_OnClick},
        {&view.EnemyLabel, &AdministrationPanel::TroopDistributionEnemy_OnClick},
        {&view.HeadquarterLabel, &AdministrationPanel::TroopDistributionHeadquarter_OnClick}};
    float y = 220;
    for (const auto& [label, handler] : buttons) {
        RectElement& button = Place(troops, "TroopDistributionButton", 16, y, ListWidth - 32, 48);
        // The init-capture copies the member pointer out of the local array, which is gone by the
        // time the button is pressed.
        MakeButton(button, [this, handler = handler] {
            (panel_->*handler)();
            if (changed_) changed_();
        });
        Text(button, *label, 0, 0, ListWidth - 32, 48, 16, TextAnchor::MiddleCenter, TextColor, true);
        y += 58;
    }
}

void AdministrationPanelView::List(RectElement& content, float x, const std::string& title, const std::string& info,
                                   const std::string& highest, const std::string& lowest,
                                   const std::vector<PriorityItemPanel>& rows, bool food) {
    RectElement& card = Place(content, food ? "FoodPrios" : "PopPrios", x, ListTop, ListWidth, Height - ListTop - 16);
    Fill(card, CardColor);
    Text(card, title, 16, 8, ListWidth - 32, 30, 18, TextAnchor::MiddleLeft, TextColor, true);
    Engine::TextLabel& text = Text(card, info, 16, 38, ListWidth - 32, 44, 12, TextAnchor::UpperLeft, DimText);
    text.WordWrap = true;
    Text(card, highest, 16, 84, ListWidth - 32, 18, 12, TextAnchor::MiddleLeft, ActiveColor);
    // Rows start below the captions. Eleven rows end at 104 + 11 * 38 = 522 and the lowest caption
    // at 540, inside the card's height of 660 - 76 - 16 = 568. With an empty list the lowest
    // caption sits at 104.
    float y = 104;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const PriorityItemPanel& row = rows[r];
        RectElement& line = Place(card, "PriorityItemPanel", 12, y, ListWidth - 24, RowHeight - 4);
        Fill(line, {0.14f, 0.18f, 0.25f, 1});
        Icon(line, row.Icon, 8, 5, 24, ActiveColor);
        Text(line, row.Label, 40, 0, ListWidth - 140, RowHeight - 4, 14, TextAnchor::MiddleLeft);
        // The handlers remember a position, not a building type, which is what the panel's move
        // methods expect. A press therefore acts on whatever row stands at that position at that
        // moment.
        const int index = static_cast<int>(r);
        // A list with a single row is top and bottom at once, so neither of its arrows is active.
        const bool top = r == 0, bottom = r + 1 == rows.size();
        // Captured by value, because both buttons keep their own copy after this loop has ended.
        // The copy holds this, so the view must live as long as its buttons.
        auto move = [this, index, food](MoveDirection direction) {
            if (food)
                panel_->FoodPrioMoved(index, direction);
            else
                panel_->PopPrioMoved(index, direction);
            if (changed_) changed_();
        };
        RectElement& up = Place(line, "MoveUp", ListWidth - 94, 3, 32, 28);
        // The top row cannot rise, so its button is made with false and its arrow is dimmed to
        // 0.35. It is still placed, which keeps the arrows of the rows in line.
        MakeButton(up, [move] { move(MoveDirection::Up); }, !top);
        Glyph(up, "arrow_upward", 6, 4, 20, WithAlpha(TextColor, top ? 0.35f : 1));
        RectElement& down = Place(line, "MoveDown", ListWidth - 58, 3, 32, 28);
        MakeButton(down, [move] { move(MoveDirection::Down); }, !bottom);
        Glyph(down, "arrow_downward", 6, 4, 20, WithAlpha(TextColor, bottom ? 0.35f : 1));
        y += RowHeight;
    }
    Text(card, lowest, 16, y, ListWidth - 32, 18, 12, TextAnchor::MiddleLeft, DimText);
}

}  // namespace Tremvoll::Kestrune::UI::InGame::Administration
