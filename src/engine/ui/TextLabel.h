// A text inside its rectangle: colour, size, bold switch, word wrap, alignment, and a small rich-text set
// (<b>, <smallcaps>, <sprite name=...> from one sprite sheet). Measuring needs fonts only, no GPU.
#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutSource.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextAnchor.h"

namespace Tremvoll::Kestrune::Engine {

class FontSet;

class TextLabel final : public Graphic, public LayoutSource {
  public:
    int FontSize = 24;  // pixels
    bool Bold = false;
    bool WordWrap = true;
    bool RichText = true;
    TextAnchor Alignment = TextAnchor::UpperLeft;
    std::shared_ptr<const SpriteSheet> InlineSprites;

    const std::string& Text() const { return text_; }
    void SetText(std::string text);
    // Call after changing the font size, style or wrapping, so that layouts measure again.
    void MarkChanged();

    // The widest line without wrapping; the height of all lines wrapped at the current width.
    float PreferredWidth() const override;
    float PreferredHeight() const override;
    float LineHeight() const;

    // One piece of a laid-out line: a run of text in one style, or an inline sprite.
    struct Piece {
        std::string Text;
        int Size = 0;
        bool Bold = false;
        std::shared_ptr<const Sprite> Picture;
        float X = 0, Width = 0;
        float Height = 0;  // of the drawn text, measured with the width
    };
    struct Line {
        std::vector<Piece> Pieces;
        float Width = 0;
    };
    // The lines at a wrapping width (none: no wrapping). Kept until the next layout at another width.
    const std::vector<Line>& Layout(float wrapWidth) const;

    void Populate(UiQuadSink& sink) const override;

    // The world's fonts: the renderer's, or one set shared by headless worlds.
    static FontSet& Fonts(World& world);

  protected:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<TextLabel>(*this); }
    void OnEnabled() override { MarkChanged(); }
    void OnDisabled() override { MarkChanged(); }

  private:
    std::vector<Line> Compute(float wrapWidth) const;

    // The last layouts, for the unwrapped and the wrapped width that layout passes ask again and again.
    struct Cached {
        std::string Text;
        int Size;
        bool Bold, Wrap, Rich;
        const SpriteSheet* Sheet;
        float Width;
        std::vector<Line> Lines;
    };
    std::string text_;
    mutable std::vector<Cached> cache_;
};

}  // namespace Tremvoll::Kestrune::Engine
