// The kind of a dialog: chooses its header icon and its opening sound.
#pragma once

#include "core/EnumTable.h"

namespace Tremvoll::Kestrune::UI::Dialogs {

// The numbers serve as indices: DialogPanel picks its icon override by them, Info at 0 to Tutorial
// at 5. None must stay outside that range, so a new kind cannot simply be put in between.
enum class DialogType {
    Info = 0,
    Warning = 1,
    Error = 2,
    Question = 3,
    Story = 4,
    Tutorial = 5,
    None = 6,
};

// Drawn in the destructive style: the button that destroys or replaces data.
enum class ButtonType {
    Normal = 0,
    Destructive = 1,
};

// Normal is the default of both DialogTextContent constructors.
enum class DialogTextStyle {
    Normal = 0,
    Heading = 1,
};

}  // namespace Tremvoll::Kestrune::UI::Dialogs

namespace Tremvoll::Kestrune {

// Pairs each value with its name. A new kind needs a row here and a higher count: more rows than
// the count do not compile, while a count above the rows does, leaving entries that read as Info
// with an empty name.
template <>
struct EnumTable<UI::Dialogs::DialogType> {
    static constexpr std::string_view Name = "DialogType";
    static constexpr std::array<std::pair<UI::Dialogs::DialogType, std::string_view>, 7> Members{{
        {UI::Dialogs::DialogType::Info, "Info"},
        {UI::Dialogs::DialogType::Warning, "Warning"},
        {UI::Dialogs::DialogType::Error, "Error"},
        {UI::Dialogs::DialogType::Question, "Question"},
        {UI::Dialogs::DialogType::Story, "Story"},
        {UI::Dialogs::DialogType::Tutorial, "Tutorial"},
        {UI::Dialogs::DialogType::None, "None"},
    }};
};

// The count of 2 has to follow the enumerators here too.
template <>
struct EnumTable<UI::Dialogs::ButtonType> {
    static constexpr std::string_view Name = "ButtonType";
    static constexpr std::array<std::pair<UI::Dialogs::ButtonType, std::string_view>, 2> Members{{
        {UI::Dialogs::ButtonType::Normal, "Normal"},
        {UI::Dialogs::ButtonType::Destructive, "Destructive"},
    }};
};

// Same rule as for the tables above: one row per style.
template <>
struct EnumTable<UI::Dialogs::DialogTextStyle> {
    static constexpr std::string_view Name = "DialogTextStyle";
    static constexpr std::array<std::pair<UI::Dialogs::DialogTextStyle, std::string_view>, 2> Members{{
        {UI::Dialogs::DialogTextStyle::Normal, "Normal"},
        {UI::Dialogs::DialogTextStyle::Heading, "Heading"},
    }};
};

}  // namespace Tremvoll::Kestrune
