// The research page: the technology tree of the player whose turn it is, the stock, and the details of the
// technology picked, with its cost and the research button.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "board/Technology.h"
#include "screens/actions/CostView.h"
#include "ui/Color.h"
#include "ui/UiColors.h"

namespace Tremvoll::Kestrune::UI::InGame::Research {

using Logic::Research::Technology;
using Logic::Research::TechnologyId;

// Shared by the panel's landscape and portrait variants, so a pick survives turning the device.
struct ResearchPanelState {
    std::optional<TechnologyId> CurrentSelected;
};

enum class ResearchLook { Researched, Researchable, Locked };

// One technology tile of the tree.
class ResearchDisplay {
  public:
    explicit ResearchDisplay(const Technology* research) : Research(research) {}
    void UpdateUI();

    const Technology* Research;
    std::string Title;
    Icons::IconId Icon = Icons::IconId::None;
    bool UnlockIconShown = true;
    bool BorderShown = false;
    ResearchLook Look = ResearchLook::Locked;
    // The icon's tint: white, or white at a quarter for a locked technology.
    Color IconTint = IconActive;

    static constexpr Color IconActive{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr Color IconInactive{1.0f, 1.0f, 1.0f, 0.25f};
};

// A line of the tree; active once every technology it needs is researched.
struct ResearchConnection {
    std::vector<const Technology*> RequiredResearch;
    // Where the line runs in the tree.
    const Technology* From = nullptr;
    const Technology* To = nullptr;
    bool Active = false;
    void UpdateUI();
};

class ResearchPanel {
  public:
    explicit ResearchPanel(ResearchPanelState& state);
    ~ResearchPanel();
    ResearchPanel(const ResearchPanel&) = delete;
    ResearchPanel& operator=(const ResearchPanel&) = delete;

    static ResearchPanel* Current() { return current_; }
    static void UpdateUICurrent();
    void OnEnabled();

    void UpdateUI();
    void SelectForDetails(TechnologyId id);
    // A press on a technology tile: picks it and plays the pick sound.
    void Select(TechnologyId id);
    void ResearchSelected();
    void Cancel();
    static std::string GetInfoText(const Technology& research);

    // One tile per technology and one line per prerequisite, in the tree's order.
    std::vector<ResearchDisplay> Displays;
    std::vector<ResearchConnection> Connections;

    struct View {
        std::string Header;
        std::string AvailableResourcesLabel;
        std::string AvailableWood, AvailableFood, AvailableStone, AvailableGold;
        std::string ResearchLabel;
        std::string BackToGameLabel;
        bool DetailsShown = false;
        std::string DetailsHeaderText;
        Icons::IconId DetailsHeaderImage = Icons::IconId::None;
        std::string DetailsInfoText;
        bool ResearchActionShown = false;
        bool BackActionShown = true;
        bool CostPanelShown = false;
        std::array<Actions::CostView, 4> Costs{};  // wood, stone, food, gold
        bool ResearchedTextShown = false;
        std::string ResearchedText;
        Color ResearchedTextColor = UiColors::NormalColor;
    };
    const View& Shown() const { return view_; }
    ResearchPanelState& State() const { return *state_; }

  private:
    static inline ResearchPanel* current_ = nullptr;
    ResearchPanelState* state_;
    View view_;
};

}  // namespace Tremvoll::Kestrune::UI::InGame::Research
