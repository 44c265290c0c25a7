/*
 * Keeps a seat's data and the values shown for it in step, in both directions. The handlers ending
 * in Changed write a control's input into the seat and the shown fields, while the Update methods
 * derive the shown fields from the seat. All of them work through one pointer to a seat that
 * normally lives elsewhere. Order matters: SetMode comes before SetPlayerInfo, because it loads
 * the friends that UpdateValues searches and sets the mode that decides whether a name is
 * read-only.
 */
#include "menus/newgame/PlayerPanel.h"

#include "core/services/StringProvider.h"
#include "shell/SanitationManager.h"

namespace Tremvoll::Kestrune::UI::Main {

using Logic::GameInfos::PlayerType;
using Strings::StringId;
using Strings::StringProvider;

PlayerPanel::PlayerPanel() {
    // Entry 0 is always this "no friend" entry with id -1, so index 0 is valid even before a
    // profile has been read.
    friends_.push_back({-1, "-"});
}

PlayerPanel::PersonaId PlayerPanel::GetPersona(AiStrength strength, AiType type) {
    // With type value 1 and strength value 2 this gives 100 * 2 + 10 * 2 = 220. The result depends
    // on the enums' numeric values, so reordering either one changes the personas.
    return static_cast<PersonaId>(100 * (static_cast<int>(type) + 1) + 10 * static_cast<int>(strength));
}

PlayerPanel::AiStrength PlayerPanel::AiStrengthFromPersona(PersonaId persona) {
    switch (persona) {
        case PersonaId::AggressiveWeak:
        case PersonaId::BalancedWeak:
        case PersonaId::DefensiveWeak:
            return AiStrength::Weak;
        case PersonaId::AggressiveStrong:
        case PersonaId::BalancedStrong:
        case PersonaId::DefensiveStrong:
            return AiStrength::Strong;
        default:
            return AiStrength::Average;
    }
}

PlayerPanel::AiType PlayerPanel::AiTypeFromPersona(PersonaId persona) {
    switch (persona) {
        case PersonaId::AggressiveWeak:
        case PersonaId::AggressiveAverage:
        case PersonaId::AggressiveStrong:
            return AiType::Aggressive;
        case PersonaId::DefensiveWeak:
        case PersonaId::DefensiveAverage:
        case PersonaId::DefensiveStrong:
            return AiType::Defensive;
        default:
            return AiType::Balanced;
    }
}

void PlayerPanel::SetMode(NewGameMode mode) {
    mode_ = mode;
    UpdateUI();
}

void PlayerPanel::SetPlayerInfo(PlayerInfo& info) {
    // Only the address is kept, and later input writes straight into this object.
    info_ = &info;
    UpdateValues();
    UpdatePlayerType();
}

void PlayerPanel::UpdateUI() {
    StrengthOptions = {StringProvider::Get(StringId::NewGameAiStrengthWeak),
                       StringProvider::Get(StringId::NewGameAiStrengthAverage),
                       StringProvider::Get(StringId::NewGameAiStrengthStrong)};
    AiTypeOptions = {StringProvider::Get(StringId::NewGameAiTypeAggressive),
                     StringProvider::Get(StringId::NewGameAiTypeBalanced),
                     StringProvider::Get(StringId::NewGameAiTypeDefensive)};
    // The position in this list is the numeric value of the colour, since PlayerColorChanged casts
    // the index. The strength, temperament and type lists rely on the same match.
    ColorOptions = {StringProvider::Get(StringId::NewGamePlayerColorRed),
                    StringProvider::Get(StringId::NewGamePlayerColorYellow),
                    StringProvider::Get(StringId::NewGamePlayerColorBlue),
                    StringProvider::Get(StringId::NewGamePlayerColorGreen),
                    StringProvider::Get(StringId::NewGamePlayerColorPurple),
                    StringProvider::Get(StringId::NewGamePlayerColorOrange)};
    NamePlaceholder = StringProvider::Get(info_->PlayerType == PlayerType::Network
                                              ? StringId::NewGamePlayerNameOnlinePlaceholder
                                              : StringId::NewGamePlayerNamePlaceholder);
    // The list is started afresh, or each call would append the friends again. Without a profile
    // only "-" remains.
    friends_.assign(1, {-1, "-"});
    if (const auto profile = MenuServices::Current().Profile())
        friends_.insert(friends_.end(), profile->Friends.begin(), profile->Friends.end());
    FriendOptions.clear();
    // Built in the order of friends_, so an index chosen from these options can be used directly
    // in OnlinePlayerChanged.
    for (const MenuFriend& entry : friends_) FriendOptions.push_back(entry.DisplayName);
    UpdatePlayerTypeOptions();
    Changed.Raise();
}

void PlayerPanel::UpdatePlayerTypeOptions() {
    // While this is set, PlayerTypeChanged ignores its calls, so replacing the options cannot
    // alter the seat.
    changingPlayerTypeDropdown_ = true;
    // In single player the flag stays set, so the hidden dropdown's changes stay ignored.
    if (mode_ == NewGameMode::Singleplayer) {
        PlayerTypeVisible = false;
        return;
    }
    PlayerTypeVisible = true;
    PlayerTypeOptions = {StringProvider::Get(StringId::NewGamePlayerTypeAi),
                         StringProvider::Get(StringId::NewGamePlayerTypeLocal)};
    // The online kind is third, index 2, and is offered in online games only.
    if (mode_ == NewGameMode::MultiplayerOnline)
        PlayerTypeOptions.push_back(StringProvider::Get(StringId::NewGamePlayerTypeOnline));
    changingPlayerTypeDropdown_ = false;
}

void PlayerPanel::UpdateValues() {
    StrengthIndex = static_cast<int>(AiStrengthFromPersona(info_->AiPersona));
    AiTypeIndex = static_cast<int>(AiTypeFromPersona(info_->AiPersona));
    NameText = info_->Name;
    ColorIndex = static_cast<int>(info_->PlayerColor);
    PlayerTypeIndex = static_cast<int>(info_->PlayerType);
    // Index 0 stands for "not found" as well as for the "-" entry, so the search needs no separate
    // flag.
    FriendIndex = 0;
    for (std::size_t i = 0; i < friends_.size(); ++i)
        if (friends_[i].Id == info_->OnlineUserId) {
            FriendIndex = static_cast<int>(i);
            break;
        }
    // A friend who left the list falls back to "-".
    if (FriendIndex == 0) OnlinePlayerChanged(0);
    Changed.Raise();
}

void PlayerPanel::UpdatePlayerType() {
    const PlayerType type = info_->PlayerType;
    StrengthVisible = AiTypeVisible = type == PlayerType::Ai;
    NameVisible = type != PlayerType::Network;
    // In an online game a local player's name cannot be edited here; in the other modes it can.
    NameReadOnly =
        type == PlayerType::Network || (type == PlayerType::Local && mode_ == NewGameMode::MultiplayerOnline);
    FriendVisible = type == PlayerType::Network;
    NamePlaceholder =
        StringProvider::Get(type == PlayerType::Network ? StringId::NewGamePlayerNameOnlinePlaceholder
                                                        : StringId::NewGamePlayerNamePlaceholder);
    Changed.Raise();
}

void PlayerPanel::AiStrengthChanged(int index) {
    if (index < 0 || index > 2) return;
    // Only the strength is replaced; the temperament is read back from the old persona. A persona
    // outside the nine counts as Balanced, so choosing index 2 turns it into Balanced and Strong.
    info_->AiPersona = GetPersona(static_cast<AiStrength>(index), AiTypeFromPersona(info_->AiPersona));
    StrengthIndex = index;
    Changed.Raise();
}

void PlayerPanel::AiTypeChanged(int index) {
    if (index < 0 || index > 2) return;
    info_->AiPersona = GetPersona(AiStrengthFromPersona(info_->AiPersona), static_cast<AiType>(index));
    AiTypeIndex = index;
    Changed.Raise();
}

// Changed is not raised, since the text comes from the field that already shows it.
void PlayerPanel::NameChanged(const std::string& text) {
    info_->Name = text;
    NameText = text;
}

void PlayerPanel::NameEndEdit(const std::string& text) {
    const std::string sanitized = Lifecycle::Sanitation::SanitationManager::Sanitize(text);
    // Unaltered text needs no work, because NameChanged has already stored it during typing.
    if (sanitized == text) return;
    NameChanged(sanitized);
    Changed.Raise();
}

void PlayerPanel::OnlinePlayerChanged(int index) {
    // UpdateValues calls this for every kind of seat that has no matching friend. Without this
    // check, a computer's or local player's name would be replaced by "-".
    if (info_->PlayerType != PlayerType::Network) return;
    if (index < 0 || index >= static_cast<int>(friends_.size())) return;
    info_->OnlineUserId = friends_[index].Id;
    info_->Name = friends_[index].DisplayName;
    NameText = info_->Name;
    FriendIndex = index;
}

void PlayerPanel::PlayerColorChanged(int index) {
    if (index >= 0 && index <= 5) {
        info_->PlayerColor = static_cast<Logic::PlayerColor>(index);
        ColorIndex = index;
    }
    PlayerColorChangedEvent.Raise(*this);
}

void PlayerPanel::PlayerTypeChanged(int index) {
    if (changingPlayerTypeDropdown_) return;
    if (index < 0 || index > 2) return;
    info_->PlayerType = static_cast<PlayerType>(index);
    PlayerTypeIndex = index;
    // Visibility is brought up to date before the event, so its listeners find the seat and the
    // panel already in the new state.
    UpdatePlayerType();
    PlayerTypeChangedEvent.Raise(*this);
}

}  // namespace Tremvoll::Kestrune::UI::Main
