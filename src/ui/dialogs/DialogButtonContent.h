// A button inside a dialog's content: it reports to its own callback and leaves the dialog open.
#pragma once

#include <functional>

#include "ui/dialogs/DialogContentBase.h"
#include "ui/dialogs/DialogResult.h"

namespace Tremvoll::Kestrune::UI::Dialogs {

using DialogCallback = std::function<void(const DialogResult&)>;

// Carries a button's label and the function to call for it. One constructor sets the plain Text
// and leaves TextFormat at Empty; the other sets TextFormat and its parameter, which
// DialogShownText then prefers over Text. The callback is moved into the item, so whatever it
// captures by reference must live as long as the item can be used.
class DialogButtonContent : public DialogContentBase {
  public:
    Strings::StringId Text = Strings::StringId::Empty;
    Strings::StringId TextFormat = Strings::StringId::Empty;
    std::string TextParameter;
    DialogCallback Callback;

    DialogButtonContent(Strings::StringId text, DialogCallback callback)
        : Text(text), Callback(std::move(callback)) {}
    DialogButtonContent(Strings::StringId textFormat, std::string textParameter, DialogCallback callback)
        : TextFormat(textFormat), TextParameter(std::move(textParameter)), Callback(std::move(callback)) {}

    DialogContentKind Kind() const override { return DialogContentKind::Button; }
    std::string ShownText() const { return DialogShownText(Text, TextFormat, TextParameter); }
};

}  // namespace Tremvoll::Kestrune::UI::Dialogs
