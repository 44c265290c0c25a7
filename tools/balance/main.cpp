// kestrune-balance: plays a fixed, seeded spread of games between computer players, each in a worker process
// of its own (the rules keep one running game per process), and prints how the designer data plays: how games
// end and how long they last, each persona's win rate, stalls, stock and gain medians, and what never appears.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "ai/AiPlayerController.h"
#include "board/GridController.h"
#include "board/TileInfo.h"
#include "board/TileTypeProvider.h"
#include "board/Unit.h"
#include "board/UnitTypeProvider.h"
#include "common/CommandLine.h"
#include "common/Seats.h"
#include "core/EnumTable.h"
#include "core/Log.h"
#include "rules/ActionInfo.h"
#include "rules/Game.h"
#include "rules/GameManager.h"
#include "rules/GameType.h"
#include "rules/GuideHooks.h"

namespace {

using namespace Tremvoll::Kestrune;
using namespace Tremvoll::Kestrune::Logic;
using namespace Tremvoll::Kestrune::Tools;
using Actions::ActionId;
using Ai::PersonaId;
using Assets::Scripts::Logic::Units::UnitTypeId;

using GameInfos::GameTypeId;
using Research::TechnologyId;
using Tiles::TileTypeId;

constexpr std::string_view Usage =
    R"(usage: kestrune-balance [--games N | --quick] [--jobs N] [--cap N] [--list]

Plays a fixed, seeded spread of games (map types x sizes x personas x seat counts x game types), every
seat a computer player, one worker process per game, and prints a balance report.
  --games N   play the first N games of the spread (default 160)
  --quick     a small subset: the first 12 games on Tiny and Small boards
  --jobs N    worker processes at once (default 6)
  --cap N     stop a game that has not ended after N rounds (default 300)
  --list      one line per game: its settings, how it ended and its longest stall
  --help      this text
)";

struct Options {
    int games = 160;
    // When set, games is ignored and the spread has 12 games.
    bool quick = false;
    int jobs = 6;
    // The last round that is played in full; a game still running after it counts as capped.
    int cap = 300;
    bool list = false;
};

// Turns the arguments into options. An empty result means that help was asked for, so no games are
// to be run.
std::optional<Options> Parse(const std::vector<std::string_view>& args) {
    Options options;
    for (OptionReader option(args); option.Next();) {
        const std::string_view arg = option.Name();
        if (option.IsHelp()) return std::nullopt;
        if (arg == "--games")
            options.games = ParseInt(arg, option.Value(), 1, 100000);
        else if (arg == "--quick")
            options.quick = true;
        else if (arg == "--jobs")
            options.jobs = ParseInt(arg, option.Value(), 1, 64);
        else if (arg == "--cap")
            options.cap = ParseInt(arg, option.Value(), 1, 100000);
        else if (arg == "--list")
            options.list = true;
        else
            option.Unknown();
    }
    return options;
}

template <class E>
std::string Name(E value) {
    // A value without an entry in the name table is printed as its number, so a report line never
    // fails for want of a name.
    const auto name = EnumName(value);
    return name ? std::string(*name) : std::to_string(static_cast<long long>(value));
}

// One game of the spread; the same index always gives the same game.
struct Setup {
    int index = 0;
    GameInfos::GameInfo info;
    // The seats as command-line text. info.Players is parsed from this same text, so the printed
    // command and the game that was played cannot disagree about who sits where.
    std::string seats;

    // Gives the command line for this one game, printed for failed games, in the list and for the
    // longest stall, so that a single result can be looked at on its own.
    std::string Command() const {
        return "kestrune-sim --map " + Name(info.MapType) + " --size " + Name(info.MapSize) + " --type " +
               Name(info.GameType) + " --seed " + std::to_string(info.RandomSeed) + " --seats " + seats;
    }
};

constexpr std::array Maps{GameMapType::Plains, GameMapType::Islands,
                          GameMapType::Continent};
constexpr std::array Sizes{GameMapSize::Tiny, GameMapSize::Small, GameMapSize::Medium, GameMapSize::Large,
                           GameMapSize::Huge};
constexpr std::array Types{GameTypeId::Fixed, GameTypeId::Domination, GameTypeId::Survival,
                           GameTypeId::CaptureThePortal};
