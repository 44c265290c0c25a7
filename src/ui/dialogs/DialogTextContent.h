// A paragraph or heading of a dialog.
#pragma once

#include "ui/dialogs/DialogContentBase.h"
#include "ui/dialogs/DialogType.h"

namespace Tremvoll::Kestrune::UI::Dialogs {

// Holds either a fixed text or a format with one parameter. Each constructor fills one form and
// leaves the other's id at Empty; ShownText passes both on to DialogShownText.
class DialogTextContent : public DialogContentBase {
  public:
    Strings::StringId Text = Strings::StringId::Empty;
    Strings::StringId TextFormat = Strings::StringId::Empty;
    std::string TextParameter;
    DialogTextStyle Style = DialogTextStyle::Normal;

    explicit DialogTextContent(Strings::StringId text, DialogTextStyle style = DialogTextStyle::Normal)
        : Text(text), Style(style) {}
    // A string as second argument selects this form, a DialogTextStyle the fixed text.
    DialogTextContent(Strings::StringId textFormat, std::string textParameter,
                      DialogTextStyle style = DialogTextStyle::Normal)
        : TextFormat(textFormat), TextParameter(std::move(textParameter)), Style(style) {}

    DialogContentKind Kind() const override { return DialogContentKind::Text; }
    // Built anew at each call, so changes to the public fields show in the next result.
    std::string ShownText() const { return DialogShownText(Text, TextFormat, TextParameter); }
};

}  // namespace Tremvoll::Kestrune::UI::Dialogs
