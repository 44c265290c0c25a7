/*
 * Draws the canvases of a world with OpenGL, turning their quads into as few draw calls as their
 * order allows. Lines of text share one atlas texture with a small white block, so text and plain
 * colour can go out in one call, while each picture has a texture of its own. BeginFrame comes
 * before the frame's draws, because it may empty the atlas; Render then updates the canvases,
 * draws their lists in order and drops textures that are no longer needed. Everything here, the
 * destructor included, needs the GL context to be current.
 */
#include "engine/ui/UiRenderer.h"

#include <optional>
#include <vector>

#include <GLES3/gl3.h>

#include <cmath>

#include "engine/FontSet.h"
#include "engine/GlProgram.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"

namespace Tremvoll::Kestrune::Engine {

namespace {

// Applies to lines with a texture of their own; lines in the atlas stay until it is cleared.
constexpr std::int64_t KeptFrames = 120;
constexpr int FloatsPerVertex = 8;  // position, texture coordinate, colour
constexpr int AtlasWidth = 2048, AtlasHeight = 1024;  // powers of two: texel edges are exact coordinates
constexpr int WhiteSize = 4;  // a white block in the atlas's corner stands for plain colour
constexpr int Gap = 1;        // between lines, so that no sample reaches a neighbour

// Maps pixels to clip space: on a screen 800 wide, x 0 becomes -1, 400 becomes 0 and 800 becomes
// 1. Y needs no flip, since both count upwards.
const char* UiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* UiFragment = R"(
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uTexture, vUv);
}
)";

}  // namespace

// Erasing a map entry or replacing a slot frees the GL texture through this.
UiRenderer::Texture::~Texture() {
    glDeleteTextures(1, &Id);
}

UiRenderer::UiRenderer(GraphicsApi api, FontSet& fonts) : api_(api), fonts_(fonts) {
    program_ = LinkProgram(api, "", UiVertex, UiFragment);
    glGenVertexArrays(1, &array_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(array_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // The vertex array remembers these pointers together with the buffer's name, so Draw can
    // refill the buffer without setting them again.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, FloatsPerVertex * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, FloatsPerVertex * sizeof(float),
                          reinterpret_cast<void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, FloatsPerVertex * sizeof(float),
                          reinterpret_cast<void*>(4 * sizeof(float)));
    glBindVertexArray(0);
    glGenTextures(1, &atlas_);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    // Reserves storage only; the white block follows below, and lines are written as they are
    // first used.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, AtlasWidth, AtlasHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    const std::vector<std::uint8_t> white(WhiteSize * WhiteSize * 4, 255);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, WhiteSize, WhiteSize, GL_RGBA, GL_UNSIGNED_BYTE, white.data());
    ClearAtlas();
}

UiRenderer::~UiRenderer() {
    glDeleteTextures(1, &atlas_);
    pictures_.clear();
    texts_.clear();
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &array_);
    glDeleteProgram(program_);
}