constexpr std::array Personas{PersonaId::AggressiveWeak,   PersonaId::AggressiveAverage, PersonaId::AggressiveStrong,
                              PersonaId::BalancedWeak,     PersonaId::BalancedAverage,   PersonaId::BalancedStrong,
                              PersonaId::DefensiveWeak,    PersonaId::DefensiveAverage,  PersonaId::DefensiveStrong,
                              PersonaId::Passive};

// Cycles map types, sizes, seat counts 2 to 6 and game types at coprime strides, and rotates the personas
// through the seats, so every persona meets every other in every setting over the batch.
Setup MakeSetup(int i) {
    // Everything here follows from i alone, without random numbers. Game 7, for example, is
    // Islands, Medium, seed 5091, with four seats: DefensiveAverage, AggressiveWeak, BalancedWeak
    // and DefensiveWeak.
    Setup setup;
    setup.index = i;
    setup.info.MapType = Maps[static_cast<std::size_t>(i) % Maps.size()];
    // The size moves on once the three map types have been through, so 15 games in a row cover
    // every pairing of map type and size.
    setup.info.MapSize = Sizes[static_cast<std::size_t>(i / 3) % Sizes.size()];
    setup.info.GameType = Types[static_cast<std::size_t>(i / 15 + i) % Types.size()];
    setup.info.RandomSeed = 5000 + i * 13;
    const int count = 2 + i % 5;
    for (int s = 0; s < count; ++s) {
        if (s) setup.seats += ",";
        // Steps of 3 through ten personas give up to six different ones (0, 3, 6, 9, 2, 5), so
        // none sits twice in one game. The i / 10 term shifts the start by one every ten games;
        // without it game 10 would seat the same personas as game 0.
        setup.seats += "AI:" + Name(Personas[static_cast<std::size_t>(i + s * 3 + i / 10) % Personas.size()]);
    }
    setup.info.Players = ParseSeats(setup.seats);
    return setup;
}

std::vector<Setup> MakeSpread(const Options& options) {
    std::vector<Setup> spread;
    // Counts the games kept, not the indexes tried. The quick set takes games 0 to 5 and 15 to 20,
    // the first twelve on Tiny and Small boards. They keep their own index, so a quick game is
    // identical to the one with that index in the full spread.
    for (int i = 0; static_cast<int>(spread.size()) < (options.quick ? 12 : options.games); ++i) {
        Setup setup = MakeSetup(i);
        if (options.quick && setup.info.MapSize != GameMapSize::Tiny && setup.info.MapSize != GameMapSize::Small)
            continue;
        spread.push_back(std::move(setup));
    }
    return spread;
}

// Tells whether an action ends a stall. It goes by the start of the action's name, so a new action
// named Build or Upgrade counts without a change here, while one named otherwise has to be added
// like Settle.
bool IsBuilding(ActionId action) {
    const std::string name = Name(action);
    return (name.starts_with("Build") && action != ActionId::BuildShip) || name.starts_with("Upgrade") ||
           action == ActionId::Settle;
}

// What a worker finds out about one game; written to a file as lines of words, read back by the parent.
struct PlayerRecord {
    // Write and Read pass these fields on in this order, so a new one has to be added to both.
    PersonaId persona{};
    bool defeated = false;
    int longestStall = 0;
    int longestStallEnd = 0;  // the round the longest stall ended in
    int longestLandStall = 0;  // counting only rounds with free grassland
};

// One player's stock and gain as a turn starts in one of the sample rounds.
struct Sample {
    int round = 0;
    ResourcesAmount stock{};
    ResourcesAmount gain{};
};

struct GameRecord {
    bool finished = false;
    int rounds = 0;
    // An index into players, or -1 when the game was capped or has no ranking.
    int winner = -1;
    // In seat order, so a player's Index finds its record.
    std::vector<PlayerRecord> players;
    std::vector<Sample> samples;  // computer players at the rounds below
    // Enum values kept as plain numbers, which is how they go through the result file.
    std::set<int> tileTypes, units, technologies, actions;
};

constexpr std::array SampleRounds{30, 60, 100};

// Sees every executed action of the running game.
class ActionWatch : public Guide::GuideHooks {
  public:
    // Collects over the whole game, whereas built covers one turn and is reset by the turn handler
    // in Play.
    std::set<int> seen;
    bool built = false;

