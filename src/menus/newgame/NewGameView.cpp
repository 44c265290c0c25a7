// The new-game screen on the toolkit: the game's settings on the left, the seats on the right, Back and
// Start below.
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiImage.h"
#include "menus/MenuLook.h"
#include "menus/MenuViews.h"
#include "menus/newgame/NewGameMenu.h"
#include "ui/UiColors.h"
#include "ui/controls/buttons/TextButton.h"

namespace Tremvoll::Kestrune::UI::Main {

using namespace Engine;
using Logic::GameMapType;
using Logic::GameInfos::GameTypeId;

namespace {

constexpr float LabelWidth = 150;
constexpr float ChoiceWidth = 120;
// The left panel starts at 32 and is 570 wide, so it ends at 602 and leaves a gap of 16 before the
// right one at 618. A seat row starts 16 inside the right panel, so taking 32 off the width gives
// the same margin on both sides: 630 - 32 = 598.
constexpr float LeftWidth = 570, RightX = 618, RightWidth = 630, SeatWidth = RightWidth - 32;
// A full seat row uses up its width exactly: from 26, the type takes 106 with its gap, the name
// 146, strength and temperament 106 each, which ends at 490. The colour dropdown starts there (598
// - 100 - 8), so widening either value makes the controls overlap.
constexpr float SeatControl = 100, NameWidth = 140;
constexpr float RowHeight = 40;

// The label is created empty; the repaint in BuildNewGameView fills in the text from the model.
TextLabel& RowLabel(SceneObject& parent, float x, float y, float width = LabelWidth) {
    RectElement& rect = MenuLook::Place(parent, "Label", x, y, width, RowHeight);
    return MenuLook::AddLabel(rect.Object(), "", MenuLook::BodySize, TextAnchor::MiddleLeft, MenuLook::Brass);
}

// The height is fixed: the line under the game types starts at 60 and ends at 100, just short of
// the next row at 106. A longer text needs the rows below it moved too.
TextLabel& InfoLine(SceneObject& parent, float x, float y, float width) {
    RectElement& rect = MenuLook::Place(parent, "Info", x, y, width, 40);
    TextLabel& label =
        MenuLook::AddLabel(rect.Object(), "", MenuLook::SmallSize, TextAnchor::UpperLeft, MenuLook::Muted);
    return label;
}

// A seat's row: the colour swatch, the seat kind, the name and, for a computer, strength and temperament.
struct SeatRow {
    RectElement* rect;
    UiImage* swatch;
    Dropdown* type;
    InputField* name;
    Dropdown* strength;
    Dropdown* aiType;
    Dropdown* color;
};

// The callbacks keep a reference to the panel, so it must stay at the same address for as long as
// the row exists. The menu holds its panels through unique_ptr, which keeps their addresses
// stable.
SeatRow BuildSeatRow(SceneObject& parent, int index, float y, PlayerPanel& panel) {
    RectElement& rect =
        MenuLook::Place(parent, "Player" + std::to_string(index + 1) + "Panel", 16, y, SeatWidth, 46);
    MenuLook::Paint(rect, MenuLook::SlateLight, MenuLook::RoundedFill());
    SceneObject& row = rect.Object();
    RectElement& swatchRect = MenuLook::Place(row, "Swatch", 8, 8, 10, 30);
    UiImage& swatch = MenuLook::Paint(swatchRect, glm::vec4(1.0f), MenuLook::RoundedFill());
    // The type and name controls both start at 26, and strength and temperament at 0. These x
    // values are provisional, because PaintSeatRow moves each shown control to its place; only y
    // and the widths last.
    Dropdown& type = MenuLook::AddDropdown(row, "PlayerTypeDropdown", 26, 5, SeatControl, 36,
                                           [&panel](int i) { panel.PlayerTypeChanged(i); });
    // Each edit goes to NameChanged at once, while the second callback has the finished text
    // sanitized.
    InputField& name = MenuLook::AddInputField(
        row, "NameInput", 26, 5, NameWidth, 36, [&panel](const std::string& t) { panel.NameChanged(t); },
        [&panel](const std::string& t) { panel.NameEndEdit(t); });
    name.CharacterLimit = 20;
    Dropdown& strength = MenuLook::AddDropdown(row, "AiStrengthDropdown", 0, 5, SeatControl, 36,
                                               [&panel](int i) { panel.AiStrengthChanged(i); });
    Dropdown& aiType = MenuLook::AddDropdown(row, "AiTypeDropdown", 0, 5, SeatControl, 36,
                                             [&panel](int i) { panel.AiTypeChanged(i); });
    // This dropdown is anchored to the row's right end and takes no part in the flow in
    // PaintSeatRow, so the colours line up in one column whatever else a seat shows.
    Dropdown& color =
        MenuLook::AddDropdown(row, "PlayerColorDropdown", SeatWidth - SeatControl - 8, 5, SeatControl, 36,
                              [&panel](int i) { panel.PlayerColorChanged(i); });
    // The values are matched to SeatRow's fields by position. Four of them are dropdowns, so
    // swapping two of those here or in the struct would still compile and fill the wrong control.
    return {&rect, &swatch, &type, &name, &strength, &aiType, &color};
}

// Brings one row in line with its panel. It only reads the panel and can run as often as wanted.
void PaintSeatRow(const SeatRow& row, PlayerPanel& panel, bool visible) {
    MenuLook::Show(*row.rect, visible);
    // A hidden row keeps its old contents; they are refreshed on the first repaint that shows it
    // again.
    if (!visible) return;
    const Color c = UiColors::MapPlayerColor(panel.Info().PlayerColor);
    row.swatch->Color = {c.R, c.G, c.B, 1.0f};
    float x = 26;
    // Lays out the shown controls from left to right, and a hidden one takes no room. In single
    // player the type is hidden, so the name of a computer seat stands at 26, strength at 26 + 146
    // = 172 and temperament at 172 + 106 = 278.
    auto place = [&x](Component& control, float width, bool shown) {
        MenuLook::Show(control, shown);
        if (!shown) return;
        control.Object().GetComponent<RectElement>()->AnchoredPosition.x = x;
        x += width + 6;
    };
    place(*row.type, SeatControl, panel.PlayerTypeVisible);
    // In single player the panel does not refresh its type options, so they may be empty or left
    // from another mode and are not put into the dropdown.
    if (panel.PlayerTypeVisible)
        MenuLook::SetDropdown(*row.type, panel.PlayerTypeOptions, panel.PlayerTypeIndex);
    place(*row.name, NameWidth, panel.NameVisible);
    // Text is left alone while the player is typing in it, since a repaint caused by another seat
    // or setting would otherwise interfere with the edit. Setting it without notification keeps it
    // from coming back as a name change.
    if (!row.name->IsFocused()) row.name->SetTextWithoutNotify(panel.NameText);
    row.name->SetInteractable(!panel.NameReadOnly);
    // The field may have no placeholder label, hence the check.
    if (TextLabel* hint = row.name->Placeholder.Get()) hint->SetText(panel.NamePlaceholder);
    place(*row.strength, SeatControl, panel.StrengthVisible);
    MenuLook::SetDropdown(*row.strength, panel.StrengthOptions, panel.StrengthIndex);
    place(*row.aiType, SeatControl, panel.AiTypeVisible);
    MenuLook::SetDropdown(*row.aiType, panel.AiTypeOptions, panel.AiTypeIndex);
    MenuLook::SetDropdown(*row.color, panel.ColorOptions, panel.ColorIndex);
}

}  // namespace

// Builds all controls once, wires their input to the model and its panels, and then redraws
// everything through a single repaint whenever one of them raises Changed. The callbacks and the
// repaint hold references to the model, so it must outlive the view.
SceneObject& BuildNewGameView(SceneObject& canvas, NewGameMenu& model) {
    SceneObject& root = MenuLook::FillParent(canvas, "NewGameMenu").Object();
    TextLabel& title = MenuLook::AddScreenTitle(root, 16);

    RectElement& left = MenuLook::Place(root, "Settings", 32, 84, LeftWidth, 520);
    MenuLook::MakePanel(left);
    SceneObject& l = left.Object();
    // The choices start right after the label column, at 24 + 150 = 174, and the info lines below
    // share that edge.
    const float choiceX = 24 + LabelWidth;

    TextLabel& gameTypeLabel = RowLabel(l, 24, 16);
    ToggleGroup& gameTypes = MenuLook::AddChoiceGroup(l, "GameTypeToggles");
    std::vector<Toggle*> gameTypeToggles;
    for (int i = 0; i < 3; ++i) {
        static constexpr GameTypeId types[] = {GameTypeId::Fixed, GameTypeId::Domination,
                                               GameTypeId::Survival};
        static constexpr const char* names[] = {"GameTypeFixedToggle", "GameTypeDominationToggle",
                                                "GameTypeSurvivalToggle"};
        // The type is copied into the callback, so each toggle keeps its own. The third choice
        // starts at 174 + 2 * 128 = 430 and ends at 550, inside the panel's 570; a fourth would
        // not fit.
        gameTypeToggles.push_back(&MenuLook::AddChoice(
            l, names[i], choiceX + i * (ChoiceWidth + 8), 16, ChoiceWidth, RowHeight, gameTypes,
            [&model, t = types[i]](bool on) { model.GameTypeToggled(t, on); }));
    }
    TextLabel& gameTypeInfo = InfoLine(l, choiceX, 60, LeftWidth - choiceX - 16);

    TextLabel& mapTypeLabel = RowLabel(l, 24, 106);
    ToggleGroup& mapTypes = MenuLook::AddChoiceGroup(l, "MapTypeToggles");
    std::vector<Toggle*> mapTypeToggles;
    for (int i = 0; i < 3; ++i) {
        // The order must match MapTypeToggleLabels and MapTypeToggles in the model, as the repaint
        // pairs them by index.
        static constexpr GameMapType types[] = {GameMapType::Continent, GameMapType::Islands,
                                                GameMapType::Plains};
        static constexpr const char* names[] = {"MapTypeContinentToggle", "MapTypeIslandsToggle",
                                                "MapTypePlainsToggle"};
        mapTypeToggles.push_back(
            &MenuLook::AddChoice(l, names[i], choiceX + i * (ChoiceWidth + 8), 106, ChoiceWidth, RowHeight,
                                 mapTypes, [&model, t = types[i]](bool on) { model.MapTypeToggled(t, on); }));
    }
    TextLabel& mapTypeInfo = InfoLine(l, choiceX, 150, LeftWidth - choiceX - 16);

    TextLabel& mapSizeLabel = RowLabel(l, 24, 196);
    // The range 0 to 4 covers the positions the model translates with MapSizeAt and
    // MapSizePosition; the slider does not carry the size's own value.
    Slider& mapSize = MenuLook::AddSlider(l, "MapSizeSlider", choiceX, 202, 260, 0, 4,
                                          [&model](float v) { model.MapSizeSliderChanged(v); });
    RectElement& mapSizeValueRect = MenuLook::Place(l, "MapSizeValue", choiceX + 276, 196, 140, RowHeight);
    TextLabel& mapSizeValue = MenuLook::AddLabel(mapSizeValueRect.Object(), "");

    TextLabel& researchLabel = RowLabel(l, 24, 252);
    ToggleGroup& research = MenuLook::AddChoiceGroup(l, "UnlockResearchToggles");
    std::vector<Toggle*> researchToggles;
    // Index 0 is Yes and 1 is No, the order of the model's two-element arrays. The callback
    // therefore gets yes = true only from the first toggle.
    for (int i = 0; i < 2; ++i)
        researchToggles.push_back(
            &MenuLook::AddChoice(l, i == 0 ? "UnlockResearchYesToggle" : "UnlockResearchNoToggle",
                                 choiceX + i * (ChoiceWidth + 8), 252, ChoiceWidth, RowHeight, research,
                                 [&model, yes = i == 0](bool on) { model.UnlockResearchToggled(yes, on); }));
    TextLabel& researchInfo = InfoLine(l, choiceX, 296, LeftWidth - choiceX - 16);

    TextLabel& revealLabel = RowLabel(l, 24, 342);
    ToggleGroup& reveal = MenuLook::AddChoiceGroup(l, "RevealMapToggles");
    std::vector<Toggle*> revealToggles;
    for (int i = 0; i < 2; ++i)
        revealToggles.push_back(
            &MenuLook::AddChoice(l, i == 0 ? "RevealMapYesToggle" : "RevealMapNoToggle",
                                 choiceX + i * (ChoiceWidth + 8), 342, ChoiceWidth, RowHeight, reveal,
                                 [&model, yes = i == 0](bool on) { model.RevealMapToggled(yes, on); }));
    TextLabel& revealInfo = InfoLine(l, choiceX, 386, LeftWidth - choiceX - 16);

    TextLabel& seedLabel = RowLabel(l, 24, 432);
    // Unlike a name, the seed is not passed on while it is typed: the first callback does nothing,
    // so half-entered text such as "-" or "1e" never reaches the model.
    InputField& seed = MenuLook::AddInputField(
        l, "SeedInputField", choiceX, 432, 200, RowHeight, [](const std::string&) {},
        [&model](const std::string& text) { model.SeedChanged(text); });
    seed.CharacterLimit = 16;
    TextLabel& seedInfo = InfoLine(l, choiceX, 476, LeftWidth - choiceX - 16);

    RectElement& right = MenuLook::Place(root, "Players", RightX, 84, RightWidth, 520);
    MenuLook::MakePanel(right);
    SceneObject& r = right.Object();
    TextLabel& playersLabel = RowLabel(r, 24, 16, 200);
    // The slider's upper end equals MaxPanels, the number of rows built below. If one is raised,
    // the other has to follow, and the rows need more room.
    Slider& players = MenuLook::AddSlider(r, "NumberOfPlayersSlider", 230, 22, 290, 2, 6,
                                          [&model](float v) { model.NumberOfPlayersSliderChanged(v); });
    RectElement& playersValueRect = MenuLook::Place(r, "NumberOfPlayersValue", 540, 16, 60, RowHeight);
    TextLabel& playersValue = MenuLook::AddLabel(playersValueRect.Object(), "", MenuLook::HeadingSize);
    std::vector<SeatRow> seats;
    // Rows are 46 high at a distance of 54, which leaves 8 between them. The sixth starts at 68 +
    // 5 * 54 = 338 and ends at 384, above the info text at 398.
    for (int k = 0; k < NewGameMenu::MaxPanels; ++k)
        seats.push_back(BuildSeatRow(r, k, 68 + k * 54.0f, model.Panel(k)));
    RectElement& playersInfoRect = MenuLook::Place(r, "PlayersInfo", 24, 398, SeatWidth - 16, 100);
    TextLabel& playersInfo = MenuLook::AddLabel(playersInfoRect.Object(), "", MenuLook::SmallSize,
                                                TextAnchor::UpperLeft, MenuLook::Muted);

    MenuLook::MenuTextButton& back =
        MenuLook::AddButton(root, "BackButton", 32, 628, 220, 60, [&model] { model.BackClicked(); });
    MenuLook::MenuTextButton& start =
        MenuLook::AddButton(root, "StartGameButton", 1028, 628, 220, 60, [&model] { model.StartClicked(); });

    // The lambda outlives this function, so the local vectors of toggles and seats are captured by
    // copy, while the controls are captured by reference to objects in the scene. A control added
    // later should be captured by reference as well, or the default copy applies.
    auto repaint = [=, &model, &title, &gameTypeLabel, &gameTypeInfo, &mapTypeLabel, &mapTypeInfo,
                    &mapSizeLabel, &mapSize, &mapSizeValue, &researchLabel, &researchInfo, &revealLabel,
                    &revealInfo, &seedLabel, &seed, &seedInfo, &playersLabel, &players, &playersValue,
                    &playersInfo, &playersInfoRect, &back, &start] {
        title.SetText(model.Header);
        gameTypeLabel.SetText(model.GameTypeLabel);
        for (int i = 0; i < 3; ++i) {
            MenuLook::ChoiceLabel(*gameTypeToggles[i]).SetText(model.GameTypeToggleLabels[i]);
            // All toggles and sliders are set without notification here. Otherwise painting would
            // call the model as if the player had made the choice, and its Changed would start
            // another repaint.
            gameTypeToggles[i]->SetIsOnWithoutNotify(model.GameTypeToggles[i]);
            MenuLook::ChoiceLabel(*mapTypeToggles[i]).SetText(model.MapTypeToggleLabels[i]);
            mapTypeToggles[i]->SetIsOnWithoutNotify(model.MapTypeToggles[i]);
        }
        gameTypeInfo.SetText(model.GameTypeInfo);
        mapTypeLabel.SetText(model.MapTypeLabel);
        mapTypeInfo.SetText(model.MapTypeInfo);
        mapSizeLabel.SetText(model.MapSizeLabel);
        mapSize.SetValueWithoutNotify(static_cast<float>(model.MapSizeSliderPosition));
        mapSizeValue.SetText(model.MapSizeValue);
        researchLabel.SetText(model.UnlockResearchLabel);
        revealLabel.SetText(model.RevealMapLabel);
        for (int i = 0; i < 2; ++i) {
            MenuLook::ChoiceLabel(*researchToggles[i]).SetText(model.UnlockResearchToggleLabels[i]);
            researchToggles[i]->SetIsOnWithoutNotify(model.UnlockResearchToggles[i]);
            MenuLook::ChoiceLabel(*revealToggles[i]).SetText(model.RevealMapToggleLabels[i]);
            revealToggles[i]->SetIsOnWithoutNotify(model.RevealMapToggles[i]);
        }
        researchInfo.SetText(model.UnlockResearchInfo);
        revealInfo.SetText(model.RevealMapInfo);
        seedLabel.SetText(model.SeedLabel);
        // As with the names, a seed being typed is not overwritten; the model's text appears at a
        // later repaint, once the field has lost the focus.
        if (!seed.IsFocused()) seed.SetTextWithoutNotify(model.SeedFieldText);
        seedInfo.SetText(model.SeedInfo);
        playersLabel.SetText(model.NumberOfPlayersLabel);
        players.SetValueWithoutNotify(static_cast<float>(model.NumberOfPlayersSliderPosition));
        playersValue.SetText(model.NumberOfPlayersValue);
        // A row needs both its visibility flag and an index below the seat count, so a flag left
        // set for a higher seat does not show it.
        for (int k = 0; k < NewGameMenu::MaxPanels; ++k)
            PaintSeatRow(seats[k], model.Panel(k), model.PanelVisible[k] && k < model.NumPlayers());
        playersInfo.SetText(model.PlayersInfo);
        MenuLook::Show(playersInfoRect, model.PlayersInfoVisible);
        (back).SetText(model.Back.Label);
        (start).SetText(model.Start.Label);
    };
    // The subscriptions are stored in a component on the root, which ties their lifetime to that
    // of the view's own objects.
    ViewSubscriptions& held = root.AddComponent<ViewSubscriptions>();
    held.Held.push_back(model.Changed.Subscribe(repaint));
    // A panel's changes do not go through the model's Changed, so each panel is subscribed to
    // separately; any of them repaints the whole screen.
    for (int k = 0; k < NewGameMenu::MaxPanels; ++k)
        held.Held.push_back(model.Panel(k).Changed.Subscribe(repaint));
    // Nothing has been raised yet, so this first call fills the empty labels with what the model
    // holds now.
    repaint();
    // The screen is handed back inactive and stays hidden until it is activated from outside.
    root.SetActive(false);
    return root;
}

}  // namespace Tremvoll::Kestrune::UI::Main
