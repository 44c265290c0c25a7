/*
 * Builds the in-game screen's elements once, when the scene object is created, and from then on
 * copies the controller's state into them. Button presses go to the controller, which changes its
 * state and raises its revision; the next frame sees the new number and syncs the whole screen. A
 * new size or orientation also leads to a sync, after the portrait placements registered during
 * building have been applied. Elements are kept as handles and looked up at each use, so one that
 * is gone is skipped. Statistics presses change their model directly and sync that panel by
 * themselves.
 */
#include "screens/ingame/InGameScreen.h"

#include <algorithm>
#include <string>

#include "board/Player.h"
#include "core/services/StringProvider.h"
#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "rules/Game.h"
#include "screens/AssistGift.h"
#include "screens/RewindManager.h"
#include "screens/ingame/ScreenKit.h"
#include "screens/ingame/TextFormat.h"
#include "screens/statistics/StatsGraphView.h"
#include "ui/UiColors.h"
#include "ui/controls/buttons/TextButton.h"
#include "ui/icons/IconAtlas.h"
#include "ui/icons/IconSprites.h"
#include "ui/look/UiLook.h"

namespace Tremvoll::Kestrune::UI::InGame {

using namespace Engine;
using Strings::StringId;
using Strings::StringProvider;

namespace {

std::string Text(StringId id) { return StringProvider::Get(id); }

// The colour that stands for a player on the hand-over dialog, the attack report and the
// statistics ranking. A missing player gives the muted grey, so callers may pass null.
glm::vec4 SeatColor(const Logic::Player* player) {
    return player ? Kit::ToVec(UiColors::MapPlayerColor(player->Color)) : Kit::Muted;
}

// A rectangle spanning its parent's width at the top, of a height, moved down by an offset.
RectElement& TopStrip(SceneObject& parent, const std::string& name, float height, float down) {
    RectElement& rect = parent.AddChild(name).AddComponent<RectElement>();
    rect.AnchorMin = {0, 1};
    rect.AnchorMax = {1, 1};
    rect.Pivot = {0.5f, 1};
    // The anchors lie on the parent's left and right edges, so a width delta of 0 means exactly
    // the parent's width. Vertically both anchors are at the top, so there the delta is the height
    // itself.
    rect.SizeDelta = {0, height};
    // Y grows upwards, so moving down takes a negative offset.
    rect.AnchoredPosition = {0, -down};
    return rect;
}

// The shared way to place a text: one rectangle with one label on it. Callers set plain for the
// labels that show a player's name and leave it off for the game's own texts, some of which may
// carry markup.
TextLabel& Caption(SceneObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 size, glm::vec2 offset,
                   const std::string& text, int fontSize, TextAnchor alignment, glm::vec4 color = Kit::White,
                   bool plain = false) {
    RectElement& rect = Kit::Rect(parent, name, anchor, size, offset);
    return Kit::Label(rect, text, fontSize, alignment, color, plain);
}

// The pictures of the HUD and the reports, from the interface's icon atlas.
constexpr Icons::IconId ResourceIcons[] = {Icons::IconId::ResourceFood, Icons::IconId::ResourceWood,
                                           Icons::IconId::ResourceStone, Icons::IconId::ResourceGold};
// Generals, soldiers, catapults, ships.
constexpr Icons::IconId UnitIcons[] = {Icons::IconId::ActionPromoteSoldier, Icons::IconId::ActionRecruitSoldier,
                                       Icons::IconId::TileCatapult, Icons::IconId::ActionBuildShip};

// A picture of the atlas's inline set (round, population) at the left of a chip.
void InlineIcon(SceneObject& chip, const char* name) {
    RectElement& rect = Kit::Rect(chip, "Icon", {0, 0.5f}, {40, 40}, {4, 0});
    // The picture is drawn as text: the tag names a sprite, which the label looks up in the inline
    // set given to it on the next line. The name passed in must therefore be one of that set's
    // names.
    TextLabel& label = Kit::Label(rect, std::string("<sprite name=") + name + ">", 28, TextAnchor::MiddleCenter);
    label.InlineSprites = Icons::IconAtlas::Get().InlineSprites();
}

}  // namespace

// The context panel is built on the controller's selection state, so the controller must exist
// first. Members are initialised in the order of their declaration, not of this list, so
// controller_ has to stay declared ahead of contextPanel_.
InGameScreen::InGameScreen(InGameHost* host)
    : host_(host), controller_(std::make_unique<InGameController>(host)), contextPanel_(controller_->State.Selection) {
    // The controller keeps a plain pointer to this member and does not own it. The panel therefore
    // has to stay in place for as long as the controller uses it.
    controller_->SetContextPanel(&contextPanel_);
}

InGameScreen::~InGameScreen() = default;

// Builds the element tree from the outside in. The two slots come first because the context view
// and the assist page are built into them, and the sync comes last because it writes to what the
// other calls have made.
void InGameScreen::OnCreated() {
    RectElement* root = Object().GetComponent<RectElement>();
    if (!root) root = &Object().AddComponent<RectElement>();
    // What hangs below this panel disappears together when Sync hides it: the bars, the tabs, the
    // pages and the context slot. The top menu, options, attack report, end panels and hand-over
    // dialog hang on the root instead, so they can show while the game interface is hidden.
    RectElement& gameUi = Kit::Stretched(Object(), "GameUiPanel");
    gameUi_ = HandleOf(gameUi);
    RectElement& context = gameUi.Object().AddChild("ContextPanelSlot").AddComponent<RectElement>();
    context.AnchorMin = {1, 0};
    context.AnchorMax = {1, 1};
    context.Pivot = {1, 0.5f};
    context.AnchorMin = context.AnchorMax = {1, 1};
    context.Pivot = {1, 1};
    context.SizeDelta = {ContextPanelView::Width, ContextPanelView::Height};
    // The offset of 66 puts the panel just under the top bar, which is 64 high in landscape.
    context.AnchoredPosition = {-8, -66};
    contextSlot_ = HandleOf(context);
    // The values set above are the landscape placement, and the function registered here is the
    // portrait one: the panel moves to the bottom middle, above the row of tabs and the end-turn
    // button.
    variants_.Add(context, [](RectElement& r, glm::vec2) { Kit::Place(r, {0.5f, 0}, {0, BottomRowHeight}); });
    // A press on the panel changes the game or the panel: the screen refreshes and the panel redraws.
    contextView_ = std::make_unique<ContextPanelView>(context, contextPanel_, [this] { controller_->UpdateUi(); });
    RectElement& mainTab = gameUi.Object().AddChild("MainTabSlot").AddComponent<RectElement>();
    mainTab.AnchorMin = {0, 0};
    mainTab.AnchorMax = {0, 1};
    mainTab.Pivot = {0, 0.5f};
    // The slot is as tall as its parent less 184 and sits 12 above the middle. In a parent 720
    // high that makes 536, leaving 80 free at the top for the bar and 104 at the bottom for the
    // tab buttons, which end at 76.
    mainTab.SizeDelta = {560, -184};
    mainTab.AnchoredPosition = {12, 12};
    mainTabSlot_ = HandleOf(mainTab);
    BuildAssistPage(mainTab);
    BuildPages(gameUi);
    BuildHud(gameUi);
    BuildTopMenu(*root);
    BuildEndPanels(*root);
    BuildStatistics(*root);
    RectElement& options = Kit::Stretched(root->Object(), "GameOptionsMenuRoot");
    options_ = HandleOf(options);
    // The options view gets the same variants list, so its own portrait placements are applied in
    // the same pass as the rest of the screen.
    optionsView_ = std::make_unique<GameOptions::GameOptionsView>(options, [this] { controller_->CloseOptions(); },
                                                                  &variants_);
    BuildAttackPanel(*root);
    BuildPassDevice(*root);
    // None of the build calls in this file hides a panel, so this first sync decides which ones
    // are visible before a frame has run.
    Sync();
}

// Destroying the controller here also ends its registration as the screen the rules reach, without
// waiting for this component's own destructor. OnFrame tests the pointer, so a frame that still
// arrives does nothing.
void InGameScreen::OnDestroyed() { controller_.reset(); }

// Two things lead to a sync: a changed shape of the screen and a changed revision. The shape is
// handled first and returns, because its sync has already taken the newest revision.
void InGameScreen::OnFrame() {
    if (!controller_) return;
    // The variant follows the screen's shape on the frame that sees it change; a resize within one
    // orientation refits the windows.
    const RectElement* root = Object().GetComponent<RectElement>();
    // Without a root element or a canvas there is no shape to follow, and the frame goes straight
    // to the revision test.
    const Canvas* canvas = root ? root->OwnerCanvas() : nullptr;
    if (canvas) {
        const bool landscape = OrientationHelper::IsLandscape(canvas->ScreenSize());
        // The check has a line of its own instead of standing in the condition below, so it runs
        // on each frame that has a canvas and its remembered orientation cannot fall behind.
        const bool turned = orientation_.Check(landscape);
        if (turned || root->Size() != laidOutFor_) {
            // The size is remembered before the layout runs. SyncHud also reads it, as the width
            // in which the end-turn button has to find its place.
            laidOutFor_ = root->Size();
            variants_.Apply(landscape, laidOutFor_);
            // The flag must be set before UpdateInfoPanel, which has to see the new variant when
            // it works out the room for the context panel.
            controller_->Landscape = landscape;
            // The view's room for the context panel moves with it.
            if (turned && controller_->State.CurrentActiveTile) controller_->UpdateInfoPanel();
            Sync();
            return;
        }
    }
    // Several changes between two frames cost a single sync, because just the latest number is
    // compared with the one last shown.
    if (controller_->Revision() != shownRevision_) Sync();
}

// Registers a portrait scale for a window, so that one too wide for the canvas shrinks as a whole,
// texts and buttons included, and keeps its inner layout. The width is captured by value because
// the function runs long after this call has returned.
void InGameScreen::FitWidth(RectElement& rect, float width) {
    variants_.Add(rect, [width](RectElement& r, glm::vec2 canvas) {
        const float scale = Kit::FitScale(width, canvas.x);
        r.Object().SetLocalScale({scale, scale, 1});
    });
}

// Building.

void InGameScreen::BuildHud(RectElement& root) {
    RectElement& bar = TopStrip(root.Object(), "TopBar", 64, 0);
    topBar_ = HandleOf(bar);
    // Portrait: the resources on the first row, the people, the round and the buttons on the second.
    variants_.Add(bar, [](RectElement& r, glm::vec2) { r.SizeDelta = {0, PortraitBarHeight}; });
    auto row = [this](RectElement& rect, glm::vec2 anchor, float x, int line) {
        variants_.Add(rect, [anchor, x, line](RectElement& r, glm::vec2) {
            Kit::Place(r, anchor, {x, -8.0f - line * 56.0f});
        });
    };
    Kit::Fill(bar, Kit::PanelDark, true);
    // The chips are 148 wide and stand 156 apart, at 12, 168, 324 and 480. The population follows
    // at 12 + 4 * 156 = 636 and the rounds at 792. The index ties each chip to its icon and, in
    // SyncHud, to its display, so the three lists must keep one order.
    for (int i = 0; i < 4; ++i) {
        RectElement& chip = Kit::Rect(bar.Object(), "ResourceDisplay", {0, 0.5f}, {148, 48}, {12.0f + i * 156.0f, 0});
        row(chip, {0, 1}, 12.0f + i * 156.0f, 0);
        Kit::Fill(chip, Kit::Panel);
        Kit::Icon(Kit::Rect(chip.Object(), "Icon", {0, 0.5f}, {32, 32}, {8, 0}), ResourceIcons[i]);
        resources_[i].Amount = HandleOf(Caption(chip.Object(), "AmountText", {0, 0.5f}, {62, 40}, {42, 0}, "", 22,
                                                TextAnchor::MiddleLeft));
        resources_[i].Gain = HandleOf(Caption(chip.Object(), "GainText", {1, 0.5f}, {48, 40}, {-6, 0}, "", 16,
                                              TextAnchor::MiddleRight));
    }
    RectElement& people = Kit::Rect(bar.Object(), "PopulationDisplay", {0, 0.5f}, {148, 48}, {636, 0});
    // In portrait the population and the rounds drop to the second line and start again from the
    // left edge, under the first two resource chips.
    row(people, {0, 1}, 12, 1);
    Kit::Fill(people, Kit::Panel);
    InlineIcon(people.Object(), "population");
    // The current value is right-aligned and ends at 42 + 44 = 86, and the maximum is left-aligned
    // from 88. The two read as one figure however many digits either has.
    population_ = HandleOf(Caption(people.Object(), "PopulationText", {0, 0.5f}, {44, 40}, {42, 0}, "", 22,
                                   TextAnchor::MiddleRight));
    populationMax_ = HandleOf(Caption(people.Object(), "MaxPopulationText", {0, 0.5f}, {58, 40}, {88, 0}, "", 18,
                                      TextAnchor::MiddleLeft, Kit::Muted));
    RectElement& rounds = Kit::Rect(bar.Object(), "RoundsDisplay", {0, 0.5f}, {148, 48}, {792, 0});
    row(rounds, {0, 1}, 168, 1);
    Kit::Fill(rounds, Kit::Panel);
    InlineIcon(rounds.Object(), "round");
    round_ = HandleOf(
        Caption(rounds.Object(), "RoundText", {0, 0.5f}, {44, 40}, {42, 0}, "", 22, TextAnchor::MiddleRight));
    roundMax_ = HandleOf(Caption(rounds.Object(), "MaxRoundsText", {0, 0.5f}, {58, 40}, {88, 0}, "", 18,
                                 TextAnchor::MiddleLeft, Kit::Muted));

    // Placed from the right edge: the menu button covers 12 to 68, and the end-turn button begins
    // at 80. Both keep these offsets in portrait and just move to the second line.
    RectElement& menu = Kit::Rect(bar.Object(), "MenuButton", {1, 0.5f}, {56, 48}, {-12, 0});
    menuButtonRect_ = HandleOf(menu);
    row(menu, {1, 1}, -12, 1);
    Kit::TextButton(menu, "\u2630", [this] { controller_->ToggleMenu(); });
    RectElement& endTurn = Kit::Rect(bar.Object(), "EndTurnButton", {1, 0.5f}, {220, 48}, {-80, 0});
    // There are two end-turn buttons, this one in the bar and a larger one at the bottom. Both
    // call the same action, and the controller's visibility flags decide which is shown.
    endTurnTopRect_ = HandleOf(endTurn);
    row(endTurn, {1, 1}, -80, 1);
    endTurnTop_ = HandleOf(Kit::TextButton(endTurn, Text(StringId::ActionEndTurn),
                                           [this] { controller_->EndTurn(); }));

    // Sits 12 below the bar, 64 + 12 = 76 in landscape. The portrait function keeps the same gap
    // under the taller bar.
    RectElement& waiting = Kit::Rect(root.Object(), "WaitingPanel", {0.5f, 1}, {460, 44}, {0, -76});
    waiting_ = HandleOf(waiting);
    variants_.Add(waiting, [](RectElement& r, glm::vec2) { r.AnchoredPosition = {0, -PortraitBarHeight - 12}; });
    Kit::Fill(waiting, Kit::Panel);
    RectElement& waitingText = Kit::Stretched(waiting.Object(), "InfoText", 8);
    Kit::Label(waitingText, Text(StringId::WaitingForOtherPlayers), 20, TextAnchor::MiddleCenter, Kit::Muted);

    // The place and size given here are starting values: SyncHud sets both anew on each sync,
    // depending on how far the tab buttons reach.
    RectElement& bottom = Kit::Rect(root.Object(), "BottomPanel", {0.5f, 0}, {360, 64}, {0, 12});
    bottomPanel_ = HandleOf(bottom);
    RectElement& bottomEnd = Kit::Stretched(bottom.Object(), "BottomEndTurnButton");
    endTurnBottomRect_ = HandleOf(bottomEnd);
    Kit::TextButton(bottomEnd, Text(StringId::ActionEndTurn), [this] { controller_->EndTurn(); });

    RectElement& tabs = Kit::Rect(root.Object(), "MainTabs", {0, 0}, {5 * 72, 64}, {12, 12});
    tabsRect_ = HandleOf(tabs);
    // These ids, the names below and the flag list in SyncHud are matched by index. A tab that is
    // added or moved must change in all three, or a button would open one page and be hidden by
    // the flag of another.
    const TabId ids[] = {TabId::MainResearch, TabId::MainAdministration, TabId::MainTrade, TabId::MainAssist};
    const char* names[] = {"ResearchTabItem", "AdministrationTabItem", "TradeTabItem", "AssistTabItem"};
    for (int i = 0; i < 4; ++i) {
        RectElement& tab = Kit::Rect(tabs.Object(), names[i], {0, 0.5f}, {64, 64}, {i * 72.0f, 0});
        tabButtons_[i] = HandleOf(tab);
        // Each callback needs its own copy of the id, as the array lives on the stack and is gone
        // when the button is pressed.
        const TabId id = ids[i];
        auto open = [this, id] { controller_->SelectMainTab(id); };
        if (i == 0) Kit::IconButton(tab, Icons::IconId::Research, open);
        else if (i == 1) Kit::IconButton(tab, Icons::IconId::Administration, open);
        else Kit::TextButton(tab, i == 2 ? "\u21c4" : "\u21ba", open);  // trade and assist have no picture
    }
    // Takes the same corner as the tab buttons. SyncHud shows the tabs or this button, never both.
    RectElement& summary = Kit::Rect(root.Object(), "SummaryTabItem", {0, 0}, {240, 64}, {12, 12});
    summaryRect_ = HandleOf(summary);
    Kit::TextButton(summary, "\u2605 " + Text(StringId::ActionSummary),
                    [this] { controller_->SummaryAction_OnClick(); });
}

void InGameScreen::BuildPages(RectElement& root) {
    // The helper may capture by reference because it is called just within this method. The
    // callback below is stored by the views, so it captures the screen alone.
    auto frame = [&](const char* name, float width, float height) -> RectElement& {
        RectElement& rect = Kit::Rect(root.Object(), name, {0.5f, 0.5f}, {width, height}, {0, -4});
        FitWidth(rect, width);
        return rect;
    };
    // A change made on a page goes through the controller's refresh, so the bar's figures and the
    // page itself are redrawn together by the next sync.
    auto changed = [this] { controller_->UpdateUi(); };
    RectElement& research = frame("ResearchPanel", Research::ResearchPanelView::Width, Research::ResearchPanelView::Height);
    researchFrame_ = HandleOf(research);
    researchView_ = std::make_unique<Research::ResearchPanelView>(research, research_, changed);
    researchView_->BackToGame = [this] { controller_->CloseMainTabs(); };
    RectElement& trade = frame("TradePanel", TradePanelView::Width, TradePanelView::Height);
    tradeFrame_ = HandleOf(trade);
    tradeView_ = std::make_unique<TradePanelView>(trade, trade_, changed);
    RectElement& administration =
        frame("AdministrationPanel", Administration::AdministrationPanelView::Width,
              Administration::AdministrationPanelView::Height);
    administrationFrame_ = HandleOf(administration);
    administrationView_ = std::make_unique<Administration::AdministrationPanelView>(administration, administration_, changed);
}

// Shows the page of the selected main tab, refreshes it and redraws it. A page needs three things
// to be visible: the main tabs are shown, it is the selected one, and its own tab is allowed.
void InGameScreen::SyncPages() {
    const MainUiVisibility& v = controller_->Visibility;
    // With the main tabs hidden this counts as no page at all, even though the controller may
    // still remember a selected tab.
    const TabId open = v.MainTabs ? controller_->State.SelectedMainTab : TabId::None;
    const bool research = open == TabId::MainResearch && v.ResearchTab;
    const bool trade = open == TabId::MainTrade && v.TradeTab;
    const bool administration = open == TabId::MainAdministration && v.AdministrationTab;
    if (RectElement* r = researchFrame_.Get()) Kit::SetShown(*r, research);
    if (RectElement* r = tradeFrame_.Get()) Kit::SetShown(*r, trade);
    if (RectElement* r = administrationFrame_.Get()) Kit::SetShown(*r, administration);
    // A page that opens becomes the one the rules refresh.
    if (research && !researchShown_) research_.OnEnabled();
    if (trade && !tradeShown_) trade_.OnEnabled();
    // Remembering the last state finds the moment of opening: a page that stays open is not
    // enabled again on each sync, while one that was closed and reopened is.
    researchShown_ = research;
    tradeShown_ = trade;
    if (research) {
        // The model is brought up to date before its view draws; the other way round the page
        // would show the values of the sync before.
        research_.UpdateUI();
        researchView_->Repaint();
    }
    if (trade) {
        trade_.UpdateUI();
        tradeView_->Repaint();
    }
    if (administration) {
        administration_.UpdateUI();
        administrationView_->Repaint();
    }
    // The panel describes the selected tile, so it is redrawn just when there is one, even if the
    // visibility flag is already set.
    if (v.ContextPanel && controller_->State.CurrentActiveTile) contextView_->Repaint();
}

void InGameScreen::BuildTopMenu(RectElement& root) {
    RectElement& backdrop = Kit::Stretched(root.Object(), "TopMenuBackgroundPanel");
    topMenuBackdrop_ = HandleOf(backdrop);
    // A press beside the menu lands on this full-screen backdrop and closes the menu. ToggleMenu
    // serves for that because the backdrop is shown just while the menu is open.
    Kit::Backdrop(backdrop, {0, 0, 0, 0.25f}, [this] { controller_->ToggleMenu(); });
    // Three buttons of 52 with gaps of 8 begin at 12, 72 and 132. The last ends at 184, which
    // leaves 16 of the height of 200 below it.
    RectElement& menu = Kit::Rect(root.Object(), "TopMenuPanel", {1, 1}, {320, 3 * 60 + 20}, {-12, -72});
    topMenu_ = HandleOf(menu);
    variants_.Add(menu, [](RectElement& r, glm::vec2) { r.AnchoredPosition = {-12, -PortraitBarHeight - 8}; });
    Kit::Window(menu);
    RectElement& options = Kit::Rect(menu.Object(), "OptionsAction", {0.5f, 1}, {296, 52}, {0, -12});
    // Options and help keep a handle because SyncHud switches them on and off. The leave button
    // has none, as nothing here ever disables it.
    optionsButton_ = HandleOf(Kit::TextButton(options, Text(StringId::TopMenuGameOptions),
                                              [this] { controller_->OpenOptions(); }));
    RectElement& help = Kit::Rect(menu.Object(), "HelpAction", {0.5f, 1}, {296, 52}, {0, -72});
    helpButton_ = HandleOf(Kit::TextButton(help, Text(StringId::TopMenuHelp), [this] { controller_->Help(); }));
    RectElement& leave = Kit::Rect(menu.Object(), "ReturnToMainMenuAction", {0.5f, 1}, {296, 52}, {0, -132});
    Kit::TextButton(leave, Text(StringId::TopMenuReturnToMainMenu), [this] {
        // The menu is closed before the way back to the main menu starts, so it does not stay open
        // if the game remains on screen.
        controller_->ToggleMenu();
        controller_->ReturnToMainMenu();
    });
}

void InGameScreen::BuildAssistPage(RectElement& slot) {
    RectElement& page = Kit::Rect(slot.Object(), "AssistDialog", {0, 0}, {520, 360}, {0, 84});
    assistPage_ = HandleOf(page);
    Kit::Window(page);
    Caption(page.Object(), "HeaderLabel", {0.5f, 1}, {480, 44}, {0, -10}, Text(StringId::AssertDialogTitle), 28,
            TextAnchor::MiddleCenter, Kit::Accent);
    Caption(page.Object(), "RewindLabel", {0, 1}, {480, 32}, {20, -60}, Text(StringId::AssertDialogRewindTitle), 22,
            TextAnchor::MiddleLeft);
    // Built empty: the rewind info and the button's text depend on the round that can be reached,
    // so SyncAssist writes them whenever the page is shown.
    rewindInfo_ = HandleOf(
        Caption(page.Object(), "RewindInfo", {0, 1}, {480, 48}, {20, -92}, "", 17, TextAnchor::UpperLeft, Kit::Muted));
    RectElement& rewind = Kit::Rect(page.Object(), "RewindButton", {0.5f, 1}, {480, 44}, {0, -142});
    rewindButton_ = HandleOf(Kit::TextButton(rewind, "", [this] {
        if (!RewindManager::IsRewindAvailable()) return;  // a disabled button still hears the press
        controller_->CloseMainTabs();
        RewindManager::DoRewind();
    }));
    // The handle is typed as the base button, but Kit::TextButton has just made it, so the cast to
    // a text button holds. The label inside is kept because its wording changes with the round.
    rewindLabel_ = HandleOf(*static_cast<Controls::Buttons::TextButton*>(rewindButton_.Get())->TextElement.Get());
    Caption(page.Object(), "ResourcesLabel", {0, 1}, {480, 32}, {20, -200}, Text(StringId::AssertDialogResourcesTitle),
            22, TextAnchor::MiddleLeft);
    Caption(page.Object(), "ResourcesInfo", {0, 1}, {480, 48}, {20, -232}, Text(StringId::AssertDialogResourcesInfo),
            17, TextAnchor::UpperLeft, Kit::Muted);
    RectElement& gift = Kit::Rect(page.Object(), "ResourcesButton", {0.5f, 1}, {480, 44}, {0, -290});
    Kit::TextButton(gift, Text(StringId::AssertDialogResourcesAdd), [this] {
        controller_->CloseMainTabs();
        AssistGift::Give();
    });
}

// The name and the colour are left blank here and filled by Sync while the dialog is shown, so
// they belong to the person whose turn comes.
void InGameScreen::BuildPassDevice(RectElement& root) {
    RectElement& cover = Kit::Stretched(root.Object(), "PassDeviceDialog");
    passDevice_ = HandleOf(cover);
    Kit::Fill(cover, {0, 0, 0, 1}, true);  // the board stays hidden behind it
    RectElement& window = Kit::Rect(cover.Object(), "Window", {0.5f, 0.5f}, {600, 380});
    FitWidth(window, 600);
    Kit::Window(window);
    Caption(window.Object(), "HeaderText", {0.5f, 1}, {560, 48}, {0, -16}, Text(StringId::PassDeviceHeader), 32,
            TextAnchor::MiddleCenter, Kit::Accent);
    Caption(window.Object(), "PreText", {0.5f, 1}, {560, 40}, {0, -76}, Text(StringId::PassDeviceText), 20,
            TextAnchor::MiddleCenter, Kit::Muted);
    RectElement& colour = Kit::Rect(window.Object(), "PlayerColorIcon", {0.5f, 1}, {64, 64}, {0, -128});
    passColor_ = HandleOf(Kit::Fill(colour, Kit::White));
    passName_ = HandleOf(Caption(window.Object(), "PlayerNameText", {0.5f, 1}, {560, 44}, {0, -200}, "", 30,
                                 TextAnchor::MiddleCenter, Kit::White, true));
    // Both buttons are 260 wide and centred 140 to either side of the middle, which leaves 20
    // between them and 30 to the window's edges.
    RectElement& start = Kit::Rect(window.Object(), "StartTurnButton", {0.5f, 0}, {260, 56}, {-140, 24});
    passStart_ = HandleOf(Kit::TextButton(start, Text(StringId::PassDeviceStartTurn),
                                          [this] { controller_->PassDeviceStartPressed(); }));
    RectElement& menu = Kit::Rect(window.Object(), "ReturnToMenuButton", {0.5f, 0}, {260, 56}, {140, 24});
    Kit::TextButton(menu, Text(StringId::PassDeviceReturnToMenu), [this] { controller_->PassDeviceMenuPressed(); });
}

// Builds one column of the report, used for the left and the right side alike. The role icon,
// colour and texts are placeholders until SyncAttack fills them from the report's view.
void InGameScreen::BuildAttackSide(RectElement& window, AttackSide& side, float x) {
    RectElement& column = Kit::Rect(window.Object(), "Side", {0.5f, 1}, {340, 300}, {x, -110});
    Kit::Fill(column, Kit::PanelDark);
    RectElement& colour = Kit::Rect(column.Object(), "PlayerIcon", {0, 1}, {12, 44}, {12, -10});
    side.Color = HandleOf(Kit::Fill(colour, Kit::White, true));
    side.Role = HandleOf(Kit::Icon(Kit::Rect(column.Object(), "RoleIcon", {0, 1}, {36, 36}, {30, -14}),
                                   Icons::IconId::AttackAttacker, Kit::Accent));
    side.Name = HandleOf(Caption(column.Object(), "PlayerName", {0, 1}, {256, 44}, {72, -10}, "", 24,
                                 TextAnchor::MiddleLeft, Kit::White, true));
    side.Before = HandleOf(
        Caption(column.Object(), "TroopsBeforeText", {0, 1}, {316, 30}, {12, -62}, "", 18, TextAnchor::MiddleLeft, Kit::Muted));
    side.After = HandleOf(
        Caption(column.Object(), "TroopsAfterText", {0, 1}, {316, 30}, {12, -170}, "", 18, TextAnchor::MiddleLeft, Kit::Muted));
    // Rows 0 to 3 are the troops before the fight and rows 4 to 7 those after it; i % 4 gives both
    // halves the same four pictures. They are all built in one spot, because SyncAttack places the
    // shown ones.
    for (int i = 0; i < 8; ++i) {
        RectElement& row = Kit::Rect(column.Object(), "Row", {0, 1}, {150, 40}, {12, -96});
        Kit::Fill(row, Kit::Panel);
        Kit::Icon(Kit::Rect(row.Object(), "Icon", {0, 0.5f}, {30, 30}, {8, 0}), UnitIcons[i % 4]);
        side.Counts[i] = HandleOf(
            Caption(row.Object(), "CountText", {1, 0.5f}, {96, 36}, {-10, 0}, "", 22, TextAnchor::MiddleRight));
        side.Rows[i] = HandleOf(row);
    }
}

void InGameScreen::BuildAttackPanel(RectElement& root) {
    RectElement& panel = Kit::Stretched(root.Object(), "AttackPanel");
    attackPanel_ = HandleOf(panel);
    RectElement& background = Kit::Stretched(panel.Object(), "Background");
    // A press beside the window closes the report just as the OK button does, and the controller
    // then brings up the next one waiting.
    Kit::Backdrop(background, Kit::Dim, [this] { controller_->AttackReportClosed(); });
    RectElement& window = Kit::Rect(panel.Object(), "Window", {0.5f, 0.5f}, {780, 500});
    FitWidth(window, 780);
    Kit::Window(window);
    Caption(window.Object(), "HeaderText", {0.5f, 1}, {740, 48}, {0, -12}, Text(StringId::AttackTitle), 30,
            TextAnchor::MiddleCenter, Kit::Accent);
    attackResult_ =
        HandleOf(Caption(window.Object(), "ResultText", {0.5f, 1}, {740, 40}, {0, -60}, "", 26, TextAnchor::MiddleCenter));
    // The columns are 340 wide and centred at -184 and 184, so they cover -354 to -14 and 14 to
    // 354, with 28 between them.
    BuildAttackSide(window, attackLeft_, -184);
    BuildAttackSide(window, attackRight_, 184);
    RectElement& goTo = Kit::Rect(window.Object(), "GoToButton", {0.5f, 0}, {240, 52}, {-130, 20});
    Kit::TextButton(goTo, Text(StringId::AttackGoTo), [this] { controller_->GoToAttackLocation(); });
    RectElement& ok = Kit::Rect(window.Object(), "OkButton", {0.5f, 0}, {240, 52}, {130, 20});
    attackOk_ = HandleOf(Kit::TextButton(ok, Text(StringId::AttackOk), [this] { controller_->AttackReportClosed(); }));
}

void InGameScreen::BuildEndPanels(RectElement& root) {
    RectElement& after = Kit::Stretched(root.Object(), "AfterGamePanel");
    afterGame_ = HandleOf(after);
    // Mostly transparent, so the board can still be seen behind the result, unlike the solid cover
    // of the hand-over dialog.
    Kit::Fill(after, {0, 0, 0, 0.35f}, true);
    RectElement& window = Kit::Rect(after.Object(), "Window", {0.5f, 0.5f}, {680, 600});
    afterGameWindow_ = HandleOf(window);
    FitWidth(window, 680);
    Kit::Window(window);
    Caption(window.Object(), "HeaderLabel", {0.5f, 1}, {640, 52}, {0, -14}, Text(StringId::AfterGameScreenHeader), 34,
            TextAnchor::MiddleCenter, Kit::Accent);
    roundInfo_ = HandleOf(Caption(window.Object(), "RoundInfoLabel", {0.5f, 1}, {640, 32}, {0, -66}, "", 20,
                                  TextAnchor::MiddleCenter, Kit::Muted));
    // Builds as many rows as the array holds, each 54 high and 62 apart, starting at 108. How many
    // are visible and how tall the window is follow later from the players in the view.
    for (std::size_t k = 0; k < rankRows_.size(); ++k) {
        RankRow& row = rankRows_[k];
        RectElement& rect = Kit::Rect(window.Object(), "PlayerDisplay", {0.5f, 1}, {600, 54}, {0, -108.0f - k * 62.0f});
        row.Rect = HandleOf(rect);
        row.Background = HandleOf(Kit::Fill(rect, Kit::PanelDark));
        RectElement& stripe = Kit::Rect(rect.Object(), "PlayerBackground", {0, 0.5f}, {10, 44}, {6, 0});
        row.Circle = HandleOf(Kit::Fill(stripe, Kit::White, true));
        row.Place = HandleOf(Caption(rect.Object(), "PlayerCircle", {0, 0.5f}, {48, 48}, {22, 0}, "", 26,
                                     TextAnchor::MiddleCenter, Kit::White));
        row.Name = HandleOf(Caption(rect.Object(), "Name", {0, 0.5f}, {400, 48}, {76, 0}, "", 24,
                                    TextAnchor::MiddleLeft, Kit::White, true));
        row.Score = HandleOf(
            Caption(rect.Object(), "Score", {1, 0.5f}, {120, 48}, {-16, 0}, "", 24, TextAnchor::MiddleRight));
    }
    RectElement& inspect = Kit::Rect(window.Object(), "InspectAction", {0.5f, 0}, {196, 56}, {-208, 22});
    Kit::TextButton(inspect, Text(StringId::AfterGameScreenInspect), [this] { controller_->ReturnFromEndGameScreen(); });
    RectElement& statistics = Kit::Rect(window.Object(), "StatisticsAction", {0.5f, 0}, {196, 56}, {0, 22});
    // Two handles for one button: the rectangle is what gets shown or hidden, and the button
    // itself is the control on it.
    statisticsButtonRect_ = HandleOf(statistics);
    statisticsButton_ = HandleOf(Kit::TextButton(statistics, Text(StringId::AfterGameScreenStatistics),
                                                 [this] { controller_->ShowStatistics(); }));
    RectElement& menu = Kit::Rect(window.Object(), "MenuAction", {0.5f, 0}, {196, 56}, {208, 22});
    Kit::TextButton(menu, Text(StringId::AfterGameScreenMenu), [this] { controller_->ReturnToMainMenuAfterGame(); });

    RectElement& chapter = Kit::Stretched(root.Object(), "AfterChapterPanel");
    afterChapter_ = HandleOf(chapter);
    Kit::Fill(chapter, {0, 0, 0, 0.35f}, true);
    RectElement& chapterWindow = Kit::Rect(chapter.Object(), "Window", {0.5f, 0.5f}, {640, 380});
    FitWidth(chapterWindow, 640);
    Kit::Window(chapterWindow);
    chapterHeader_ = HandleOf(Caption(chapterWindow.Object(), "HeaderLabel", {0.5f, 1}, {600, 56}, {0, -16}, "", 32,
                                      TextAnchor::MiddleCenter, Kit::Accent));
    RectElement& message = Kit::Rect(chapterWindow.Object(), "MessagePanel", {0.5f, 1}, {580, 160}, {0, -84});
    chapterMessagePanel_ = HandleOf(message);
    Kit::Fill(message, Kit::PanelDark);
    RectElement& messageText = Kit::Stretched(message.Object(), "MessageText", 14);
    chapterMessage_ = HandleOf(Kit::Label(messageText, "", 20, TextAnchor::UpperLeft));
    RectElement& next = Kit::Rect(chapterWindow.Object(), "ContinueAction", {0.5f, 0}, {260, 56}, {140, 24});
    chapterContinue_ = HandleOf(next);
    Kit::TextButton(next, Text(StringId::CampaignAfterChapterContinue), [this] { controller_->ContinueCampaign(); });
    // Continue and menu share the place on the right, and each has its own flag in the view. The
    // view should show one of them at a time, as both together would lie on top of each other.
    RectElement& menuAction = Kit::Rect(chapterWindow.Object(), "MenuAction", {0.5f, 0}, {260, 56}, {140, 24});
    chapterMenu_ = HandleOf(menuAction);
    Kit::TextButton(menuAction, Text(StringId::CampaignAfterChapterMenu),
                    [this] { controller_->ReturnToMainMenuAfterGame(); });
    RectElement& look = Kit::Rect(chapterWindow.Object(), "InspectAction", {0.5f, 0}, {260, 56}, {-140, 24});
    chapterInspect_ = HandleOf(look);
    Kit::TextButton(look, Text(StringId::CampaignAfterChapterInspect), [this] { controller_->ReturnFromChapterEnd(); });
}

void InGameScreen::BuildStatistics(RectElement& root) {
    RectElement& panel = Kit::Stretched(root.Object(), "StatsPanel");
    statistics_ = HandleOf(panel);
    Kit::Fill(panel, Kit::BackdropColor, true);
    TextLabel& header = Caption(panel.Object(), "Header", {0.5f, 1}, {1200, 52}, {0, -12},
                                Text(StringId::StatisticsTitle), 34, TextAnchor::MiddleCenter, Kit::Accent);
    // Portrait: the buttons in two rows, the graph across the width and the ranking below it.
    variants_.Add(*header.Object().GetComponent<RectElement>(),
                  [](RectElement& r, glm::vec2 canvas) { r.SizeDelta = {canvas.x - 48, 52}; });
    const auto& buttons = Stats::StatsPanelModel::Buttons();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // In landscape the buttons stand in one row, 154 apart: 148 of width and a gap of 6.
        RectElement& rect =
            Kit::Rect(panel.Object(), "StatisticButton", {0, 1}, {148, 44}, {24.0f + i * 154.0f, -72});
        variants_.Add(rect, [i](RectElement& r, glm::vec2 canvas) {
            // Centres a row of four, whose real width is 4 * 154 - 6 = 610, but keeps at least 24
            // from the edge. A canvas 720 wide gives (720 - 616 + 6) / 2 = 55 on both sides.
            const float left = std::max(24.0f, (canvas.x - 4 * 154.0f + 6) / 2);
            // The remainder gives the column and the whole division the row. Button 5 is in column
            // 1 of row 1, so with a left edge of 55 it stands at x 209 and y -124.
            r.AnchoredPosition = {left + (i % 4) * 154.0f, -72.0f - (i / 4) * 52.0f};
        });
        // The id is copied for the callback, which runs long after the loop variable has gone.
        const Stats::Statistic statistic = buttons[i].Id;
        statButtons_[i] = HandleOf(Kit::TextButton(rect, Text(buttons[i].Label), [this, statistic] {
            // The choice goes straight to the model and does not pass through a controller method
            // that raises the revision, so the panel is synced right here instead of on the next
            // frame.
            controller_->StatsPanel.Select(statistic);
            SyncStatistics();
        }));
    }
    graphHeader_ = HandleOf(Caption(panel.Object(), "GraphHeader", {0, 1}, {820, 36}, {24, -130}, "", 22,
                                    TextAnchor::MiddleLeft));
    // Two rows of buttons end at 72 + 52 + 44 = 168 in portrait, so the header moves from 130 to
    // 182 to clear them.
    variants_.Add(*graphHeader_.Get()->Object().GetComponent<RectElement>(), [](RectElement& r, glm::vec2 canvas) {
        r.SizeDelta = {canvas.x - 48, 36};
        r.AnchoredPosition = {24, -182};
    });
    RectElement& frame = Kit::Rect(panel.Object(), "GraphFrame", {0, 1}, {820, 440}, {24, -196});
    variants_.Add(frame, [](RectElement& r, glm::vec2 canvas) {
        // The graph and its indicator shrink together, since the scale is set on the frame that
        // holds both. The same factor goes into the start of the ranking, so the two must be
        // changed together.
        const float scale = Kit::FitScale(820, canvas.x, 24);
        r.Object().SetLocalScale({scale, scale, 1});
        r.AnchoredPosition = {24, -226};
    });
    // Where the ranking starts below the scaled graph in portrait.
    auto below = [](glm::vec2 canvas) { return -226 - 440 * Kit::FitScale(820, canvas.x, 24) - 16; };
    Kit::Fill(frame, Kit::PanelDark);
    // The strip is as wide as the graph below it, 780, and centred like it, so a position along
    // the strip lies above the same position in the graph.
    RectElement& strip = Kit::Rect(frame.Object(), "IndicatorStrip", {0.5f, 1}, {780, 14}, {0, -8});
    RectElement& indicator = Kit::Rect(strip.Object(), "RoundIndicator", {0, 0.5f}, {20, 14});
    Kit::Fill(indicator, Kit::Accent, true);
    indicator_ = HandleOf(indicator);
    RectElement& graphRect = Kit::Rect(frame.Object(), "Graph", {0.5f, 0}, {780, 396}, {0, 12});
    UiImage& hit = graphRect.Object().AddComponent<UiImage>();
    hit.Color = {1, 1, 1, 0};  // invisible, but takes the taps
    Stats::StatsGraphView& graph = graphRect.Object().AddComponent<Stats::StatsGraphView>();
    // A tap on the graph names a round. The model takes over the players of that round, and the
    // direct sync then updates the ranking, the round text and the indicator.
    graph.GraphClicked = [this](int round) {
        controller_->StatsPanel.SetPlayers(round);
        SyncStatistics();
    };
    graph_ = HandleOf(graph);

