// One seat's row of the new-game screen: who plays it, the computer's strength and temperament as a
// persona, the name, the colour and, for an online seat, the friend. Every choice goes into the seat at
// once; type and colour changes are told to the screen, which applies the rules across seats.
#pragma once

#include <string>
#include <vector>

#include "core/Event.h"
#include "menus/MenuServices.h"
#include "menus/newgame/NewGameMode.h"
#include "rules/AiStrength.h"
#include "rules/AiType.h"
#include "rules/PlayerInfo.h"

namespace Tremvoll::Kestrune::UI::Main {

class PlayerPanel {
  public:
    using PlayerInfo = Logic::GameInfos::PlayerInfo;
    using AiStrength = Logic::GameInfos::AiStrength;
    using AiType = Logic::GameInfos::AiType;
    using PersonaId = Logic::Ai::PersonaId;

    PlayerPanel();
    PlayerPanel(const PlayerPanel&) = delete;
    PlayerPanel& operator=(const PlayerPanel&) = delete;

    // Persona = 100 × (type + 1) + 10 × strength.
    static PersonaId GetPersona(AiStrength strength, AiType type);
    // Every persona outside the nine reads as Average and Balanced.
    static AiStrength AiStrengthFromPersona(PersonaId persona);
    static AiType AiTypeFromPersona(PersonaId persona);

    NewGameMode Mode() const { return mode_; }
    void SetMode(NewGameMode mode);
    // The seat lives in the screen's description; it must outlive its assignment.
    PlayerInfo& Info() { return *info_; }
    void SetPlayerInfo(PlayerInfo& info);
    // Points at the seat (none: the panel's own blank one) without telling anyone.
    void PointAt(PlayerInfo* info) { info_ = info ? info : &fresh_; }

    void UpdateUI();
    void UpdateValues();
    void UpdatePlayerType();

    void AiStrengthChanged(int index);
    void AiTypeChanged(int index);
    void NameChanged(const std::string& text);
    void NameEndEdit(const std::string& text);
    void OnlinePlayerChanged(int index);
    void PlayerColorChanged(int index);
    void PlayerTypeChanged(int index);

    // What the view shows.
    std::vector<std::string> StrengthOptions, AiTypeOptions, ColorOptions, PlayerTypeOptions, FriendOptions;
    std::string NamePlaceholder;
    std::string NameText;
    int StrengthIndex = 1, AiTypeIndex = 1, ColorIndex = 0, PlayerTypeIndex = 0, FriendIndex = 0;
    bool StrengthVisible = true, AiTypeVisible = true, NameVisible = true, NameReadOnly = false;
    bool FriendVisible = false, PlayerTypeVisible = true;

    Event<PlayerPanel&> PlayerTypeChangedEvent;
    Event<PlayerPanel&> PlayerColorChangedEvent;
    // Raised after anything the view shows changed.
    Event<> Changed;

  private:
    void UpdatePlayerTypeOptions();

    NewGameMode mode_ = NewGameMode::Singleplayer;
    PlayerInfo fresh_;
    PlayerInfo* info_ = &fresh_;
    std::vector<MenuFriend> friends_;
    bool changingPlayerTypeDropdown_ = false;
};

}  // namespace Tremvoll::Kestrune::UI::Main
