// A scene object that a selector shows or hides; empty when the scene left the slot unset.
#pragma once

#include <functional>

namespace Tremvoll::Kestrune::UI {

using ShownObject = std::function<void(bool shown)>;

inline void SetShown(const ShownObject& object, bool shown) {
    if (object) object(shown);
}

}  // namespace Tremvoll::Kestrune::UI