    statsRound_ = HandleOf(Caption(panel.Object(), "RoundText", {1, 1}, {340, 36}, {-24, -130}, "", 22,
                                   TextAnchor::MiddleLeft, Kit::Accent));
    variants_.Add(*statsRound_.Get()->Object().GetComponent<RectElement>(), [below](RectElement& r, glm::vec2 canvas) {
        // The helper is captured by value, since it is a local of this method and the layout runs
        // later.
        Kit::Place(r, {0, 1}, {24, below(canvas)});
        r.SizeDelta = {canvas.x - 48, 36};
    });
    for (std::size_t k = 0; k < statRows_.size(); ++k) {
        RankRow& row = statRows_[k];
        RectElement& rect = Kit::Rect(panel.Object(), "StatsPlayerPanel", {1, 1}, {340, 50}, {-24, -196.0f - k * 58.0f});
        row.Rect = HandleOf(rect);
        variants_.Add(rect, [below, k](RectElement& r, glm::vec2 canvas) {
            // The ranking follows the scaled graph. At a scale of 0.8 the round text starts at
            // -226 - 352 - 16 = -594, the first row 44 further down at -638 and the second at
            // -696.
            Kit::Place(r, {0, 1}, {24, below(canvas) - 44 - k * 58.0f});
            r.SizeDelta = {canvas.x - 48, 50};
        });
        row.Background = HandleOf(Kit::Fill(rect, Kit::PanelDark));
        RectElement& icon = Kit::Rect(rect.Object(), "Icon", {0, 0.5f}, {28, 28}, {12, 0});
        row.Circle = HandleOf(Kit::Fill(icon, Kit::White));
        row.Name = HandleOf(Caption(rect.Object(), "DisplayName", {0, 0.5f}, {210, 44}, {50, 0}, "", 20,
                                    TextAnchor::MiddleLeft, Kit::White, true));
        row.Score = HandleOf(
            Caption(rect.Object(), "Value", {1, 0.5f}, {80, 44}, {-12, 0}, "", 20, TextAnchor::MiddleRight));
    }
    RectElement& back = Kit::Rect(panel.Object(), "BackButton", {1, 0}, {200, 52}, {-24, 24});
    statisticsBack_ = HandleOf(Kit::TextButton(back, Text(StringId::StatisticsBack), [this] {
        controller_->StatisticsBack();
    }));
}

