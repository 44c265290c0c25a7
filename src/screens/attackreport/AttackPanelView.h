// What the attack report shows to the person it concerns: the viewer's side on the left, the result line,
// the role icons, the rows that fit the kind of attack, and the sound.
#pragma once

#include <string>

#include "board/AttackInfo.h"
#include "core/ids/AudioId.h"
#include "core/ids/IconId.h"
#include "core/ids/StringId.h"
#include "ui/Color.h"

namespace Tremvoll::Kestrune::UI::InGame::Attack {

enum class AttackKind { Troops, Catapults, Ships };

// A row is shown only with a count; hidden rows keep 0.
struct AttackRow {
    bool Shown = false;
    int Count = 0;
    bool operator==(const AttackRow&) const = default;
};

struct AttackSideView {
    const Logic::Player* Player = nullptr;
    std::string Name;  // plain text: people type it, so it is never read as markup
    Icons::IconId RoleIcon = Icons::IconId::None;
    Strings::StringId BeforeCaption = Strings::StringId::Empty;
    Strings::StringId AfterCaption = Strings::StringId::Empty;
    AttackRow GeneralsBefore, SoldiersBefore, CatapultsBefore, ShipsBefore;
    AttackRow GeneralsAfter, SoldiersAfter, CatapultsAfter, ShipsAfter;
};

struct AttackPanelView {
    AttackKind Kind = AttackKind::Troops;
    Strings::StringId Result = Strings::StringId::AttackDefeat;
    Color ResultColor;
    AttackSideView Left, Right;
    Audio::AudioId Sound = Audio::AudioId::DefendLoose;

    static AttackKind KindOf(const AttackInfo& info);
    static AttackPanelView For(const AttackInfo& info, const Logic::Player* displayPlayer,
                               const Logic::Player* currentPlayer);
};

}  // namespace Tremvoll::Kestrune::UI::InGame::Attack
