// A colour of the interface: red, green, blue and opacity from 0 to 1.
#pragma once

#include <ostream>

namespace Tremvoll::Kestrune::UI {

struct Color {
    float R = 0.0f;
    float G = 0.0f;
    float B = 0.0f;
    float A = 1.0f;

    friend bool operator==(const Color&, const Color&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Color& c) {
        return out << '(' << c.R << ", " << c.G << ", " << c.B << ", " << c.A << ')';
    }
};

}  // namespace Tremvoll::Kestrune::UI