// Syncing.

void InGameScreen::Sync() {
    // The number is taken before anything is drawn. If the work below makes the controller change
    // again, the revision moves past this one and the next frame syncs once more, so the change is
    // not lost.
    shownRevision_ = controller_->Revision();
    const EndPanel panel = controller_->Panel;
    const bool ended = panel != EndPanel::None;
    // An end panel takes precedence: options left open when the game ends do not cover the result.
    const bool options = controller_->OptionsOpen && !ended;
    if (RectElement* gameUi = gameUi_.Get())
        Kit::SetShown(*gameUi, !ended && !options && !InGameController::IsSceneHidden());
    if (RectElement* menu = options_.Get()) Kit::SetShown(*menu, options);
    // The controls take the stored settings each time the menu opens, without sounding or writing.
    if (options && !optionsShown_) optionsView_->Open();
    // Kept so that the menu loads the settings on opening and not on each sync while it is open,
    // which would overwrite what the person is adjusting.
    optionsShown_ = options;
    SyncHud();
    SyncAssist();
    SyncPages();
    SyncAttack();
    SyncEndPanels();
    if (RectElement* pass = passDevice_.Get()) Kit::SetShown(*pass, controller_->PassDevice.Shown);
    // The texts are written just while the dialog is up, so the player pointer is not read when no
    // hand-over is running.
    if (controller_->PassDevice.Shown) {
        if (TextLabel* name = passName_.Get()) name->SetText(controller_->PassDevice.Name);
        if (UiImage* colour = passColor_.Get()) colour->Color = SeatColor(controller_->PassDevice.Player);
    }
}

