/*
 * Builds a sample screen of the game's interface controls, filled with made-up content, for one
 * chosen page. BuildGallery first makes a scaled canvas with a backdrop, then either fills it with
 * a grid of icons or lays out the controls page, over which the dialog, login and veil pages open
 * their own layer. Presses, tab changes and dialog answers are written as text to the caller's
 * log. The listeners hold a reference to that log, so it must outlive the world that is built.
 * Page names and pages are tied together by one table, which serves both the lookup and the
 * listing.
 */
#include "Gallery.h"

#include <cmath>

#include "core/services/StringProvider.h"
#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiImage.h"
#include "ui/UiColors.h"
#include "ui/banners/BannerItemProvider.h"
#include "ui/banners/BannerView.h"
#include "ui/controls/Layouts.h"
#include "ui/controls/TabControl.h"
#include "ui/controls/buttons/FocusVeil.h"
#include "ui/controls/buttons/IconButton.h"
#include "ui/controls/buttons/RectChangeNotify.h"
#include "ui/controls/buttons/ResourceActionButton.h"
#include "ui/controls/buttons/TextButton.h"
#include "ui/dialogs/DialogAmountContent.h"
#include "ui/dialogs/DialogImageContent.h"
#include "ui/dialogs/DialogInputContent.h"
#include "ui/dialogs/DialogPanel.h"
#include "ui/dialogs/DialogTextContent.h"
#include "ui/icons/IconAtlas.h"
#include "ui/icons/IconSprites.h"
#include "ui/look/UiLook.h"
#include "ui/notifications/Notifications.h"

