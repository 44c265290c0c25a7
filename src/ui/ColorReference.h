// A colour asset of the interface: its own colour, or the colour of the asset it follows. Without an
// asset a control reads transparent black.
#pragma once

#include <glm/glm.hpp>
#include <memory>

#include "ui/Color.h"
#include "ui/ValueReference.h"

namespace Tremvoll::Kestrune::UI {

template <>
struct EmptyValue<Color> {
    static Color Get() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
};

using ColorReference = ValueReference<Color>;
using ColorAsset = std::shared_ptr<const ColorReference>;

inline ColorAsset MakeColor(Color color) { return std::make_shared<ColorReference>(color); }
inline Color ColorOf(const ColorAsset& asset) { return ColorReference::ValueOf(asset); }
inline glm::vec4 ToVec4(Color c) { return {c.R, c.G, c.B, c.A}; }

}  // namespace Tremvoll::Kestrune::UI