void InGameScreen::SyncHud() {
    const MainUiVisibility& v = controller_->Visibility;
    // Food, wood, stone, gold: the order of the icon list and of the chips built in BuildHud.
    const Resources::ResourceDisplay* displays[] = {&controller_->ResourcePanel.Food, &controller_->ResourcePanel.Wood,
                                                    &controller_->ResourcePanel.Stone, &controller_->ResourcePanel.Gold};
    for (int i = 0; i < 4; ++i) {
        if (TextLabel* amount = resources_[i].Amount.Get()) amount->SetText(displays[i]->AmountText);
        if (TextLabel* gain = resources_[i].Gain.Get()) {
            gain->SetText(displays[i]->GainText);
            gain->Color = Kit::ToVec(displays[i]->GainColor);
        }
    }
    if (TextLabel* p = population_.Get()) {
        p->SetText(controller_->Population.PopulationText);
        p->Color = Kit::ToVec(controller_->Population.PopulationColor);
    }
    if (TextLabel* p = populationMax_.Get()) p->SetText(controller_->Population.MaxPopulationText);
    if (TextLabel* r = round_.Get()) r->SetText(controller_->Rounds.RoundText);
    if (TextLabel* r = roundMax_.Get()) r->SetText(controller_->Rounds.MaxRoundsText);

    const bool ended = controller_->Panel != EndPanel::None;
    if (RectElement* r = menuButtonRect_.Get()) Kit::SetShown(*r, v.MenuButton);
    // The menu and its backdrop hang on the root and not on the game panel, so hiding that panel
    // at the end of a game does not take them along. They need the extra test for an end panel.
    if (RectElement* r = topMenu_.Get()) Kit::SetShown(*r, v.TopMenu && !ended);
    if (RectElement* r = topMenuBackdrop_.Get()) Kit::SetShown(*r, v.TopMenu && !ended);
    if (auto* b = optionsButton_.Get()) b->SetIsInteractable(v.OptionsInteractable);
    if (auto* b = helpButton_.Get()) b->SetIsInteractable(v.HelpInteractable);
    if (RectElement* r = waiting_.Get()) Kit::SetShown(*r, v.WaitingPanel && !ended);
    if (RectElement* r = endTurnTopRect_.Get()) Kit::SetShown(*r, v.EndTurnTop);
    if (RectElement* r = bottomPanel_.Get()) Kit::SetShown(*r, v.BottomPanel && v.EndTurnBottom);
    if (RectElement* r = tabsRect_.Get()) Kit::SetShown(*r, v.MainTabs && !v.SummaryTab);
    const bool tabs[] = {v.ResearchTab, v.AdministrationTab, v.TradeTab, v.AssistTab};
    // A hidden tab leaves no hole. With research and trade shown and the other two hidden,
    // research stands at 0 and trade at 72, and x ends at 144, one step past the last shown
    // button.
    float x = 0;  // the shown tab buttons stand side by side
    for (int i = 0; i < 4; ++i) {
        RectElement* r = tabButtons_[i].Get();
        if (!r) continue;
        Kit::SetShown(*r, tabs[i]);
        r->AnchoredPosition = {x, 0};
        if (tabs[i]) x += 72;
    }
    if (RectElement* r = summaryRect_.Get()) Kit::SetShown(*r, v.SummaryTab && v.MainTabs);
    // The one-handed end-turn button keeps to the middle unless the tab buttons reach under it; then it
    // stands right of them.
    if (RectElement* r = bottomPanel_.Get()) {
        // The right edge of whatever stands in the left corner, 0 for nothing. The summary button
        // ends at 12 + 240 = 252. Two tabs end at 12 + 144 - 8 = 148, where the 8 takes off the
        // gap counted after the last button.
        float tabsRight = 0;
        if (v.MainTabs && v.SummaryTab) tabsRight = 12 + 240;
        else if (v.MainTabs && x > 0) tabsRight = 12 + x - 8;
        // Until OnFrame has measured the screen the remembered width is 0, as in the sync at the
        // end of OnCreated; a width of 1280 stands in for it.
        const float canvas = laidOutFor_.x > 0 ? laidOutFor_.x : 1280;
        const glm::vec2 place = Kit::BesideLeftRow(canvas, tabsRight, BottomButtonWidth);
        Kit::Place(*r, {0, 0}, {place.x, 12});
        // The result carries two different things: x is the left edge and y the width the button
        // gets.
        r->SizeDelta = {place.y, 64};
    }
    if (RectElement* r = contextSlot_.Get()) Kit::SetShown(*r, v.ContextPanel);
}

