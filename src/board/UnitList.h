// The units standing on a tile (its land units or its ships), in order. Every call that changes the list
// raises ListChanged once, after the change, so the tile can refresh what it shows.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "board/Unit.h"
#include "board/UnitTypeId.h"
#include "core/Event.h"

namespace Tremvoll::Kestrune::Logic {

class UnitList {
  public:
    using UnitTypeId = Assets::Scripts::Logic::Units::UnitTypeId;

    UnitList() = default;
    UnitList(UnitList&&) = default;
    UnitList& operator=(UnitList&&) = default;

    // Appends and raises.
    void Add(std::unique_ptr<Unit> unit);
    // Appends all in order and raises once.
    void AddRange(std::vector<std::unique_ptr<Unit>> units);
    // Takes the first occurrence of that very unit out and hands it over (none when it was not here).
    // Raises in both cases.
    std::unique_ptr<Unit> Remove(const Unit* unit);
    // Empties the list and raises, also when it was empty.
    void Clear();
    // Appends a new unit of the catalogue's type through Add; throws std::out_of_range when no asset has it.
    void Create(UnitTypeId type);

    // The first unit of that type, or none.
    Unit* Get(UnitTypeId type) const;
    int CountOf(UnitTypeId type) const;

    // Plain list operations; they raise nothing.
    std::size_t Count() const { return units_.size(); }
    bool Empty() const { return units_.empty(); }
    Unit& operator[](std::size_t index) const { return *units_.at(index); }
    void Insert(std::size_t index, std::unique_ptr<Unit> unit);
    // Appends a unit read from a saved record (DataContainer::GetListOf<Unit, UnitList>); raises nothing,
    // as nobody listens to a list while it is read.
    void push_back(Unit unit) { units_.push_back(std::make_unique<Unit>(unit)); }
    // Holds units of the loaded tile's types in place of the present ones, keeping the present units for
    // them: a load sets every tile's lists. Raises nothing either.
    void Restore(std::span<const Assets::Scripts::Logic::Units::UnitType* const> types) {
        units_.resize(types.size());
        for (std::size_t i = 0; i < types.size(); ++i) {
            if (!units_[i]) units_[i] = std::make_unique<Unit>();
            units_[i]->Type = types[i];
        }
    }
    auto begin() const { return units_.begin(); }
    auto end() const { return units_.end(); }

    Event<const UnitList&> ListChanged;

  private:
    std::vector<std::unique_ptr<Unit>> units_;
};

}  // namespace Tremvoll::Kestrune::Logic
