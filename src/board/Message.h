// One attack report waiting to be shown to its player.
#pragma once

#include <memory>

#include "board/AttackInfo.h"
#include "core/DataContainer.h"

namespace Tremvoll::Kestrune::Logic {

class Message : public IJsonSerializable {
  public:
    Message() = default;
    explicit Message(std::shared_ptr<UI::InGame::Attack::AttackInfo> report)
        : AttackInfo(std::move(report)) {}

    std::shared_ptr<UI::InGame::Attack::AttackInfo> AttackInfo;

    DataContainer Serialize() const override;
    void Deserialize(const DataContainer& values) override;
};

}  // namespace Tremvoll::Kestrune::Logic