void InGameScreen::SyncAssist() {
    const bool shown = controller_->State.SelectedMainTab == TabId::MainAssist && controller_->Visibility.AssistTab &&
                       controller_->Visibility.MainTabs;
    if (RectElement* page = assistPage_.Get()) Kit::SetShown(*page, shown);
    // A hidden page is left as it is, so the rewind state is not asked for on syncs that do not
    // show it.
    if (!shown) return;
    const bool available = RewindManager::IsRewindAvailable();
    // Prepared in any case, but it reaches the texts just when a rewind is available; otherwise
    // wording without a round is used.
    const std::string round = std::to_string(RewindManager::RewindToRoundAvailable());
    if (TextLabel* info = rewindInfo_.Get())
        info->SetText(available ? FormatText(StringId::AssertDialogRewindInfo, {round})
                                : Text(StringId::AssertDialogRewindInfoNotAvailable));
    if (TextLabel* label = rewindLabel_.Get())
        label->SetText(available ? FormatText(StringId::AssertDialogRewindToRound, {round})
                                 : Text(StringId::AssertDialogRewind));
    if (auto* button = rewindButton_.Get()) button->SetIsInteractable(available);
}

// Shows the current report or hides the panel. The controller holds one report at a time, so the
// same elements are refilled for each.
void InGameScreen::SyncAttack() {
    const auto& report = controller_->AttackReport();
    if (RectElement* panel = attackPanel_.Get()) Kit::SetShown(*panel, report.has_value());
    if (!report) return;
    if (TextLabel* result = attackResult_.Get()) {
        result->SetText(Text(report->Result));
        result->Color = Kit::ToVec(report->ResultColor);
    }
    auto fill = [](AttackSide& side, const Attack::AttackSideView& view) {
        if (TextLabel* t = side.Name.Get()) t->SetText(view.Name);
        if (UiImage* role = side.Role.Get()) role->Picture = Icons::IconSprites::For(view.RoleIcon);
        if (UiImage* c = side.Color.Get()) c->Color = SeatColor(view.Player);
        if (TextLabel* t = side.Before.Get()) t->SetText(Text(view.BeforeCaption));
        if (TextLabel* t = side.After.Get()) t->SetText(Text(view.AfterCaption));
        // The order must match the rows made in BuildAttackSide: the four kinds before the fight,
        // then the same four after it. Otherwise a count would stand beside the wrong picture.
        const Attack::AttackRow rows[] = {view.GeneralsBefore, view.SoldiersBefore, view.CatapultsBefore, view.ShipsBefore,
                                          view.GeneralsAfter,  view.SoldiersAfter,  view.CatapultsAfter,  view.ShipsAfter};
        int shownBefore = 0, shownAfter = 0;
        for (int i = 0; i < 8; ++i) {
            RectElement* row = side.Rows[i].Get();
            if (!row) continue;
            Kit::SetShown(*row, rows[i].Shown);
            if (!rows[i].Shown) continue;
            // Each half counts its own shown rows, so the block after the fight starts at its
            // first place however many rows the block before it has.
            int& n = i < 4 ? shownBefore : shownAfter;
            // Shown rows fill two columns, 164 apart, from left to right. With soldiers, catapults
            // and ships left after a fight, they stand at (12, -204), (176, -204) and (12, -250),
            // and the missing generals leave no gap.
            row->AnchoredPosition = {12.0f + (n % 2) * 164.0f, (i < 4 ? -96.0f : -204.0f) - (n / 2) * 46.0f};
            ++n;
            if (TextLabel* count = side.Counts[i].Get()) count->SetText(std::to_string(rows[i].Count));
        }
    };
    fill(attackLeft_, report->Left);
    fill(attackRight_, report->Right);
}

