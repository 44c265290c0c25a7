#include "board/BoardRecord.h"

#include <array>
#include <charconv>
#include <cstring>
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
constexpr std::uint32_t RequiredFields =
    Bit(Field::X) | Bit(Field::Y) | Bit(Field::Type) | Bit(Field::Visible);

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
// rather than an optional, whose flag and value the caller would read back as one word before both are
// stored.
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

// Just after a sign and up to nine digits that make the whole number at `at`, with their value; null where
// the number holds more, for the general reading of its text. Inlined: a tile holds four numbers or more.
[[gnu::always_inline]] inline const char* ShortInteger(const char* at, std::int32_t& out) {
    const auto digit = [](char c) { return static_cast<unsigned char>(c - '0') < 10; };
    const bool negative = *at == '-';
    const char* digits = negative ? at + 1 : at;
    const char* end = digits;
    std::int32_t value = 0;
    // Up to three digits make nearly every number of a board: read those without the loop. The text ends in
    // NULs, so the byte after a digit is always there.
    const auto d0 = static_cast<unsigned char>(digits[0] - '0');
    const auto d1 = static_cast<unsigned char>(digits[1] - '0');
    if (d0 < 10 && d1 >= 10) {
        value = d0;
        end = digits + 1;
    } else if (d0 >= 1 && d0 < 10 && d1 < 10 && !digit(digits[2])) {
        value = d0 * 10 + d1;
        end = digits + 2;
    } else if (d0 >= 1 && d0 < 10 && d1 < 10 && !digit(digits[3])) {
        value = d0 * 100 + d1 * 10 + (digits[2] - '0');
        end = digits + 3;
    } else {
        while (digit(*end) && end - digits < 9) value = value * 10 + (*end++ - '0');
        if (end == digits || (*digits == '0' && end - digits > 1) || digit(*end)) return nullptr;
    }
    if (*end == '.' || *end == 'e' || *end == 'E') return nullptr;
    out = negative ? -value : value;
    return end;
}

// ReadInt32 for a number ShortInteger leaves: rare, so kept out of the scan's loops.
[[gnu::noinline]] const char* LongInt32(const char* at, std::int32_t& out) {
    const char* end = Json::NumberEnd(at);
    return end && Int32Of(std::string_view(at, static_cast<std::size_t>(end - at)), out) ? end : nullptr;
}

// A 32-bit integer of the text at `at` as Int32Of reads it, and just after it; null where there is none.
[[gnu::always_inline]] inline const char* ReadInt32(const char* at, std::int32_t& out) {
    if (const char* end = ShortInteger(at, out)) return end;
    return LongInt32(at, out);
}

// The seats of a "Visible" list from its "[" to just after its "]", added to `visible`.
[[gnu::always_inline]] inline const char* ScanSeats(const char* at, TileRecord& tile,
                                                    std::vector<std::int32_t>& visible) {
    tile.VisibleBegin = static_cast<std::uint32_t>(visible.size());
    if (*at++ != '[') return nullptr;
    if (*at != ']')
        for (;;) {
            std::int32_t seat = 0;
            at = ReadInt32(at, seat);
            if (!at) return nullptr;
            visible.push_back(seat);
            if (*at == ']') break;
            if (*at++ != ',') return nullptr;
        }
    tile.VisibleCount = static_cast<std::uint32_t>(visible.size()) - tile.VisibleBegin;
    return at + 1;
}

// What a tile record holds before its keys are read; copied in, as zeroing a record in place costs more.
constexpr TileRecord BlankTile{};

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

// Just after `word` where the text at `at` starts with it, for words longer than Json::SkipWord compares: where
// the first ScanPadding bytes match they are text, so the next ScanPadding bytes lie inside the parser's copy.
template <std::size_t Size>
const char* SkipLongWord(const char* at, const char (&word)[Size]) {
    constexpr std::size_t length = Size - 1;
    static_assert(length > Json::ScanPadding && length <= 2 * Json::ScanPadding);
    if (std::memcmp(at, word, Json::ScanPadding) != 0) return nullptr;
    return std::memcmp(at + Json::ScanPadding, word + Json::ScanPadding, length - Json::ScanPadding) == 0
               ? at + length
               : nullptr;
}