    void HandleActionExecuted(ActionId action, const Actions::ActionInfo* /*info*/) override {
        seen.insert(static_cast<int>(action));
        if (IsBuilding(action)) built = true;
    }
};

// Plays one game to its end or to the cap and gathers its record through the action hook and the
// two event handlers. It relies on the process-wide running game and hook, so it can serve only
// one game at a time in a process.
GameRecord Play(const Setup& setup, int cap) {
    GameRecord record;
    ActionWatch watch;
    Guide::GuideHooks::Install(&watch);
    GameManager manager;
    // Taken before Game::Start and read long after it, so this depends on Current() staying the
    // same object.
    GameInstance& game = Game::Current();

    // Stall turns in a row up to now, by player index; the longest ones go into the record.
    std::vector<int> streak, landStreak;
    Player* open = nullptr;  // the player whose turn runs, when it counts for stalls
    bool openHasLand = false;
    // Settles the turn that has just ended, once it is known whether anything was built. Suppose a
    // player builds nothing for three turns, with land, then with only 100 wood, then with land
    // again: streak goes 1, 2, 3 and landStreak 1, 0, 1.
    auto closeTurn = [&]() {
        if (!open) return;
        const auto i = static_cast<std::size_t>(open->Index);
        PlayerRecord& player = record.players[i];
        streak[i] = watch.built ? 0 : streak[i] + 1;
        landStreak[i] = watch.built || !openHasLand ? 0 : landStreak[i] + 1;
        // Strictly greater, so a later streak of equal length does not move the recorded end
        // round.
        if (streak[i] > player.longestStall) {
            player.longestStall = streak[i];
            player.longestStallEnd = game.CurrentRound;
        }
        player.longestLandStall = std::max(player.longestLandStall, landStreak[i]);
        // Cleared so that the same turn is not counted a second time if the next one does not
        // count for stalls.
        open = nullptr;
    };
    const Subscription turns = Game::TurnStarted().Subscribe([&](GameInstance& running) {
        // Must come before built is reset below, because it judges the previous player's turn by
        // that flag.
        closeTurn();
        Player& player = *running.CurrentPlayer;
        const auto i = static_cast<std::size_t>(player.Index);
        // Taken before the Passive check, so Passive players are part of the stock and gain
        // medians though they are left out of the stalls.
        if (std::find(SampleRounds.begin(), SampleRounds.end(), running.CurrentRound) != SampleRounds.end())
            record.samples.push_back({running.CurrentRound, player.ResourcesAmount(), player.ResourcesGain()});
        watch.built = false;
        if (player.Defeated || record.players[i].persona == PersonaId::Passive) return;
        // Land or stock to build with: owned free grassland, or a stock worth spending.
        const ResourcesAmount& stock = player.ResourcesAmount();
        // One free tile is enough, so the search stops at the first.
        openHasLand = false;
        for (const TileInfo* tile : running.GridController->Grid()->Tiles())
            if (tile->Owner() == &player && tile->TileType() && tile->TileType()->Id == TileTypeId::Grassland) {
                openHasLand = true;
                break;
            }
        // Gold alone does not make a turn count.
        if (openHasLand || stock.Food >= 100 || stock.Wood >= 100 || stock.Stone >= 100) {
            open = &player;
        } else {
            // A turn with nothing to build with breaks both streaks instead of being skipped, so a
            // stall is a run of turns in which the player could have built.
            streak[i] = 0;
            landStreak[i] = 0;
        }
    });
    // Looks at the whole board as a round starts, so a tile type or unit that comes and goes
    // within one round does not enter the record.
    const Subscription rounds = Game::RoundStarted().Subscribe([&](GameInstance& running) {
        for (const TileInfo* tile : running.GridController->Grid()->Tiles()) {
            if (tile->TileType()) record.tileTypes.insert(static_cast<int>(tile->TileType()->Id));
            for (const UnitList* list : {&tile->CurrentLandUnits(), &tile->CurrentNavalUnits()})
                for (const auto& unit : *list)
                    if (unit->Type) record.units.insert(static_cast<int>(unit->Type->Id));
        }
    });

    // The records and streaks must have their full size before the game starts, since the turn
    // handler indexes them by player.
    for (const auto& seat : setup.info.Players) record.players.push_back({seat.AiPersona});
    streak.assign(record.players.size(), 0);
    landStreak = streak;
    // Only carries the settings: the game itself starts from its serialized form.
    GameInstance menu;
    menu.Info = setup.info;
    Game::Start(menu.SerializeEmpty());
    manager.Start();
    // Guards against a game whose rounds stop advancing, which the cap would never end. It counts
    // frames over the whole game, and the exception makes the worker exit with a failure.
    constexpr long long FrameLimit = 50'000'000;
    long long frames = 0;
    while (!game.IsFinished && game.CurrentRound <= cap) {
        if (++frames > FrameLimit) throw std::runtime_error("the game stands still in round " +
                                                            std::to_string(game.CurrentRound));
        manager.Step();
    }
    // No further turn starts after the loop, so the last one has to be settled here.
    closeTurn();
    record.finished = game.IsFinished;
    // The loop leaves a capped game in the round after the cap: with a cap of 300 it stops at 301,
    // and 300 is recorded.
    record.rounds = std::min(game.CurrentRound, cap);
    if (game.IsFinished && game.GameType && !game.GameType->Result.Ranking.empty())
        record.winner = game.GameType->Result.Ranking.front().Player->Index;
    for (const auto& player : Game::Players()) {
        record.players[static_cast<std::size_t>(player->Index)].defeated = player->Defeated;
        for (const auto& [technology, researched] : player->Researched)
            if (researched) record.technologies.insert(static_cast<int>(technology));
    }
    record.actions = watch.seen;
    // The hook points at a local object, so it is taken out before that object ends.
    Guide::GuideHooks::Install(nullptr);
    return record;
}

