// One floating screen element placed over a scene object each frame, such as a tile's floating
// information. The overlay manager creates its element.
#pragma once

#include <cstdint>
#include <memory>

#include "board/FloatingInfo.h"
#include "board/ViewObject.h"

namespace Tremvoll::Kestrune::UI::InGame {

enum class InfoDisplayType : std::int32_t { OnlyVisible = 0, Always = 1 };
enum class InfoScaleType : std::int32_t { Scaled = 0, Unscaled = 1 };

struct Info {
    // The element is placed over it; not owned.
    Logic::ViewObject* SceneObject = nullptr;
    InfoDisplayType DisplayType = InfoDisplayType::OnlyVisible;
    InfoScaleType ScaleType = InfoScaleType::Scaled;
    // The screen element with its overlay component; the manager creates it.
    std::unique_ptr<FloatingInfo> InfoElement;
    // True keeps the element hidden.
    bool Hide = false;
};

}  // namespace Tremvoll::Kestrune::UI::InGame
