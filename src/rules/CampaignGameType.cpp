/*
 * Passes a chapter's territory updates and actions to an installed event check, and its activation
 * to a second callback. Both callbacks are static, so they serve every campaign game until
 * replaced, and an empty one is skipped. The two update hooks return false whatever the check did,
 * so the return value never asks for the game to end.
 */
#include "rules/CampaignGameType.h"

#include <utility>

#include "board/GameState.h"

namespace Tremvoll::Kestrune::Logic::GameInfos::GameTypes {
namespace {

CampaignGameType::EventCheck& TheEventCheck() {
    static CampaignGameType::EventCheck check;
    return check;
}

// A player without a controller counts as not played here.
bool IsPlayedOnThisDevice(const Player& player) {
    return player.Controller && player.Controller->Type() == "Local";
}

CampaignGameType::EventCheck& TheActivation() {
    static CampaignGameType::EventCheck activation;
    return activation;
}

}  // namespace

void CampaignGameType::SetActivation(EventCheck activation) {
    TheActivation() = std::move(activation);
}

void CampaignGameType::BeforeGameActivation() {
    if (const EventCheck& activation = TheActivation()) activation(*this);
}

void CampaignGameType::SetEventCheck(EventCheck check) {
    TheEventCheck() = std::move(check);
}

void CampaignGameType::CheckEvents() {
    if (const EventCheck& check = TheEventCheck()) check(*this);
}

bool CampaignGameType::OnTerritoryUpdated() {
    CheckEvents();
    return false;
}

bool CampaignGameType::OnActionExecuted() {
    CheckEvents();
    return false;
}

void CampaignGameType::GenerateResult() {
    Result.Ranking.clear();
    // Two passes keep the seat order within each group: seats Local, AI, AI are ranked as 1, 2, 0.
    for (bool local : {false, true})
        for (const auto& player : Game::Players())
            if (IsPlayedOnThisDevice(*player) == local) Result.Ranking.push_back({player.get(), -1});
}

}  // namespace Tremvoll::Kestrune::Logic::GameInfos::GameTypes

namespace Tremvoll::Kestrune::Logic::GameInfos::GameTypes {

DataContainer CampaignGameType::Serialize() const {
    return DataContainer{{"Chapter", Chapter}, {"EventsShown", EventsShown}, {"IsWon", IsWon}};
}

void CampaignGameType::Deserialize(const DataContainer& values) {
    Chapter = values.GetInt("Chapter");
    EventsShown = values.GetListOfBaseType<std::string>("EventsShown");
    // The default lets a record without this key load as not won.
    IsWon = values.GetBool("IsWon", false);
}

}  // namespace Tremvoll::Kestrune::Logic::GameInfos::GameTypes
