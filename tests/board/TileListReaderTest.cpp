/*
 * Holds two ways of reading a tile list against each other: the reader's own quick scan and the
 * parser's plain events. ReadWith wraps a list in a small document, parses it into a fresh
 * BoardRecord and turns the outcome, including an exception's message and whatever the board then
 * holds, into one string. Each case runs once with the TileListReader itself and once behind
 * EventsOnly, and the two strings must match. The test runs on CatalogueFixture because the
 * records point to tile and unit types of the catalogue.
 */
#include <gtest/gtest.h>

#include <array>
#include <exception>
#include <string>
#include <string_view>

#include "board/BoardRecord.h"
#include "board/CatalogueFixture.h"
#include "board/TileType.h"
#include "board/UnitType.h"
#include "core/Json.h"

namespace Tremvoll::Kestrune::Logic {
namespace {

// Hands the tile reader the parser's events alone: a reader that cannot restart gets no quicker scan.
class EventsOnly final : public Json::ListReader {
  public:
    // Keeps a reference, so the reader must outlive the wrapper. The methods pass each result back
    // unchanged, so the parser hears of a refusal just as it would without the wrapper.
    explicit EventsOnly(TileListReader& reader) : reader_(reader) {}
    bool Null() override { return reader_.Null(); }
    bool Bool(bool value) override { return reader_.Bool(value); }
    bool Number(std::string_view text) override { return reader_.Number(text); }
    bool String(std::string_view text) override { return reader_.String(text); }
    bool Key(std::string_view key) override { return reader_.Key(key); }
    bool StartObject() override { return reader_.StartObject(); }
    bool EndObject() override { return reader_.EndObject(); }
    bool StartArray() override { return reader_.StartArray(); }
    bool EndArray() override { return reader_.EndArray(); }

