// The screen as the campaign sees it, recording the story dialogs, chapter ends, tutorials and slot
// operations it was asked for; installed while it lives.
#pragma once

#include <string>
#include <vector>

#include "board/MainUI.h"
#include "campaign/CampaignHooks.h"

namespace Tremvoll::Kestrune::Testing {

// Holds the arguments of one ShowStoryEvent call in the same order, which lets the call be stored
// by a plain braced list.
struct StoryDialog {
    UI::Strings::StringId Title;
    UI::Strings::StringId Text;
    UI::Icons::IconId Image;
    bool HeaderImage;
    int X;
    int Y;
    bool operator==(const StoryDialog&) const = default;
};

class CampaignScreen : public Logic::Campaign::CampaignHooks, public UI::InGame::MainUI {
  public:
    // Registers its own address in two static places, so a second screen would displace the first.
    CampaignScreen() {
        Logic::Campaign::CampaignHooks::Install(this);
        UI::InGame::MainUI::SetCurrent(this);
    }
    // Clears both places instead of restoring an earlier screen, so no pointer to this object
    // remains.
    ~CampaignScreen() override {
        Logic::Campaign::CampaignHooks::Install(nullptr);
        UI::InGame::MainUI::SetCurrent(nullptr);
    }

    // Tests compare these texts literally, as in "LoadGame ActiveGameCampaign"; no game is loaded.
    void LoadGame(const std::string& slot) override { Calls.push_back("LoadGame " + slot); }
    void FinishGame() override { Calls.push_back("FinishGame"); }
    void RemoveBackups(const std::string& slot) override { Calls.push_back("RemoveBackups " + slot); }
    bool ShowStoryEvent(UI::Strings::StringId title, UI::Strings::StringId text, UI::Icons::IconId image,
                        bool headerImage, int x, int y) override {
        Stories.push_back({title, text, image, headerImage, x, y});
        return true;
    }
    void UpdateTile(Logic::TileInfo&) override { ++TileUpdates; }
    void ShowChapterEnd(int x, int y) override {
        Calls.push_back("ShowChapterEnd " + std::to_string(x) + "," + std::to_string(y));
    }

    // One list for several kinds of call, which preserves their order among each other. Story
    // dialogs and tile updates are kept apart and do not appear in it.
    std::vector<std::string> Calls;
    std::vector<StoryDialog> Stories;
    int TileUpdates = 0;
};

}  // namespace Tremvoll::Kestrune::Testing