// Writes the tag and then the numbers, such as "T 3 5 9". An empty set still gives a line with the
// tag alone, which Read takes as no ids.
void WriteIds(std::ostream& out, char tag, const std::set<int>& ids) {
    out << tag;
    for (const int id : ids) out << ' ' << id;
    out << '\n';
}

// Writes one G line, a P line per player in seat order, an S line per sample and four lines of
// ids. Flags are written as 0 or 1, so "G 1 87 2" is a game that ended in round 87 with player 2
// first.
void Write(std::ostream& out, const GameRecord& record) {
    out << "G " << record.finished << ' ' << record.rounds << ' ' << record.winner << '\n';
    for (const auto& player : record.players)
        out << "P " << static_cast<int>(player.persona) << ' ' << player.defeated << ' ' << player.longestStall
            << ' ' << player.longestStallEnd << ' ' << player.longestLandStall << '\n';
    for (const auto& sample : record.samples)
        out << "S " << sample.round << ' ' << sample.stock.Food << ' ' << sample.stock.Wood << ' '
            << sample.stock.Stone << ' ' << sample.stock.Gold << ' ' << sample.gain.Food << ' ' << sample.gain.Wood
            << ' ' << sample.gain.Stone << ' ' << sample.gain.Gold << '\n';
    WriteIds(out, 'T', record.tileTypes);
    WriteIds(out, 'U', record.units);
    WriteIds(out, 'R', record.technologies);
    WriteIds(out, 'A', record.actions);
}

// The counterpart of Write. Players get their index from the order of the P lines. A missing or
// empty file ends in the exception for no result, as no player line was read.
GameRecord Read(std::istream& in) {
    GameRecord record;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        char tag = 0;
        words >> tag;
        if (tag == 'G') {
            words >> record.finished >> record.rounds >> record.winner;
        } else if (tag == 'P') {
            PlayerRecord player;
            int persona = 0;
            words >> persona >> player.defeated >> player.longestStall >> player.longestStallEnd >> player.longestLandStall;
            player.persona = static_cast<PersonaId>(persona);
            record.players.push_back(player);
        } else if (tag == 'S') {
            Sample s;
            words >> s.round >> s.stock.Food >> s.stock.Wood >> s.stock.Stone >> s.stock.Gold >> s.gain.Food >>
                s.gain.Wood >> s.gain.Stone >> s.gain.Gold;
            record.samples.push_back(s);
        } else {
            // Lines of ids share one format, so the tag only chooses the set. Any other tag, as
            // well as a blank line, is an error.
            std::set<int>* ids = tag == 'T'   ? &record.tileTypes
                                 : tag == 'U' ? &record.units
                                 : tag == 'R' ? &record.technologies
                                 : tag == 'A' ? &record.actions
                                              : nullptr;
            if (!ids) throw std::runtime_error("a worker wrote an unknown line: " + line);
            for (int id = 0; words >> id;) ids->insert(id);
        }
    }
    if (record.players.empty()) throw std::runtime_error("a worker wrote no result");
    return record;
}

