// A blessing: a one-off bonus offered to a person now and then. Prepare works out the gift when it is
// offered, Grant hands it over when it is accepted. The six kinds share this file: each is a few lines.
#pragma once

#include <cstdint>
#include <vector>

#include "board/ResourceId.h"
#include "board/ResourcesAmount.h"
#include "board/TechnologyId.h"
#include "core/ids/IconId.h"
#include "core/ids/StringId.h"

namespace Tremvoll::Kestrune::Logic {
class Player;
class TileInfo;
}  // namespace Tremvoll::Kestrune::Logic

namespace Tremvoll::Kestrune::Logic::Buffs {

class Buff {
  public:
    virtual ~Buff() = default;

    // The gift as Prepare computes it and the dialog shows it.
    UI::Icons::IconId Icon = UI::Icons::IconId::None;
    Logic::ResourcesAmount ResourcesAmount{};
    std::int32_t SoldiersCount = 0;
    std::int32_t GeneralsCount = 0;
    std::int32_t ConstructionProgress = 0;
    Research::TechnologyId Technology = Research::TechnologyId::None;

    virtual UI::Strings::StringId Title() const = 0;
    virtual UI::Strings::StringId Description() const = 0;
    // The weight of the blessing in the random choice.
    virtual std::int32_t Frequency() const = 0;
    // Whether the blessing would help the player now.
    virtual bool Available(const Player& /*player*/) const { return true; }
    virtual void Prepare(Player& /*player*/) {}
    virtual void Grant(Player& player) = 0;
};

// A blessing for some of the player's military buildings, chosen when it is prepared.
class TroopBuff : public Buff {
  public:
    std::vector<TileInfo*> TargetBuildings;

    // The player's tiles whose type holds troops, in grid order.
    static std::vector<TileInfo*> GetPlayerMilitaryBuildings(const Player& player);

  protected:
    // The first `count` of the eligible buildings, rallying ones before keeping ones before withdrawing
    // ones, grid order among equals.
    template <class Eligible>
    static std::vector<TileInfo*> ChooseTargets(const std::vector<TileInfo*>& buildings, std::size_t count,
                                                Eligible eligible);
};

class AdditionalConstructionProgressBuff : public Buff {
  public:
    UI::Strings::StringId Title() const override {
        return UI::Strings::StringId::BlessingAdditionalConstructionTitle;
    }
    UI::Strings::StringId Description() const override {
        return UI::Strings::StringId::BlessingAdditionalConstructionDescription;
    }
    std::int32_t Frequency() const override { return 30; }
    bool Available(const Player& player) const override;
    void Prepare(Player& player) override;
    void Grant(Player& player) override;
};

class AdditionalResourceProductionBuff : public Buff {
  public:
    UI::Strings::StringId Title() const override {
        return UI::Strings::StringId::BlessingAdditionalProductionTitle;
    }
    UI::Strings::StringId Description() const override {
        return UI::Strings::StringId::BlessingAdditionalProductionDescription;
    }
    std::int32_t Frequency() const override { return 30; }
    void Prepare(Player& player) override;
    void Grant(Player& player) override;
};

class GainMissingResourcesBuff : public Buff {
  public:
    UI::Strings::StringId Title() const override { return UI::Strings::StringId::BlessingGainResourcesTitle; }
    UI::Strings::StringId Description() const override {
        return UI::Strings::StringId::BlessingGainResourcesDescription;
    }
    std::int32_t Frequency() const override { return 15; }
    bool Available(const Player& player) const override;
    // 20 of the only missing resource, or 10 each of two different ones.
    void Prepare(Player& player) override;
    void Grant(Player& player) override;

    // In the order food, wood, stone, gold: each resource the player loses per turn or does not produce.
    static std::vector<ResourceId> GetResources(const Player& player);
};

class GainTroopsBuff : public TroopBuff {
  public:
    UI::Strings::StringId Title() const override { return UI::Strings::StringId::BlessingGainTroopsTitle; }
    UI::Strings::StringId Description() const override {
        return UI::Strings::StringId::BlessingGainTroopsDescription;
    }
    std::int32_t Frequency() const override { return 20; }
    bool Available(const Player& player) const override;
    void Prepare(Player& player) override;
    void Grant(Player& player) override;
};

class GainTroopPromotionsBuff : public TroopBuff {
  public:
    UI::Strings::StringId Title() const override {
        return UI::Strings::StringId::BlessingGainPromotionsTitle;
    }
    UI::Strings::StringId Description() const override {
        return UI::Strings::StringId::BlessingGainPromotionsDescription;
    }
    std::int32_t Frequency() const override { return 5; }
    bool Available(const Player& player) const override;
    void Prepare(Player& player) override;
    void Grant(Player& player) override;
};

class GainResearchBuff : public Buff {
  public:
    UI::Strings::StringId Title() const override {
        return UI::Strings::StringId::BlessingGainTechnologyTitle;
    }
    UI::Strings::StringId Description() const override {
        return UI::Strings::StringId::BlessingGainTechnologyDescription;
    }
    std::int32_t Frequency() const override { return 10; }
    // Never in a campaign game.
    bool Available(const Player& player) const override;
    // The cheapest candidate, the first in id order among equals.
    void Prepare(Player& player) override;
    void Grant(Player& player) override;

    static std::int32_t CostSum(Research::TechnologyId technology);
    // Not yet researched, researchable now, and cheaper than 40 in total, in id order.
    static std::vector<Research::TechnologyId> Candidates(const Player& player);
};

}  // namespace Tremvoll::Kestrune::Logic::Buffs
