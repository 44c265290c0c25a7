/*
 * Draws the interface's sprites into small white images whose shape lies in the alpha channel
 * alone. Each public method gives Make a function from a pixel centre to an opacity and keeps the
 * result in a static, so a shape is drawn on first use and shared afterwards.
 */
#include "ui/look/UiSprites.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace Tremvoll::Kestrune::UI::Look {

namespace {

using Engine::Image;
using Engine::Sprite;

// Coverage from a signed distance (negative inside), antialiased over one pixel.
float Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

// Distance from a pixel centre to a rounded rectangle of the image's size.
float RoundedDistance(float x, float y, float size, float radius) {
    // With size 32 and radius 9 the straight part reaches 7 from the centre. The edge pixel at
    // (0.5, 16) has qx = 8.5 and gives -0.5, full coverage; the corner pixel at (0.5, 0.5) gives
    // about 3 and stays clear.
    const float half = size * 0.5f;
    const float qx = std::abs(x - half) - (half - radius);
    const float qy = std::abs(y - half) - (half - radius);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

std::shared_ptr<const Sprite> Make(int size, float border, const std::function<float(float, float)>& alpha) {
    auto image = std::make_shared<Image>();
    image->Width = image->Height = size;
    image->Pixels.assign(static_cast<std::size_t>(size) * size * 4, 255);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            image->Pixels[(static_cast<std::size_t>(y) * size + x) * 4 + 3] =
                static_cast<std::uint8_t>(std::lround(alpha(x + 0.5f, y + 0.5f) * 255.0f));
    auto sprite = Sprite::Whole(image);
    sprite->Border = glm::vec4(border);
    return sprite;
}

constexpr int FrameSize = 32;
// Must not exceed the border of 12 used below, or slicing would stretch part of the corners.
constexpr float Radius = 9.0f;

}  // namespace

std::shared_ptr<const Sprite> UiSprites::RoundedFill() {
    static const auto sprite = Make(FrameSize, 12, [](float x, float y) {
        return Coverage(RoundedDistance(x, y, FrameSize, Radius));
    });
    return sprite;
}

std::shared_ptr<const Sprite> UiSprites::RoundedRim() {
    static const auto sprite = Make(FrameSize, 12, [](float x, float y) {
        const float d = RoundedDistance(x, y, FrameSize, Radius);
        // The second term cuts out the inside: at distances -0.5 and -1.5 both are 1, at -2.5 the
        // result is 0.
        return std::min(Coverage(d), Coverage(-(d + 2.0f)));
    });
    return sprite;
}

std::shared_ptr<const Sprite> UiSprites::Shadow() {
    static const auto sprite = Make(FrameSize, 14, [](float x, float y) {
        const float d = RoundedDistance(x, y, FrameSize, 12.0f);
        // Rises to 0.6 within 8 pixels of the edge, inside the border of 14, so the stretched
        // middle is even.
        return std::clamp(-d / 8.0f, 0.0f, 1.0f) * 0.6f;
    });
    return sprite;
}

std::shared_ptr<const Sprite> UiSprites::Circle() {
    static const auto sprite = Make(FrameSize, 0, [](float x, float y) {
        return Coverage(std::hypot(x - FrameSize * 0.5f, y - FrameSize * 0.5f) - FrameSize * 0.5f + 1.0f);
    });
    return sprite;
}

std::shared_ptr<const Sprite> UiSprites::ArrowLeft() {
    static const auto sprite = Make(56, 0, [](float x, float y) {
        // A triangle with its tip at the left middle, inside a 4-pixel margin.
        const float tip = 6.0f, back = 50.0f, half = 22.0f, mid = 28.0f;
        if (x < tip || x > back) return 0.0f;
        // Halfway, at x = 28, the half height is 11.
        const float reach = (x - tip) / (back - tip) * half;
        return Coverage(std::abs(y - mid) - reach) * Coverage(x - back);
    });
    return sprite;
}

}  // namespace Tremvoll::Kestrune::UI::Look