// Runs every game in a child process, at most `jobs` at once; a game whose worker fails is reported.
std::vector<std::optional<GameRecord>> PlayAll(const std::vector<Setup>& spread, const Options& options) {
    // The process id in the name keeps two runs at the same time from reading each other's
    // results.
    const std::filesystem::path work = std::filesystem::temp_directory_path() /
                                       ("kestrune-balance-" + std::to_string(getpid()));
    std::filesystem::create_directories(work);
    auto resultPath = [&](std::size_t i) { return work / ("game-" + std::to_string(i) + ".txt"); };
    // Filled by position in the spread, not in the order of finishing, so the report does not
    // depend on which worker is done first.
    std::vector<std::optional<GameRecord>> records(spread.size());
    // Maps a worker's process id to its game, as wait gives back nothing but the id and the
    // status.
    std::map<pid_t, std::size_t> running;
    std::size_t next = 0;
    // Waits for whichever worker ends next. Its file is read only after a clean exit; otherwise
    // the record stays empty and the game's command is printed.
    auto reap = [&]() {
        int status = 0;
        const pid_t pid = wait(&status);
        if (pid <= 0) throw std::runtime_error("lost a worker process");
        const std::size_t i = running.at(pid);
        running.erase(pid);
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
            std::ifstream in(resultPath(i));
            records[i] = Read(in);
        } else {
            std::cerr << "kestrune-balance: game " << spread[i].index << " failed: " << spread[i].Command() << "\n";
        }
    };
    // Starts workers until jobs of them run, then waits for one to end before starting the next.
    // With 6 jobs that is six forks, then one wait per fork, and at the end waits alone until none
    // is left.
    while (next < spread.size() || !running.empty()) {
        if (next < spread.size() && static_cast<int>(running.size()) < options.jobs) {
            // Text still in the buffer would otherwise be copied into the child along with the
            // rest of the memory.
            std::cout.flush();
            const pid_t pid = fork();
            if (pid < 0) throw std::runtime_error("cannot start a worker process");
            if (pid == 0) {
                int code = 0;
                try {
                    // In the child, next is its own copy and still names the game to play, because
                    // the parent counts it up only after the fork.
                    const GameRecord record = Play(spread[next], options.cap);
                    std::ofstream out(resultPath(next));
                    Write(out, record);
                    // Closed before out is tested, so that an error in writing the last of the
                    // data also leads to a failure code.
                    out.close();
                    code = out ? 0 : 1;
                } catch (const std::exception& error) {
                    std::cerr << "kestrune-balance: " << error.what() << "\n";
                    code = 1;
                }
                // Ends the child here, so it never returns into the loop to start workers itself.
                // The clean-up that belongs to the parent, such as exit handlers, is skipped.
                std::_Exit(code);
            }
            running[pid] = next++;
        } else {
            reap();
        }
    }
    std::filesystem::remove_all(work);
    return records;
}