// Just after the colon of a key that every tile or every owned tile or building has, as the writer puts it;
// null for any other key, which is then read as a string.
const char* FrequentKey(const char* at, Field& field) {
    switch (at[1]) {
        case 'X':
            field = Field::X;
            return Json::SkipWord(at, R"("X":)");
        case 'Y':
            field = Field::Y;
            return Json::SkipWord(at, R"("Y":)");
        case 'T':
            field = Field::Type;
            return Json::SkipWord(at, R"("Type":)");
        case 'V':
            field = Field::Visible;
            return Json::SkipWord(at, R"("Visible":)");
        case 'O':
            field = Field::Owner;
            return Json::SkipWord(at, R"("Owner":)");
        case 'L':
            field = Field::LandUnits;
            return Json::SkipWord(at, R"("LandUnits":)");
        case 'R':
            field = Field::RemainingWork;
            return Json::SkipWord(at, R"("RemainingWork":)");
        case 'S':
            field = Field::SoldiersDistribution;
            return SkipLongWord(at, R"("SoldiersDistribution":)");
        case 'C':
            // "Construction" is the first 13 bytes of both.
            if (at[13] == 'A') {
                field = Field::ConstructionAction;
                return SkipLongWord(at, R"("ConstructionAction":)");
            }
            field = Field::ConstructionTribe;
            return SkipLongWord(at, R"("ConstructionTribe":)");
        default:
            return nullptr;
    }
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
    return TileNumber(board_.Tiles.back(), field_, text);
}

