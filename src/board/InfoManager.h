// The overlay manager of the in-game screen: places floating elements over their scene objects. The screen
// installs its own; the stand-in gives each record a plain element that keeps its values, so the rules
// decide the same overlays with or without a screen.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "board/Info.h"
#include "core/services/ServiceSlot.h"

namespace Tremvoll::Kestrune::UI::InGame {

class InfoManager {
  public:
    virtual ~InfoManager() = default;

    static InfoManager& Current() { return ServiceSlot<InfoManager>::Get(); }
    // Must outlive its installation; none goes back to the stand-in.
    static void Install(InfoManager* manager) { ServiceSlot<InfoManager>::Install(manager); }

    // Gives a record without an element one, and places it.
    virtual void AddInfo(Info& info) {
        if (!info.InfoElement) info.InfoElement = std::make_unique<FloatingInfo>();
        infos_.push_back(&info);
    }
    // Destroys the record's element and stops placing it.
    virtual void RemoveInfo(Info& info) {
        info.InfoElement.reset();
        infos_.erase(std::remove(infos_.begin(), infos_.end(), &info), infos_.end());
    }

    const std::vector<Info*>& Infos() const { return infos_; }

  private:
    std::vector<Info*> infos_;
};

}  // namespace Tremvoll::Kestrune::UI::InGame