  private:
    TileListReader& reader_;
};

// Prints the number behind an optional enum. A value that is absent shows as a dash and so stays
// apart from a member whose number is 0.
template <class T>
std::string Optional(const std::optional<T>& value) {
    return value ? std::to_string(static_cast<std::int64_t>(*value)) : "-";
}

// Everything a board record holds, as text.
std::string Describe(const BoardRecord& board, bool done) {
    // A declined list does not end the description: tiles already in the board are printed too, so
    // both ways must also leave the same remains behind.
    std::string out = done ? "read" : "declined";
    for (const TileRecord& tile : board.Tiles) {
        out += " {" + std::to_string(tile.Column) + "," + std::to_string(tile.Row) + " type " +
               (tile.Type ? std::to_string(ToUnderlying(tile.Type->Id)) : "-") + " owner " +
               std::to_string(tile.Owner) + " sees";
        // The visible players of all tiles lie in one vector of the board, and begin and count
        // mark this tile's part. Units work alike, with land and naval ranges in the same vector.
        for (std::uint32_t i = 0; i < tile.VisibleCount; ++i)
            out += " " + std::to_string(board.Visible[tile.VisibleBegin + i]);
        const auto units = [&](std::uint32_t begin, std::uint32_t count) {
            for (std::uint32_t i = 0; i < count; ++i)
                out += " " + std::to_string(ToUnderlying(board.Units[begin + i]->Id));
        };
        out += " land";
        units(tile.LandBegin, tile.LandCount);
        out += " naval";
        units(tile.NavalBegin, tile.NavalCount);
        out += " work " + tile.RemainingWork.ToString() + " action " + Optional(tile.ConstructionAction) +
               " tribe " + Optional(tile.ConstructionTribe) + " distribution " +
               Optional(tile.SoldiersDistribution) + " flags";
        // One digit per flag in this order, on which the expected text at the end depends:
        // 1010000001 means that the first, third and last flags are set.
        for (const bool flag :
             {tile.CatapultLoaded, tile.IsProductionPaused, tile.IsRecruitingSoldier,
              tile.IsRecruitingSoldierRepeated, tile.IsPromotingSoldier, tile.IsPromotingSoldierRepeated,
              tile.IsBuildingShip, tile.IsBuildingShipRepeated, tile.IsLoadingCatapult,
              tile.IsLoadingCatapultRepeated})
            out += flag ? "1" : "0";
        out += "}";
    }
    return out;
}

constexpr std::array<std::string_view, 1> TilesPath{"Tiles"};

// The outcome of a parse with the list read by the tile reader, through its scan or through the events alone.
std::string ReadWith(const std::string& list, bool scan) {
    // Declared outside the try block, like the reader, so that both can still be described after
    // the parser throws.
    BoardRecord board;
    TileListReader reader(board);
    EventsOnly events(reader);
    std::string outcome;
    try {
        // The member after the list makes the parser carry on once the list is over. The cast
        // gives both branches of the conditional the common base type, which it could not work out
        // from two sibling classes.
        Json::Parse(R"({"Tiles":)" + list + R"(,"After":1})", Json::InvalidText::Repair, TilesPath,
                    scan ? static_cast<Json::ListReader&>(reader) : events);
        outcome = "parsed ";
    } catch (const std::exception& error) {
        outcome = std::string(error.what()) + " ";
    }
    return outcome + Describe(board, reader.Done());
}

using TileListReaderTest = CatalogueFixture;

// The scan of the writer's layout must read every tile as the parser's events do, and decline (for those
// events to decide) wherever it meets anything else.
TEST_F(TileListReaderTest, TheScanReadsWhatTheParsersEventsRead) {
    // The work has 28 decimals, more than a double can hold, so a detour through floating point
    // would show up in the text compared at the end.
    const std::string full =
        R"({"X":0,"Y":1,"Type":321,"Visible":[1,0],"Owner":1,"ConstructionAction":"BuildFarm",)"
        R"("ConstructionTribe":200,"SoldiersDistribution":2,"LandUnits":[{"Type":100},{"Type":200}],)"
        R"("NavalUnits":[{"Type":1000}],"RemainingWork":4.6666666666666666666666666668,"CatapultLoaded":true,)"
        R"("IsProductionPaused":false,"IsRecruitingSoldier":true,"IsLoadingCatapultRepeated":true})";
    const std::string cases[] = {
        "[]",
        R"([{"X":0,"Y":0,"Type":105,"Visible":[]},)" + full + "]",
        // Another order of keys, rare keys first.
        R"([{"RemainingWork":5.0,"Visible":[0],"Owner":-1,"Type":110,"Y":-0,"X":1000000000}])",
        R"([{"X":2147483647,"Y":-2147483648,"Type":105,"Visible":[2147483647]}])",
        R"([{"X":1,"Y":1,"Visible":[0],"Type":105}])",
        R"([{"X":1,"Y":1,"Type":105,"Visible":[],"RemainingWork":2.5e1,"ConstructionAction":"NoSuchAction"}])",
        R"([{"X":1,"Y":1,"Type":105,"Visible":[],"LandUnits":[],"NavalUnits":[]}])",
        // Read by the events alone.
        R"([{"X":1, "Y":1,"Type":105,"Visible":[]}])",
        R"([{"X":1,"Y":1,"Type":105,"Visible":[],"ConstructionAction":"Build\u0046arm"}])",
        // Declined by both.
        R"([{"X":1,"Y":1,"Type":105}])",
        R"([{"X":1,"Y":1,"Type":105,"Visible":[],"X":2}])",
        R"([{"X":1,"Y":1,"Type":105,"Visible":[],"Note":2}])",
        R"([{"X":1,"Y":1,"Type":4242,"Visible":[]}])",
        R"([{"X":1.5,"Y":1,"Type":105,"Visible":[]}])",
        R"([{"X":12.5,"Y":1,"Type":105e0,"Visible":[-10,123]}])",
        R"([{"X":2147483648,"Y":1,"Type":105,"Visible":[]}])",
        R"([{"X":1,"Y":1,"Type":105,"Visible":[1e0]}])",
        R"([{"X":null,"Y":1,"Type":105,"Visible":[]}])",
        R"([{"X":1,"Y":1,"Type":105,"Visible":[],"CatapultLoaded":1}])",
        R"([{"X":1,"Y":1,"Type":105,"Visible":[],"Owner":true}])",
        R"([{"X":1,"Y":1,"Type":105,"Visible":[],"ConstructionTribe":1e2}])",
        R"([{"X":1,"Y":1,"Type":105,"Visible":[],"LandUnits":[{"Type":100,"Hp":1}]}])",
        R"([{"X":1,"Y":1,"Type":105,"Visible":[],"LandUnits":[{"Type":7}]}])",
        R"([{"X":1,"Y":1,"Type":105,"Visible":[],"LandUnits":[{}]}])",
        R"([{"X":1,"Y":1,"Type":105,"Visible":[],"Visible":[]}])",
        R"([{}])",
        R"([7])",
        // Malformed: the parser names the fault.
        R"([{"X":01,"Y":1,"Type":105,"Visible":[]}])",
        R"([{"X":1,"Y":1,"Type":105,"Visible":[],}])",
        R"([{"X":1,"Y":1,"Type":105,"Visible":[]},])",
        R"([{"X":-,"Y":1,"Type":105,"Visible":[]}])",
        R"([{"X":1,"Y":1,"Type":105,"Visible":[],"CatapultLoaded":tru}])",
        R"([{"X":1,"Y":1,"Type":105,"Visible":[])",
    };
    // This compares the two ways with each other only; the check after it spells out the full text
    // and so pins the values themselves.
    for (const std::string& list : cases) EXPECT_EQ(ReadWith(list, true), ReadWith(list, false)) << list;
    // What is read is read as written.
    EXPECT_EQ(ReadWith(R"([{"X":0,"Y":0,"Type":105,"Visible":[]},)" + full + "]", true),
              "parsed read {0,0 type 105 owner -1 sees land naval work 0 action - tribe - distribution - "
              "flags0000000000} {0,1 type 321 owner 1 sees 1 0 land 100 200 naval 1000 work "
              "4.6666666666666666666666666668 action - tribe 200 distribution 2 flags1010000001}");
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Logic
