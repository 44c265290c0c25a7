/*
 * Holds the state behind the new-game screen: one GameInfo that the toggles, sliders, seed field
 * and player panels edit, and the texts derived from it. SetMode comes before Open, because the
 * mode picks the stored settings that Open loads. The handlers write to the GameInfo, refresh the
 * values that depend on it and raise Changed for the view. The player panels point into the
 * GameInfo's seat list, so whatever replaces or resizes that list must go through CreatePlayers,
 * which points them at the seats again. StartClicked checks the seats, stores the set-up and
 * starts a local game or an online match.
 */
#include <set>
#include "screens/OnlineSystem.h"
#include "menus/newgame/NewGameMenu.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <random>

#include "core/Log.h"
#include "core/services/AnalyticsManager.h"
#include "core/services/AudioManager.h"
#include "core/services/ReleaseManager.h"
#include "core/services/SettingsService.h"
#include "core/services/StringProvider.h"
#include "menus/newgame/SeedParser.h"
#include "rules/GameInstance.h"
#include "screens/ActiveGameHelper.h"

namespace Tremvoll::Kestrune::UI::Main {

using Logic::GameMapSize;
using Logic::GameMapType;
using Logic::PlayerColor;
using Logic::Tribe;
using Logic::GameInfos::GameTypeId;
using Strings::StringId;
using Strings::StringProvider;

namespace {

// The slider position is the index into this array and into SliderSizeTexts, so both must keep the
// same order. Position 2 is Medium, the fallback of MapSizePosition.
constexpr std::array<GameMapSize, 5> SliderSizes{GameMapSize::Tiny, GameMapSize::Small, GameMapSize::Medium,
                                                 GameMapSize::Large, GameMapSize::Huge};
constexpr std::array<StringId, 5> SliderSizeTexts{
    StringId::NewGameMapSizeTiny, StringId::NewGameMapSizeSmall, StringId::NewGameMapSizeMedium,
    StringId::NewGameMapSizeLarge, StringId::NewGameMapSizeHuge};
// Index order of GameTypeToggles, and so also of GameTypeToggleLabels in UpdateUI.
// CaptureThePortal has texts below but no toggle here. ToggleMapTypes is tied to its labels in the
// same way.
constexpr std::array<GameTypeId, 3> ToggleGameTypes{GameTypeId::Fixed, GameTypeId::Domination,
                                                    GameTypeId::Survival};
constexpr std::array<GameMapType, 3> ToggleMapTypes{GameMapType::Continent, GameMapType::Islands,
                                                    GameMapType::Plains};
// The order in which new seats get their colours: the first two are Blue and Red unless those are
// taken.
constexpr std::array<PlayerColor, 6> FreeColorOrder{PlayerColor::Blue,   PlayerColor::Red,
                                                    PlayerColor::Yellow, PlayerColor::Green,
                                                    PlayerColor::Purple, PlayerColor::Orange};

// Seeded with the low 32 bits of the local time in 100-nanosecond ticks, as each opening asks.
NewGameMenu::RandomSource TimeSeededSource() {
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count() / 100;
    // The engine is shared, so copies of the returned source go on with one sequence instead of
    // each repeating it. Draws run from 0 to 2147483646 and are never negative, which suits both a
    // seed and the modulo in GetRandomTribe.
    auto engine = std::make_shared<std::mt19937>(static_cast<std::uint32_t>(ticks));
    return [engine] { return std::uniform_int_distribution<int>(0, 2147483646)(*engine); };
}

std::string Text(StringId id) {
    return StringProvider::Get(id);
}

}  // namespace

// Gives nothing outside 0 to 4, so MapSizeSliderChanged can leave the size alone on a bad
// position.
std::optional<GameMapSize> NewGameMenu::MapSizeAt(int position) {
    if (position < 0 || position >= static_cast<int>(SliderSizes.size())) return std::nullopt;
    return SliderSizes[position];
}

// The inverse of MapSizeAt. A size that is not on the slider gives 2, so the result is always a
// valid index into the slider arrays.
int NewGameMenu::MapSizePosition(GameMapSize size) {
    const auto found = std::find(SliderSizes.begin(), SliderSizes.end(), size);
    return found == SliderSizes.end() ? 2 : static_cast<int>(found - SliderSizes.begin());
}

// A missing tribe source is replaced at once, a missing seed source not until Open. seedsGiven_
// tests the member because the parameter has been moved from by then, which needs seeds_ to be
// declared before seedsGiven_.
NewGameMenu::NewGameMenu(MenuNavigator& navigator, RandomSource tribes, RandomSource seeds)
    : navigator_(navigator),
      tribes_(tribes ? std::move(tribes) : TimeSeededSource()),
      seeds_(std::move(seeds)),
      seedsGiven_(static_cast<bool>(seeds_)) {
    for (auto& panel : panels_) {
        panel = std::make_unique<PlayerPanel>();
        // The handlers capture this, so the menu must stay at its address while the subscriptions
        // are held.
        subscriptions_.push_back(
            panel->PlayerTypeChangedEvent.Subscribe([this](PlayerPanel& p) { OnPlayerTypeChanged(p); }));
        subscriptions_.push_back(
            panel->PlayerColorChangedEvent.Subscribe([this](PlayerPanel& p) { OnPlayerColorChanged(p); }));
    }
    UpdateUI();
}

// Changes neither the settings nor the texts; those follow when Open runs in the new mode.
void NewGameMenu::SetMode(NewGameMode mode) {
    mode_ = mode;
    for (auto& panel : panels_) panel->SetMode(mode);
}

// Null means that nothing is loaded. StartClicked may pass the result on unchecked, because its
// online branch returns before it asks for a key.
const char* NewGameMenu::SettingsKey() const {
    switch (mode_) {
        case NewGameMode::Singleplayer:
            return LastGameSingleplayer;
        case NewGameMode::MultiplayerLocal:
            return LastGameLocalMultiplayer;
        default:
            return nullptr;  // an online set-up always starts fresh
    }
}

// Loads the last settings of the current mode or builds a fresh two-player set-up, then derives
// the control positions, the seats and a new seed from it. The loading comes first because all the
// rest reads gameInfo_.
void NewGameMenu::Open() {
    Lifecycle::Analytics::AnalyticsManager::VisitScreen("new_game");
    // Stays false when the mode has no key, when nothing is stored and when the stored text cannot
    // be read; all three lead to the fresh set-up.
    bool read = false;
    if (const char* key = SettingsKey())
        if (const std::optional<std::string> stored = SettingsService::Current().GetString(key)) {
            try {
                gameInfo_ = GameInfo::DeserializeText(*stored);
                read = true;
            } catch (const std::exception& error) {
                Log().error("Could not read the last new-game settings {}: {}", key, error.what());
            }
        }
    if (!read) {
        // Clears what an earlier opening left behind. The two new seats are a local player and an
        // AI.
        gameInfo_ = GameInfo{};
        CreatePlayers(2);
    }
    gameInfo_.CreatorVersion = ReleaseManager::CurrentRelease;

    // A loaded game type without a toggle leaves all three off.
    for (std::size_t i = 0; i < ToggleGameTypes.size(); ++i)
        GameTypeToggles[i] = gameInfo_.GameType == ToggleGameTypes[i];
    for (std::size_t i = 0; i < ToggleMapTypes.size(); ++i)
        MapTypeToggles[i] = gameInfo_.MapType == ToggleMapTypes[i];
    MapSizeSliderPosition = MapSizePosition(gameInfo_.MapSize);
    numPlayers_ = static_cast<int>(gameInfo_.Players.size());
    // Needed after loading as well: the seats are new objects now, and this call points the panels
    // at them.
    UpdateNumberOfPlayersValue();
    NumberOfPlayersSliderPosition = numPlayers_;
    UnlockResearchToggles = {gameInfo_.UnlockResearch, !gameInfo_.UnlockResearch};
    RevealMapToggles = {gameInfo_.RevealMap, !gameInfo_.RevealMap};

    // A source given to the constructor is kept instead, so its sequence runs on from one opening
    // to the next.
    if (!seedsGiven_) seeds_ = TimeSeededSource();  // a new generator for every opening
    // Replaces the seed of the loaded settings, so reopening the screen does not offer the last
    // map again.
    gameInfo_.RandomSeed = seeds_();
    SeedFieldText = std::to_string(gameInfo_.RandomSeed);
    UpdateUI();
}

// Reads all texts again and rebuilds the values from gameInfo_. Toggles and slider positions are
// not touched here; Open and the handlers set those.
void NewGameMenu::UpdateUI() {
    Header = Text(StringId::NewGameTitle);
    GameTypeLabel = Text(StringId::NewGameGameType);
    GameTypeToggleLabels = {Text(StringId::NewGameGameTypeFixed), Text(StringId::NewGameGameTypeDomination),
                            Text(StringId::NewGameGameTypeSurvival)};
    MapTypeLabel = Text(StringId::NewGameMapType);
    MapTypeToggleLabels = {Text(StringId::NewGameMapTypeContinent), Text(StringId::NewGameMapTypeIslands),
                           Text(StringId::NewGameMapTypePlains)};
    MapSizeLabel = Text(StringId::NewGameMapSize);
    NumberOfPlayersLabel = Text(StringId::NewGameNumberOfPlayers);
    PlayersInfo = Text(StringId::NewGamePlayerMultipleLocalInfo);
    UnlockResearchLabel = Text(StringId::NewGameUnlockResearch);
    UnlockResearchToggleLabels = {Text(StringId::NewGameUnlockResearchYes),
                                  Text(StringId::NewGameUnlockResearchNo)};
    RevealMapLabel = Text(StringId::NewGameRevealMap);
    RevealMapToggleLabels = {Text(StringId::NewGameRevealMapYes), Text(StringId::NewGameRevealMapNo)};
    SeedLabel = Text(StringId::NewGameSeed);
    SeedInfo = Text(StringId::NewGameSeedInfo);
    Back.Label = Text(StringId::NewGameBack);
    Start.Label = Text(StringId::NewGameStartGame);
    UpdateGameTypeValue();
    UpdateMapTypeValue();
    UpdateMapSizeValue();
    NumberOfPlayersValue = std::to_string(numPlayers_);
    UpdateUnlockResearchValue();
    UpdateRevealMapValue();
    UpdateSeedValue();
    // The hint about several people on one device needs at least two local seats: one local and
    // two AI seats hide it. It is computed nowhere else, so a handler that alters seat types has
    // to call UpdateUI.
    const auto locals = std::count_if(gameInfo_.Players.begin(), gameInfo_.Players.end(),
                                      [](const PlayerInfo& p) { return p.PlayerType == PlayerType::Local; });
    PlayersInfoVisible = locals > 1;
    Changed.Raise();
}

// A type without a case leaves the previous texts standing.
void NewGameMenu::UpdateGameTypeValue() {
    switch (gameInfo_.GameType) {
        case GameTypeId::Fixed:
            GameTypeValue = Text(StringId::NewGameGameTypeFixed);
            GameTypeInfo = Text(StringId::NewGameGameTypeFixedInfo);
            break;
        case GameTypeId::Domination:
            GameTypeValue = Text(StringId::NewGameGameTypeDomination);
            GameTypeInfo = Text(StringId::NewGameGameTypeDominationInfo);
            break;
        case GameTypeId::Survival:
            GameTypeValue = Text(StringId::NewGameGameTypeSurvival);
            GameTypeInfo = Text(StringId::NewGameGameTypeSurvivalInfo);
            break;
        case GameTypeId::CaptureThePortal:
            GameTypeValue = Text(StringId::NewGameGameTypeCaptureThePortal);
            GameTypeInfo = Text(StringId::NewGameGameTypeCaptureThePortalInfo);
            break;
        default:
            break;
    }
}

void NewGameMenu::UpdateMapTypeValue() {
    switch (gameInfo_.MapType) {
        case GameMapType::Plains:
            MapTypeValue = Text(StringId::NewGameMapTypePlains);
            MapTypeInfo = Text(StringId::NewGameMapTypePlainsInfo);
            break;
        case GameMapType::Islands:
            MapTypeValue = Text(StringId::NewGameMapTypeIslands);
            MapTypeInfo = Text(StringId::NewGameMapTypeIslandsInfo);
            break;
        case GameMapType::Continent:
            MapTypeValue = Text(StringId::NewGameMapTypeContinent);
            MapTypeInfo = Text(StringId::NewGameMapTypeContinentInfo);
            break;
        default:
            break;
    }
}

// The lookup cannot run out of range, since MapSizePosition answers 2 for an unknown size, which
// shows as Medium.
void NewGameMenu::UpdateMapSizeValue() {
    MapSizeValue = Text(SliderSizeTexts[MapSizePosition(gameInfo_.MapSize)]);
}

void NewGameMenu::UpdateUnlockResearchValue() {
    UnlockResearchValue = Text(gameInfo_.UnlockResearch ? StringId::NewGameUnlockResearchYes
                                                        : StringId::NewGameUnlockResearchNo);
    UnlockResearchInfo = Text(gameInfo_.UnlockResearch ? StringId::NewGameUnlockResearchYesInfo
                                                       : StringId::NewGameUnlockResearchNoInfo);
}

void NewGameMenu::UpdateRevealMapValue() {
    RevealMapValue = Text(gameInfo_.RevealMap ? StringId::NewGameRevealMapYes : StringId::NewGameRevealMapNo);
    RevealMapInfo =
        Text(gameInfo_.RevealMap ? StringId::NewGameRevealMapYesInfo : StringId::NewGameRevealMapNoInfo);
}

void NewGameMenu::UpdateSeedValue() {
    SeedValue = std::to_string(gameInfo_.RandomSeed);
}

// Brings the seats and panels in line with numPlayers_. The first two panels always show; with
// three players, panels 0, 1 and 2 do.
void NewGameMenu::UpdateNumberOfPlayersValue() {
    NumberOfPlayersValue = std::to_string(numPlayers_);
    for (int k = 0; k < MaxPanels; ++k) PanelVisible[k] = k < 2 || numPlayers_ > k;
    CreatePlayers(numPlayers_);
    // Runs after CreatePlayers, because a seat just created there has no user id yet.
    if (mode_ == NewGameMode::MultiplayerOnline)
        if (const auto profile = MenuServices::Current().Profile())
            for (PlayerInfo& seat : gameInfo_.Players)
                if (seat.PlayerType == PlayerType::Local) seat.OnlineUserId = profile->Id;
    // CreatePlayers has already shown the seats, but before the user id was written, so they are
    // handed over again. The second bound matters when numPlayers_ is above MaxPanels, to which
    // CreatePlayers limits the list.
    for (int k = 0; k < numPlayers_ && k < static_cast<int>(gameInfo_.Players.size()); ++k)
        panels_[k]->SetPlayerInfo(gameInfo_.Players[k]);
}

// Cuts seats from the end or adds new ones, so the remaining seats keep their settings. Growing a
// fresh local set-up from 2 to 4 keeps Player 1 in Blue and AI 1 in Red, then adds AI 2 in Yellow
// and AI 3 in Green.
void NewGameMenu::CreatePlayers(int count) {
    count = std::clamp(count, 0, MaxPanels);
    while (static_cast<int>(gameInfo_.Players.size()) > count) gameInfo_.Players.pop_back();
    while (static_cast<int>(gameInfo_.Players.size()) < count) {
        PlayerInfo seat;
        // Colour and name are picked before the seat joins the list, so the search sees just the
        // seats already there.
        seat.PlayerColor = GetNextFreeColor();
        // The first seat of an empty list is local, so a fresh set-up has someone to play it.
        if (gameInfo_.Players.empty()) {
            seat.PlayerType = PlayerType::Local;
            seat.Name = GetNextFreeName(PlayerType::Local, nullptr);
            seat.Tribe = Tribe::Roman;
        } else {
            seat.PlayerType = PlayerType::Ai;
            seat.Name = GetNextFreeName(PlayerType::Ai, nullptr);
            seat.AiPersona = Logic::Ai::PersonaId::BalancedAverage;
            seat.Tribe = GetRandomTribe();
        }
        gameInfo_.Players.push_back(std::move(seat));
    }
    // Growing the list moves the seats, and a panel's repaint reads every shown seat: every panel points
    // at where the seats are now before the first one tells the view.
    for (int k = 0; k < MaxPanels; ++k) panels_[k]->PointAt(k < count ? &gameInfo_.Players[k] : nullptr);
    for (int k = 0; k < count; ++k) panels_[k]->SetPlayerInfo(gameInfo_.Players[k]);
}

// Takes the first colour of FreeColorOrder that no seat holds. With Blue, Red and Green in use
// that is Yellow; with all six in use it falls back to Blue.
PlayerColor NewGameMenu::GetNextFreeColor() const {
    for (PlayerColor color : FreeColorOrder)
        if (std::none_of(gameInfo_.Players.begin(), gameInfo_.Players.end(),
                         [color](const PlayerInfo& p) { return p.PlayerColor == color; }))
            return color;
    return FreeColorOrder.front();
}

// Finds the lowest free number for the prefix: with Player 1, AI 1 and AI 2 seated, a seat turning
// local becomes Player 2. The seat passed as info is left out of the comparison, so it may keep
// its own name; null compares against all seats. The loop ends because the list is finite.
std::string NewGameMenu::GetNextFreeName(PlayerType type, const PlayerInfo* info) const {
    if (type == PlayerType::Network && info) return info->Name;
    // Without a profile an online player gets a numbered name like a local one.
    if (type == PlayerType::Local && mode_ == NewGameMode::MultiplayerOnline)
        if (const auto profile = MenuServices::Current().Profile()) return profile->DisplayName;
    const std::string prefix = type == PlayerType::Local ? "Player " : "AI ";
    for (int n = 1;; ++n) {
        const std::string name = prefix + std::to_string(n);
        if (std::none_of(gameInfo_.Players.begin(), gameInfo_.Players.end(),
                         [&](const PlayerInfo& p) { return &p != info && p.Name == name; }))
            return name;
    }
}

// Remainders 0 and 3 both give Roman, so it comes up about half the time: a draw of 5 gives
// Viking, 6 Asian, 7 Roman.
Tribe NewGameMenu::GetRandomTribe() {
    switch (tribes_() % 4) {
        case 1:
            return Tribe::Viking;
        case 2:
            return Tribe::Asian;
        default:
            return Tribe::Roman;
    }
}

// An off report is ignored. The on report sets all three flags, which also clears the type chosen
// before.
void NewGameMenu::GameTypeToggled(GameTypeId type, bool on) {
    if (!on) return;
    gameInfo_.GameType = type;
    for (std::size_t i = 0; i < ToggleGameTypes.size(); ++i) GameTypeToggles[i] = ToggleGameTypes[i] == type;
    UpdateGameTypeValue();
    Changed.Raise();
}

void NewGameMenu::MapTypeToggled(GameMapType type, bool on) {
    if (!on) return;
    gameInfo_.MapType = type;
    for (std::size_t i = 0; i < ToggleMapTypes.size(); ++i) MapTypeToggles[i] = ToggleMapTypes[i] == type;
    UpdateMapTypeValue();
    Changed.Raise();
}

// yes tells which of the two toggles reports, on whether it was switched on. So yes false with on
// true locks research again, and on false changes nothing.
void NewGameMenu::UnlockResearchToggled(bool yes, bool on) {
    if (!on) return;
    gameInfo_.UnlockResearch = yes;
    UnlockResearchToggles = {yes, !yes};
    UpdateUnlockResearchValue();
    Changed.Raise();
}

void NewGameMenu::RevealMapToggled(bool yes, bool on) {
    if (!on) return;
    gameInfo_.RevealMap = yes;
    RevealMapToggles = {yes, !yes};
    UpdateRevealMapValue();
    Changed.Raise();
}

// The value is cut to a whole position, so 3.7 selects 3, Large. A position off the slider keeps
// the former size and slider position.
void NewGameMenu::MapSizeSliderChanged(float value) {
    const int position = static_cast<int>(value);
    if (const auto size = MapSizeAt(position)) {
        gameInfo_.MapSize = *size;
        MapSizeSliderPosition = position;
    }
    UpdateMapSizeValue();
    Changed.Raise();
}

void NewGameMenu::NumberOfPlayersSliderChanged(float value) {
    numPlayers_ = std::clamp(static_cast<int>(value), 2, MaxPanels);
    NumberOfPlayersSliderPosition = numPlayers_;
    // The seats must match the new count before UpdateUI counts the local ones.
    UpdateNumberOfPlayersValue();
    UpdateUI();
}

// Text that ParseSeed rejects is replaced by a newly drawn seed, which is also written into the
// field. Accepted text stays as typed, while SeedValue shows the number read from it.
void NewGameMenu::SeedChanged(const std::string& text) {
    if (const std::optional<int> seed = ParseSeed(text)) {
        gameInfo_.RandomSeed = *seed;
        SeedFieldText = text;
    } else {
        // Before the first Open the source is still empty unless one was given to the constructor.
        if (!seeds_) seeds_ = TimeSeededSource();
        gameInfo_.RandomSeed = seeds_();
        SeedFieldText = std::to_string(gameInfo_.RandomSeed);
    }
    UpdateSeedValue();
    Changed.Raise();
}

// Runs once the panel has written the new type to its seat, and restores the rules on local seats.
// If no local seat is left, the change is undone: a lone human set to AI becomes local again.
void NewGameMenu::OnPlayerTypeChanged(PlayerPanel& panel) {
    PlayerInfo& seat = panel.Info();
    auto& players = gameInfo_.Players;
    if (std::none_of(players.begin(), players.end(),
                     [](const PlayerInfo& p) { return p.PlayerType == PlayerType::Local; }))
        seat.PlayerType = PlayerType::Local;
    // Online there is one local seat, the signed-in player's. The seat just changed wins, and the
    // other local ones become AI.
    if (mode_ == NewGameMode::MultiplayerOnline &&
        std::count_if(players.begin(), players.end(),
                      [](const PlayerInfo& p) { return p.PlayerType == PlayerType::Local; }) > 1)
        for (PlayerInfo& other : players)
            if (&other != &seat && other.PlayerType == PlayerType::Local) {
                other.PlayerType = PlayerType::Ai;
                other.Tribe = GetRandomTribe();
            }
    // Name and tribe follow the final type, so they are set after the corrections above.
    seat.Name = GetNextFreeName(seat.PlayerType, &seat);
    seat.Tribe = seat.PlayerType == PlayerType::Ai ? GetRandomTribe() : Tribe::Roman;
    // Hands the altered seats back to the panels, since a seat other than the reporting one may
    // have changed.
    UpdateNumberOfPlayersValue();
    UpdateUI();
}

// Keeps colours distinct by moving the other seat, not the one that chose. With Blue, Red and
// Yellow seated, the third choosing Blue sends the first to Yellow, the colour just given up.
void NewGameMenu::OnPlayerColorChanged(PlayerPanel& panel) {
    PlayerInfo& seat = panel.Info();
    for (PlayerInfo& other : gameInfo_.Players)
        if (&other != &seat && other.PlayerColor == seat.PlayerColor) {
            // Computed while both hold the colour, so the colour just chosen is not offered back.
            other.PlayerColor = GetNextFreeColor();
            UpdateNumberOfPlayersValue();
            break;
        }
    Changed.Raise();
}

// Both multiplayer modes return to the same screen.
void NewGameMenu::BackClicked() {
    navigator_.Show(mode_ == NewGameMode::Singleplayer ? MenuScreenId::Singleplayer
                                                       : MenuScreenId::Multiplayer);
}

// The two checks on network seats return before the sound, the saving and the start, so a refused
// click leaves everything as it was. The first refuses a network seat whose user id is still -1.
void NewGameMenu::StartClicked() {
    if (std::any_of(gameInfo_.Players.begin(), gameInfo_.Players.end(), [](const PlayerInfo& p) {
            return p.PlayerType == PlayerType::Network && p.OnlineUserId == -1;
        }))
        return;
    // A friend holds one seat at most: named twice, both seats would be theirs on their device.
    std::set<std::int64_t> invited;
    // insert reports false in second when the id is already in the set, which marks the repeated
    // friend. Local and AI seats are not compared.
    for (const PlayerInfo& seat : gameInfo_.Players)
        if (seat.PlayerType == PlayerType::Network && !invited.insert(seat.OnlineUserId).second) return;
    Audio::AudioManager::PlayEffect(Audio::AudioId::GameStart);
    for (PlayerInfo& seat : gameInfo_.Players) {
        if (seat.PlayerType != PlayerType::Ai) continue;
        const int persona = static_cast<int>(seat.AiPersona);
        // Accepts nine values: hundreds from 1 to 3, tens from 0 to 2, units 0. So 210 passes,
        // while 130 fails on its remainder of 30 and 215 on its last digit. An unknown persona is
        // replaced before the settings are stored, so the stored copy holds the replacement too.
        const bool known = persona >= 100 && persona <= 320 && persona % 100 <= 20 && persona % 10 == 0;
        if (!known) seat.AiPersona = Logic::Ai::PersonaId::BalancedAverage;
    }
    if (mode_ == NewGameMode::MultiplayerOnline) {
        // Online matches are created by the backend, which this edition does not reach unless built with
        // online play on; the game then starts from the online slot once the match exists.
        SettingsService::Current().SetString(LastGameOnlineMultiplayer, gameInfo_.SerializeText());
        // Without an online system the click ends after storing the settings. Otherwise the match
        // gets the settings and an empty game state made from them, and the online slot is loaded
        // in the callback, not here.
        if (UI::Online::OnlineSystem* online = UI::Online::OnlineSystem::Current()) {
            Logic::GameInstance start;
            start.Info = gameInfo_;
            online->Matches().StartMatch(gameInfo_, start.SerializeEmpty(), [](Kestrune::Online::OnlineMatch&) {
                UI::InGame::ActiveGameHelper::LoadGame(UI::InGame::ActiveGameHelper::OnlineSlot);
            });
        }
        return;
    }
    // The key is not null here, as just the single-player and local modes get this far. Open reads
    // this text back the next time the screen opens in the same mode.
    SettingsService::Current().SetString(SettingsKey(), gameInfo_.SerializeText());
    const auto slotMode = mode_ == NewGameMode::Singleplayer ? InGame::SaveSlotMode::Singleplayer
                                                             : InGame::SaveSlotMode::LocalMultiplayer;
    InGame::ActiveGameHelper::CreateGame(slotMode, gameInfo_);
}

}  // namespace Tremvoll::Kestrune::UI::Main
