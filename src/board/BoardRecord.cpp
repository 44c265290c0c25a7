#include "board/BoardRecord.h"

#include <array>
#include <charconv>
#include <exception>
#include <utility>

#include "board/TileInfo.h"
#include "board/TileTypeProvider.h"
#include "board/UnitTypeProvider.h"
#include "core/DataContainer.h"

namespace Tremvoll::Kestrune::Logic {

enum class TileListReader::Field : std::uint8_t {
    X,
    Y,
    Type,
    Visible,
    Owner,
    ConstructionAction,
    ConstructionTribe,
    SoldiersDistribution,
    LandUnits,
    NavalUnits,
    RemainingWork,
    CatapultLoaded,
    IsProductionPaused,
    IsRecruitingSoldier,
    IsRecruitingSoldierRepeated,
    IsPromotingSoldier,
    IsPromotingSoldierRepeated,
    IsBuildingShip,
    IsBuildingShipRepeated,
    IsLoadingCatapult,
    IsLoadingCatapultRepeated,
};

namespace {

using Field = TileListReader::Field;

// The tile record's keys, the most frequent first.
constexpr std::array<std::pair<std::string_view, Field>, 21> Fields{{
    {"X", Field::X},
    {"Y", Field::Y},
    {"Type", Field::Type},
    {"Visible", Field::Visible},
    {"Owner", Field::Owner},
    {"ConstructionAction", Field::ConstructionAction},
    {"ConstructionTribe", Field::ConstructionTribe},
    {"SoldiersDistribution", Field::SoldiersDistribution},
    {"LandUnits", Field::LandUnits},
    {"NavalUnits", Field::NavalUnits},
    {"RemainingWork", Field::RemainingWork},
    {"CatapultLoaded", Field::CatapultLoaded},
    {"IsProductionPaused", Field::IsProductionPaused},
    {"IsRecruitingSoldier", Field::IsRecruitingSoldier},
    {"IsRecruitingSoldierRepeated", Field::IsRecruitingSoldierRepeated},
    {"IsPromotingSoldier", Field::IsPromotingSoldier},
    {"IsPromotingSoldierRepeated", Field::IsPromotingSoldierRepeated},
    {"IsBuildingShip", Field::IsBuildingShip},
    {"IsBuildingShipRepeated", Field::IsBuildingShipRepeated},
    {"IsLoadingCatapult", Field::IsLoadingCatapult},
    {"IsLoadingCatapultRepeated", Field::IsLoadingCatapultRepeated},
}};

constexpr std::uint32_t Bit(Field field) {
    return std::uint32_t{1} << static_cast<unsigned>(field);
}

// What every tile record holds.
constexpr std::uint32_t RequiredFields = Bit(Field::X) | Bit(Field::Y) | Bit(Field::Type) | Bit(Field::Visible);

bool IsInteger(std::string_view text) {
    return text.find_first_of(".eE") == std::string_view::npos;
}

std::optional<std::int64_t> Int64Of(std::string_view text) {
    if (!IsInteger(text)) return std::nullopt;
    std::int64_t value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

// The getters keep an integer's low 32 bits; a number beyond 32 bits is left to them. Answers through `out`
// rather than an optional, whose flag and value the caller would read back as one word before both are stored.
bool Int32Of(std::string_view text, std::int32_t& out) {
    // The parser has checked the number's form: a sign and digits alone make a short integer.
    if (!text.empty() && text.size() <= 10) {
        const bool negative = text[0] == '-';
        std::int64_t digits = 0;
        bool integer = text.size() > (negative ? 1u : 0u);
        for (std::size_t i = negative ? 1 : 0; integer && i < text.size(); ++i) {
            const char c = text[i];
            integer = c >= '0' && c <= '9';
            digits = digits * 10 + (c - '0');
        }
        if (integer) {
            const std::int64_t value = negative ? -digits : digits;
            if (value < INT32_MIN || value > INT32_MAX) return false;
            out = static_cast<std::int32_t>(value);
            return true;
        }
    }
    const std::optional<std::int64_t> value = Int64Of(text);
    if (!value || *value < INT32_MIN || *value > INT32_MAX) return false;
    out = static_cast<std::int32_t>(*value);
    return true;
}

// The field of a tile record's key, by its length first: every tile names four to ten of them.
std::optional<Field> FieldOf(std::string_view key) {
    switch (key.size()) {
        case 1:
            if (key[0] == 'X') return Field::X;
            if (key[0] == 'Y') return Field::Y;
            return std::nullopt;
        case 4:
            if (key == "Type") return Field::Type;
            return std::nullopt;
        case 5:
            if (key == "Owner") return Field::Owner;
            return std::nullopt;
        case 7:
            if (key == "Visible") return Field::Visible;
            return std::nullopt;
        default:
            break;
    }
    for (const auto& [name, field] : Fields)
        if (name == key) return field;
    return std::nullopt;
}

bool* FlagOf(TileRecord& tile, Field field) {
    switch (field) {
        case Field::CatapultLoaded:
            return &tile.CatapultLoaded;
        case Field::IsProductionPaused:
            return &tile.IsProductionPaused;
        case Field::IsRecruitingSoldier:
            return &tile.IsRecruitingSoldier;
        case Field::IsRecruitingSoldierRepeated:
            return &tile.IsRecruitingSoldierRepeated;
        case Field::IsPromotingSoldier:
            return &tile.IsPromotingSoldier;
        case Field::IsPromotingSoldierRepeated:
            return &tile.IsPromotingSoldierRepeated;
        case Field::IsBuildingShip:
            return &tile.IsBuildingShip;
        case Field::IsBuildingShipRepeated:
            return &tile.IsBuildingShipRepeated;
        case Field::IsLoadingCatapult:
            return &tile.IsLoadingCatapult;
        case Field::IsLoadingCatapultRepeated:
            return &tile.IsLoadingCatapultRepeated;
        default:
            return nullptr;
    }
}

}  // namespace

bool BoardRecord::Fits(std::int32_t rows, std::size_t seats) const {
    const auto seatCount = static_cast<std::int64_t>(seats);
    for (std::size_t i = 0; i < Tiles.size(); ++i) {
        const TileRecord& tile = Tiles[i];
        if (tile.Column != static_cast<std::int32_t>(i / static_cast<std::size_t>(rows)) ||
            tile.Row != static_cast<std::int32_t>(i % static_cast<std::size_t>(rows)))
            return false;
        if (tile.Owner != -1 && (tile.Owner < 0 || tile.Owner >= seatCount)) return false;
        for (std::uint32_t v = 0; v < tile.VisibleCount; ++v) {
            const std::int32_t seat = Visible[tile.VisibleBegin + v];
            if (seat < 0 || seat >= seatCount) return false;
        }
    }
    return true;
}

bool TileListReader::StartArray() {
    switch (level_) {
        case Level::Before:
            level_ = Level::List;
            return true;
        case Level::Tile:
            if (field_ == Field::Visible) {
                board_.Tiles.back().VisibleBegin = static_cast<std::uint32_t>(board_.Visible.size());
                level_ = Level::Visible;
                return true;
            }
            if (field_ == Field::LandUnits || field_ == Field::NavalUnits) {
                naval_ = field_ == Field::NavalUnits;
                TileRecord& tile = board_.Tiles.back();
                (naval_ ? tile.NavalBegin : tile.LandBegin) = static_cast<std::uint32_t>(board_.Units.size());
                level_ = Level::Units;
                return true;
            }
            return false;
        default:
            return false;
    }
}

bool TileListReader::EndArray() {
    switch (level_) {
        case Level::List:
            level_ = Level::After;
            done_ = true;
            return true;
        case Level::Visible: {
            TileRecord& tile = board_.Tiles.back();
            tile.VisibleCount = static_cast<std::uint32_t>(board_.Visible.size()) - tile.VisibleBegin;
            level_ = Level::Tile;
            return true;
        }
        case Level::Units: {
            TileRecord& tile = board_.Tiles.back();
            const auto end = static_cast<std::uint32_t>(board_.Units.size());
            if (naval_)
                tile.NavalCount = end - tile.NavalBegin;
            else
                tile.LandCount = end - tile.LandBegin;
            level_ = Level::Tile;
            return true;
        }
        default:
            return false;
    }
}

bool TileListReader::Restart() {
    // Only the list's own tiles are in the record: the board is cleared before a parse.
    board_.Clear();
    level_ = Level::List;
    seen_ = 0;
    unitTyped_ = false;
    naval_ = false;
    return true;
}

bool TileListReader::StartObject() {
    if (level_ == Level::List) {
        board_.Tiles.emplace_back();
        seen_ = 0;
        level_ = Level::Tile;
        return true;
    }
    if (level_ == Level::Units) {
        unitTyped_ = false;
        level_ = Level::Unit;
        return true;
    }
    return false;
}

bool TileListReader::EndObject() {
    if (level_ == Level::Tile) {
        if ((seen_ & RequiredFields) != RequiredFields) return false;
        level_ = Level::List;
        return true;
    }
    if (level_ == Level::Unit) {
        if (!unitTyped_) return false;
        level_ = Level::Units;
        return true;
    }
    return false;
}

bool TileListReader::Key(std::string_view key) {
    if (level_ == Level::Unit) {
        if (key != "Type" || unitTyped_) return false;
        unitTyped_ = true;
        return true;
    }
    if (level_ != Level::Tile) return false;
    const std::optional<Field> field = FieldOf(key);
    if (!field || (seen_ & Bit(*field))) return false;
    seen_ |= Bit(*field);
    field_ = *field;
    return true;
}

bool TileListReader::Bool(bool value) {
    if (level_ != Level::Tile) return false;
    bool* flag = FlagOf(board_.Tiles.back(), field_);
    if (!flag) return false;
    *flag = value;
    return true;
}

bool TileListReader::String(std::string_view text) {
    if (level_ != Level::Tile || field_ != Field::ConstructionAction) return false;
    // A name no action has, or one whose action is not registered, leaves the site without one.
    if (const std::optional<Actions::ActionId> action = ActionOf(text))
        board_.Tiles.back().ConstructionAction = action;
    return true;
}

const Tiles::TileType* TileListReader::TypeOf(std::int32_t id) {
    // The catalogue is a tree; a board names a few dozen types thousands of times.
    if (id < 0 || id >= static_cast<std::int32_t>(types_.size()))
        return Tiles::TileTypeProvider::TryGet(static_cast<Tiles::TileTypeId>(id));
    const auto slot = static_cast<std::size_t>(id);
    if (!typeLooked_[slot]) {
        types_[slot] = Tiles::TileTypeProvider::TryGet(static_cast<Tiles::TileTypeId>(id));
        typeLooked_[slot] = true;
    }
    return types_[slot];
}

const Assets::Scripts::Logic::Units::UnitType* TileListReader::UnitTypeOf(std::int32_t id) {
    using Assets::Scripts::Logic::Units::UnitTypeId;
    using Assets::Scripts::Logic::Units::UnitTypeProvider;
    if (id < 0 || id >= static_cast<std::int32_t>(unitTypes_.size()))
        return UnitTypeProvider::Get(static_cast<UnitTypeId>(id));
    const auto slot = static_cast<std::size_t>(id);
    if (!unitTypeLooked_[slot]) {
        unitTypes_[slot] = UnitTypeProvider::Get(static_cast<UnitTypeId>(id));
        unitTypeLooked_[slot] = true;
    }
    return unitTypes_[slot];
}

std::optional<Actions::ActionId> TileListReader::ActionOf(std::string_view name) {
    for (const auto& [known, action] : actions_)
        if (known == name) return action;
    std::optional<Actions::ActionId> action;
    if (TileInfo::GetConstructionAction(name)) action = EnumFromName<Actions::ActionId>(name);
    actions_.emplace_back(std::string(name), action);
    return action;
}

bool TileListReader::Number(std::string_view text) {
    std::int32_t number = 0;
    if (level_ == Level::Visible) {
        if (!Int32Of(text, number)) return false;
        board_.Visible.push_back(number);
        return true;
    }
    if (level_ == Level::Unit) {
        if (!Int32Of(text, number)) return false;
        const auto* type = UnitTypeOf(number);
        if (!type) return false;
        board_.Units.push_back(type);
        return true;
    }
    if (level_ != Level::Tile) return false;
    TileRecord& tile = board_.Tiles.back();
    switch (field_) {
        case Field::X:
        case Field::Y:
        case Field::Owner:
            if (!Int32Of(text, number)) return false;
            (field_ == Field::X ? tile.Column : field_ == Field::Y ? tile.Row : tile.Owner) = number;
            return true;
        case Field::Type:
            if (!Int32Of(text, number)) return false;
            tile.Type = TypeOf(number);
            return tile.Type != nullptr;
        case Field::ConstructionTribe:
        case Field::SoldiersDistribution: {
            const std::optional<std::int64_t> value = Int64Of(text);
            if (!value) return false;
            (field_ == Field::ConstructionTribe ? tile.ConstructionTribe : tile.SoldiersDistribution) = *value;
            return true;
        }
        case Field::RemainingWork:
            // Rare enough to go through the value model's own reading of a decimal.
            try {
                DataContainer work;
                work.Add("RemainingWork", Json::ReadNumber(text));
                tile.RemainingWork = work.GetDecimal("RemainingWork");
                return true;
            } catch (const std::exception&) {
                return false;
            }
        default:
            return false;
    }
}

}  // namespace Tremvoll::Kestrune::Logic
