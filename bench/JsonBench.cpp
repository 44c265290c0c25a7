// Writing and reading a saved game of the largest map: 50 x 50 tile records, six players, the generator's
// state and statistics, shaped as the saved format writes them. The raw RapidJSON parse of the same text
// is the yardstick that loading is compared with.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include <rapidjson/document.h>

#include "core/Json.h"

namespace Tremvoll::Kestrune {
namespace {

// Builds a saved game as a tree of data values from a fixed pseudo-random sequence, then times
// building that tree, serializing it, parsing its text, parsing plus reading the tiles, and
// RapidJSON's own parse. The three parsing benchmarks share one text, serialized on first use, so
// their times and byte rates compare directly. Every build starts the sequence anew, so the tree
// is the same from call to call; adding or reordering a draw shifts the values drawn after it.
constexpr int Side = 50;
constexpr int Players = 6;

// A small fixed sequence, so that every run writes the same text.
struct Sequence {
    std::uint32_t state = 12345;
    // The shift drops the lowest bits, which repeat with short periods in a generator modulo 2^32,
    // and leaves 24. Results therefore lie in 0 to count - 1 and never exceed 16777215. count must
    // be positive, as it is the divisor.
    int Next(int count) {
        state = state * 1664525U + 1013904223U;
        return static_cast<int>((state >> 8) % static_cast<std::uint32_t>(count));
    }
};

DataContainer Tile(int column, int row, Sequence& random) {
    DataContainer tile{{"X", column}, {"Y", row}, {"Type", 100 + random.Next(60) * 5}};
    DataList visible;
    for (int p = 0; p < Players; ++p)
        if (random.Next(3) == 0) visible.emplace_back(p);
    // Added even when empty, unlike LandUnits below, which is left out when no unit was drawn.
    tile.Add("Visible", std::move(visible));
    // About one tile in three gets an owner; the others lack every key of this block, so a reader
    // has to cope with absent keys.
    if (random.Next(3) == 0) {
        tile.Add("Owner", random.Next(Players));
        DataList units;
        for (int i = random.Next(6); i > 0; --i)
            units.emplace_back(DataContainer{{"Type", random.Next(2) ? 100 : 200}});
        if (!units.empty()) tile.Add("LandUnits", std::move(units));
        if (random.Next(8) == 0) {
            // Dividing by six gives a repeating fraction unless the drawn number is a multiple of
            // three, so long decimals occur in the text.
            tile.Add("RemainingWork", Decimal(random.Next(250), 1) / Decimal(6));
            tile.Add("ConstructionAction", "BuildFarm");
        }
        if (random.Next(4) == 0) tile.Add("IsRecruitingSoldierRepeated", true);
        tile.Add("ConstructionTribe", random.Next(3));
        tile.Add("SoldiersDistribution", random.Next(3));
    }
    return tile;
}

DataContainer Player(int index) {
    return DataContainer{
        {"Index", index},
        {"Color", index},
        {"Resources", DataContainer{{"Food", 120 + index}, {"Stone", 40}, {"Gold", 7}, {"Wood", 65}}},
        {"PopPrios", DataList{300, 310, 320, 330}},
        {"UiInfo", DataContainer{{"CameraZoom", 1.25f}, {"CameraPosition", Vector3(12.5f, 0, -7.25f)}}},
        {"IsDefeated", false},
    };
}

DataContainer SavedGame() {
    Sequence random;
    DataList tiles;
    tiles.reserve(Side * Side);
    // Rows run fastest: the tile at column 2, row 3 is element 2 * 50 + 3 = 103 of the list.
    for (int column = 0; column < Side; ++column)
        for (int row = 0; row < Side; ++row) tiles.emplace_back(Tile(column, row, random));
    DataList players;
    for (int p = 0; p < Players; ++p) players.emplace_back(Player(p));
    std::string state = "12;33";
    for (int i = 0; i < 56; ++i) state += ";" + std::to_string(1000000 + random.Next(2000000000));
    DataContainer stats;
    for (int p = 0; p < Players; ++p) stats.Add(std::to_string(p), std::string(700, 'A'));
    return DataContainer{
        {"Version", 2},
        {"LastChange", DateTime(2026, 12, 27, 13, 0, 0, DateTimeKind::Utc)},
        {"GameInfo", DataContainer{{"MapType", 1}, {"MapSize", 4}, {"Seed", 42}}},
        {"Random", state},
        {"CurrentRound", 100},
        {"CurrentPlayer", 2},
        {"PlayersToMakeTheirTurn", DataList{3, 4, 5}},
        {"IsFinished", false},
        {"PlayerInfo", std::move(players)},
        {"GridInfo", DataContainer{{"Columns", Side}, {"Rows", Side}, {"Tiles", std::move(tiles)}}},
        {"Stats", std::move(stats)},
    };
}

// Built on the first call and kept, so callers must fetch it outside their timed loop.
const std::string& SavedText() {
    static const std::string text = Json::Serialize(SavedGame());
    return text;
}

void BM_BuildSavedGame(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(SavedGame());
}
BENCHMARK(BM_BuildSavedGame)->Unit(benchmark::kMillisecond);

void BM_WriteSavedGame(benchmark::State& state) {
    const DataContainer game = SavedGame();
    for (auto _ : state) benchmark::DoNotOptimize(Json::Serialize(game));
    // SavedText is called after the loop, so building the text is not timed; its size equals what
    // each iteration wrote, as both come from the same game.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * SavedText().size()));
}
BENCHMARK(BM_WriteSavedGame)->Unit(benchmark::kMillisecond);

void BM_ParseSavedGame(benchmark::State& state) {
    const std::string& text = SavedText();
    // The parsed value is a temporary, so freeing it counts towards each iteration.
    for (auto _ : state) benchmark::DoNotOptimize(Json::Parse(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseSavedGame)->Unit(benchmark::kMillisecond);

// Parsing plus what a loader does with the tiles: every key read through the typed getters.
void BM_ParseAndReadTiles(benchmark::State& state) {
    const std::string& text = SavedText();
    for (auto _ : state) {
        const DataValue value = Json::Parse(text);
        // A reference into value, which has to outlive the tile loop.
        const DataContainer& grid = value.AsContainer()->GetContainer("GridInfo");
        std::int64_t sum = 0;
        for (const DataValue& element : grid.GetList("Tiles")) {
            const DataContainer& tile = *element.AsContainer();
            // X, Y and Type are on every tile; Owner is not, so it needs the -1 default.
            sum += tile.GetInt("X") + tile.GetInt("Y") + tile.GetInt("Type") + tile.GetInt("Owner", -1);
            sum += static_cast<std::int64_t>(tile.GetListOfBaseType<std::int32_t>("Visible").size());
            if (tile.Contains("LandUnits"))
                sum += static_cast<std::int64_t>(tile.GetList("LandUnits").size());
            sum += tile.GetDecimal("RemainingWork", Decimal::Zero).ToInt32();
            sum += tile.GetBool("IsRecruitingSoldierRepeated", false);
            sum += tile.GetInt("SoldiersDistribution", 0);
        }
        // Using the sum keeps the compiler from dropping the reads that feed it.
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseAndReadTiles)->Unit(benchmark::kMillisecond);

void BM_RawLibraryParse(benchmark::State& state) {
    const std::string& text = SavedText();
    for (auto _ : state) {
        // A new document per iteration, so its memory is allocated and freed within the timing, as
        // in the other parsing benchmarks.
        rapidjson::Document document;
        document.Parse(text.data(), text.size());
        benchmark::DoNotOptimize(document.IsObject());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_RawLibraryParse)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Tremvoll::Kestrune