// The controller names one panel at most, so setting all three flags here also closes the one
// shown before. Just the open panel is then filled.
void InGameScreen::SyncEndPanels() {
    const EndPanel panel = controller_->Panel;
    if (RectElement* r = afterGame_.Get()) Kit::SetShown(*r, panel == EndPanel::AfterGame);
    if (RectElement* r = afterChapter_.Get()) Kit::SetShown(*r, panel == EndPanel::AfterChapter);
    if (RectElement* r = statistics_.Get()) Kit::SetShown(*r, panel == EndPanel::Statistics);
    if (panel == EndPanel::AfterGame) {
        const AfterGame::AfterGameView& view = controller_->AfterGamePanel;
        if (TextLabel* t = roundInfo_.Get()) t->SetText(view.RoundInfo);
        if (RectElement* r = statisticsButtonRect_.Get()) Kit::SetShown(*r, view.StatisticsShown);
        int shown = 0;
        // Adds up flags, each counting 0 or 1. Four players give a window of 212 + 4 * 62 = 460:
        // the last row ends at 348, and the buttons begin at 460 - 78 = 382. A single player is
        // treated as two, giving 336.
        for (const AfterGame::PlayerDisplay& display : view.Players) shown += display.Shown;
        // The window fits its rows: two at the least, so that the buttons keep their room.
        if (RectElement* window = afterGameWindow_.Get()) window->SizeDelta = {680, 212.0f + std::max(shown, 2) * 62.0f};
        for (std::size_t k = 0; k < rankRows_.size(); ++k) {
            RankRow& row = rankRows_[k];
            // The view must have an entry for each row, and the shown ones must come first: rows
            // keep their fixed places, while the window's height follows from the number shown.
            const AfterGame::PlayerDisplay& display = view.Players[k];
            if (RectElement* r = row.Rect.Get()) Kit::SetShown(*r, display.Shown);
            if (!display.Shown) continue;
            if (UiImage* c = row.Circle.Get()) c->Color = Kit::ToVec(display.Background);
            if (TextLabel* t = row.Place.Get()) {
                // The place is the position in the list, so the view has to be sorted already.
                // Each winner gets a star instead: after two winners the next player is marked 3.
                t->SetText(display.State == AfterGame::PlayerState::Winner ? "\u2605" : std::to_string(k + 1));
                t->Color = display.State == AfterGame::PlayerState::Winner ? Kit::Accent : Kit::Muted;
            }
            if (TextLabel* t = row.Name.Get()) t->SetText(display.Name);
            if (TextLabel* t = row.Score.Get()) t->SetText(display.Score);
        }
    } else if (panel == EndPanel::AfterChapter) {
        const AfterGame::AfterChapterView& view = controller_->AfterChapterPanel;
        if (TextLabel* t = chapterHeader_.Get()) t->SetText(Text(view.Header));
        if (RectElement* r = chapterContinue_.Get()) Kit::SetShown(*r, view.ContinueShown);
        if (RectElement* r = chapterMenu_.Get()) Kit::SetShown(*r, view.MenuShown);
        if (RectElement* r = chapterInspect_.Get()) Kit::SetShown(*r, view.InspectShown);
        if (RectElement* r = chapterMessagePanel_.Get()) Kit::SetShown(*r, view.MessageShown);
        // The text is looked up just when there is a message to show; otherwise the label is
        // emptied, so nothing remains from an earlier chapter.
        if (TextLabel* t = chapterMessage_.Get()) t->SetText(view.MessageShown ? Text(view.Message) : std::string());
    } else if (panel == EndPanel::Statistics) {
        SyncStatistics();
    }
}

