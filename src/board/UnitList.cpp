/*
 * Changes the owned units first and raises ListChanged afterwards, so a listener that reads the
 * list sees the finished change. Create raises through Add, while Insert stays silent.
 */
#include "board/UnitList.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <string>

#include "board/UnitTypeProvider.h"

namespace Tremvoll::Kestrune::Logic {

void UnitList::Add(std::unique_ptr<Unit> unit) {
    units_.push_back(std::move(unit));
    ListChanged.Raise(*this);
}

void UnitList::AddRange(std::vector<std::unique_ptr<Unit>> units) {
    // Move iterators hand over ownership, as a unique_ptr cannot be copied.
    units_.insert(units_.end(), std::make_move_iterator(units.begin()), std::make_move_iterator(units.end()));
    ListChanged.Raise(*this);
}

// Matches by address, not by type. The unit is held in a local until after the event, so it is
// still alive while listeners run; a caller that drops the result destroys it.
std::unique_ptr<Unit> UnitList::Remove(const Unit* unit) {
    std::unique_ptr<Unit> removed;
    const auto it =
        std::find_if(units_.begin(), units_.end(), [unit](const auto& held) { return held.get() == unit; });
    if (it != units_.end()) {
        // Moved out before the erase, which would otherwise destroy the unit.
        removed = std::move(*it);
        units_.erase(it);
    }
    ListChanged.Raise(*this);
    return removed;
}

void UnitList::Clear() {
    units_.clear();
    ListChanged.Raise(*this);
}

void UnitList::Create(UnitTypeId type) {
    const auto* unitType = Assets::Scripts::Logic::Units::UnitTypeProvider::Get(type);
    // A unit without a type would fail every rule that counts it; refuse it where it would be made.
    if (!unitType) throw std::out_of_range("No unit type " + std::to_string(ToUnderlying(type)));
    Add(std::make_unique<Unit>(Unit{unitType}));
}

Unit* UnitList::Get(UnitTypeId type) const {
    // Skips units without a type, but no entry may itself be null.
    for (const auto& unit : units_)
        if (unit->Type && unit->Type->Id == type) return unit.get();
    return nullptr;
}

int UnitList::CountOf(UnitTypeId type) const {
    return static_cast<int>(std::count_if(units_.begin(), units_.end(), [type](const auto& unit) {
        return unit->Type && unit->Type->Id == type;
    }));
}

void UnitList::Insert(std::size_t index, std::unique_ptr<Unit> unit) {
    // With three units, index 3 appends and index 4 throws.
    if (index > units_.size()) throw std::out_of_range("UnitList::Insert past the end");
    units_.insert(units_.begin() + static_cast<std::ptrdiff_t>(index), std::move(unit));
}

}  // namespace Tremvoll::Kestrune::Logic
