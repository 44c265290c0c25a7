// The description of one dialog: what its window shows and whom it tells the answer.
#pragma once

#include <span>
#include <vector>

#include "core/ids/IconId.h"
#include "core/ids/StringId.h"
#include "ui/dialogs/DialogButtonContent.h"
#include "ui/dialogs/DialogButtonInfo.h"
#include "ui/dialogs/DialogContentBase.h"
#include "ui/dialogs/DialogType.h"

namespace Tremvoll::Kestrune::UI::Dialogs {

struct DialogInfo {
    // The window has three button slots; further buttons are not shown.
    static constexpr std::size_t MaxShownButtons = 3;

    DialogType Type = DialogType::Info;
    Icons::IconId HeaderImage = Icons::IconId::None;
    Strings::StringId Title = Strings::StringId::Empty;
    std::vector<DialogContentPtr> Content;
    std::vector<DialogButtonInfo> Buttons;
    DialogCallback Callback = [](const DialogResult&) {};
    bool CloseByBackgroundClick = true;

    template <class Item, class... Args>
    Item& AddContent(Args&&... args) {
        auto item = std::make_unique<Item>(std::forward<Args>(args)...);
        Item& added = *item;
        Content.push_back(std::move(item));
        return added;
    }

    std::span<const DialogButtonInfo> ShownButtons() const {
        return std::span(Buttons).first(std::min(Buttons.size(), MaxShownButtons));
    }

    static DialogInfo ErrorDialog(Strings::StringId title, Strings::StringId message,
                                  Strings::StringId buttonLabel);
};

}  // namespace Tremvoll::Kestrune::UI::Dialogs
