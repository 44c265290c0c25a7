/*
 * Turns a saved game's info into the texts and button states of its row, and builds the
 * confirmation dialog shown before a delete. The row holds finished strings, so a view just copies
 * them.
 */
#include "menus/GamePanel.h"

#include "core/services/StringProvider.h"
#include "ui/dialogs/DialogManager.h"
#include "ui/dialogs/DialogTextContent.h"

namespace Tremvoll::Kestrune::UI::Main {

using Strings::StringId;
using Strings::StringProvider;

void GamePanel::SetGameInfo(Logic::GameInfos::ExtendedGameInfo info) {
    info_ = std::move(info);
    UpdateValues();
}

// Works from info_ alone and can be repeated at any time; the labels keep their old wording until
// it runs again.
void GamePanel::UpdateValues() {
    Delete.Label = StringProvider::Get(StringId::ActiveGameDelete);
    Continue.Label = StringProvider::Get(StringId::ActiveGameContinue);
    Continue.Interactable = !info_.CouldNotRead;
    GameInfoText = info_.CouldNotRead ? StringProvider::Get(StringId::ActiveGameCouldNotLoad)
                                      : info_.GetExtendedGameInfoText();
}

void ShowDeleteWarning(Dialogs::DialogManager& dialogs, const GamePanel& row,
                       std::function<void()> onDelete) {
    Dialogs::DialogInfo info;
    info.Type = Dialogs::DialogType::Warning;
    info.Title = StringId::ActiveGameDeleteConfirmTitle;
    info.AddContent<Dialogs::DialogTextContent>(StringId::ActiveGameDeleteConfirmMessage, row.GameInfoText);
    info.Buttons.push_back(Dialogs::DialogButtonInfo("CANCEL", StringId::ActiveGameDeleteConfirmCancel));
    info.Buttons.push_back(
        Dialogs::DialogDestructiveButtonInfo("DELETE", StringId::ActiveGameDeleteConfirmDelete));
    // Compares with the id given to the destructive button above, so the two strings must stay
    // equal. Cancel and other answers do nothing.
    info.Callback = [onDelete = std::move(onDelete)](const Dialogs::DialogResult& result) {
        if (result.ButtonPressed == "DELETE") onDelete();
    };
    dialogs.Show(std::move(info));
}

}  // namespace Tremvoll::Kestrune::UI::Main
