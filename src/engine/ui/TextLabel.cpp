/*
 * Breaks a text into tokens, arranges them into lines of measured pieces and hands one quad per
 * visible piece to the canvas. Tokenize handles tags and styles, Compute measures and wraps, and
 * Layout keeps the results so that the preferred sizes and Populate share them. Line widths and
 * piece positions are counted from the line's own left edge; alignment and the rectangle come in
 * only in Populate.
 */
#include "engine/ui/TextLabel.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/FontSet.h"
#include "engine/Renderer.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ui/LayoutRebuilder.h"

namespace Tremvoll::Kestrune::Engine {

namespace {

// Size of small capitals relative to FontSize: 20 becomes 16.
constexpr float SmallCapsScale = 0.8f;

// A stretch of text in one style, before wrapping.
struct Token {
    // Wrapping can happen before a Word or Picture, a Space can vanish at a line's edge, and a
    // Break forces a new line.
    enum class Kind { Word, Space, Break, Picture } Type;
    std::string Text;
    bool Bold = false;
    bool SmallCaps = false;
    std::shared_ptr<const Sprite> Picture;
    // Such a character is neither joined to the token before it nor to the one after, which gives
    // the wrapping a break point on both sides.
    bool Alone = false;  // a character that breaks from its neighbours
};

std::size_t CodePointLength(unsigned char lead) {
    // The high bits of the first UTF-8 byte give the length. A byte that cannot start a sequence
    // counts as 1, so the scan always moves on.
    return lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
}

char32_t CodePointAt(std::string_view s, std::size_t at, std::size_t length) {
    if (length == 1) return static_cast<unsigned char>(s[at]);
    // The mask drops the length bits of the first byte, and each following byte adds six more: E2
    // 82 AC gives 2, then 0x82, then 0x20AC.
    char32_t c = static_cast<unsigned char>(s[at]) & (0x7F >> length);
    for (std::size_t i = 1; i < length && at + i < s.size(); ++i) c = (c << 6) | (s[at + i] & 0x3F);
    return c;
}

// Chinese, Japanese and Korean text breaks between any two characters.
bool BreaksAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF);
}

// Splits text of one style into words, spaces and line breaks.
void AddText(std::vector<Token>& out, std::string_view text, bool bold, bool smallCaps) {
    for (std::size_t at = 0; at < text.size();) {
        // Cut to what is left, so a sequence broken off at the end does not read past the text.
        const std::size_t length =
            std::min(CodePointLength(static_cast<unsigned char>(text[at])), text.size() - at);
        const char32_t c = CodePointAt(text, at, length);
        const std::string_view piece = text.substr(at, length);
        at += length;
        if (c == '\n') {
            out.push_back({Token::Kind::Break, {}, bold, smallCaps, {}});
            continue;
        }
        const Token::Kind kind = c == ' ' ? Token::Kind::Space : Token::Kind::Word;
        const bool alone = BreaksAnywhere(c);
        // Neighbours of the same kind and style grow into one token, so "ab  c" becomes a word,
        // one space token of two spaces, and a word.
        const bool joins = !out.empty() && out.back().Type == kind && out.back().Bold == bold &&
                           out.back().SmallCaps == smallCaps && !out.back().Alone && !alone;
        if (joins)
            out.back().Text.append(piece);
        else
            out.push_back({kind, std::string(piece), bold, smallCaps, {}, alone});
    }
}

std::vector<Token> Tokenize(std::string_view text, bool rich, bool bold, const SpriteSheet* sprites) {
    std::vector<Token> out;
    if (!rich) {
        AddText(out, text, bold, false);
        return out;
    }
    // Depths, not flags, so nested tags close one at a time. The label's own bold counts as one
    // open tag, and surplus closing tags stop at 0.
    int boldDepth = bold ? 1 : 0, capsDepth = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t open = text.find('<', at);
        const std::size_t close = open == std::string_view::npos ? open : text.find('>', open);
        // Without a complete tag ahead, the rest is plain text, including a lone "<".
        if (open == std::string_view::npos || close == std::string_view::npos) {
            AddText(out, text.substr(at), boldDepth > 0, capsDepth > 0);
            break;
        }
        AddText(out, text.substr(at, open - at), boldDepth > 0, capsDepth > 0);
        const std::string_view tag = text.substr(open + 1, close - open - 1);
        at = close + 1;
        if (tag == "b")
            ++boldDepth;
        else if (tag == "/b")
            boldDepth = std::max(0, boldDepth - 1);
        else if (tag == "smallcaps")
            ++capsDepth;
        else if (tag == "/smallcaps")
            capsDepth = std::max(0, capsDepth - 1);
        else if (tag.starts_with("sprite name=")) {
            // 12 is the length of the prefix matched above. Quotes are optional, and a name that
            // is not in the sheet leaves nothing in the text.
            std::string name(tag.substr(12));
            std::erase(name, '"');
            const auto found = sprites ? sprites->find(name) : SpriteSheet::const_iterator{};
            if (sprites && found != sprites->end())
                out.push_back({Token::Kind::Picture, {}, false, false, found->second});
        } else {
            AddText(out, text.substr(open, close - open + 1), boldDepth > 0,
                    capsDepth > 0);  // not ours: shown
        }
    }
    return out;
}

}  // namespace

