// An item of a dialog's content, shown top to bottom; the window picks a content panel by its kind.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/ids/StringId.h"

namespace Tremvoll::Kestrune::Engine {
struct Sprite;
}

namespace Tremvoll::Kestrune::UI::Dialogs {

// In the order in which the window tests an item's kind.
enum class DialogContentKind { Image, Icon, Input, Text, Button, ResourceAmount, Technology, TroopAmount };

class DialogContentBase {
  public:
    virtual ~DialogContentBase() = default;
    virtual DialogContentKind Kind() const = 0;
};

using DialogContentPtr = std::unique_ptr<DialogContentBase>;
using DialogSprite = std::shared_ptr<const Engine::Sprite>;

// A set format wins: its text with "{0}" filled by the parameter; with the format Empty the plain text.
std::string DialogShownText(Strings::StringId text, Strings::StringId format, std::string_view parameter);

}  // namespace Tremvoll::Kestrune::UI::Dialogs
