// What the guide asks of the game screen: the selection and open tabs, tile hints on the map, the camera,
// a refresh and the skip question. The default is no screen: nothing selected, nothing shown.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/services/ServiceSlot.h"
#include "campaign/guide/GuideElement.h"

namespace Tremvoll::Kestrune::Logic {
class TileInfo;
}

namespace Tremvoll::Kestrune::Logic::Guide {

class GuideScreen {
  public:
    virtual ~GuideScreen() = default;
    static GuideScreen& Current() { return ServiceSlot<GuideScreen>::Get(); }
    // Must outlive its installation; null goes back to no screen.
    static void Install(GuideScreen* screen) { ServiceSlot<GuideScreen>::Install(screen); }

    virtual TileInfo* SelectedTile() const { return nullptr; }
    virtual TabId SelectedMainTab() const { return TabId::None; }
    virtual TabId SelectedContextTab() const { return TabId::None; }
    // Marks the tiles on the map; an empty list clears the marks.
    virtual void HighlightTiles(const std::vector<TileInfo*>& /*tiles*/) {}
    // Moves the camera over the tile at zoom 1.
    virtual void MoveCamera(TileInfo& /*tile*/) {}
    virtual void UpdateUi() {}
    // The skip warning (back to the guide, or skip it as the destructive answer); `answer` gets the
    // pressed key, "BACK" or "SKIP".
    virtual void AskSkip(std::function<void(const std::string&)> /*answer*/) {}
    // Seconds of wall-clock time from any fixed point.
    virtual double Now() const;
};

}  // namespace Tremvoll::Kestrune::Logic::Guide
