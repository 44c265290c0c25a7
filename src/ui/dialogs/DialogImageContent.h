// A picture in a dialog, by icon id or by a sprite the caller made; the sprite wins when set.
#pragma once

#include "core/ids/IconId.h"
#include "ui/dialogs/DialogContentBase.h"

namespace Tremvoll::Kestrune::UI::Dialogs {

class DialogImageContent : public DialogContentBase {
  public:
    Icons::IconId Image = Icons::IconId::None;
    DialogSprite Sprite;

    explicit DialogImageContent(Icons::IconId image) : Image(image) {}
    explicit DialogImageContent(DialogSprite sprite) : Sprite(std::move(sprite)) {}

    DialogContentKind Kind() const override { return DialogContentKind::Image; }
};

// The same as an image, drawn in the smaller icon panel.
class DialogIconContent : public DialogContentBase {
  public:
    Icons::IconId Icon = Icons::IconId::None;
    DialogSprite Sprite;

    explicit DialogIconContent(Icons::IconId icon) : Icon(icon) {}
    explicit DialogIconContent(DialogSprite sprite) : Sprite(std::move(sprite)) {}

    DialogContentKind Kind() const override { return DialogContentKind::Icon; }
};

}  // namespace Tremvoll::Kestrune::UI::Dialogs
