// A hand-drawn board whose running game records what the board asks of the turn engine (end tests, the end,
// refund costs), with view hooks and a sound service that record what they are told.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "board/BoardFixture.h"
#include "core/services/AudioManager.h"
#include "core/services/ResourcesFolder.h"

namespace Tremvoll::Kestrune::Testing {

class RecordingGame : public Logic::GameState {
  public:
    // The count goes up before the callback runs, so a callback that reads TerritoryUpdates
    // already sees the current call. The flag is read last, so a callback can still decide the
    // answer to this very call.
    bool OnTerritoryUpdated() override {
        ++TerritoryUpdates;
        if (OnTerritory) OnTerritory();
        return EndOnTerritoryUpdate;
    }
    bool OnPlayerDefeated(Logic::Player& player) override {
        // Keeps the address, not a copy, so tests can compare with their own players, who must
        // outlive the list.
        Defeats.push_back(&player);
        if (OnDefeat) OnDefeat(player);
        return EndOnDefeat;
    }
    // Only counts, so a test can go on inspecting the board after the end was requested.
    void EndGame() override { ++Ends; }
    std::optional<Logic::ResourcesAmount> ConstructionCost(Logic::Actions::ActionId id) const override {
        const auto found = Costs.find(id);
        // An id without an entry gives no cost at all, which is different from an entry whose
        // amounts are zero.
        if (found == Costs.end()) return std::nullopt;
        return found->second;
    }

    bool EndOnTerritoryUpdate = false;
    bool EndOnDefeat = false;
    std::function<void()> OnTerritory;
    std::function<void(Logic::Player&)> OnDefeat;
    int TerritoryUpdates = 0;
    std::vector<Logic::Player*> Defeats;
    int Ends = 0;
    std::map<Logic::Actions::ActionId, Logic::ResourcesAmount> Costs;
};

class RecordingHooks : public Logic::GridControllerHooks {
  public:
    void InitRoads() override { Calls.push_back("InitRoads"); }
    void UpdateTile(Logic::TileInfo& /*tile*/, bool /*withAnim*/) override { ++TileUpdates; }
    void UpdateCoasts() override { Calls.push_back("UpdateCoasts"); }
    void PlaceBorderTiles() override { Calls.push_back("PlaceBorderTiles"); }
    void RemoveInfo(Logic::TileInfo& /*tile*/) override { ++InfosRemoved; }
    void RemoveTile(Logic::TileInfo& /*tile*/) override { ++TilesRemoved; }
    void SetRoad(Logic::MapEdge& /*edge*/, bool, bool, bool) override {
        // Only neighbouring entries in Calls are merged: SetRoad, SetRoad, UpdateCoasts, SetRoad
        // leaves three entries. Hooks that merely count, such as UpdateTile, do not break a run.
        if (Calls.empty() || Calls.back() != "SetRoad") Calls.push_back("SetRoad");
    }
    void TileTypeChanged(Logic::TileInfo& /*tile*/,
                         const Logic::TileTypeChangedEventArgs& /*args*/) override {
        ++TypeChanges;
    }
    void VisibilityChanged(Logic::TileInfo& /*tile*/, const Logic::PlayerEventArgs& /*args*/) override {
        ++VisibilityChanges;
    }

    // Runs of road looks count once.
    std::vector<std::string> Calls;
    int TileUpdates = 0;
    int InfosRemoved = 0;
    int TilesRemoved = 0;
    int TypeChanges = 0;
    int VisibilityChanges = 0;
};

class RecordingAudio : public Audio::AudioService {
  public:
    void PlayEffect(Audio::AudioId audio) override { Played.push_back(audio); }
    int Count(Audio::AudioId audio) const {
        int n = 0;
        // The comparison yields 0 or 1, so the sum is the number of times this effect was played.
        for (const Audio::AudioId played : Played) n += played == audio;
        return n;
    }
    std::vector<Audio::AudioId> Played;
};

class TerritoryFixture : public BoardFixture {
  protected:
    void SetUp() override {
        BoardFixture::SetUp();
        // The base fixture is set up first. The controller and the audio manager are then given
        // addresses of members of this fixture.
        Controller().SetHooks(&hooks_);
        Audio::AudioManager::Install(&audio_);
    }
    void TearDown() override {
        // Both addresses are withdrawn before the base is torn down, so neither service keeps
        // pointing at a recorder that dies with the fixture.
        Audio::AudioManager::Install(nullptr);
        Controller().SetHooks(nullptr);
        BoardFixture::TearDown();
    }

    // Makes the base fixture work on the recording game, so whatever it asks of its state ends up
    // in the counters above.
    Logic::GameState& State() override { return game_; }

    // The game's own tile types instead of the small catalogue.
    void UseTheGamesData() {
        ResourcesFolder::SetPath(KESTRUNE_ASSETS_DIR);
        ResetCatalogues();
    }

    RecordingGame game_;
    RecordingHooks hooks_;
    RecordingAudio audio_;
};

}  // namespace Tremvoll::Kestrune::Testing
