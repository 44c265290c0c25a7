/*
 * Turns an image into one quad, or into nine when it is sliced and its sprite has a border.
 * Without a sprite the texture stays empty and the quad shows the plain colour.
 */
#include "engine/ui/UiImage.h"

#include <algorithm>

namespace Tremvoll::Kestrune::Engine {

void UiImage::Populate(UiQuadSink& sink) const {
    const RectElement* rect = Rect();
    if (!rect) return;
    UiRect r = rect->Rect();
    UiTexture texture;
    glm::vec4 uv(0, 0, 1, 1);
    if (Picture) {
        texture.Picture = Picture->Texture;
        uv = Picture->Uv();
    }
    if (!Picture || Type == ImageType::Simple || Picture->Border == glm::vec4(0.0f)) {
        // Fits the sprite inside the rectangle and shares out the free space by the pivot: a
        // square sprite in 200 by 100 becomes 100 by 100 and, with pivot x 0.5, moves 50 to the
        // right.
        if (Picture && PreserveAspect && Picture->Rect.z > 0 && Picture->Rect.w > 0) {
            const float aspect = Picture->Rect.z / Picture->Rect.w;
            glm::vec2 size = r.Size;
            if (size.x / std::max(size.y, 1e-6f) > aspect)
                size.x = size.y * aspect;
            else
                size.y = size.x / aspect;
            r.Position += (r.Size - size) * rect->Pivot;
            r.Size = size;
        }
        sink.Add(r.Min(), r.Max(), uv, DrawColor(), texture);
        return;
    }
    // Nine pieces: the borders keep their pixel size (shrunk together when the rectangle is too small).
    const glm::vec4 b = Picture->Border;  // left, bottom, right, top
    // Borders of 20 and 20 in a width of 30 get scale 0.75, so each takes 15 and the middle column
    // has no width.
    const glm::vec2 scale(std::min(1.0f, r.Size.x / std::max(b.x + b.z, 1e-6f)),
                          std::min(1.0f, r.Size.y / std::max(b.y + b.w, 1e-6f)));
    const float xs[4] = {r.Min().x, r.Min().x + b.x * scale.x, r.Max().x - b.z * scale.x, r.Max().x};
    const float ys[4] = {r.Min().y, r.Min().y + b.y * scale.y, r.Max().y - b.w * scale.y, r.Max().y};
    const glm::vec4 px = Picture->Rect;
    const float tw = static_cast<float>(std::max(Picture->Texture ? Picture->Texture->Width : 1, 1));
    const float th = static_cast<float>(std::max(Picture->Texture ? Picture->Texture->Height : 1, 1));
    // Texture coordinates: columns left to right, rows bottom to top (texture rows run from the top).
    const float us[4] = {px.x / tw, (px.x + b.x) / tw, (px.x + px.z - b.z) / tw, (px.x + px.z) / tw};
    // Starts at the sprite's lower edge, px.y + px.w, and falls to px.y, so each piece passes
    // vs[row + 1] as its top.
    const float vs[4] = {(px.y + px.w) / th, (px.y + px.w - b.y) / th, (px.y + b.w) / th, px.y / th};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            sink.Add({xs[col], ys[row]}, {xs[col + 1], ys[row + 1]},
                     {us[col], vs[row + 1], us[col + 1], vs[row]}, DrawColor(), texture);
}

}  // namespace Tremvoll::Kestrune::Engine