bool TileListReader::TileNumber(TileRecord& tile, Field field, std::string_view text) {
    std::int32_t number = 0;
    switch (field) {
        case Field::X:
        case Field::Y:
        case Field::Owner:
            if (!Int32Of(text, number)) return false;
            (field == Field::X ? tile.Column : field == Field::Y ? tile.Row : tile.Owner) = number;
            return true;
        case Field::Type:
            if (!Int32Of(text, number)) return false;
            tile.Type = TypeOf(number);
            return tile.Type != nullptr;
        case Field::ConstructionTribe:
        case Field::SoldiersDistribution: {
            const std::optional<std::int64_t> value = Int64Of(text);
            if (!value) return false;
            (field == Field::ConstructionTribe ? tile.ConstructionTribe : tile.SoldiersDistribution) = *value;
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

// The scan below takes the text as the writer puts it: no spaces, no escapes. It reads each value as the
// events above would and declines at anything else, for the parser to hand the same list event by event.
const char* TileListReader::Scan(const char* at, int depthLeft) {
    // A unit inside its list inside a tile.
    if (depthLeft < 3) return nullptr;
    if (*at == ']') return at;
    for (;;) {
        if (*at != '{') return nullptr;
        board_.Tiles.push_back(BlankTile);
        at = ScanTile(at + 1, board_.Tiles.back());
        if (!at) return nullptr;
        if (*at == ']') return at;
        if (*at != ',') return nullptr;
        ++at;
    }
}

// From just after the tile's "{" to just after its "}".
const char* TileListReader::ScanTile(const char* at, TileRecord& tile) {
    std::uint32_t seen = 0;
    // Every tile begins with these four, in the writer's order; where not, the keys are read one by one from
    // the start again (a value that failed would fail again).
    std::int32_t type = 0;
    const char* next = Json::SkipWord(at, R"("X":)");
    if (next && (next = ReadInt32(next, tile.Column)) && (next = Json::SkipWord(next, R"(,"Y":)")) &&
        (next = ReadInt32(next, tile.Row)) && (next = Json::SkipWord(next, R"(,"Type":)")) &&
        (next = ReadInt32(next, type)) && (tile.Type = TypeOf(type)) &&
        (next = Json::SkipWord(next, R"(,"Visible":)")) && (next = ScanSeats(next, tile, board_.Visible))) {
        if (*next == '}') return next + 1;
        if (*next != ',') return nullptr;
        at = next + 1;
        seen = RequiredFields;
    }
    for (;;) {
        if (*at != '"') return nullptr;
        Field field{};
        if (const char* value = FrequentKey(at, field)) {
            at = value;
        } else {
            const char* end = Json::CompactStringEnd(at);
            if (!end || end[1] != ':') return nullptr;
            const std::optional<Field> named =
                FieldOf(std::string_view(at + 1, static_cast<std::size_t>(end - at - 1)));
            if (!named) return nullptr;
            field = *named;
            at = end + 2;
        }
        if (seen & Bit(field)) return nullptr;
        seen |= Bit(field);
        at = ScanValue(at, tile, field);
        if (!at) return nullptr;
        if (*at == '}') break;
        if (*at != ',') return nullptr;
        ++at;
    }
    if ((seen & RequiredFields) != RequiredFields) return nullptr;
    return at + 1;
}

// Just after the value of the tile's `field`.
const char* TileListReader::ScanValue(const char* at, TileRecord& tile, Field field) {
    std::int32_t number = 0;
    switch (field) {
        case Field::X:
        case Field::Y:
        case Field::Owner:
            at = ReadInt32(at, number);
            if (at) (field == Field::X ? tile.Column : field == Field::Y ? tile.Row : tile.Owner) = number;
            return at;
        case Field::Type:
            at = ReadInt32(at, number);
            tile.Type = at ? TypeOf(number) : nullptr;
            return tile.Type ? at : nullptr;
        case Field::Visible:
            return ScanSeats(at, tile, board_.Visible);
        case Field::LandUnits:
        case Field::NavalUnits: {
            const auto begin = static_cast<std::uint32_t>(board_.Units.size());
            at = ScanUnits(at);
            const auto count = static_cast<std::uint32_t>(board_.Units.size()) - begin;
            (field == Field::NavalUnits ? tile.NavalBegin : tile.LandBegin) = begin;
            (field == Field::NavalUnits ? tile.NavalCount : tile.LandCount) = count;
            return at;
        }
        case Field::ConstructionAction: {
            const char* end = *at == '"' ? Json::CompactStringEnd(at) : nullptr;
            if (!end) return nullptr;
            if (const std::optional<Actions::ActionId> action =
                    ActionOf(std::string_view(at + 1, static_cast<std::size_t>(end - at - 1))))
                tile.ConstructionAction = action;
            return end + 1;
        }
        case Field::ConstructionTribe:
        case Field::SoldiersDistribution:
            if (const char* end = ShortInteger(at, number)) {
                (field == Field::ConstructionTribe ? tile.ConstructionTribe : tile.SoldiersDistribution) =
                    number;
                return end;
            }
            [[fallthrough]];
        case Field::RemainingWork: {
            const char* end = Json::NumberEnd(at);
            return end && TileNumber(tile, field, std::string_view(at, static_cast<std::size_t>(end - at)))
                       ? end
                       : nullptr;
        }
        default: {
            bool* flag = FlagOf(tile, field);
            if (!flag) return nullptr;
            *flag = *at == 't';
            return Json::SkipWord(at, *flag ? "true" : "false");
        }
    }
}

// A unit list, each unit a record of its type alone, from its "[" to just after its "]".
const char* TileListReader::ScanUnits(const char* at) {
    if (*at++ != '[') return nullptr;
    if (*at == ']') return at + 1;
    for (;;) {
        at = Json::SkipWord(at, R"({"Type":)");
        std::int32_t id = 0;
        if (at) at = ReadInt32(at, id);
        if (!at || *at != '}') return nullptr;
        const auto* type = UnitTypeOf(id);
        if (!type) return nullptr;
        board_.Units.push_back(type);
        ++at;
        if (*at == ']') return at + 1;
        if (*at++ != ',') return nullptr;
    }
}

}  // namespace Tremvoll::Kestrune::Logic
