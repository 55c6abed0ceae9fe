#pragma once

// One text laid out in a box: wrapping, alignment, best-fit size and ellipsis, giving positioned glyph
// quads for the renderer. A TextLayout caches its work: it shapes again only when the text or what
// shaping depends on changed, lays out again only when the box or the style changed, and otherwise hands
// back the previous result. Quads are relative to the box's top-left corner, so moving a text needs no
// call at all. Owned by the text component that draws it; main thread only.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/ui/text/GlyphAtlas.h"
#include "engine/ui/text/ShapedText.h"
#include "engine/ui/text/TextShaper.h"

namespace engine {

// Natural: left for a left-to-right paragraph, right for a right-to-left one.
enum class HorizontalAlign : uint8_t { Natural, Left, Centre, Right };
enum class VerticalAlign : uint8_t { Top, Middle, Bottom };
// Ellipsis: lines past the box's height are dropped and the last one kept ends in "…"; with wrapping off,
// so does every line wider than the box.
enum class TextOverflow : uint8_t { Overflow, Ellipsis };

struct TextStyle {
    float fontSize = 32.0f;    // pixels per em, rounded to whole pixels
    float lineSpacing = 1.0f;  // multiple of the font's line height
    FontWeight weight = FontWeight::Regular;
    TextDirection direction = TextDirection::Auto;
    std::string language = "en";  // BCP 47 tag, see ShapeOptions
    HorizontalAlign horizontal = HorizontalAlign::Natural;
    VerticalAlign vertical = VerticalAlign::Top;
    bool wrap = true;
    // Best fit: the largest whole pixel size in [minSize, maxSize] at which the text fits the box without
    // cutting a word; minSize when none does. fontSize is then unused.
    bool bestFit = false;
    float minSize = 10.0f;
    float maxSize = 72.0f;
    TextOverflow overflow = TextOverflow::Overflow;
    Color color = Color::White();
};

struct GlyphQuad {
    // Pixels relative to the box's top-left corner, y down; whole numbers, so texels map to pixels.
    float x0 = 0.0f;
    float y0 = 0.0f;
    float x1 = 0.0f;
    float y1 = 0.0f;
    // Texture coordinates in the atlas page, 0 to 1, v = 0 at the page's first row.
    float u0 = 0.0f;
    float v0 = 0.0f;
    float u1 = 0.0f;
    float v1 = 0.0f;
    uint16_t page = 0;
    uint32_t cluster = 0;  // byte offset in the text of the character drawn; the ellipsis has the text's size
    Color color;
};

struct TextLayoutLine {
    uint32_t textBegin = 0;  // byte range of the text shown, trailing spaces and cut text excluded
    uint32_t textEnd = 0;
    float x = 0.0f;            // left edge of the line's pen advance, pixels from the box's left
    float baseline = 0.0f;     // pixels from the box's top
    float width = 0.0f;        // pixels, the ellipsis included
    bool rightToLeft = false;  // the paragraph's base direction
};

struct TextLayoutResult {
    std::vector<GlyphQuad> quads;
    std::vector<TextLayoutLine> lines;
    Vector2 box{0.0f, 0.0f};   // the box laid into
    Vector2 size{0.0f, 0.0f};  // the widest line and the height of all lines, in pixels
    float fontSize = 0.0f;     // the pixel size used
    // The text did not fit: taller than the box, a line wider than it, or a word cut between clusters.
    bool overflowed = false;
    bool truncated = false;  // lines or characters were dropped for the ellipsis
};

class TextLayout {
public:
    // Lays `utf8` out in `box` (pixels; a dimension <= 0 is unbounded: no wrapping, no height limit).
    // The result is valid until the next call. Atlas glyphs are added as needed.
    const TextLayoutResult& Update(TextShaper& shaper, GlyphAtlas& atlas, std::string_view utf8,
                                   const TextStyle& style, Vector2 box);

    const TextLayoutResult& Result() const { return _result; }
    const ShapedText& Shaped() const { return _shaped; }
    // How often this layout shaped and laid out, for tests and profiling.
    uint32_t ShapeCount() const { return _shapeCount; }
    uint32_t LayoutCount() const { return _layoutCount; }

private:
    // Lengths in ems until emission.
    struct Line {
        uint32_t paragraph = 0;
        uint32_t clusterBegin = 0;
        uint32_t clusterEnd = 0;  // trailing spaces excluded
        float width = 0.0f;
        bool ellipsis = false;
    };
    struct Slice {
        uint32_t run = 0;
        uint32_t textBegin = 0;
        uint32_t textEnd = 0;
    };

    bool NeedsShaping(std::string_view utf8, const TextStyle& style) const;
    bool SameLayout(const TextStyle& style, Vector2 box, const GlyphAtlas& atlas) const;
    void Lay(GlyphAtlas& atlas, const TextStyle& style, Vector2 box);
    // Breaks every paragraph into lines no wider than `maxWidth`; false when a word had to be cut.
    bool BreakLines(float maxWidth);
    // Baseline to baseline, in ems.
    float LineAdvance(const Line& line, float lineSpacing) const;
    // Top of the first of the first `lineCount` lines to the last one's descender, in ems.
    float LinesHeight(size_t lineCount, float lineSpacing) const;
    float WidestLine() const;
    bool Fits(float pixelSize, const TextStyle& style, Vector2 box);
    void Ellipsise(Line& line, float maxWidth);
    void Emit(GlyphAtlas& atlas, const TextStyle& style, Vector2 box, int pixelSize);
    void EmitLine(GlyphAtlas& atlas, const Line& line, const TextLayoutLine& placed, int pixelSize,
                  const Color& color);
    void EmitGlyph(GlyphAtlas& atlas, const ShapedGlyph& glyph, float penX, float baseline, int pixelSize,
                   const Color& color);

    ShapedText _shaped;
    TextStyle _style;
    Vector2 _box{0.0f, 0.0f};
    const GlyphAtlas* _atlas = nullptr;  // identity only: a different atlas means different texels
    uint64_t _atlasGeneration = 0;
    bool _laidOut = false;
    uint32_t _shapeCount = 0;
    uint32_t _layoutCount = 0;
    TextLayoutResult _result;
    std::vector<Line> _lines;
    std::vector<Slice> _slices;
    std::vector<uint8_t> _sliceLevels;
    std::vector<uint32_t> _order;
};

}  // namespace engine