FontSet& TextLabel::Fonts(World& world) {
    // The renderer's fonts are preferred, so that measuring and drawing use the same set. Without
    // a renderer, layout still works with the shared one.
    if (Renderer* renderer = world.Service<Renderer>()) return renderer->Fonts();
    static FontSet* shared = new FontSet();  // kept to the end: fonts outlive every world
    return *shared;
}

void TextLabel::SetText(std::string text) {
    // The same text again must not trigger a new layout, as callers may set it every frame.
    if (text == text_) return;
    text_ = std::move(text);
    MarkChanged();
}

void TextLabel::MarkChanged() {
    // The cache needs no clearing here, because Layout compares the text itself.
    if (!IsCreated()) return;
    if (RectElement* rect = Rect()) LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

float TextLabel::LineHeight() const {
    return static_cast<float>(Fonts(OwnerWorld()).LineHeight(FontSize));
}

const std::vector<TextLabel::Line>& TextLabel::Layout(float wrapWidth) const {
    const SpriteSheet* sheet = InlineSprites.get();
    for (std::size_t i = 0; i < cache_.size(); ++i) {
        const Cached& c = cache_[i];
        // Everything that Compute depends on in the label is part of the key, so the public fields
        // can be changed without a call to the label. A new field that affects layout must be
        // added here and to the entry below.
        if (c.Width == wrapWidth && c.Text == text_ && c.Size == FontSize && c.Bold == Bold &&
            c.Wrap == WordWrap && c.Rich == RichText && c.Sheet == sheet)
            return c.Lines;
    }
    // Two entries are enough for the unwrapped layout of PreferredWidth and the wrapped one of
    // PreferredHeight and Populate. The older one goes first, so a returned reference holds only
    // until the next call of Layout.
    if (cache_.size() >= 2) cache_.erase(cache_.begin());
    cache_.push_back({text_, FontSize, Bold, WordWrap, RichText, sheet, wrapWidth, Compute(wrapWidth)});
    return cache_.back().Lines;
}

std::vector<TextLabel::Line> TextLabel::Compute(float wrapWidth) const {
    FontSet& fonts = Fonts(OwnerWorld());
    const float lineHeight = LineHeight();
    // There is one line from the start, so an empty text still has the height of a line.
    std::vector<Line> lines(1);
    // The pieces of one token; small capitals draw lower-case letters as smaller capitals.
    const auto piecesOf = [&](const Token& t) {
        std::vector<Piece> pieces;
        if (t.Type == Token::Kind::Picture) {
            const glm::vec2 size = t.Picture->Size();
            // A picture is scaled to the line height and keeps its proportions: 32 by 16 in a line
            // of 20 is 40 wide. One without height becomes a square.
            const float width = size.y > 0 ? size.x / size.y * lineHeight : lineHeight;
            pieces.push_back({{}, FontSize, false, t.Picture, 0, width});
            return pieces;
        }
        const auto add = [&](std::string text, int size) {
            if (text.empty()) return;
            const glm::ivec2 measured = fonts.Measure(text, size, t.Bold);
            pieces.push_back({std::move(text), size, t.Bold, nullptr, 0, static_cast<float>(measured.x),
                              static_cast<float>(measured.y)});
        };
        if (!t.SmallCaps) {
            add(t.Text, FontSize);
            return pieces;
        }
        // At least 1, so that tiny fonts do not round down to size 0.
        const int small = std::max(1, static_cast<int>(std::lround(FontSize * SmallCapsScale)));
        std::string run;
        bool runSmall = false;
        for (char c : t.Text) {
            // Only a to z are made smaller. The bytes of longer UTF-8 characters never fall in
            // that range, so going byte by byte does not split them.
            const bool lower = c >= 'a' && c <= 'z';
            // A run ends where the size changes: "Hello" gives "H" at full size and "ELLO" at the
            // small one.
            if (!run.empty() && lower != runSmall) {
                add(run, runSmall ? small : FontSize);
                run.clear();
            }
            runSmall = lower;
            run.push_back(lower ? static_cast<char>(c - 'a' + 'A') : c);
        }
        add(run, runSmall ? small : FontSize);
        return pieces;
    };
    for (const Token& t : Tokenize(text_, RichText, Bold, InlineSprites.get())) {
        if (t.Type == Token::Kind::Break) {
            lines.emplace_back();
            continue;
        }
        std::vector<Piece> pieces = piecesOf(t);
        float width = 0;
        for (const Piece& p : pieces) width += p.Width;
        Line* line = &lines.back();
        if (t.Type == Token::Kind::Space) {
            // With wrapping on, only the first line can begin with spaces.
            if (WordWrap && wrapWidth > 0 && line->Pieces.empty() && lines.size() > 1)
                continue;  // no leading space
        } else if (WordWrap && wrapWidth > 0 && !line->Pieces.empty() &&
                   line->Width + width > wrapWidth + 0.01f) {
            // Spaces at the end of a wrapped line take no room.
            while (!line->Pieces.empty() &&
                   line->Pieces.back().Text.find_first_not_of(' ') == std::string::npos &&
                   !line->Pieces.back().Picture) {
                // A picture has no text and would pass as blank too, so the loop tests for it
                // separately and leaves it on the line.
                line->Width -= line->Pieces.back().Width;
                line->Pieces.pop_back();
            }
            // With a wrap width of 100, a line of 60 and a word of 50 come to 110 and the word
            // moves here. A word wider than the whole line is not split: on an empty line it is
            // placed as it is and sticks out.
            lines.emplace_back();
            line = &lines.back();
        }
        for (Piece& p : pieces) {
            p.X = line->Width;
            // The width is read before the piece is moved away in the next step.
            line->Width += p.Width;
            line->Pieces.push_back(std::move(p));
        }
    }
    return lines;
}

float TextLabel::PreferredWidth() const {
    float widest = 0;
    // Width 0 turns wrapping off, so only explicit breaks end a line.
    for (const Line& line : Layout(0)) widest = std::max(widest, line.Width);
    // Rounded up, so a rectangle of this width holds the widest line without wrapping it.
    return std::ceil(widest);
}

float TextLabel::PreferredHeight() const {
    const RectElement* rect = Rect();
    // The height depends on the current width, so the width must be settled before this is asked.
    const float width = rect ? rect->Size().x : 0.0f;
    return static_cast<float>(Layout(WordWrap ? width : 0).size()) * LineHeight();
}

void TextLabel::Populate(UiQuadSink& sink) const {
    const RectElement* rect = Rect();
    if (!rect || text_.empty()) return;
    const UiRect r = rect->Rect();
    // Laid out and measured once per text and width: a frame only places the pieces.
    const std::vector<Line>& lines = Layout(WordWrap ? r.Size.x : 0);
    const float lineHeight = LineHeight();
    const float total = static_cast<float>(lines.size()) * lineHeight;
    const float ax = AlignmentOnAxis(Alignment, 0), ay = AlignmentOnAxis(Alignment, 1);
    // y grows upwards, so the free space is taken off the top edge: two lines of 20 centred in a
    // height of 100 start 30 below it. Text taller than the rectangle makes this negative and
    // reaches beyond it.
    float top = std::round(r.Max().y - (r.Size.y - total) * ay);
    FontSet& fonts = Fonts(OwnerWorld());
    for (const Line& line : lines) {
        const float left = std::round(r.Min().x + (r.Size.x - line.Width) * ax);
        for (const Piece& p : line.Pieces) {
            const float x = left + std::round(p.X);
            if (p.Picture) {
                UiTexture texture{p.Picture->Texture, {}, 0, false};
                // Pictures keep their own colours and follow only the label's alpha.
                sink.Add({x, top - lineHeight}, {x + p.Width, top}, p.Picture->Uv(),
                         glm::vec4(1, 1, 1, DrawColor().a), texture);
                continue;
            }
            // Spaces need no quad, as the X of the pieces after them already includes their width.
            if (p.Text.find_first_not_of(' ') == std::string::npos) continue;
            // Smaller capitals share the baseline of the line.
            const glm::vec2 size(p.Width, p.Height);
            // Line heights of 20 and 16 differ by 4; 0.8 of that is 3.2, so the small piece is
            // drawn 3 lower.
            const float drop =
                p.Size == FontSize ? 0.0f : std::round(lineHeight - fonts.LineHeight(p.Size)) * 0.8f;
            const float y = top - std::round(drop);
            sink.Add({x, y - size.y}, {x + size.x, y}, {0, 0, 1, 1},
                     DrawColor(), UiTexture{nullptr, p.Text, p.Size, p.Bold});
        }
        top -= lineHeight;
    }
}

}  // namespace Tremvoll::Kestrune::Engine
