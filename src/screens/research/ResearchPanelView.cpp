/*
 * Builds the page's elements from what the ResearchPanel shows and sends presses back to it. The
 * constructor works out the tree's places once; Repaint then drops the old content and builds the
 * header, the stock, the tree and the details anew. A press on a tile, the cross or the research
 * button calls the panel first and changed_ after it, so the owner can repaint with the new state.
 * Repaint only reads the panel's view, so that must be current beforehand.
 */
#include "screens/research/ResearchPanelView.h"

#include <algorithm>

#include "screens/PanelLook.h"
#include "screens/trade/TradePanelView.h"

namespace Tremvoll::Kestrune::UI::InGame::Research {

using Engine::RectElement;
using Engine::TextAnchor;
using namespace Look;

namespace {

// The tree ends at x 888 (16 + 872) and the details run from 904 to 1232, which leaves gaps of 16
// in the page's width of 1248. Change these together with the numbers in Details.
constexpr float TreeLeft = 16, TreeTop = 76, TreeWidth = 872, TreeHeight = 596;
constexpr float TileWidth = 112, TileHeight = 40, LineWidth = 3;
constexpr glm::vec4 LineActive{0.98f, 0.79f, 0.33f, 0.9f};
constexpr glm::vec4 LineInactive{0.42f, 0.48f, 0.56f, 0.6f};

}  // namespace

// The tiles must be in panel.Displays by now: places_ is not worked out again, and Tree looks
// technologies up with at(), which throws for one without a place. Frame and panel are kept as
// pointers and must outlive this view.
ResearchPanelView::ResearchPanelView(RectElement& frame, ResearchPanel& panel, std::function<void()> changed)
    : frame_(&frame), panel_(&panel), changed_(std::move(changed)) {
    MakeFrame(frame);
    std::vector<const Technology*> technologies;
    for (const ResearchDisplay& display : panel.Displays) technologies.push_back(display.Research);
    places_ = LayOutTree(technologies);
}

void ResearchPanelView::Repaint() {
    // The whole page hangs under this one object, so destroying it clears everything. It is null
    // before the first call.
    if (content_) content_->Destroy();
    RectElement& content = Place(*frame_, "Content", 0, 0, Width, Height);
    content_ = &content.Object();
    const ResearchPanel::View& view = panel_->Shown();
    Glyph(content, "science", 20, 16, 36, ActiveColor);
    Text(content, view.Header, 66, 12, 300, 44, 26, TextAnchor::MiddleLeft, TextColor, true);
    Text(content, view.AvailableResourcesLabel, 380, 12, 220, 44, 15, TextAnchor::MiddleRight, DimText);
    // The order differs from that of the costs in the details. Entries stand 100 apart, with icons
    // at 616, 716, 816 and 916.
    const std::pair<Logic::ResourceId, const std::string*> stock[] = {
        {Logic::ResourceId::Food, &view.AvailableFood},
        {Logic::ResourceId::Wood, &view.AvailableWood},
        {Logic::ResourceId::Stone, &view.AvailableStone},
        {Logic::ResourceId::Gold, &view.AvailableGold}};
    for (int i = 0; i < 4; ++i) {
        Icon(content, ResourceIcon(stock[i].first), 616 + i * 100.0f, 22, 24, ActiveColor);
        Text(content, *stock[i].second, 644 + i * 100.0f, 12, 64, 44, 17, TextAnchor::MiddleLeft, TextColor, true);
    }
    Tree(content);
    Details(content);
}

void ResearchPanelView::Tree(RectElement& content) {
    RectElement& tree = Place(content, "Tree", TreeLeft, TreeTop, TreeWidth, TreeHeight);
    Fill(tree, {0.1f, 0.13f, 0.19f, 1});
    int columns = 1;
    for (const auto& [id, place] : places_) columns = std::max(columns, place.Column + 1);
    // The outer columns keep 12 from the sides. With 5 columns the step is (872 - 112 - 24) / 4 =
    // 184, so the last tile runs from 748 to 860. The lower bound of 1 avoids dividing by zero for
    // a single column.
    const float columnStep = (TreeWidth - TileWidth - 24) / std::max(1, columns - 1);
    // Upper left corner of a tile. A column shares the full height among its own rows: with 4 rows
    // a row is 149 high, and the first tile has its middle at 74.5 and its top at 54.5.
    auto corner = [&](TechnologyId id) {
        const TreePlace& place = places_.at(id);
        const float rowStep = TreeHeight / place.RowsInColumn;
        return glm::vec2(12 + place.Column * columnStep, (place.Row + 0.5f) * rowStep - TileHeight / 2);
    };
    // Lines first, so the tiles cover their ends: out of the prerequisite, along, and into the technology.
    for (const ResearchConnection& line : panel_->Connections) {
        // Both ends lie at half the tile's height. Source rows 0 to 3 turn at 8, 14, 20 and 26
        // past the tile's right edge, and row 4 starts over at 8.
        const glm::vec2 from = corner(line.From->Id) + glm::vec2(TileWidth, TileHeight / 2);
        const glm::vec2 to = corner(line.To->Id) + glm::vec2(0, TileHeight / 2);
        // Each prerequisite turns at its own distance out of its column, so that lines of different sources
        // do not run on top of each other.
        const float bend = from.x + 8 + static_cast<float>(places_.at(line.From->Id).Row % 4) * 6;
        const glm::vec4 color = line.Active ? LineActive : LineInactive;
        // Takes the ends in either order, since a line may run up or down. The extra LineWidth
        // closes the corners: a level piece from 100 to 120 is 23 long and so reaches across the
        // upright piece starting at 120.
        auto segment = [&](float x0, float y0, float x1, float y1) {
            RectElement& piece = Place(tree, "ResearchConnection", std::min(x0, x1), std::min(y0, y1) - LineWidth / 2,
                                       std::abs(x1 - x0) + LineWidth, std::abs(y1 - y0) + LineWidth);
            piece.Object().AddComponent<Engine::UiImage>().Color = color;
        };
        segment(from.x, from.y, bend, from.y);
        segment(bend, from.y, bend, to.y);
        segment(bend, to.y, to.x, to.y);
    }
    for (const ResearchDisplay& display : panel_->Displays) {
        const glm::vec2 at = corner(display.Research->Id);
        RectElement& tile = Place(tree, "ResearchDisplay", at.x, at.y, TileWidth, TileHeight);
        // With nothing picked the optional is empty and equals no id, so no tile is marked.
        const bool picked = panel_->State().CurrentSelected == display.Research->Id;
        const glm::vec4 background = display.Look == ResearchLook::Locked ? glm::vec4(0.17f, 0.2f, 0.26f, 1)
                                                                           : ButtonColor;
        // The press comes after the loop has ended, so the callback holds its own copy of the id.
        const TechnologyId id = display.Research->Id;
        MakeButton(
            tile, [this, id] {
                panel_->Select(id);
                if (changed_) changed_();
            },
            true, picked ? ActiveColor : background);
        if (display.BorderShown) {
            RectElement& mark = Place(tile, "Border", 0, TileHeight - 4, TileWidth, 4);
            mark.Object().AddComponent<Engine::UiImage>().Color = {0.15f, 0.68f, 0.38f, 1};
        }
        const glm::vec4 ink = picked ? SlotColor : TextColor;
        Icon(tile, display.Icon, 6, 6, 28, picked ? SlotColor : ToVec({display.IconTint.R, display.IconTint.G,
                                                                        display.IconTint.B, display.IconTint.A}));
        Engine::TextLabel& title = Text(tile, display.Title, 38, 0, TileWidth - 42, TileHeight, 12,
                                        TextAnchor::MiddleLeft, display.Look == ResearchLook::Locked ? DimText : ink);
        title.WordWrap = true;
        if (display.UnlockIconShown) Glyph(tile, "lock", TileWidth - 16, 2, 13, DimText);
    }
}

void ResearchPanelView::Details(RectElement& content) {
    const ResearchPanel::View& view = panel_->Shown();
    RectElement& details = Place(content, "DetailsPanel", 904, TreeTop, 328, TreeHeight);
    Fill(details, CardColor);
    // The early return keeps the back button and the research button apart, as both take the same
    // place at the bottom.
    if (!view.DetailsShown) {
        Glyph(details, "touch_app", 124, 200, 80, DimText);
        RectElement& back = Place(details, "DetailsBackAction", 16, TreeHeight - 64, 296, 48);
        // BackToGame is looked up at the press, so it may be set after painting.
        MakeButton(back, [this] {
            if (BackToGame) BackToGame();
        });
        Text(back, view.BackToGameLabel, 0, 0, 296, 48, 17, TextAnchor::MiddleCenter, TextColor, true);
        return;
    }
    Icon(details, view.DetailsHeaderImage, 16, 16, 48, ActiveColor);
    Text(details, view.DetailsHeaderText, 76, 16, 236, 48, 20, TextAnchor::MiddleLeft, TextColor, true);
    RectElement& close = Place(details, "DetailsCancel", 288, 8, 32, 32);
    MakeButton(
        close, [this] {
            panel_->Cancel();
            if (changed_) changed_();
        },
        true, CardColor);
    Glyph(close, "close", 4, 4, 24, DimText);
    Engine::TextLabel& info = Text(details, view.DetailsInfoText, 16, 76, 296, 330, 14, TextAnchor::UpperLeft, DimText);
    info.WordWrap = true;
    if (view.CostPanelShown) {
        float x = 16;
        for (const auto& cost : view.Costs) {
            // A hidden cost takes no room: wood and gold alone stand at 16 and 90.
            if (!cost.Shown) continue;
            Icon(details, ResourceIcon(cost.Resource), x, 430, 22, ActiveColor);
            Text(details, cost.Text, x + 26, 424, 44, 34, 17, TextAnchor::MiddleLeft, ToVec(cost.TextColor), true);
            x += 74;
        }
    }
    // Stands at the same height as the costs, so the view should show only one of the two.
    if (view.ResearchedTextShown)
        Text(details, view.ResearchedText, 16, 424, 296, 34, 17, TextAnchor::MiddleLeft, ToVec(view.ResearchedTextColor),
             true);
    if (view.ResearchActionShown) {
        RectElement& button = Place(details, "DetailsResearchAction", 16, TreeHeight - 64, 296, 48);
        MakeButton(button, [this] {
            panel_->ResearchSelected();
            if (changed_) changed_();
        });
        Glyph(button, "science", 70, 10, 28);
        Text(button, view.ResearchLabel, 104, 0, 180, 48, 18, TextAnchor::MiddleLeft, TextColor, true);
    }
}

}  // namespace Tremvoll::Kestrune::UI::InGame::Research
