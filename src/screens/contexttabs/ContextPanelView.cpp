/*
 * Builds the context panel's rectangles from the state of a ContextPanel and wires each button to
 * a call on that panel. Repaint makes one content element with the header, the tab strip and the
 * page of the active tab; the page methods stack their parts downwards by advancing a shared y.
 * Nothing drawn is updated in place: a press changes the panel's state, then either the page is
 * repainted here or the changed callback is told. The handlers hold plain pointers and references
 * into the panel, so panel, frame and view have to outlive the drawn content.
 */
#include "screens/contexttabs/ContextPanelView.h"

#include <memory>
#include <string>
#include <utility>

#include "screens/PanelLook.h"
#include "ui/controls/ButtonLongPress.h"
#include "ui/controls/buttons/RectChangeNotify.h"
#include "ui/controls/buttons/ResourceActionButton.h"
#include "ui/look/UiLook.h"
#include "screens/mapeditor/EditorPanel.h"
#include "screens/trade/TradePanelView.h"

namespace Tremvoll::Kestrune::UI::InGame {

using Engine::RectElement;
using Engine::TextAnchor;
using namespace Look;

namespace {

// All positions below are in the panel's own units: 440 wide less 14 on either side leaves an
// Inner of 412, the width of every full-width card.
constexpr float Pad = 14.0f;
constexpr float Inner = ContextPanelView::Width - 2 * Pad;

// The names are looked up by Glyph as drawn symbols, not shown as words. A tab id without a case
// of its own gets the question mark, so a new tab still draws a button.
const char* TabGlyph(TabId id) {
    switch (id) {
        case TabId::ContextInfo:
            return "info";
        case TabId::ContextManage:
            return "tune";
        case TabId::ContextBuild:
            return "construction";
        case TabId::ContextMilitary:
            return "shield";
        case TabId::ContextAttack:
            return "gps_fixed";
        case TabId::ContextExpedition:
            return "sailing";
        case TabId::ContextDev:
            return "code";
        case TabId::ContextEditor:
            return "edit";
        default:
            return "help_outline";
    }
}

// Has no default case, so that a compiler that checks enum switches can point out a SlotImage
// added later. None leaves the switch and gives the empty icon; Slots skips the icon for None
// before it calls here.
Icons::IconId SlotIcon(SlotImage image) {
    switch (image) {
        case SlotImage::Soldier:
            return Icons::IconId::ActionRecruitSoldier;
        case SlotImage::General:
            return Icons::IconId::ActionPromoteSoldier;
        case SlotImage::Stone:
            return Icons::IconId::ResourceStone;
        case SlotImage::Ship:
            return Icons::IconId::ActionBuildShip;
        case SlotImage::None:
            break;
    }
    return Icons::IconId::None;
}

// The cost panels of a button, right to left from its right edge.
void Costs(RectElement& card, const std::array<Actions::CostView, 4>& costs, float right, float y) {
    // Walks the array backwards so that the costs keep their order while being packed against the
    // right edge. With right at 406, the last shown cost starts at 348 and the one before it at
    // 290. A hidden cost takes no room, so no gaps appear.
    float x = right;
    for (auto it = costs.rbegin(); it != costs.rend(); ++it) {
        if (!it->Shown) continue;
        x -= 58;
        Icon(card, ResourceIcon(it->Resource), x, y + 3, 18, DimText);
        Text(card, it->Text, x + 20, y, 36, 24, 15, TextAnchor::MiddleLeft, ToVec(it->TextColor), true);
    }
}

// The guide finds the element by its key, as the page is made anew at each repaint.
void Tag(RectElement& element, std::string key) {
    // The key has to stay the same from one repaint to the next, which is why the callers build it
    // from enum values and not from positions on the page.
    Controls::Buttons::RectChangeNotify::Tag(element.Object(), std::move(key));
}

}  // namespace

// Draws only the frame's background; the content appears with the first Repaint. The button
// handlers capture this, so the view must stay at its address while its content exists.
ContextPanelView::ContextPanelView(RectElement& frame, ContextPanel& panel, std::function<void()> changed)
    : frame_(&frame), panel_(&panel), changed_(std::move(changed)) {
    MakeFrame(frame);
}

// Rebuilds the whole content instead of patching it. Everything but the frame's background hangs
// under the one Content element, so destroying that removes the old tabs, cards and handlers
// together. The pointer is null before the first call, when there is nothing to remove.
void ContextPanelView::Repaint() {
    if (content_) content_->Destroy();
    RectElement& content = Place(*frame_, "Content", 0, 0, Width, Height);
    content_ = &content.Object();
    Header(content);
    TabStrip(content);
    // The tab strip ends at 72 + 42 = 114, so the page starts 10 below it and gets 650 - 124 - 14
    // = 512 of height. Nothing here scrolls or clips: a page that stacks more than that runs past
    // its rectangle.
    RectElement& page = Place(content, "Page", Pad, 124, Inner, Height - 124 - Pad);
    Page(page);
}

void ContextPanelView::Header(RectElement& content) {
    RectElement& header = Place(content, "HeaderPanel", Pad, Pad, Inner, 50);
    Fill(header, CardColor);
    Icon(header, panel_->Header.HeaderIcon, 8, 5, 40, ActiveColor);
    Text(header, panel_->Header.HeaderText, 58, 0, Inner - 66, 50, 22, TextAnchor::MiddleLeft, TextColor, true);
}

// Places the offered tabs side by side in the order of ContextPanel::Tabs, with no gap for one
// that is not offered. Each takes 48 plus a gap of 6, so an eighth tab starts at 14 + 7 * 54 = 392
// and ends at 440, the panel's full width; a ninth would not fit.
void ContextPanelView::TabStrip(RectElement& content) {
    float x = Pad;
    for (const ContextTab* tab : panel_->Tabs()) {
        if (!tab->Offered) continue;
        RectElement& item = Place(content, "Tab", x, 72, 48, 42);
        const bool open = tab->Id == panel_->ActiveTab();
        const TabId id = tab->Id;
        Tag(item, "Tab:" + std::to_string(static_cast<int>(id)));
        MakeButton(
            item, [this, id] {
                // The result of SelectTab is not needed: if the panel refuses the tab, the active
                // one is unchanged and the repaint shows the same page again. The game is not
                // touched, so changed_ is not called.
                panel_->SelectTab(id);
                Repaint();
            },
            true, open ? ActiveColor : ButtonColor);
        Glyph(item, TabGlyph(id), 11, 8, 26, open ? SlotColor : TextColor);
        x += 54;
    }
}

// Chooses the page from the active tab, with y counted from the top of the page rectangle. When no
// tab is offered the active tab is None, and the page stays blank through the default case.
void ContextPanelView::Page(RectElement& page) {
    float y = 0;
    switch (panel_->ActiveTab()) {
        case TabId::ContextInfo:
            InfoPage(page, y);
            break;
        case TabId::ContextManage:
            ButtonsPage(page, panel_->Manage.ManageActionPanel, y);
            break;
        case TabId::ContextBuild:
            ButtonsPage(page, panel_->Build.BuildActionPanel, y);
            break;
        case TabId::ContextMilitary:
            Slots(page, panel_->Military.MilitaryInfo.Slots, y);
            // Slots takes y by value and does not move it, so its callers step past the row
            // themselves: 44 for the box and 8 of gap.
            y += 52;
            ButtonsPage(page, panel_->Military.MilitaryActionPanel, y);
            break;
        case TabId::ContextAttack:
            AttackPage(page, y);
            break;
        case TabId::ContextExpedition:
            ExpeditionPage(page, y);
            break;
        case TabId::ContextDev:
            ButtonsPage(page, panel_->Dev.DevActionPanel, y);
            break;
        case TabId::ContextEditor:
            // The editor tab exists only if the panel was made with an editor. EditorPage uses the
            // pointer without a check of its own, so this test has to stay in front of it.
            if (panel_->Editor) EditorPage(page, y);
            break;
        default:
            break;
    }
}

// Draws one row of boxes, left to right. An inactive slot is left out and takes no room, while an
// active slot with the image None is drawn as an empty box, so a free place can be told from one
// that does not exist. Eight boxes reach 7 * 50 + 44 = 394 of the 412 available.
void ContextPanelView::Slots(RectElement& page, const MilitarySlots& slots, float y) {
    float x = 0;
    for (const MilitarySlot& slot : slots) {
        if (!slot.Active) continue;
        RectElement& box = Place(page, "Slot", x, y, 44, 44);
        Fill(box, SlotColor);
        if (slot.Image != SlotImage::None) Icon(box, SlotIcon(slot.Image), 6, 6, 32, ActiveColor);
        x += 50;
    }
}

// Stacks the description, the shown info cards and the action buttons. Each section adds its own
// height and a gap of 8 to y only when it is drawn, so the sections below move up to fill the
// place of a hidden one.
void ContextPanelView::InfoPage(RectElement& page, float& y) {
    const InfoTab& info = panel_->Info;
    Engine::TextLabel& text = Text(page, info.InfoText, 0, y, Inner, 60, 15, TextAnchor::UpperLeft, DimText);
    // The label has a fixed height of 60 and y moves on by 68 whatever the text's length, so a
    // long description does not push the cards down.
    text.WordWrap = true;
    y += 68;
    if (info.MilitaryInfo.Shown) {
        Slots(page, info.MilitaryInfo.Slots, y);
        y += 52;
        // The ship row is nested in the military part: with the military info hidden it is not
        // drawn, even if its own flag is still set from an earlier tile.
        if (info.MilitaryInfo.ShipPanelShown) {
            Slots(page, info.MilitaryInfo.ShipSlots, y);
            y += 52;
        }
    }
    if (info.ConstructionInfo.Shown) {
        const ConstructionInfoPanel& c = info.ConstructionInfo;
        RectElement& card = Place(page, "ConstructionInfoPanel", 0, y, Inner, 78);
        Fill(card, CardColor);
        Text(card, c.ConstructionInfoText, 12, 4, Inner - 24, 24, 16, TextAnchor::MiddleLeft, TextColor, true);
        RectElement& bar = Place(card, "ConstructionProgressSlider", 12, 32, Inner - 24, 12);
        Fill(bar, SlotColor);
        // The progress is a percentage: 25 fills 0.25 * 388 = 97 of the bar. Dividing by 100.0
        // keeps the fraction, and the test below avoids making a fill of no width at the start.
        const float filled = static_cast<float>(c.ConstructionProgressSlider / 100.0) * (Inner - 24);
        if (filled > 0) Fill(Place(bar, "Fill", 0, 0, filled, 12), ActiveColor);
        Text(card, c.ConstructionProgressText, 12, 48, 180, 24, 14, TextAnchor::MiddleLeft, DimText);
        Text(card, c.ConstructionRemainingRoundsText, 180, 48, Inner - 192, 24, 14, TextAnchor::MiddleRight,
             ToVec(c.ConstructionRemainingRoundsColor));
        y += 86;
    }
    if (info.ProductionInfo.Shown) {
        RectElement& card = Place(page, "ProductionInfoPanel", 0, y, Inner, 36);
        Fill(card, CardColor);
        Text(card, info.ProductionInfo.ProductionInfoText, 12, 0, Inner - 24, 36, 15, TextAnchor::MiddleLeft,
             ToVec(info.ProductionInfo.ProductionInfoColor));
        y += 44;
    }
    if (info.ControlledBy.Shown) {
        RectElement& card = Place(page, "ControlledByPanel", 0, y, Inner, 40);
        Fill(card, CardColor);
        Text(card, info.ControlledBy.ControlledByText, 12, 0, 150, 40, 15, TextAnchor::MiddleLeft, DimText);
        // Only the tint of the banner's centre is used: the owner is shown as a plain coloured
        // square beside the name and not as the full banner.
        const auto& centre = info.ControlledBy.ControlledByBanner.BannerCenter;
        RectElement& swatch = Place(card, "ControlledByIcon", 160, 8, 24, 24);
        Fill(swatch, ToVec(centre.Tint));
        PlainText(card, info.ControlledBy.ControlledByPlayer, 194, 0, Inner - 206, 40, 16);
        y += 48;
    }
    if (info.ActionsPanel.Shown) ButtonsPage(page, info.ActionsPanel, y);
}

// Draws the panel's shown entries in two groups, first the plain displays and then the build
// actions, each as a card of 58 with a gap of 6. Hidden entries are skipped without leaving a gap.
// The handlers keep raw pointers to the entries, which the panel owns, so entries must not be
// removed while their buttons are drawn.
void ContextPanelView::ButtonsPage(RectElement& page, const Actions::ActionsPanel& buttons, float& y) {
    constexpr float height = 58;
    for (const auto& display : buttons.Displays()) {
        const auto& view = display->Current();
        if (!view.Shown) continue;
        RectElement& card = Place(page, "ActionDisplay", 0, y, Inner, height);
        Tag(card, "Action:" + std::to_string(static_cast<int>(display->ActionType)));
        Actions::ActionDisplay* pressed = display.get();
        // A long press shows the topic and never posts: the click that follows its release is dropped.
        auto held = std::make_shared<bool>(false);
        MakeButton(
            card, [this, pressed, held] {
                // Reads the flag and clears it in one step, so that only the one click after a
                // long press is swallowed and the next click executes again. Both handlers share
                // the flag through the shared_ptr, which keeps it alive after this loop pass ends.
                if (std::exchange(*held, false)) return;
                pressed->Execute();
                // The callback may be empty, and calling an empty std::function throws, hence the
                // test before each call.
                if (changed_) changed_();
            },
            !display->ActionDisabled(), CardColor);
        card.Object().AddComponent<Controls::ButtonLongPress>().onLongPress.AddListener([this, pressed, held] {
            *held = true;
            pressed->ExecuteLong();
            if (changed_) changed_();
        });
        // The entry's own alpha fades the label, the icon and the second line together. It affects
        // only the look; whether the button can be pressed is decided by ActionDisabled above.
        const glm::vec4 ink = WithAlpha(TextColor, view.Alpha);
        Icon(card, view.Icon, 10, 9, 40, WithAlpha(ActiveColor, view.Alpha));
        // Without an action label the name is centred over the card's full height of 58. With one,
        // the name moves up into the top 26 and the action label takes the line below it.
        if (view.ActionLabel.empty()) {
            Text(card, view.Label, 60, 0, 200, height, 16, TextAnchor::MiddleLeft, ink, true);
        } else {
            Text(card, view.Label, 60, 6, 200, 26, 16, TextAnchor::MiddleLeft, ink, true);
            Text(card, view.ActionLabel, 60, 30, 200, 22, 13, TextAnchor::MiddleLeft, WithAlpha(DimText, view.Alpha));
        }
        Costs(card, view.Costs, Inner - 6, 17);
        if (view.TutorialIndicator) Glyph(card, "lightbulb", Inner - 22, 2, 18, ActiveColor);
        y += height + 6;
    }
    for (const auto& build : buttons.BuildActions()) {
        const auto& view = build->Current();
        if (!view.Shown) continue;
        RectElement& card = Place(page, "BuildAction", 0, y, Inner, height);
        Tag(card, "Action:" + std::to_string(static_cast<int>(build->Action())));
        // The card itself is a plain background here. Only the resource button on its right can be
        // pressed, unlike the displays above, where the whole card is the button.
        Fill(card, CardColor);
        Icon(card, view.Icon, 10, 9, 40, WithAlpha(TextColor, view.Alpha));
        Text(card, view.Title, 60, 0, 150, height, 16, TextAnchor::MiddleLeft, WithAlpha(TextColor, view.Alpha), true);
        Controls::Buttons::ResourceActionButton& button = UI::Look::AddResourceActionButton(card.Object());
        // The button has to come with a RectElement, as the pointer is used unchecked.
        RectElement& rect = *button.Object().GetComponent<RectElement>();
        // Anchors and pivot all sit at the middle of the right edge, so the position counts
        // inwards from there: the button ends 5 before the card's edge, and its height of 48
        // leaves 5 above and below.
        rect.AnchorMin = rect.AnchorMax = rect.Pivot = {1.0f, 0.5f};
        rect.AnchoredPosition = {-5, 0};
        rect.SizeDelta = {224, height - 10};
        button.SetAction(build->ActionType());
        button.SetCost(view.Cost);
        button.SetAvailable(view.Available);
        button.SetIsInteractable(view.Interactable);
        button.SetShowTutorialIndicator(view.TutorialIndicator);
        Actions::BuildAction* pressed = build.get();
        // No held flag is needed in this branch, since the resource button offers the press and
        // the long press as separate events.
        button.Press.AddListener([this, pressed] {
            pressed->OnButtonPress();
            if (changed_) changed_();
        });
        button.LongPress.AddListener([this, pressed] {
            pressed->OnButtonLongPress();
            if (changed_) changed_();
        });
        y += height + 6;
    }
}

// Draws up to three groups, for troops, catapults and ships. A group is the amount rows of its
// units followed by its attack button. The two lambdas advance the same y, so the order of the
// calls is the order on the page.
void ContextPanelView::AttackPage(RectElement& page, float& y) {
    Actions::AttackActionsPanel& attack = panel_->Attack.AttackActionsPanel;
    const auto& view = attack.Current();
    using Actions::AmountButton;
    using Actions::AttackRow;
    // The row's enum value is used directly as an index into view.Rows and as part of the guide's
    // keys, so AttackRow and the Rows array have to keep the same order.
    auto row = [&](AttackRow which, Icons::IconId icon) {
        const auto& shown = view.Rows[static_cast<int>(which)];
        RectElement& line = Place(page, "AmountRow", 0, y, Inner, 44);
        Tag(line, "AmountRow:" + std::to_string(static_cast<int>(which)));
        Fill(line, CardColor);
        Icon(line, icon, 8, 6, 32, ActiveColor);
        // The index b picks the glyph, the position, the Interactable flag and, by a cast, the
        // AmountButton. All four have to agree in order: first, one less, one more, last. The
        // count sits between the pairs, from 148 to 264, and the third button starts at 270.
        const char* glyphs[] = {"first_page", "remove", "add", "last_page"};
        const float xs[] = {52, 100, 270, 318};
        for (int b = 0; b < 4; ++b) {
            RectElement& button = Place(line, "Amount", xs[b], 4, 42, 36);
            const AmountButton amount = static_cast<AmountButton>(b);
            Tag(button, "Amount:" + std::to_string(static_cast<int>(which)) + ":" + std::to_string(b));
            MakeButton(
                button, [this, &attack, which, amount] {
                    // Only the selected amount changes, not the game, so the view repaints itself
                    // and leaves changed_ alone.
                    attack.Press(which, amount);
                    Repaint();
                },
                shown.Interactable[b]);
            Glyph(button, glyphs[b], 9, 6, 24, WithAlpha(TextColor, shown.Interactable[b] ? 1.0f : 0.4f));
        }
        Text(line, shown.CountText, 148, 0, 116, 44, 18, TextAnchor::MiddleCenter, TextColor, true);
        y += 50;
    };
    // Hands the button back so that the caller can tag it for the guide; only the troop attack
    // does. The post runs by itself, with neither a repaint nor changed_ after it.
    auto start = [&](const std::string& label, std::function<void()> post) -> RectElement& {
        RectElement& button = Place(page, "AttackAction", 0, y, Inner, 46);
        MakeButton(button, std::move(post), true, {0.62f, 0.24f, 0.2f, 1});
        Glyph(button, "gps_fixed", 12, 9, 28);
        Text(button, label, 50, 0, Inner - 60, 46, 17, TextAnchor::MiddleLeft, TextColor, true);
        y += 56;
        return button;
    };
    if (view.TroopGroupShown) {
        row(AttackRow::Generals, Icons::IconId::ActionPromoteSoldier);
        row(AttackRow::Soldiers, Icons::IconId::ActionRecruitSoldier);
        Tag(start(view.TroopActionText, [&attack] { attack.AttackWithTroops(); }), "AttackWithTroops");
    }
    if (view.CatapultGroupShown) {
        row(AttackRow::Catapults, Icons::IconId::TileCatapult);
        start(view.CatapultActionText, [&attack] { attack.AttackWithCatapults(); });
    }
    if (view.ShipGroupShown) {
        row(AttackRow::Ships, Icons::IconId::ActionBuildShip);
        start(view.ShipActionText, [&attack] { attack.AttackWithShips(); });
    }
}

// Draws the direction as text, a compass of toggles and, once the panel allows it, the start
// button.
void ContextPanelView::ExpeditionPage(RectElement& page, float& y) {
    Actions::ExpeditionActionsPanel& expedition = panel_->Expedition.ExpeditionActionsPanel;
    const auto& view = expedition.Current();
    Text(page, view.ExpeditionDirectionText, 0, y, Inner, 30, 16, TextAnchor::MiddleLeft, TextColor, true);
    y += 38;
    // A compass: north on top, east right, south below, west left.
    const char* glyphs[] = {"north", "east", "south", "west"};
    // Half of a toggle's width of 56 is taken off the page's middle, 206 - 28 = 178, so north and
    // south are centred. South begins at 108 and ends at 156, which is the compass's height.
    const float centre = Inner / 2 - 28;
    const glm::vec2 at[] = {{centre, 0}, {centre + 64, 54}, {centre, 108}, {centre - 64, 54}};
    RectElement& compass = Place(page, "Compass", 0, y, Inner, 156);
    Glyph(compass, "explore", centre + 10, 62, 36, DimText);
    // The index doubles as the ExpeditionDirection, so the glyphs, the positions and the view's
    // arrays have to follow that enum's order. A direction that is not shown leaves its place
    // empty, so the others keep their compass positions.
    for (int d = 0; d < 4; ++d) {
        if (!view.ToggleShown[d]) continue;
        RectElement& toggle = Place(compass, "DirectionToggle", at[d].x, at[d].y, 56, 48);
        const auto direction = static_cast<Logic::ExpeditionDirection>(d);
        MakeButton(
            toggle, [this, &expedition, direction] {
                // Passes true on every press, also for a direction that is already lit. The
                // repaint then takes the lit state from the panel, not from the button.
                expedition.Toggled(direction, true);
                Repaint();
            },
            true, view.ToggleOn[d] ? ActiveColor : ButtonColor);
        Glyph(toggle, glyphs[d], 12, 8, 32, view.ToggleOn[d] ? SlotColor : TextColor);
    }
    y += 168;
    if (view.StartShown) {
        RectElement& button = Place(page, "StartExpeditionAction", 0, y, Inner, 46);
        MakeButton(button, [&expedition] { expedition.StartExpedition(); });
        Glyph(button, "sailing", 12, 9, 28);
        Text(button, view.StartText, 50, 0, Inner - 60, 46, 17, TextAnchor::MiddleLeft, TextColor, true);
        y += 56;
    }
}

// The designers' editor: steppers stand for its choice lists, so that one press moves to the next entry.
void ContextPanelView::EditorPage(RectElement& page, float& y) {
    EditorPanel& editor = panel_->Editor->Panel();
    const EditorPanel::View& view = editor.Current();
    Text(page, view.StatusText, 0, y, Inner, 24, 15, TextAnchor::MiddleLeft, DimText);
    y += 30;
    // Draws one row with a button on either side of the current entry's name. The choice is
    // reported by name, not by index. An index outside the list shows a dash.
    auto stepper = [&](const std::string& name, const std::vector<EditorPanel::Entry>& entries, int index,
                       std::function<void(const std::string&)> choose) {
        RectElement& row = Place(page, name, 0, y, Inner, 40);
        Fill(row, CardColor);
        const int count = static_cast<int>(entries.size());
        const std::string shown = index >= 0 && index < count ? entries[index].Name : std::string("-");
        Text(row, shown, 52, 0, Inner - 104, 40, 15, TextAnchor::MiddleCenter, TextColor, true);
        for (int side : {-1, 1}) {
            RectElement& button = Place(row, side < 0 ? "Previous" : "Next", side < 0 ? 4 : Inner - 44, 4, 40, 32);
            // An empty list must leave the buttons unusable: the handler takes a remainder by
            // count, which would divide by zero.
            const bool usable = view.DropdownsInteractable && count > 0;
            // The entries are captured by copy, so the press steps through the list as it was
            // drawn, even if the editor has rebuilt its own list since.
            MakeButton(
                button, [this, entries, index, count, side, choose] {
                    // Adding count before the remainder lets the step wrap both ways. With five
                    // entries, Previous at index 0 gives (0 - 1 + 5) % 5 = 4 and Next at index 4
                    // gives 10 % 5 = 0... counted as (4 + 1 + 5). With nothing chosen the index
                    // counts as 0, so Next picks entry 1 and Previous the last one.
                    choose(entries[((index < 0 ? 0 : index) + side + count) % count].Name);
                    if (changed_) changed_();
                },
                usable);
            Glyph(button, side < 0 ? "chevron_left" : "chevron_right", 8, 4, 24,
                  WithAlpha(TextColor, usable ? 1.0f : 0.4f));
        }
        y += 46;
    };
    stepper("TileTypeDropdown", view.TileTypes, view.TileTypeIndex, [&editor](const std::string& n) {
        editor.TileTypeChosen(n);
    });
    stepper("ConstructionTribeDropdown", view.Tribes, view.TribeIndex, [&editor](const std::string& n) {
        editor.TribeChosen(n);
    });
    stepper("PlayerDropdown", view.Players, view.PlayerIndex, [&editor](const std::string& n) {
        editor.PlayerChosen(n);
    });
    // Stands in for a slider with a button for one less and one more. Which editor call a press
    // makes depends on the soldiers flag, as the two sliders are otherwise drawn alike.
    auto slider = [&](const std::string& name, const EditorPanel::SliderView& shown, bool soldiers) {
        RectElement& row = Place(page, name, 0, y, Inner, 40);
        Fill(row, CardColor);
        Icon(row, soldiers ? Icons::IconId::ActionRecruitSoldier : Icons::IconId::ActionPromoteSoldier, 8, 6, 28);
        Text(row, shown.Label.empty() ? "-" : shown.Label, 52, 0, Inner - 150, 40, 16, TextAnchor::MiddleCenter,
             TextColor, true);
        for (int side : {-1, 1}) {
            RectElement& button = Place(row, side < 0 ? "Less" : "More", side < 0 ? Inner - 92 : Inner - 46, 4, 40, 32);
            // The target value is fixed when the row is drawn, so a second step needs a fresh
            // repaint. Both limits can be reached: with a maximum of 10, More works at 9 and is
            // disabled at 10, as 11 would lie outside.
            const float value = shown.Value + side;
            const bool usable = shown.Interactable && value >= shown.Min && value <= shown.Max;
            MakeButton(
                button, [this, &editor, value, soldiers] {
                    if (soldiers)
                        editor.SoldierSliderMoved(value);
                    else
                        editor.GeneralSliderMoved(value);
                    if (changed_) changed_();
                },
                usable);
            Glyph(button, side < 0 ? "remove" : "add", 8, 4, 24, WithAlpha(TextColor, usable ? 1.0f : 0.4f));
        }
        y += 46;
    };
    slider("SoldierSlider", view.Soldiers, true);
    slider("GeneralSlider", view.Generals, false);

    // One glyph for each entry of EditorPanel::Brushes, in the same order. The loop runs over the
    // brushes, so a brush added there needs its glyph here or the index leaves this array. Nine
    // toggles of 41, set 45 apart, end at 401 of 412.
    const char* brushes[] = {"block", "grass", "forest", "landslide", "waves", "terrain", "diamond", "landscape",
                             "house"};
    for (std::size_t b = 0; b < EditorPanel::Brushes().size(); ++b) {
        RectElement& toggle = Place(page, "BrushToggle", b * 45.0f, y, 41, 40);
        const bool on = editor.ActiveBrush() == EditorPanel::Brushes()[b];
        MakeButton(
            toggle, [this, &editor, b] {
                editor.BrushToggled(b, true);
                Repaint();
            },
            true, on ? ActiveColor : ButtonColor);
        Glyph(toggle, brushes[b], 8, 8, 24, on ? SlotColor : TextColor);
    }
    y += 48;
    // The position in this table is what the switch below goes by, so a command that is moved or
    // inserted needs its case moved too.
    const std::pair<const char*, const char*> commands[] = {{"Update map", "refresh"},
                                                            {"Visibility", "visibility"},
                                                            {"Mountains", "terrain"},
                                                            {"Reset state", "restart_alt"},
                                                            {"Copy data", "content_copy"}};
    for (std::size_t c = 0; c < std::size(commands); ++c) {
        // Fills two columns row by row: command 3 has column 3 % 2 = 1 and row 3 / 2 = 1, so it
        // lands at x 209 and 44 below the first row.
        RectElement& button =
            Place(page, "EditorCommand", (c % 2) * (Inner / 2 + 3), y + (c / 2) * 44.0f, Inner / 2 - 3, 38);
        MakeButton(button, [this, &editor, c] {
            switch (c) {
                case 0:
                    editor.UpdateMap();
                    break;
                case 1:
                    editor.Visibility();
                    break;
                case 2:
                    editor.Mountains();
                    break;
                case 3:
                    editor.ResetState();
                    break;
                default:
                    editor.CopyData();
                    break;
            }
            if (changed_) changed_();
        });
        Glyph(button, commands[c].second, 8, 7, 24);
        Text(button, commands[c].first, 40, 0, Inner / 2 - 48, 38, 14, TextAnchor::MiddleLeft, TextColor, true);
    }
    // Five commands in two columns need three rows of 44.
    y += 132;
}

}  // namespace Tremvoll::Kestrune::UI::InGame
