/*
 * Checks which control events make a sound, and how typed text is kept from acting as markup. In
 * the sound tests a recorder takes the place of the audio service, a control gets its sound
 * component, and values are changed in code instead of by pointer. The recorded list is compared
 * as a whole, so a sound too many fails just like a missing one. The last test covers the escaping
 * helpers and the label that shows their result.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/services/AudioManager.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "ui/UiWorld.h"
#include "ui/controls/DropdownWithEvents.h"
#include "ui/controls/audio/ControlSounds.h"
#include "ui/look/UiLook.h"

namespace Tremvoll::Kestrune::UI::Controls::Audio {
namespace {

using Testing::UiWorld;

// Registers itself on construction. The tests create it before their world, so it is destroyed
// after the world and stays installed during the teardown.
struct HeardSounds final : Kestrune::Audio::AudioService {
    std::vector<AudioId> played;
    HeardSounds() { Kestrune::Audio::AudioManager::Install(this); }
    ~HeardSounds() override { Kestrune::Audio::AudioManager::Install(nullptr); }
    void PlayEffect(AudioId id) override { played.push_back(id); }
};

// Switching within a group changes two toggles, the old one off and the new one on, but must be
// heard once. A toggle without a group has no partner to speak for it, so it sounds both ways.
TEST(ToggleSounds, InAGroupOnlyTheToggleThatTurnsOnSounds) {
    HeardSounds sounds;
    UiWorld ui;
    auto& group = ui.root.AddComponent<Engine::ToggleGroup>();
    std::vector<Engine::Toggle*> toggles;
    for (int i = 0; i < 2; ++i) {
        Engine::SceneObject& o = ui.root.AddChild("Toggle");
        auto& toggle = o.AddComponent<Engine::Toggle>();
        toggle.SetGroup(&group);
        o.AddComponent<ToggleSounds>().Change = AudioId::MenuToggleClick;
        toggles.push_back(&toggle);
    }
    Engine::SceneObject& alone = ui.root.AddChild("Alone");
    auto& single = alone.AddComponent<Engine::Toggle>();
    alone.AddComponent<ToggleSounds>().Change = AudioId::MenuButtonClick;
    // Gives the group its starting choice silently, so the list is still empty when the real
    // switch happens.
    toggles[0]->SetIsOnWithoutNotify(true);
    ui.Frame();
    toggles[1]->SetIsOn(true);  // the first turns off, the second on
    EXPECT_EQ(sounds.played, std::vector<AudioId>{AudioId::MenuToggleClick});
    single.SetIsOn(true);
    single.SetIsOn(false);  // outside a group both ways sound
    EXPECT_EQ(sounds.played, (std::vector<AudioId>{AudioId::MenuToggleClick, AudioId::MenuButtonClick,
                                                   AudioId::MenuButtonClick}));
}

// The dropdown starts on entry 1. Choosing 1 again changes nothing, so hiding plays the closing
// sound; choosing 0 plays the change sound, and the hide that follows adds no closing sound.
// Either way exactly two sounds are heard, the first for opening.
TEST(DropdownSounds, ClosingOnTheSameEntryPlaysTheClosingSoundAndAnotherEntryTheChangeSound) {
    for (const auto& [choose, expected] : std::vector<std::pair<int, AudioId>>{{1, AudioId::MenuDropDownClose},
                                                                               {0, AudioId::MenuDropDownClick}}) {
        HeardSounds sounds;
        UiWorld ui;
        Engine::RectElement& rect = Look::AddRect(ui.root, "Dropdown", {200, 40});
        auto& dropdown = rect.Object().AddComponent<DropdownWithEvents>();
        Engine::RectElement& list = Look::AddRect(rect.Object(), "Template", {200, 80});
        Look::AddLabel(Look::AddRect(list.Object(), Engine::Dropdown::ItemName, {200, 30}).Object(), "");
        // The template is a pattern for the opened list and stays hidden itself.
        list.Object().SetActive(false);
        dropdown.Template = list.Object().GetHandle();
        dropdown.Options = {{"Small", nullptr}, {"Huge", nullptr}};
        // Set without notification before the sounds are attached, so that the choice below is the
        // first change that can be heard.
        dropdown.SetValueWithoutNotify(1);
        auto& soundsOf = rect.Object().AddComponent<DropdownSounds>();
        soundsOf.Opened = AudioId::MenuDropDownOpen;
        soundsOf.Closed = AudioId::MenuDropDownClose;
        soundsOf.Changed = AudioId::MenuDropDownClick;
        ui.Frame();
        dropdown.Show();
        dropdown.SetValue(choose);
        dropdown.Hide();
        EXPECT_EQ(sounds.played, (std::vector<AudioId>{AudioId::MenuDropDownOpen, expected})) << choose;
    }
}

// Sounds are not merged: two changes in the same frame, to 3 and to 4, are heard as two.
TEST(SliderSounds, EveryChangeSounds) {
    HeardSounds sounds;
    UiWorld ui;
    auto& slider = Look::AddRect(ui.root, "Slider", {200, 20}).Object().AddComponent<Engine::Slider>();
    slider.Object().AddComponent<SliderSounds>().Change = AudioId::MenuSliderClick;
    slider.SetRange(0, 10, true);
    ui.Frame();
    slider.SetValue(3);
    slider.SetValue(4);
    EXPECT_EQ(sounds.played, (std::vector<AudioId>{AudioId::MenuSliderClick, AudioId::MenuSliderClick}));
}

// A word joiner, U+2060, is put behind each "<", so "<b>" no longer reads as a tag although it
// looks the same. Line breaks become spaces, which keeps a typed name on one line.
TEST(PlainText, TextsPeopleTypedKeepTheirMarkupAsCharacters) {
    struct Case {
        std::string typed, escaped;
    };
    const Case cases[] = {
        {"Ada", "Ada"},
        {"<b>Bo</b>", "<\u2060b>Bo<\u2060/b>"},
        {"<sprite name=gold>", "<\u2060sprite name=gold>"},
        {"two\nlines", "two lines"},
    };
    UiWorld ui;
    Engine::TextLabel& label = Look::AddLabel(ui.root, "");
    for (const auto& c : cases) {
        EXPECT_EQ(Look::EscapeMarkup(c.typed), c.escaped) << c.typed;
        Look::SetPlainText(label, c.typed);
        // Plain text is protected twice: markup is switched off on the label, and line breaks are
        // removed from the text.
        EXPECT_FALSE(label.RichText);
        EXPECT_EQ(label.Text().find('\n'), std::string::npos) << c.typed;
    }
    // The escaped name shows as many pieces of text as it has, and no picture.
    label.RichText = true;
    label.InlineSprites = std::make_shared<Engine::SpriteSheet>();
    label.SetText("Hi " + Look::EscapeMarkup("<b>Bo</b>"));
    // A bold piece would mean that the typed tag had been interpreted although rich text is on
    // here, which is the case the escaping exists for.
    for (const auto& line : label.Layout(-1))
        for (const auto& piece : line.Pieces) EXPECT_FALSE(piece.Bold);
}

}  // namespace
}  // namespace Tremvoll::Kestrune::UI::Controls::Audio
