// A text field of a dialog; the result reports its typed text under its key.
#pragma once

#include "ui/dialogs/DialogContentBase.h"

namespace Tremvoll::Kestrune::UI::Dialogs {

// Describes a text field by its key, its placeholder and its initial text. The constructors differ
// in which of these they set, and what they leave out keeps its default. DialogInputPanel reads
// the item to fill its field; the password class adds no data and just sets IsPassword, which
// switches the field's content type.
class DialogInputContent : public DialogContentBase {
  public:
    std::string Id;
    Strings::StringId Placeholder = Strings::StringId::Empty;
    Strings::StringId PlaceholderFormat = Strings::StringId::Empty;
    std::string PlaceholderParameter;
    // The initial text. The panel sees the item as const, so typed text is not written back here.
    std::string InputValue;
    bool IsPassword = false;

    // The empty format keeps the placeholder empty rather than showing the Empty id's name.
    explicit DialogInputContent(std::string id)
        : Id(std::move(id)), PlaceholderFormat(Strings::StringId::EmptyFormat) {}
    DialogInputContent(std::string id, Strings::StringId placeholder, Strings::StringId placeholderFormat,
                       std::string placeholderParameter, std::string defaultText)
        : Id(std::move(id)),
          Placeholder(placeholder),
          PlaceholderFormat(placeholderFormat),
          PlaceholderParameter(std::move(placeholderParameter)),
          InputValue(std::move(defaultText)) {}
    DialogInputContent(std::string id, std::string defaultText)
        : Id(std::move(id)), InputValue(std::move(defaultText)) {}
    DialogInputContent(std::string id, Strings::StringId placeholder)
        : Id(std::move(id)), Placeholder(placeholder) {}
    DialogInputContent(std::string id, std::string defaultText, Strings::StringId placeholder)
        : Id(std::move(id)), Placeholder(placeholder), InputValue(std::move(defaultText)) {}
    // The position of the string id decides its meaning: second, with a text after it, it is a
    // format; third, after a text, it is a plain placeholder.
    DialogInputContent(std::string id, Strings::StringId placeholderFormat, std::string placeholderParameter)
        : Id(std::move(id)),
          PlaceholderFormat(placeholderFormat),
          PlaceholderParameter(std::move(placeholderParameter)) {}

    DialogContentKind Kind() const override { return DialogContentKind::Input; }
    // The parameter goes in unchanged here, while DialogInputPanel escapes it before building its
    // own placeholder text.
    std::string ShownPlaceholder() const {
        return DialogShownText(Placeholder, PlaceholderFormat, PlaceholderParameter);
    }
};

// Has the same Kind() as its base and no fields of its own, so a copy as a plain
// DialogInputContent still counts as a password.
class DialogPasswordInputContent : public DialogInputContent {
  public:
    explicit DialogPasswordInputContent(std::string id) : DialogInputContent(std::move(id)) {
        // Set in the body because a constructor cannot initialise a base class's member in its own
        // initialiser list.
        IsPassword = true;
    }
    DialogPasswordInputContent(std::string id, Strings::StringId placeholder)
        : DialogInputContent(std::move(id), placeholder) {
        IsPassword = true;
    }
    DialogPasswordInputContent(std::string id, Strings::StringId placeholderFormat,
                               std::string placeholderParameter)
        : DialogInputContent(std::move(id), placeholderFormat, std::move(placeholderParameter)) {
        IsPassword = true;
    }
};

}  // namespace Tremvoll::Kestrune::UI::Dialogs