// Replacing the slot frees the texture it held. Source and LastUsed are left for the caller to
// set.
UiRenderer::Texture& UiRenderer::Upload(std::unique_ptr<Texture>& slot, const Image& image, bool smooth) {
    slot = std::make_unique<Texture>();
    glGenTextures(1, &slot->Id);
    glBindTexture(GL_TEXTURE_2D, slot->Id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // An empty image still gets a texture of at least 1 by 1, but without pixels its contents are
    // undefined.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, std::max(image.Width, 1), std::max(image.Height, 1), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, image.Pixels.empty() ? nullptr : image.Pixels.data());
    const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return *slot;
}

void UiRenderer::ClearAtlas() {
    // Lines with their own texture take no room in the atlas and survive; the others must go, as
    // their areas will be written over.
    std::erase_if(texts_, [](const auto& e) { return !e.second.Own; });
    shelfX_ = WhiteSize + Gap;
    shelfY_ = 0;
    // The first shelf counts the white block's height, so the second one starts below the block
    // even if the lines beside it are lower.
    shelfHeight_ = WhiteSize;
    atlasOverflowed_ = false;
}

// Fills the atlas in shelves, left to right and then downwards. After a clear, a line of 300 by 30
// lands at x 5, y 0; the next starts at x 306, or on a new shelf at y 31 if it is too wide for the
// rest of this one. On false, area is untouched and the caller needs another texture.
bool UiRenderer::PlaceInAtlas(const Image& image, glm::vec4& area) {
    const int w = std::max(image.Width, 1), h = std::max(image.Height, 1);
    // Clearing would not help a line wider than the atlas, so this does not count as an overflow.
    if (w > AtlasWidth) return false;
    if (shelfX_ + w > AtlasWidth) {
        shelfY_ += shelfHeight_ + Gap;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h > AtlasHeight) {
        // Only noted here: clearing now would take the places of lines whose coordinates are
        // already in this frame's vertices. BeginFrame does it.
        atlasOverflowed_ = true;
        return false;
    }
    if (!image.Pixels.empty()) {
        glBindTexture(GL_TEXTURE_2D, atlas_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, shelfX_, shelfY_, image.Width, image.Height, GL_RGBA, GL_UNSIGNED_BYTE,
                        image.Pixels.data());
    }
    area = glm::vec4(shelfX_, shelfY_, shelfX_ + w, shelfY_ + h) /
           glm::vec4(AtlasWidth, AtlasHeight, AtlasWidth, AtlasHeight);
    shelfX_ += w + Gap;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

UiRenderer::TextSlot& UiRenderer::TextOf(const std::string& text, int size, bool bold) {
    // A line is rendered once for each text, size and weight; later calls find its slot and only
    // renew LastUsed.
    auto [it, added] = texts_.try_emplace({text, size, bold});
    TextSlot& slot = it->second;
    if (added) {
        const Image image = fonts_.Render(text, size, bold);
        slot.Size = {image.Width, image.Height};
        // Without a place in the atlas the line still draws, from its own texture, at the cost of
        // breaking batches.
        if (!PlaceInAtlas(image, slot.Area)) Upload(slot.Own, image, false);
    }
    slot.LastUsed = frame_;
    return slot;
}

glm::ivec2 UiRenderer::TextPictureSize(const std::string& text, int size, bool bold) {
    // Measuring also renders and stores the line, so a later draw finds it ready.
    return TextOf(text, size, bold).Size;
}

UiRenderer::Sampled UiRenderer::TextureOf(const UiTexture& texture) {
    if (texture.Picture) {
        // Looked up by address and uploaded once per picture object; later changes to its pixels
        // are not looked for.
        auto& slot = pictures_[texture.Picture.get()];
        // The address may belong to a new picture once the old one is gone.
        if (!slot || slot->Source.expired() || slot->Source.lock() != texture.Picture) {
            Upload(slot, *texture.Picture, true);
            slot->Source = texture.Picture;
        }
        slot->LastUsed = frame_;
        return {slot->Id, {0, 0, 1, 1}};
    }
    if (!texture.Text.empty()) {
        const TextSlot& slot = TextOf(texture.Text, texture.TextSize, texture.Bold);
        return {slot.Own ? slot.Own->Id : atlas_, slot.Area};
    }
    // The middle of the white block: every sample of it is white.
    constexpr float inset = 1.0f;
    return {atlas_, glm::vec4(inset, inset, WhiteSize - inset, WhiteSize - inset) /
                        glm::vec4(AtlasWidth, AtlasHeight, AtlasWidth, AtlasHeight)};
}

void UiRenderer::BeginFrame() {
    ++frame_;
    // Before any draw of the frame, so that none sees a line's place taken by another: a full atlas starts
    // over and the lines in use come back as they are drawn.
    if (atlasOverflowed_ || shelfY_ > AtlasHeight * 3 / 4) ClearAtlas();
}

int UiRenderer::Render(World& world, int width, int height) {
    Canvas::ForceUpdateCanvases(world);
    int calls = 0;
    for (Canvas* canvas : Canvas::InOrder(world)) {
        UiDrawList list;
        canvas->BuildDrawList(list);
        calls += Draw(list, width, height);
    }
    // Runs after the draws, so no texture goes while a batch still names it.
    std::erase_if(texts_, [&](const auto& e) { return e.second.Own && frame_ - e.second.LastUsed > KeptFrames; });
    std::erase_if(pictures_, [&](const auto& e) { return e.second->Source.expired(); });
    return calls;
}

// Draws one list and returns its number of draw calls. Depth test and culling stay off afterwards.
int UiRenderer::Draw(const UiDrawList& list, int width, int height) {
    if (list.Quads.empty()) return 0;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up: 0.5 drawn over 0.5 gives 0.75, where the
    // colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_);
    glUniform2f(glGetUniformLocation(program_, "uScreen"), static_cast<float>(width),
                static_cast<float>(height));
    glUniform1i(glGetUniformLocation(program_, "uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(array_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // Consecutive quads of one texture and one clip are drawn together; the vertices of all of them go up
    // in one buffer upload, since a software driver keeps every replaced buffer until its draws are done.
    struct Batch {
        unsigned Texture;
        std::optional<glm::vec4> Clip;
        GLint First;
        GLsizei Count;
    };
    std::vector<Batch> batches;
    vertices_.clear();
    // Only neighbours are joined, because blending depends on the order. A plain panel, a label, a
    // picture and another label under one clip make three batches when the labels are in the
    // atlas. The head quad always matches itself, so each round moves on by at least one.
    for (std::size_t first = 0; first < list.Quads.size();) {
        const UiQuad& head = list.Quads[first];
        const unsigned texture = TextureOf(head.Texture).Id;
        const auto firstVertex = static_cast<GLint>(vertices_.size() / FloatsPerVertex);
        std::size_t end = first;
        for (; end < list.Quads.size(); ++end) {
            const UiQuad& q = list.Quads[end];
            if (end > first && q.Clip != head.Clip) break;
            const Sampled sampled = TextureOf(q.Texture);
            if (sampled.Id != texture) break;
            // The quad's part of its picture, within the picture's part of the texture.
            const glm::vec2 low(sampled.Area.x, sampled.Area.y), span(sampled.Area.z - low.x, sampled.Area.w - low.y);
            // With an area from 0.25 to 0.5 across and a quad showing 0.5 to 1 of it, the result
            // is 0.375 to 0.5.
            const glm::vec4 a(low + glm::vec2(q.Uv.x, q.Uv.y) * span, low + glm::vec2(q.Uv.z, q.Uv.w) * span);
            // In the order of Corners; the lower corners take a.w, since texture rows run from the
            // top.
            const glm::vec2 uv[4] = {{a.x, a.w}, {a.x, a.y}, {a.z, a.y}, {a.z, a.w}};
            // Two triangles that share the diagonal from lower left to upper right.
            for (int k : {0, 1, 2, 0, 2, 3})
                vertices_.insert(vertices_.end(), {q.Corners[k].x, q.Corners[k].y, uv[k].x, uv[k].y,
                                                   q.Color.r, q.Color.g, q.Color.b, q.Color.a});
        }
        batches.push_back({texture, head.Clip, firstVertex,
                           static_cast<GLsizei>(vertices_.size() / FloatsPerVertex) - firstVertex});
        first = end;
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)), vertices_.data(),
                 GL_STREAM_DRAW);
    int calls = 0;
    for (const Batch& batch : batches) {
        if (batch.Clip) {
            glEnable(GL_SCISSOR_TEST);
            const glm::vec4 c = *batch.Clip;
            glScissor(static_cast<int>(std::floor(c.x)), static_cast<int>(std::floor(c.y)),
                      std::max(0, static_cast<int>(std::ceil(c.z - c.x))),
                      std::max(0, static_cast<int>(std::ceil(c.w - c.y))));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        // Bound again for each batch, because uploads in TextureOf and PlaceInAtlas change the
        // binding while the vertices are gathered.
        glBindTexture(GL_TEXTURE_2D, batch.Texture);
        glDrawArrays(GL_TRIANGLES, batch.First, batch.Count);
        ++calls;
    }
    // Left on, the last clip would also cut later draws and clears.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    return calls;
}

}  // namespace Tremvoll::Kestrune::Engine