namespace Tremvoll::Kestrune::Gallery {

using namespace Engine;
using namespace UI;
using UI::Controls::Buttons::ResourceActionButton;
using UI::Controls::Buttons::TextButton;
using Icons::IconId;
using Strings::StringId;

namespace {

// A page can be found by name only if it has a row here; what it shows is decided separately in
// BuildGallery, so a new page needs both.
constexpr std::pair<GalleryPage, std::string_view> Pages[] = {
    {GalleryPage::Controls, "controls"}, {GalleryPage::Dialog, "dialog"}, {GalleryPage::Login, "login"},
    {GalleryPage::Veil, "veil"},         {GalleryPage::Icons, "icons"},
};

// A calm dusk behind the controls, in place of the map.
std::shared_ptr<const Sprite> Backdrop() {
    auto image = std::make_shared<Image>();
    image->Width = 4;
    image->Height = 128;
    // Four bytes per pixel, 2048 in all, sized up front because the loop below writes through raw
    // pointers into it.
    image->Pixels.resize(4 * 128 * 4);
    for (int y = 0; y < 128; ++y) {
        // Dividing by 127, the last row's index, lets t run from exactly 0 to exactly 1: the
        // colour goes from 34, 52, 62 in row 0 to 64, 78, 66 in row 127.
        const float t = y / 127.0f;
        const std::uint8_t rgb[3] = {static_cast<std::uint8_t>(34 + 30 * t), static_cast<std::uint8_t>(52 + 26 * t),
                                     static_cast<std::uint8_t>(62 + 4 * t)};
        for (int x = 0; x < 4; ++x) {
            // Pixels lie row by row, so x = 1 in row 2 starts at byte (2 * 4 + 1) * 4 = 36.
            std::uint8_t* p = &image->Pixels[(y * 4 + x) * 4];
            p[0] = rgb[0], p[1] = rgb[1], p[2] = rgb[2], p[3] = 255;
        }
    }
    return Sprite::Whole(image);
}

// Makes the root canvas that every page is built under. Sizes in this file are in units of a 1280
// by 720 reference screen, which the scaler fits to the real one with equal weight on width and
// height.
RectElement& Screen(World& world) {
    SceneObject& root = world.CreateObject("Screen");
    RectElement& rect = root.AddComponent<RectElement>();
    root.AddComponent<Canvas>();
    auto& scaler = root.AddComponent<CanvasScaler>();
    scaler.Mode = CanvasScaleMode::ScaleWithScreenSize;
    scaler.ReferenceResolution = {1280, 720};
    scaler.MatchWidthOrHeight = 0.5f;
    RectElement& back = Look::AddFill(root, "Backdrop");
    // Takes no pointer hits, so the backdrop cannot catch a press meant for something else.
    Look::AddImage(back, Backdrop(), {1, 1, 1, 1}).RaycastTarget = false;
    return rect;
}

// Gives a component's object a preferred size for the layout group around it, index 0 being the
// width and 1 the height. It returns the component it was given, so it can wrap the call that
// creates it.
template <class T>
T& Sized(T& component, float width, float height) {
    auto& element = component.Object().template AddComponent<LayoutElement>();
    element.Preferred[0] = width;
    element.Preferred[1] = height;
    return component;
}

// An equal share of the gallery's row (landscape) or column (portrait).
void Share(RectElement& rect) {
    // Equal values on every panel make the split independent of what the panels contain: three of
    // them get a third each of the space left after the gaps. Both axes are set because the group
    // can lay them out in either direction.
    auto& element = rect.Object().AddComponent<LayoutElement>();
    element.Min[0] = element.Min[1] = 0;
    element.Preferred[0] = element.Preferred[1] = 10;
    element.Flexible[0] = element.Flexible[1] = 1;
}

// Stacks children from the top at their own heights and stretches them to the column's width. The
// group is returned so that a caller can still change it, as the Info tab does with its padding.
VerticalLayoutGroup& Column(RectElement& rect, float spacing = 10) {
    auto& column = rect.Object().AddComponent<VerticalLayoutGroup>();
    column.Padding = {22, 22, 18, 18};
    column.Spacing = spacing;
    column.ChildForceExpandHeight = false;
    column.ChildForceExpandWidth = true;
    column.ChildAlignment = TextAnchor::UpperCenter;
    return column;
}

TextLabel& Heading(SceneObject& parent, const std::string& text) {
    RectElement& rect = Look::AddRect(parent, "Heading", {200, 34});
    rect.Object().AddComponent<LayoutElement>().Preferred[1] = 34;
    TextLabel& label = rect.Object().AddComponent<TextLabel>();
    label.FontSize = Look::TitleSize - 2;
    label.Bold = true;
    label.Color = ToVec4(UiColors::ButtonAccentColor);
    label.Alignment = TextAnchor::MiddleLeft;
    label.RaycastTarget = false;
    label.SetText(text);
    return label;
}

// The height is not measured from the text: the caller has to pass one that holds all the lines at
// the width the column gives.
TextLabel& Paragraph(SceneObject& parent, const std::string& text, float height) {
    RectElement& rect = Look::AddRect(parent, "Text", {200, height});
    rect.Object().AddComponent<LayoutElement>().Preferred[1] = height;
    TextLabel& label = rect.Object().AddComponent<TextLabel>();
    label.FontSize = Look::BodySize - 2;
    label.Alignment = TextAnchor::UpperLeft;
    label.RaycastTarget = false;
    // Set before the text, so that the sprite tags in it find their images.
    label.InlineSprites = Icons::IconSprites::InlineSprites();
    label.SetText(text);
    return label;
}

// Packs children from the left at their preferred widths. Spare width stays empty at the right
// end, since nothing is forced to expand.
RectElement& Row(SceneObject& parent, float height, float spacing = 12) {
    RectElement& rect = Look::AddRect(parent, "Row", {200, height});
    rect.Object().AddComponent<LayoutElement>().Preferred[1] = height;
    auto& row = rect.Object().AddComponent<HorizontalLayoutGroup>();
    row.Spacing = spacing;
    row.ChildForceExpandWidth = false;
    row.ChildControlWidth = true;
    row.ChildControlHeight = true;
    row.ChildForceExpandHeight = false;
    row.ChildAlignment = TextAnchor::MiddleLeft;
    return rect;
}

// Carries the farm button's rectangle out of BuildControls, for ShowVeil to focus on. The pointer
// does not own it; the element belongs to the scene.
struct ControlsPage {
    RectElement* BuildFarm = nullptr;
};

ControlsPage BuildControls(RectElement& screen, std::vector<std::string>& log) {
    ControlsPage page;
    RectElement& area = Look::AddFill(screen.Object(), "Gallery", 24);
    auto& columns = area.Object().AddComponent<Controls::DynamicLayoutGroup>();
    // The three panels stand side by side on a wide screen and one above the other in portrait.
    columns.verticalWhen = Controls::ScreenOrientation::Portrait;
    columns.Spacing = 24;

    // Buttons.
    RectElement& buttons = Look::AddRect(area.Object(), "Buttons");
    Share(buttons);
    Look::MakePanel(buttons);
    Column(buttons, 12);
    Heading(buttons.Object(), "Buttons");
    // The listeners outlive this function, which works because they refer to the log and the
    // button themselves and not to locals. The label is read at the press, so the entry shows the
    // text the button has at that moment.
    auto logPress = [&log](TextButton& b) {
        b.Press.AddListener([&log, &b] { log.push_back("pressed " + b.Text()); });
        b.LongPress.AddListener([&log, &b] { log.push_back("long press " + b.Text()); });
    };
    RectElement& pair = Row(buttons.Object(), 44);
    auto& cont = Look::AddTextButton(pair.Object(), "Continue");
    logPress(cont);
    auto& del = Look::AddTextButton(pair.Object(), "Delete");
    del.SetIsDestructive(true);
    del.UpdateLabel();
    logPress(del);
    RectElement& marks = Row(buttons.Object(), 44);
    auto& messages = Look::AddTextButton(marks.Object(), "Messages");
    messages.SetBadgeText("12");
    messages.SetShowBadge(true);
    logPress(messages);
    auto& locked = Look::AddTextButton(marks.Object(), "Locked");
    locked.SetIsInteractable(false);
    locked.SetText("Locked ");
    // Logged like the others, so a press that gets through in spite of the lock would show up as
    // an entry.
    logPress(locked);
    RectElement& icons = Row(buttons.Object(), 52);
    for (IconId id : {IconId::Research, IconId::Administration, IconId::EndTurn, IconId::ActionBuildFarm,
                      IconId::ActionAttackWithTroops}) {
        auto& b = Look::AddIconButton(icons.Object(), id);
        // Only one of the five icons gets the indicator, so both looks can be compared in one row.
        if (id == IconId::ActionBuildFarm) b.SetShowTutorialIndicator(true);
    }
    auto& farm = Look::AddResourceActionButton(buttons.Object(), "BuildFarm");
    farm.LayoutWidth = 300;
    // The second amount is 3 against a cost of 5, so this button shows an action that is two
    // short. The hint on the veil page speaks of this same lack of wood.
    farm.SetAvailable({10, 3, 5, 0});
    farm.SetCost({5, 5, 5, 0});
    farm.Press.AddListener([&log] { log.push_back("pressed Build"); });
    page.BuildFarm = farm.Object().GetComponent<RectElement>();
    auto& upgrade = Look::AddResourceActionButton(buttons.Object(), "Upgrade");
    upgrade.LayoutWidth = 300;
    upgrade.SetAction(InGame::Actions::BuildActionDisplayType::Upgrade);
    // The counterpart to the farm button: 50 of everything covers each cost, and the first cost is
    // zero.
    upgrade.SetAvailable({50, 50, 50, 50});
    upgrade.SetCost({0, 10, 20, 5});
    auto& clear = Look::AddResourceActionButton(buttons.Object(), "Train");
    clear.LayoutWidth = 300;
    clear.SetAction(InGame::Actions::BuildActionDisplayType::TrainRepeatedly);
    clear.SetAvailable({50, 0, 0, 50});
    // Covers a negative cost: the second amount is 0 in stock against -4, which is still enough,
    // as 0 is more than -4.
    clear.SetCost({2, -4, 0, 3});

    // Tabs.
    RectElement& tabsHolder = Look::AddRect(area.Object(), "TabsHolder");
    Share(tabsHolder);
    // Buttons and Pages are indexed in the order of this list, so below Buttons[2] is Army and
    // Pages[0] is Info. Reordering the tabs means changing those indexes too.
    auto strip = Look::AddTabControl(tabsHolder.Object(),
                                     {{InGame::TabId::ContextInfo, "Info", IconId::TileHouse},
                                      {InGame::TabId::ContextBuild, "Build", IconId::ActionBuildFarm},
                                      {InGame::TabId::ContextMilitary, "Army", IconId::ActionRecruitSoldier}},
                                     true);
    strip.Control->Object().GetComponent<RectElement>()->Stretch();
    // ShowBadge is set directly as a field, so UpdateUi has to follow for the button to show it.
    strip.Buttons[2]->ShowBadge = true;
    strip.Buttons[2]->UpdateUi();
    {
        // Only the Info page gets content; switching to one of the other two tabs shows an empty
        // page.
        SceneObject& info = *strip.Pages[0];
        Column(*info.GetComponent<RectElement>(), 8).Padding = {10, 10, 8, 8};
        Heading(info, "Farmstead");
        Paragraph(info,
                  "Stock: 120 <sprite name=food>  80 <sprite name=wood>  45 <sprite name=stone>  12 "
                  "<sprite name=gold>\nRound 14 <sprite name=round>   Workers 9 <sprite name=population>   "
                  "Guards 4 <sprite name=troops>",
                  64);
        Paragraph(info, "<b>Produces</b> food for the houses nearby while its fields are tended.", 56);
        RectElement& swatches = Row(info, 40, 8);
        for (int c = 0; c < 6; ++c) {
            RectElement& r = Look::AddRect(swatches.Object(), "Player", {36, 36});
            Sized(Look::AddImage(r, Icons::IconSprites::ForPlayerColor(c), {1, 1, 1, 1}), 36, 36);
        }
        RectElement& banners = Row(info, 136, 14);
        // One row per banner, in the order top, emblem, bottom, which the typed lookups below rely
        // on. The last row covers a banner that has neither a top nor an emblem.
        const BannerPart parts[6][3] = {
            {BannerPart::TopTopFlagGold, BannerPart::EmblemStarGold, BannerPart::BottomPointedDown},
            {BannerPart::TopPointedSilver, BannerPart::EmblemCrownLight, BannerPart::BottomPointedUpDouble},
            {BannerPart::TopFlatWood, BannerPart::EmblemHeartLight, BannerPart::BottomRoundedDown},
            {BannerPart::TopTopForkGold, BannerPart::EmblemChevronDownSilver, BannerPart::BottomSlant},
            {BannerPart::TopSquaredSilver, BannerPart::EmblemDiamondDark, BannerPart::BottomSquared},
            {BannerPart::TopNone, BannerPart::EmblemNone, BannerPart::BottomPointedDown},
        };
        // The index picks both the row of parts and the player colour, so each banner differs in
        // shape and colour. Six banners of 44 with five gaps of 14 take 334 units, and their
        // height of 132 fits the row's 136.
        for (int c = 0; c < 6; ++c) {
            BannerView& view = BannerView::Build(banners.Object(), 44);
            auto& size = view.Object().AddComponent<LayoutElement>();
            size.Preferred[0] = 44;
            size.Preferred[1] = 132;
            view.Set({BannerItemProvider::GetAs<BannerTopItem>(parts[c][0]),
                      BannerItemProvider::GetAs<BannerEmblemItem>(parts[c][1]),
                      BannerItemProvider::GetAs<BannerBottomItem>(parts[c][2])},
                     static_cast<Logic::PlayerColor>(c));
        }
    }
    // The first tab is selected before the listener is added, so the log starts without an entry
    // for a change nobody made.
    strip.Control->Select(0, true);
    // The control pointer is copied into the listener, because strip itself is gone once this
    // function returns.
    strip.Control->ActiveTabChanged.AddListener([&log, control = strip.Control] {
        log.push_back("tab " + std::to_string(control->ActiveTabIndex()));
    });

    // Notifications and texts.
    RectElement& notes = Look::AddRect(area.Object(), "Notes");
    Share(notes);
    Look::MakePanel(notes);
    Column(notes, 12);
    Heading(notes.Object(), "Notifications");
    RectElement& toastHolder = Look::AddRect(notes.Object(), "ToastHolder", {300, 84});
    toastHolder.Object().AddComponent<LayoutElement>().Preferred[1] = 84;
    NotificationPanel& toast = NotificationPanel::Build(toastHolder.Object());
    auto& toastRect = *toast.Object().GetComponent<RectElement>();
    // Anchored to both sides of its holder with no extra width, the toast is as wide as the
    // holder. At 76 high and centred in 84, it keeps 4 units free above and below.
    toastRect.AnchorMin = {0, 0.5f};
    toastRect.AnchorMax = {1, 0.5f};
    toastRect.Pivot = {0.5f, 0.5f};
    toastRect.AnchoredPosition = {0, 0};
    toastRect.SizeDelta = {0, 76};
    toast.Object().SetActive(true);
    toast.Set(NotificationInfo(IconId::NotificationOnline, StringId::Empty, {}));
    // Written after Set, which would otherwise replace this sample sentence with the text of the
    // info. The name carries tags on purpose, to show that Format keeps them as plain characters.
    toast.Text->SetText(NotificationPanel::Format("{0} made a move in your match", {"<b>Mallory</b>"}));
    // The invisible word joiner U+2060 after the angle bracket keeps the label from reading a bold
    // tag there, so the reader sees the characters themselves.
    Paragraph(notes.Object(),
              "Names that people type are shown as typed: markup such as <\u2060b> in a name stays plain text.",
              76);
    RectElement& fieldHolder = Look::AddRect(notes.Object(), "Field", {300, 44});
    fieldHolder.Object().AddComponent<LayoutElement>().Preferred[1] = 44;
    auto& field = Look::AddInputField(fieldHolder.Object(), "Your name", false);
    field.Object().GetComponent<RectElement>()->Stretch();
    // The sample holds an unclosed tag, to show how the field treats markup that somebody types.
    // Setting it this way raises no change event.
    field.SetTextWithoutNotify("Ada <b>");
    RectElement& passHolder = Look::AddRect(notes.Object(), "Password", {300, 44});
    passHolder.Object().AddComponent<LayoutElement>().Preferred[1] = 44;
    auto& pass = Look::AddInputField(passHolder.Object(), "Password", true);
    pass.Object().GetComponent<RectElement>()->Stretch();
    pass.SetTextWithoutNotify("hunter2");
    return page;
}

void OpenDialog(World& world, std::vector<std::string>& log) {
    // The layer has to exist before Show is called below, since the manager's instance is used
    // there without a null check.
    Dialogs::DialogLayer::Create(world);
    Dialogs::DialogInfo info;
    info.Type = Dialogs::DialogType::Warning;
    info.Title = StringId::ActiveGameDeleteConfirmTitle;
    info.AddContent<Dialogs::DialogTextContent>(StringId::ActiveGameDeleteConfirmMessage,
                                                "Islands, round 14 - Ada, Bo");
    // Different kinds of content are stacked in one dialog, to show how they sit together under a
    // message.
    info.AddContent<Dialogs::DialogResourceAmountContent>(Logic::ResourcesAmount{120, 80, 0, 12});
    info.AddContent<Dialogs::DialogTroopAmountContent>(14, 2);
    info.AddContent<Dialogs::DialogTechnologyContent>(Logic::Research::TechnologyId::Administration);
    info.Buttons.emplace_back("CANCEL", StringId::ActiveGameDeleteConfirmCancel);
    info.Buttons.push_back(Dialogs::DialogDestructiveButtonInfo("DELETE", StringId::ActiveGameDeleteConfirmDelete));
    // Records the button's key and not its translated label, so the entry reads the same in every
    // language. A dialog that ends without a button is logged as "(none)".
    info.Callback = [&log](const Dialogs::DialogResult& r) { log.push_back("dialog answer " + r.ButtonPressed.value_or("(none)")); };
    Dialogs::DialogManager::Instance()->Show(std::move(info));
}

void OpenLogin(World& world, std::vector<std::string>& log) {
    Dialogs::DialogLayer::Create(world);
    Dialogs::DialogInfo info;
    info.Type = Dialogs::DialogType::Question;
    info.HeaderImage = IconId::CampaignChapter4Illustration;
    info.Title = StringId::AccountLinkAccountLogin;
    // AddContent returns a reference into info, so the sample values must be filled in before info
    // is moved into Show.
    auto& email = info.AddContent<Dialogs::DialogInputContent>("EMAIL", StringId::AccountLinkAccountLoginEmail);
    email.InputValue = "ada@example.org";
    auto& password =
        info.AddContent<Dialogs::DialogPasswordInputContent>("PASSWORD", StringId::AccountLinkAccountLoginPassword);
    password.InputValue = "hunter2";
    info.AddContent<Dialogs::DialogButtonContent>(StringId::AccountLinkAccountLoginForgotPassword,
                                                  [&log](const Dialogs::DialogResult&) { log.push_back("forgot"); });
    info.Buttons.emplace_back("CANCEL", StringId::AccountLinkAccountLoginCancel);
    info.Buttons.emplace_back("LOGIN", StringId::AccountLinkAccountLoginLogin);
    // The key passed to InputValue must match the one given to the input above. Only the e-mail
    // field goes into the log, never the password.
    info.Callback = [&log](const Dialogs::DialogResult& r) {
        log.push_back("dialog answer " + r.ButtonPressed.value_or("(none)") + " as " + r.InputValue("EMAIL"));
    };
    Dialogs::DialogManager::Instance()->Show(std::move(info));
}

void ShowVeil(World& world, RectElement& focus) {
    auto& veil = Controls::Buttons::FocusVeil::Build(world);
    veil.Object().Root().SetActive(true);  // the guide shows the veil, then sets its state
    // The veil takes handles to RectChangeNotify components and not plain rectangles, so the
    // focused element needs one added first.
    auto& notify = focus.Object().AddComponent<Controls::Buttons::RectChangeNotify>();
    veil.SetFocusedElements(std::make_shared<std::vector<Handle<Controls::Buttons::RectChangeNotify>>>(
        std::vector{HandleOf(notify)}));
    // Darkening and blocking are both switched on here, whereas the guide on the game screen turns
    // them off; this page is where that look can be seen.
    veil.SetDarken(true);
    veil.SetBlock(true);
    veil.SetShowHint(true);
    veil.SetHint("Farms feed your people. A farm needs food, wood and stone; you are short of wood.");
    veil.SetInstruction("Tap the build button to place a farm.");
    veil.SetShowHintButton(true);
    veil.SetHintButtonLabel("Continue");
    veil.SetShowSkipButton(true);
    veil.SetSkipButtonLabel("Skip guide");
}

void BuildIcons(RectElement& screen) {
    RectElement& area = Look::AddFill(screen.Object(), "Icons", 16);
    Look::MakePanel(area);
    auto& grid = area.Object().AddComponent<VerticalLayoutGroup>();
    grid.Padding = {16, 16, 16, 16};
    grid.Spacing = 6;
    grid.ChildForceExpandHeight = false;
    const Canvas* canvas = screen.Object().GetComponent<Canvas>();
    // Read once while building, so the rows keep their length if the window changes shape later.
    // BuildGallery updates the canvases beforehand, so that the size is known here.
    const bool landscape = Controls::IsLandscape(canvas->ScreenSize());
    // With 50-unit cells and gaps of 6, 21 icons take 1170 units and 12 icons take 666.
    const int perRow = landscape ? 21 : 12;
    const float cell = landscape ? 50 : 50;
    SceneObject* row = nullptr;
    // Starting with a full count makes the first icon open a row, so row is set before it is used.
    int inRow = perRow;
    for (const auto& [id, name] : EnumTable<IconId>::Members) {
        // Skipped before anything is counted, so it leaves no gap in the grid.
        if (id == IconId::None) continue;
        if (inRow == perRow) {
            row = &Row(area.Object(), cell, 6).Object();
            inRow = 0;
        }
        RectElement& r = Look::AddRect(*row, std::string(name), {cell, cell});
        // Banner parts other than emblems are tinted with a player colour, as they would be on a
        // real banner. Everything else gets white, which leaves its own colours unchanged.
        const bool banner = name.starts_with("Banner") && !name.starts_with("BannerEmblem");
        UiImage& image = Sized(Look::AddImage(r, Icons::IconSprites::For(id),
                                              banner ? UiColors::PlayerOrange : Color{1, 1, 1, 1}),
                               cell, cell);
        // The cells are square, so an icon that is not keeps its proportions inside its cell
        // instead of being stretched.
        image.PreserveAspect = true;
        ++inRow;
    }
}

}  // namespace

// The match is exact and case-sensitive: "icons" finds its page, while "Icons" or an unknown name
// gives nullopt.
std::optional<GalleryPage> PageByName(std::string_view name) {
    for (const auto& [page, n] : Pages)
        if (n == name) return page;
    return std::nullopt;
}

// The views point at the string literals in Pages, so they stay valid after the returned vector is
// gone.
std::vector<std::string_view> PageNames() {
    std::vector<std::string_view> names;
    for (const auto& [page, n] : Pages) names.push_back(n);
    return names;
}

void BuildGallery(World& world, GalleryPage page, std::vector<std::string>& log) {
    RectElement& screen = Screen(world);
    // Brings the canvas up to date at once, because BuildIcons reads its screen size before any
    // frame has run.
    Canvas::ForceUpdateCanvases(world);
    // The icons take the whole screen, so this page returns before the controls are built.
    if (page == GalleryPage::Icons) {
        BuildIcons(screen);
        return;
    }
    // Built for all remaining pages, since the dialogs and the veil are meant to be seen over a
    // filled screen. The Controls page matches none of the conditions below and stays as it is.
    const ControlsPage controls = BuildControls(screen, log);
    if (page == GalleryPage::Dialog) OpenDialog(world, log);
    if (page == GalleryPage::Login) OpenLogin(world, log);
    // BuildControls has set BuildFarm by now, so the pointer can be followed.
    if (page == GalleryPage::Veil) ShowVeil(world, *controls.BuildFarm);
}

}  // namespace Tremvoll::Kestrune::Gallery
