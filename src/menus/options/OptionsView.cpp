// The options screen on the toolkit: one row per option in a framed panel, the privacy links, Back.
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "menus/MenuLook.h"
#include "menus/MenuViews.h"
#include "menus/options/OptionsMenu.h"
#include "ui/controls/buttons/TextButton.h"

namespace Tremvoll::Kestrune::UI::Main {

using namespace Engine;

namespace {

// Labels start at 32 and controls at 300, both measured inside the panel. Choices stand 160 apart,
// the width of 150 plus a gap of 10: at 300, 460 and 620, with the third ending at 770 of the
// panel's 900.
constexpr float LabelX = 32, LabelWidth = 260, ControlX = 300, ChoiceWidth = 150;

// Places a rectangle and puts a label with no text in it; the text arrives with the first repaint,
// so a new label must also be set there.
TextLabel& Text(SceneObject& parent, const std::string& name, float x, float y, float width, float height,
                int size = MenuLook::BodySize, glm::vec4 color = MenuLook::Text,
                TextAnchor anchor = TextAnchor::MiddleLeft) {
    RectElement& rect = MenuLook::Place(parent, name, x, y, width, height);
    return MenuLook::AddLabel(rect.Object(), "", size, anchor, color);
}

}  // namespace

// Builds the widgets first, then a repaint closure that copies the whole model into them. Control
// events run the other way: a callback calls the model, the model raises Changed, and repaint
// shows the result. The callbacks and the closure hold references to the model, so it must outlive
// the view.
SceneObject& BuildOptionsView(SceneObject& canvas, OptionsMenu& model) {
    SceneObject& root = MenuLook::FillParent(canvas, "OptionsMenu").Object();
    TextLabel& title = MenuLook::AddScreenTitle(root, 16);
    RectElement& panel = MenuLook::Place(root, "Panel", 190, 96, 900, 536);
    MenuLook::MakePanel(panel);
    SceneObject& p = panel.Object();

    // Holds pointers, so a row can be copied into the repaint closure and still name the same
    // widgets.
    struct SliderRow {
        TextLabel* label;
        Slider* slider;
        TextLabel* value;
    };
    // Lays out one row from its top edge: label from 32, slider from 300 to 720, value text from
    // 740 to 860. The slider sits 6 lower than the texts beside it. The name is a prefix, so
    // "MusicVolume" gives "MusicVolumeLabel", "MusicVolumeSlider" and "MusicVolumeValue".
    auto sliderRow = [&](const std::string& name, float y, float max, std::function<void(float)> onChange) {
        SliderRow row;
        row.label = &Text(p, name + "Label", LabelX, y, LabelWidth, 40, MenuLook::BodySize, MenuLook::Brass);
        row.slider =
            &MenuLook::AddSlider(p, name + "Slider", ControlX, y + 6, 420, 0, max, std::move(onChange));
        row.value = &Text(p, name + "Value", ControlX + 440, y, 120, 40);
        return row;
    };
    // The upper end 10 fits VolumeText, which shows ten times the step, so the full slider reads
    // "100".
    SliderRow effects =
        sliderRow("EffectsVolume", 20, 10, [&model](float v) { model.EffectsVolumeChanged(v); });
    SliderRow music = sliderRow("MusicVolume", 72, 10, [&model](float v) { model.MusicVolumeChanged(v); });
    // Ends at 3 because UpdateValues has names for 0 to 3; a longer slider would reach steps that
    // leave the old name standing.
    SliderRow quality =
        sliderRow("GraphicsQuality", 124, 3, [&model](float v) { model.GraphicsQualityChanged(v); });

    TextLabel& compatibleLabel =
        Text(p, "CompatibleRenderingLabel", LabelX, 180, LabelWidth, 40, MenuLook::BodySize, MenuLook::Brass);
    ToggleGroup& compatibleGroup = MenuLook::AddChoiceGroup(p, "CompatibleRendering");
    std::vector<Toggle*> compatible;
    // The index is captured by copy because the callback runs after the loop is over. Button 0 is
    // On and button 1 is Off, the order of CompatibleRenderingToggles and its labels.
    for (int i = 0; i < 2; ++i)
        compatible.push_back(
            &MenuLook::AddChoice(p, i == 0 ? "CompatibleRenderingOnButton" : "CompatibleRenderingOffButton",
                                 ControlX + i * (ChoiceWidth + 10), 180, ChoiceWidth, 40, compatibleGroup,
                                 [&model, i](bool on) { model.CompatibleRenderingToggled(i == 0, on); }));
    TextLabel& compatibleInfo =
        Text(p, "CompatibleRenderingInfo", ControlX, 222, 560, 32, MenuLook::SmallSize, MenuLook::Muted);

    TextLabel& framerateLabel =
        Text(p, "FramerateLabel", LabelX, 262, LabelWidth, 40, MenuLook::BodySize, MenuLook::Brass);
    ToggleGroup& framerateGroup = MenuLook::AddChoiceGroup(p, "Framerate");
    std::vector<Toggle*> framerate;
    static constexpr const char* framerateNames[] = {"FramerateLocked30Button", "FramerateLocked60Button",
                                                     "FramerateUnlockedButton"};
    // The position doubles as the mode number that FramerateToggled casts to the enum, so these
    // names, the model's labels and the enum values must keep one order.
    for (int i = 0; i < 3; ++i)
        framerate.push_back(&MenuLook::AddChoice(p, framerateNames[i], ControlX + i * (ChoiceWidth + 10), 262,
                                                 ChoiceWidth, 40, framerateGroup,
                                                 [&model, i](bool on) { model.FramerateToggled(i, on); }));
    TextLabel& framerateInfo =
        Text(p, "FramerateInfo", ControlX, 304, 560, 32, MenuLook::SmallSize, MenuLook::Muted);

    TextLabel& orientationLabel =
        Text(p, "ScreenOrientationLabel", LabelX, 344, LabelWidth, 40, MenuLook::BodySize, MenuLook::Brass);
    ToggleGroup& orientationGroup = MenuLook::AddChoiceGroup(p, "ScreenOrientation");
    std::vector<Toggle*> orientation;
    static constexpr const char* orientationNames[] = {
        "ScreenOrientationAutoButton", "ScreenOrientationPortraitButton", "ScreenOrientationLandscapeButton"};
    // As with the frame rate, the position is the number passed to the model: 0 auto, 1 portrait,
    // 2 landscape.
    for (int i = 0; i < 3; ++i)
        orientation.push_back(&MenuLook::AddChoice(
            p, orientationNames[i], ControlX + i * (ChoiceWidth + 10), 344, ChoiceWidth, 40, orientationGroup,
            [&model, i](bool on) { model.ScreenOrientationToggled(i, on); }));

    // The language and help rows share a place: neither shows in this edition.
    RectElement& languagePanel = MenuLook::Place(p, "LanguagePanel", 0, 396, 900, 48);
    // A child of the row's own panel, so its 4 is measured from the row's top and hiding or moving
    // the panel takes label and dropdown along.
    TextLabel& languageLabel = Text(languagePanel.Object(), "LanguageLabel", LabelX, 4, LabelWidth, 40,
                                    MenuLook::BodySize, MenuLook::Brass);
    Dropdown& language = MenuLook::AddDropdown(languagePanel.Object(), "LanguageDropdown", ControlX, 4, 300,
                                               40, [&model](int i) { model.LanguageChanged(i); });
    // Starts at the same 396 as the language row; repaint moves it down when that row shows.
    RectElement& helpPanel = MenuLook::Place(p, "HelpPanel", 0, 396, 900, 48);
    TextLabel& helpLabel =
        Text(helpPanel.Object(), "HelpLabel", LabelX, 4, LabelWidth, 40, MenuLook::BodySize, MenuLook::Brass);
    MenuLook::MenuTextButton& help = MenuLook::AddButton(helpPanel.Object(), "HelpButton", ControlX, 4, 220,
                                                         40, [&model] { model.HelpClicked(); });

    // The privacy links follow whichever of the two rows above them show.
    RectElement& privacyPanel = MenuLook::Place(p, "PrivacyPanel", 0, 396, 900, 84);
    SceneObject& pp = privacyPanel.Object();
    TextLabel& privacyLabel =
        Text(pp, "PrivacyLabel", LabelX, 4, LabelWidth, 44, MenuLook::BodySize, MenuLook::Brass);
    MenuLook::MenuTextButton& privacy = MenuLook::AddButton(pp, "PrivacyPolicyButton", ControlX, 4, 250, 44,
                                                            [&model] { model.PrivacyPolicyClicked(); });
    // 266 is the first button's width of 250 plus a gap of 16.
    MenuLook::MenuTextButton& manage = MenuLook::AddButton(pp, "PrivacyManageDataButton", ControlX + 266, 4,
                                                           250, 44, [&model] { model.ManageDataClicked(); });
    TextLabel& privacyInfo =
        Text(pp, "PrivacyInfo", ControlX, 50, 560, 30, MenuLook::SmallSize, MenuLook::Muted);

    // Belongs to the root, not the panel, so it keeps its place when repaint changes the panel's
    // height.
    MenuLook::MenuTextButton& back =
        MenuLook::AddButton(root, "BackButton", 530, 624, 220, 60, [&model] { model.BackClicked(); });

    // The slider rows and the toggle vectors are locals and must be copied to outlive this
    // function. The named widgets are references: captured with & they stay bound to the real
    // widgets, while the default = would try to copy the widgets themselves. A widget added to
    // repaint therefore needs its own & entry.
    auto repaint = [=, &model, &title, &compatibleLabel, &compatibleInfo, &framerateLabel, &framerateInfo,
                    &orientationLabel, &languagePanel, &languageLabel, &language, &helpPanel, &helpLabel,
                    &help, &privacyLabel, &privacy, &manage, &privacyInfo, &privacyPanel, &panel, &back] {
        title.SetText(model.Header);
        auto paint = [](const SliderRow& row, const std::string& label, int value, const std::string& shown) {
            row.label->SetText(label);
            // Setting the value with notification would call the model's change handler, which
            // raises Changed and so would start another repaint from inside this one. The toggles
            // below are set silently for the same reason.
            row.slider->SetValueWithoutNotify(static_cast<float>(value));
            row.value->SetText(shown);
        };
        paint(effects, model.EffectsVolumeLabel, model.EffectsVolumeSlider, model.EffectsVolumeValue);
        paint(music, model.MusicVolumeLabel, model.MusicVolumeSlider, model.MusicVolumeValue);
        paint(quality, model.GraphicsQualityLabel, model.GraphicsQualitySlider, model.GraphicsQualityValue);
        compatibleLabel.SetText(model.CompatibleRenderingLabel);
        compatibleInfo.SetText(model.CompatibleRenderingInfo);
        for (int i = 0; i < 2; ++i) {
            MenuLook::ChoiceLabel(*compatible[i]).SetText(model.CompatibleRenderingToggleLabels[i]);
            compatible[i]->SetIsOnWithoutNotify(model.CompatibleRenderingToggles[i]);
        }
        framerateLabel.SetText(model.FramerateLabel);
        framerateInfo.SetText(model.FramerateInfo);
        orientationLabel.SetText(model.ScreenOrientationLabel);
        // One loop serves both groups because each has three choices; a fourth in either would
        // need a loop of its own.
        for (int i = 0; i < 3; ++i) {
            MenuLook::ChoiceLabel(*framerate[i]).SetText(model.FramerateToggleLabels[i]);
            framerate[i]->SetIsOnWithoutNotify(model.FramerateToggles[i]);
            MenuLook::ChoiceLabel(*orientation[i]).SetText(model.ScreenOrientationToggleLabels[i]);
            orientation[i]->SetIsOnWithoutNotify(model.ScreenOrientationToggles[i]);
        }
        MenuLook::Show(languagePanel, model.LanguageVisible);
        languageLabel.SetText(model.LanguageLabel);
        MenuLook::SetDropdown(language, model.LanguageOptions, model.LanguageIndex);
        MenuLook::Show(helpPanel, model.HelpVisible);
        // A row takes 52, its height of 48 plus a gap of 4. The offset from the top is negated
        // here, while Place was given it as a positive number.
        helpPanel.AnchoredPosition.y = -(396.0f + (model.LanguageVisible ? 52.0f : 0.0f));
        // Each visible row pushes the privacy links down by 52: 396 with neither, 448 with one,
        // 500 with both.
        const float privacyY =
            396.0f + (model.LanguageVisible ? 52.0f : 0.0f) + (model.HelpVisible ? 52.0f : 0.0f);
        privacyPanel.AnchoredPosition.y = -privacyY;
        // The 96 covers the privacy panel's height of 84 and a margin of 12 below it. With one row
        // showing, the panel is 448 + 96 = 544 high.
        panel.SizeDelta.y = privacyY + 96;
        helpLabel.SetText(model.HelpLabel);
        (help).SetText(model.Help.Label);
        privacyLabel.SetText(model.PrivacyLabel);
        (privacy).SetText(model.PrivacyPolicy.Label);
        (manage).SetText(model.ManageData.Label);
        privacyInfo.SetText(model.PrivacyInfo);
        (back).SetText(model.Back.Label);
    };
    // The subscription is kept in a component on the root, which ties it to the screen's own
    // object.
    root.AddComponent<ViewSubscriptions>().Held.push_back(model.Changed.Subscribe(repaint));
    // The model filled in its labels before this view subscribed, so the first paint has to be
    // made by hand.
    repaint();
    // Handed back inactive; the screen appears only once something activates the root.
    root.SetActive(false);
    return root;
}

}  // namespace Tremvoll::Kestrune::UI::Main