// Runs as part of a full sync and also on its own after a press on a statistic or the graph, so it
// reads everything from the model and relies on nothing set by Sync.
void InGameScreen::SyncStatistics() {
    const Stats::StatsPanelModel& model = controller_->StatsPanel;
    const auto& buttons = Stats::StatsPanelModel::Buttons();
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (Controls::Buttons::UiButton* b = statButtons_[i].Get()) {
            // The chosen statistic's button stands out in the accent colour.
            const auto& colors = Look::UiLookColors::Get();
            // Each button is given one of the two colours, which also resets the one chosen
            // before. The colour is just stored here; UpdateUi then makes the button take it on.
            b->NormalBackgroundColor = buttons[i].Id == model.Chosen() ? colors.Accent : colors.Background;
            b->UpdateUi();
        }
    if (TextLabel* t = graphHeader_.Get()) t->SetText(Text(model.GraphHeader()));
    if (TextLabel* t = statsRound_.Get()) t->SetText(model.RoundText);
    const Stats::PlayerStats* range = model.Range();
    // The range and the axis may both be missing, and without either the graph keeps what it had.
    if (Stats::StatsGraphView* graph = graph_.Get(); graph && range && model.Axis())
        graph->Set(*range, *model.Axis(), model.Players());
    if (RectElement* indicator = indicator_.Get()) {
        Kit::SetShown(*indicator, model.IndicatorShown);
        if (range && model.IndicatorShown) {
            // The strip's width is read at each sync instead of being fixed at 780. Without a
            // parent it counts as 0.
            const float parent = indicator->ParentRect() ? indicator->ParentRect()->Size().x : 0;
            indicator->AnchoredPosition = {
                static_cast<float>(Stats::StatsGraph::IndicatorX(parent, indicator->Size().x, range->Width(),
                                                                 range->MinTemporalResolution(), model.ActiveRound(),
                                                                 model.CurrentRound())),
                0};
        }
    }
    // The rows are a fixed set: those beyond the ranking are hidden, and players beyond the last
    // row are not drawn.
    for (std::size_t k = 0; k < statRows_.size(); ++k) {
        RankRow& row = statRows_[k];
        const bool shown = k < model.Ranking.size();
        if (RectElement* r = row.Rect.Get()) Kit::SetShown(*r, shown);
        if (!shown) continue;
        const Stats::RankedPlayer& ranked = model.Ranking[k];
        if (UiImage* c = row.Circle.Get()) c->Color = SeatColor(ranked.Player);
        // A player or its controller can be missing. The label is then emptied, because the row
        // may still hold the name of the player ranked there before.
        if (TextLabel* t = row.Name.Get())
            t->SetText(ranked.Player && ranked.Player->Controller ? ranked.Player->Controller->Name : std::string());
        if (TextLabel* t = row.Score.Get()) t->SetText(std::to_string(ranked.Score));
    }
}

}  // namespace Tremvoll::Kestrune::UI::InGame
