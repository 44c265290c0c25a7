/*
 * Turns the current player's research and resources into the values a research screen shows. The
 * constructor makes a display per technology found and a connection per prerequisite; UpdateUI
 * refreshes them together with the details of the picked technology. The pick is kept in the state
 * object handed in, not in the panel, and picking or cancelling changes it before redrawing.
 * UpdateUICurrent reaches the panel enabled last.
 */
#include "screens/research/ResearchPanel.h"

#include "board/GameState.h"
#include "board/Player.h"
#include "board/ResearchProvider.h"
#include "core/EnumTable.h"
#include "core/services/AudioManager.h"
#include "core/services/StringProvider.h"
#include "screens/actions/ActionPosting.h"

namespace Tremvoll::Kestrune::UI::InGame::Research {

using Logic::Research::ResearchProvider;
using Strings::StringId;
using Strings::StringProvider;

void ResearchDisplay::UpdateUI() {
    if (Research == nullptr) return;
    Title = Research->Future ? "???" : StringProvider::Get(Research->Title);
    Icon = Research->Future ? Icons::IconId::Unknown : Research->Icon;
    const Logic::Player* player = Logic::Game::CurrentPlayer();
    // Title and icon need no player and are already set; without one the look keeps its last
    // value.
    if (player == nullptr) return;
    if (player->HasResearched(Research->Id))
        Look = ResearchLook::Researched;
    else if (Research->PlayerCanResearch(*player))
        Look = ResearchLook::Researchable;
    else
        Look = ResearchLook::Locked;
    // The flags below derive from Look, so they must follow the choice above.
    UnlockIconShown = Look == ResearchLook::Locked;
    BorderShown = Look == ResearchLook::Researched;
    IconTint = Look == ResearchLook::Locked ? IconInactive : IconActive;
}

void ResearchConnection::UpdateUI() {
    const Logic::Player* player = Logic::Game::CurrentPlayer();
    Active = true;
    // All lines into a technology carry its whole prerequisite list, so they switch together: with
    // two prerequisites and one researched, both lines stay inactive. Without a player a line that
    // has requirements is inactive.
    for (const Technology* required : RequiredResearch)
        Active = Active && player && player->HasResearched(required->Id);
}

// Only a pointer to the state is kept, so the state must outlive the panel.
ResearchPanel::ResearchPanel(ResearchPanelState& state) : state_(&state) {
    for (const auto& [id, name] : EnumTable<TechnologyId>::Members) {
        const Technology* technology = ResearchProvider::Get(id);
        if (technology == nullptr) continue;
        Displays.emplace_back(technology);
        // A line from each prerequisite; each lights up once the technology can be researched.
        for (const Technology* prerequisite : technology->DependendOn)
            Connections.push_back({technology->DependendOn, prerequisite, technology, false});
    }
    UpdateUI();
}

ResearchPanel::~ResearchPanel() {
    // Another panel may have been enabled since; its registration must survive this one's end.
    if (current_ == this) current_ = nullptr;
}

void ResearchPanel::UpdateUICurrent() {
    if (current_) current_->UpdateUI();
}

void ResearchPanel::OnEnabled() {
    UpdateUI();
    current_ = this;
}

// Perks follow the info after a blank line: info "A" with one perk gives "A", two line breaks,
// then the perk. With empty info the text starts with a single break.
std::string ResearchPanel::GetInfoText(const Technology& research) {
    std::string text = StringProvider::Get(research.Info);
    if (research.Perks.empty()) return text;
    if (!text.empty()) text += "\n";
    for (const auto& perk : research.Perks)
        text += "\n<b><smallcaps>" + perk->GetPerkTypeText() + "</smallcaps></b> " + perk->GetPerkText();
    return text;
}

void ResearchPanel::UpdateUI() {
    const Logic::Player* player = Logic::Game::CurrentPlayer();
    // Without a player nothing below runs, so the view, displays and connections keep their
    // earlier values.
    if (player == nullptr) return;
    const Logic::ResourcesAmount stock = player->ResourcesAmount();
    view_.Header = StringProvider::Get(StringId::ResearchScreenHeader);
    view_.AvailableResourcesLabel = StringProvider::Get(StringId::ResearchScreenAvailableResources);
    view_.AvailableWood = std::to_string(stock.Wood);
    view_.AvailableFood = std::to_string(stock.Food);
    view_.AvailableStone = std::to_string(stock.Stone);
    view_.AvailableGold = std::to_string(stock.Gold);
    view_.ResearchLabel = StringProvider::Get(StringId::ResearchScreenResearch);
    view_.BackToGameLabel = StringProvider::Get(StringId::ResearchScreenBackToGame);

    // An id that has no technology is treated like no pick at all.
    const Technology* picked = state_->CurrentSelected ? ResearchProvider::Get(*state_->CurrentSelected) : nullptr;
    if (picked) {
        view_.DetailsShown = true;
        view_.DetailsHeaderText = StringProvider::Get(picked->Title);
        view_.DetailsInfoText = GetInfoText(*picked);
        view_.DetailsHeaderImage = picked->Icon;
        if (player->HasResearched(picked->Id)) {
            view_.ResearchActionShown = false;
            view_.CostPanelShown = false;
            view_.ResearchedTextShown = true;
            view_.ResearchedText = StringProvider::Get(StringId::ResearchResearched);
            view_.ResearchedTextColor = UiColors::PositiveColor;
        } else if (picked->PlayerCanResearch(*player)) {
            // The costs show even when the stock falls short; only the action to research is held
            // back.
            view_.ResearchActionShown = stock.CanSatisfy(picked->Cost);
            view_.CostPanelShown = true;
            for (std::size_t i = 0; i < Actions::CostOrder.size(); ++i) {
                Actions::CostView& cost = view_.Costs[i];
                cost.Resource = Actions::CostOrder[i];
                const std::int32_t amount = picked->Cost.Get(cost.Resource);
                // A resource that costs nothing keeps its slot but is hidden, so slot i always
                // matches CostOrder[i].
                cost.Shown = amount > 0;
                cost.Text = std::to_string(amount);
                cost.TextColor = Actions::GetResourceColor(amount, stock.Get(cost.Resource));
            }
            view_.ResearchedTextShown = false;
        } else {
            view_.ResearchActionShown = false;
            view_.CostPanelShown = false;
            view_.ResearchedTextShown = true;
            view_.ResearchedText = StringProvider::Get(StringId::ResearchLocked);
            view_.ResearchedTextColor = UiColors::NormalColor;
        }
        view_.BackActionShown = false;
    } else {
        view_.DetailsShown = false;
        view_.ResearchActionShown = false;
        view_.BackActionShown = true;
    }
    // Runs with or without a pick, since what is researched may have changed.
    for (ResearchDisplay& display : Displays) display.UpdateUI();
    for (ResearchConnection& connection : Connections) connection.UpdateUI();
}

void ResearchPanel::SelectForDetails(TechnologyId id) {
    // Picking the same technology twice closes its details. An empty selection never equals an id,
    // so the first pick always sets it.
    if (state_->CurrentSelected == id)
        state_->CurrentSelected.reset();
    else
        state_->CurrentSelected = id;
    UpdateUI();
}

// The sound also plays when the call clears the pick.
void ResearchPanel::Select(TechnologyId id) {
    SelectForDetails(id);
    Audio::AudioManager::PlayEffect(Audio::AudioId::SelectResearch);
}

void ResearchPanel::ResearchSelected() {
    if (!state_->CurrentSelected) return;
    Logic::Actions::ActionInfo info;
    // Copies the id out before the selection is reset below; info itself is moved into the post
    // and must not be read afterwards.
    info.Technology = *state_->CurrentSelected;
    Actions::PostAction(Logic::Game::CurrentPlayer(), Logic::Actions::ActionId::Research, std::move(info));
    state_->CurrentSelected.reset();
}

// Unlike a repeated pick, this clears the selection whatever it holds.
void ResearchPanel::Cancel() {
    state_->CurrentSelected.reset();
    UpdateUI();
}

}  // namespace Tremvoll::Kestrune::UI::InGame::Research
