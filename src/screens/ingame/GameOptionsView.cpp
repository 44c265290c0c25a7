/*
 * Builds the in-game options window in code and keeps its controls in step with the stored
 * options. The constructor creates the controls and their callbacks but gives them no stored
 * values; Open loads those and has to run before the window is used. A change by the player goes
 * through GameOptionsModel into Options, and Refresh then reads the options back into the value
 * texts. Controls are held as handles and checked before each use, because the scene objects can
 * go away before this view does.
 */
#include "screens/ingame/GameOptionsView.h"

#include <algorithm>
#include <string>

#include "core/services/AnalyticsManager.h"
#include "core/services/Options.h"
#include "core/services/StringProvider.h"
#include "engine/SceneObject.h"
#include "engine/ui/ToggleGroup.h"
#include "screens/ingame/GameOptionsModel.h"
#include "screens/ingame/ScreenKit.h"

namespace Tremvoll::Kestrune::UI::InGame::GameOptions {

using namespace Engine;
using Strings::StringId;
using Strings::StringProvider;

namespace {

std::string Text(StringId id) { return StringProvider::Get(id); }

// Places a text from the parent's top left corner, so x offsets run to the right and y offsets are
// negative going down.
TextLabel& Caption(SceneObject& parent, glm::vec2 size, glm::vec2 offset, const std::string& text, int fontSize,
                   TextAnchor alignment, glm::vec4 color = Kit::White) {
    return Kit::Label(Kit::Rect(parent, "Label", {0, 1}, size, offset), text, fontSize, alignment, color);
}

// The group sits on a child object of its own. Each call gives a separate group, so choosing in
// one row leaves the other rows alone.
ToggleGroup& Group(SceneObject& parent) { return parent.AddChild("Group").AddComponent<ToggleGroup>(); }

}  // namespace

GameOptionsView::GameOptionsView(RectElement& frame, std::function<void()> back, Kit::Variants* variants) {
    Kit::Fill(frame, {0, 0, 0, 0.55f}, true);
    RectElement& window = Kit::Rect(frame.Object(), "GameOptionsMenu", {0.5f, 0.5f}, {1220, 690});
    Kit::Window(window);
    SceneObject& w = window.Object();
    TextLabel& header =
        Caption(w, {1180, 48}, {20, -10}, Text(StringId::GameOptionsHeader), 30, TextAnchor::MiddleCenter, Kit::Accent);
    // Portrait: one column, the switches below the volumes, the orientation and the tutorials.
    if (variants) {
        // Narrow canvases shrink the window: a width of 600 gives 584, while 696 and more give the
        // full 680. The header repeats the formula less 40 for its margins, so both must change
        // together.
        variants->Add(window, [](RectElement& r, glm::vec2 canvas) { r.SizeDelta = {std::min(680.0f, canvas.x - 16), 1150}; });
        variants->Add(*header.Object().GetComponent<RectElement>(), [](RectElement& r, glm::vec2 canvas) {
            r.SizeDelta = {std::min(680.0f, canvas.x - 16) - 40, 48};
        });
    }
    // Registers the portrait place of a switch's control, a shift from its landscape place. The
    // first caption moves from (570, -72) to (30, -540), just under the tutorial button, which
    // ends at -510. Without variants the controls stay in the right column.
    auto below = [variants](RectElement& rect) {
        if (variants)
            variants->Add(rect, [](RectElement& r, glm::vec2) { r.AnchoredPosition += glm::vec2(-540, -468); });
    };

    // Left: the volumes, the orientation and the tutorials.
    const StringId volumeCaptions[] = {StringId::OptionsEffectsVolume, StringId::OptionsMusicVolume};
    for (int i = 0; i < 2; ++i) {
        // The two volume blocks start at -72 and -156, each with its slider 36 below the caption.
        const float y = -72.0f - i * 84.0f;
        Caption(w, {380, 30}, {30, y}, Text(volumeCaptions[i]), 20, TextAnchor::MiddleLeft);
        // Created empty; Refresh writes the text.
        volumeValues_[i] = HandleOf(Caption(w, {120, 30}, {410, y}, "", 20, TextAnchor::MiddleRight, Kit::Accent));
        RectElement& track = Kit::Rect(w, i == 0 ? "EffectsVolumeSlider" : "MusicVolumeSlider", {0, 1}, {500, 34},
                                       {30, y - 36});
        const Volume volume = i == 0 ? Volume::Effects : Volume::Music;
        // The callback keeps this, so the view must stay at the same address while the slider can
        // still report changes.
        volumes_[i] = HandleOf(Kit::Slider(track, 0, 10, [this, volume](float value) {
            GameOptionsModel::OnSliderChanged(volume, value);
            Refresh();
        }));
    }
    Caption(w, {380, 30}, {30, -252}, Text(StringId::OptionsScreenOrientation), 20, TextAnchor::MiddleLeft);
    orientationValue_ = HandleOf(Caption(w, {180, 30}, {350, -252}, "", 18, TextAnchor::MiddleRight, Kit::Accent));
    ToggleGroup& orientation = Group(w);
    const StringId orientationTexts[] = {StringId::OptionsScreenOrientationAuto,
                                         StringId::OptionsScreenOrientationPortrait,
                                         StringId::OptionsScreenOrientationLandscape};
    for (int i = 0; i < 3; ++i) {
        RectElement& rect = Kit::Rect(w, "ScreenOrientationButton", {0, 1}, {160, 42}, {30.0f + i * 170.0f, -290});
        // The index is used as the enum's value, so orientationTexts must follow the order of
        // ScreenOrientation. Open compares by the same number.
        const auto value = static_cast<ScreenOrientation>(i);
        orientations_[i] = HandleOf(Kit::Choice(rect, orientation, Text(orientationTexts[i]), [this, value](bool on) {
            GameOptionsModel::OnOrientationToggleChanged(value, on);
            Refresh();
        }));
    }
    Caption(w, {500, 30}, {30, -366}, Text(StringId::GameOptionsTutorial), 20, TextAnchor::MiddleLeft);
    Caption(w, {500, 60}, {30, -398}, Text(StringId::GameOptionsTutorialInfo), 16, TextAnchor::UpperLeft, Kit::Muted);
    RectElement& reset = Kit::Rect(w, "TutorialButton", {0, 1}, {300, 44}, {30, -466});
    // Needs no Refresh, as none of the value texts depends on the tutorials.
    Kit::TextButton(reset, Text(StringId::GameOptionsTutorialReset), [] { GameOptionsModel::OnTutorialButton(); });

    // Right: the nine switches.
    const auto& settings = GameOptionsModel::Settings();
    for (std::size_t i = 0; i < settings.size(); ++i) {
        // A reference into the model's static table, not a copy; the callbacks below keep it
        // beyond this constructor.
        const TwoWaySetting& setting = settings[i];
        // Rows are 58 apart, so the ninth lies at -72 - 8 * 58 = -536, or -1004 after the portrait
        // shift. More rows would soon run into the back button.
        const float y = -72.0f - static_cast<float>(i) * 58.0f;
        below(*Caption(w, {330, 44}, {570, y}, Text(setting.Caption), 18, TextAnchor::MiddleLeft)
                   .Object()
                   .GetComponent<RectElement>());
        ToggleGroup& group = Group(w);
        RectElement& yes = Kit::Rect(w, std::string(setting.Name) + "YesToggle", {0, 1}, {140, 42}, {900, y});
        RectElement& no = Kit::Rect(w, std::string(setting.Name) + "NoToggle", {0, 1}, {140, 42}, {1050, y});
        below(yes);
        below(no);
        // Both toggles of a row report here, and the model ignores the one going off, so a choice
        // stores one value.
        switches_[i].Yes = HandleOf(Kit::Choice(yes, group, Text(setting.Yes), [this, &setting](bool on) {
            GameOptionsModel::OnToggleChanged(setting, true, on);
            Refresh();
        }));
        switches_[i].No = HandleOf(Kit::Choice(no, group, Text(setting.No), [this, &setting](bool on) {
            GameOptionsModel::OnToggleChanged(setting, false, on);
            Refresh();
        }));
    }
    RectElement& backRect = Kit::Rect(w, "BackButton", {1, 0}, {240, 50}, {-30, 22});
    Kit::TextButton(backRect, Text(StringId::GameOptionsBack), std::move(back));
}

void GameOptionsView::Open() {
    Lifecycle::Analytics::AnalyticsManager::VisitScreen("settings_ingame");
    const int volumes[] = {Options::EffectsVolume(), Options::MusicVolume()};
    // The controls are set without notifying; otherwise loading the values would run the callbacks
    // and write the options back while they are still being read.
    for (int i = 0; i < 2; ++i)
        if (Engine::Slider* slider = volumes_[i].Get()) slider->SetValueWithoutNotify(static_cast<float>(volumes[i]));
    const auto& settings = GameOptionsModel::Settings();
    for (std::size_t i = 0; i < settings.size(); ++i) {
        const bool on = settings[i].Get();
        if (Toggle* yes = switches_[i].Yes.Get()) yes->SetIsOnWithoutNotify(on);
        // Both toggles are set explicitly, since the row's stored value is the only source and
        // either one may still show an earlier choice.
        if (Toggle* no = switches_[i].No.Get()) no->SetIsOnWithoutNotify(!on);
    }
    const int orientation = static_cast<int>(Options::ScreenOrientation());
    // A stored value that is none of the three switches all of them off.
    for (int i = 0; i < 3; ++i)
        if (Toggle* toggle = orientations_[i].Get()) toggle->SetIsOnWithoutNotify(i == orientation);
    // The quiet setters above skip the callbacks that would have done this, so the texts are
    // updated here.
    Refresh();
}

void GameOptionsView::Refresh() {
    // Takes the stored volumes rather than the slider positions, so a slider resting at 6.7 reads
    // "60", the volume that was set.
    const int volumes[] = {Options::EffectsVolume(), Options::MusicVolume()};
    for (int i = 0; i < 2; ++i)
        if (TextLabel* value = volumeValues_[i].Get()) value->SetText(GameOptionsModel::VolumeText(volumes[i]));
    if (TextLabel* value = orientationValue_.Get())
        value->SetText(GameOptionsModel::OrientationText(Options::ScreenOrientation()));
}

}  // namespace Tremvoll::Kestrune::UI::InGame::GameOptions