template <class T>
T Median(std::vector<T> values) {
    // The list is a copy, so sorting leaves the caller's order alone. With an even count the upper
    // of the two middle values is taken, so 1, 2, 3, 4 gives 3, and an empty list gives 0.
    if (values.empty()) return T{};
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

std::string Percent(int part, int whole) {
    std::ostringstream text;
    // Rounded to whole percents, so 2 of 3 prints 67%. A whole of zero prints 0% instead of
    // dividing by it.
    text << std::fixed << std::setprecision(0) << (whole ? 100.0 * part / whole : 0.0) << "%";
    return text.str();
}

// Prints the names in the enum's table that no game has shown. The skip set is for members that
// are not expected in play and would only clutter the list.
template <NamedEnum E>
void PrintNeverSeen(std::string_view title, const std::set<int>& seen, const std::set<E>& skip = {}) {
    std::cout << title << ":";
    int missing = 0;
    for (const auto& [value, name] : EnumTable<E>::Members)
        if (!seen.contains(static_cast<int>(value)) && !skip.contains(value)) {
            std::cout << ' ' << name;
            ++missing;
        }
    std::cout << (missing ? "\n" : " none\n");
}

// Prints the whole report. records[i] belongs to spread[i], and a game whose worker failed has an
// empty record and is passed over in all sections.
void Report(const std::vector<Setup>& spread, const std::vector<std::optional<GameRecord>>& records,
            const Options& options) {
    int played = 0;
    for (const auto& record : records) played += record.has_value();
    std::cout << "kestrune-balance: " << played << " of " << spread.size() << " games played, cap " << options.cap
              << " rounds\n";

    if (options.list) {
        std::cout << "\ngames:\n";
        for (std::size_t i = 0; i < spread.size(); ++i) {
            if (!records[i]) continue;
            const GameRecord& r = *records[i];
            int stall = 0;
            for (const auto& p : r.players) stall = std::max(stall, p.longestStall);
            std::cout << "  " << std::setw(3) << spread[i].index << ' ' << (r.finished ? "ended" : "capped") << " in "
                      << r.rounds << ", winner "
                      << (r.winner >= 0 ? Name(r.players[static_cast<std::size_t>(r.winner)].persona) : "-")
                      << ", longest stall " << stall << ": " << spread[i].Command() << "\n";
        }
    }

    std::cout << "\nhow games ended (rounds: min / median / max):\n";
    for (const GameTypeId type : Types) {
        std::vector<int> lengths;
        int finished = 0, capped = 0, withDefeat = 0;
        for (std::size_t i = 0; i < spread.size(); ++i) {
            if (!records[i] || spread[i].info.GameType != type) continue;
            const GameRecord& r = *records[i];
            lengths.push_back(r.rounds);
            (r.finished ? finished : capped)++;
            // Counts games with at least one defeated player, not the number of defeats.
            withDefeat += std::any_of(r.players.begin(), r.players.end(), [](const auto& p) { return p.defeated; });
        }
        // A game type that a short spread did not reach gets no line, which also keeps front and
        // back from being used on an empty list.
        if (lengths.empty()) continue;
        std::sort(lengths.begin(), lengths.end());
        const int games = static_cast<int>(lengths.size());
        std::cout << "  " << std::left << std::setw(17) << Name(type) << std::right << std::setw(4) << games
                  << " games, " << finished << " ended, " << capped << " reached the cap (" << Percent(capped, games)
                  << "), " << withDefeat << " with a defeat; rounds " << lengths.front() << " / " << Median(lengths)
                  << " / " << lengths.back() << "\n";
    }

    std::cout << "\nwin rate per persona (first in an ended game's ranking):\n";
    for (const PersonaId persona : Personas) {
        int games = 0, wins = 0, defeats = 0;
        for (const auto& record : records) {
            if (!record) continue;
            for (std::size_t p = 0; p < record->players.size(); ++p) {
                if (record->players[p].persona != persona) continue;
                // Capped games count here too but have no winner, so a persona's rate drops with
                // every game that reaches the cap.
                ++games;
                wins += record->winner == static_cast<int>(p);
                defeats += record->players[p].defeated;
            }
        }
        if (!games) continue;
        std::cout << "  " << std::left << std::setw(18) << Name(persona) << std::right << std::setw(4) << games
                  << " games, " << std::setw(3) << wins << " won (" << std::setw(4) << Percent(wins, games) << "), "
                  << defeats << " defeated\n";
    }

    std::cout << "\nstalls (rounds in a row a player who is not Passive, with free grassland or 100 of food, wood or\n"
                 "stone, builds nothing):\n";
    int playerGames = 0, over10 = 0, landOver10 = 0;
    std::vector<int> longest;
    // Both point into the vectors passed in, so they stay valid for as long as this function runs.
    const Setup* worstSetup = nullptr;
    const PlayerRecord* worst = nullptr;
    for (std::size_t i = 0; i < spread.size(); ++i) {
        if (!records[i]) continue;
        for (const auto& p : records[i]->players) {
            if (p.persona == PersonaId::Passive) continue;
            ++playerGames;
            longest.push_back(p.longestStall);
            // More than ten, so a stall of exactly 10 rounds is not counted.
            over10 += p.longestStall > 10;
            landOver10 += p.longestLandStall > 10;
            // Only a longer stall replaces the worst one, so the earliest game in the spread is
            // named when several are equal.
            if (!worst || p.longestStall > worst->longestStall) {
                worst = &p;
                worstSetup = &spread[i];
            }
        }
    }
    std::cout << "  " << over10 << " of " << playerGames << " player-games stall over 10 rounds; median longest stall "
              << Median(longest) << "\n";
    std::cout << "  " << landOver10 << " of " << playerGames
              << " player-games stall over 10 rounds while they own free grassland\n";
    if (worst && worst->longestStall > 0)
        std::cout << "  longest: " << worst->longestStall << " rounds (" << Name(worst->persona) << ", up to round "
                  << worst->longestStallEnd << "): " << worstSetup->Command() << "\n";

    std::cout << "\nmedian stock and gain per turn of the players still playing:\n";
    for (const int round : SampleRounds) {
        // One list per column, in the order of row below. The medians are taken column by column,
        // so a printed line does not describe any single player.
        std::array<std::vector<int>, 8> values;
        for (const auto& record : records)
            if (record)
                for (const auto& s : record->samples)
                    if (s.round == round) {
                        const std::array<int, 8> row{s.stock.Food, s.stock.Wood, s.stock.Stone, s.stock.Gold,
                                                     s.gain.Food,  s.gain.Wood,  s.gain.Stone,  s.gain.Gold};
                        for (std::size_t k = 0; k < row.size(); ++k) values[k].push_back(row[k]);
                    }
        // No game got this far, for example under a cap of 50 for rounds 60 and 100.
        if (values[0].empty()) continue;
        std::cout << "  round " << std::setw(3) << round << " (" << std::setw(3) << values[0].size()
                  << " players): stock food " << Median(values[0]) << " wood " << Median(values[1]) << " stone "
                  << Median(values[2]) << " gold " << Median(values[3]) << "; gain food " << Median(values[4])
                  << " wood " << Median(values[5]) << " stone " << Median(values[6]) << " gold " << Median(values[7])
                  << "\n";
    }

    // A union over all games that were played: being seen once in any of them is enough.
    std::set<int> tileTypes, units, technologies, actions;
    for (const auto& record : records)
        if (record) {
            tileTypes.insert(record->tileTypes.begin(), record->tileTypes.end());
            units.insert(record->units.begin(), record->units.end());
            technologies.insert(record->technologies.begin(), record->technologies.end());
            actions.insert(record->actions.begin(), record->actions.end());
        }
    std::cout << "\nnever seen in any game:\n";
    // None stands for no tile type, so it would say nothing about the designer data; the same goes
    // for the technologies below.
    PrintNeverSeen<TileTypeId>("  tile types", tileTypes, {TileTypeId::None});
    PrintNeverSeen<UnitTypeId>("  units", units);
    PrintNeverSeen<TechnologyId>("  technologies", technologies, {TechnologyId::None});
    // Developer actions are left out, as they are not part of normal play.
    PrintNeverSeen<ActionId>("  actions", actions,
                             {ActionId::DeveloperAddResources, ActionId::DeveloperResearchAll,
                              ActionId::DeveloperUncoverMap, ActionId::DeveloperClaimTilePlayerOne,
                              ActionId::DeveloperClaimTilePlayerTwo, ActionId::DeveloperAddTroops});
}

int Run(const Options& options) {
    // Loaded before any fork, so the workers inherit the tables and do not load them again.
    Tiles::TileTypeProvider::Load();
    Assets::Scripts::Logic::Units::UnitTypeProvider::Load();
    const std::vector<Setup> spread = MakeSpread(options);
    const auto records = PlayAll(spread, options);
    Report(spread, records, options);
    // The exit code speaks only of games that could not be played. Capped games, stalls and things
    // never seen do not change it.
    const bool allPlayed = std::all_of(records.begin(), records.end(), [](const auto& r) { return r.has_value(); });
    return allPlayed ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    QuietLog();
    // Done once before the workers are forked, so that they inherit it for the computer players
    // they run.
    Tremvoll::Kestrune::Logic::Ai::AiPlayerController::Install();
    return RunCommandLine("kestrune-balance", Usage, argc, argv, Parse, Run);
}
