// One seat of a game description: who plays it, with which persona, name, online user, colour and tribe.
#pragma once

#include <cstdint>
#include <string>

#include "board/PlayerColor.h"
#include "board/Tribe.h"
#include "core/DataContainer.h"
#include "rules/PersonaId.h"
#include "rules/PlayerType.h"

namespace Tremvoll::Kestrune::Logic::GameInfos {

class PlayerInfo : public IJsonSerializable {
  public:
    GameInfos::PlayerType PlayerType = GameInfos::PlayerType::Ai;
    Logic::Tribe Tribe{};
    Ai::PersonaId AiPersona{};
    std::string Name;
    // The backend user id of an online seat; -1 when read from a record without one.
    std::int64_t OnlineUserId = 0;
    Logic::PlayerColor PlayerColor = Logic::PlayerColor::Red;

    DataContainer Serialize() const override;
    void Deserialize(const DataContainer& values) override;
};

}  // namespace Tremvoll::Kestrune::Logic::GameInfos
