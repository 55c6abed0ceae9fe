/*
 * Turns shaped text into positioned quads in stages, each skipped when its inputs are unchanged.
 * Update shapes if needed, then Lay picks a pixel size, breaks lines and applies the ellipsis, and
 * Emit places the lines and their glyphs. Breaking and measuring work in ems, so trying another
 * size only divides the box by it and never shapes again. The stages communicate through _lines,
 * which every fit test overwrites, so it must hold the breaks for the final size before Emit runs.
 */
#include "engine/ui/text/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// Float sums of advances may land a hair past a width they exactly fill.
constexpr float kWidthSlack = 1e-3f;
constexpr float kUnbounded = std::numeric_limits<float>::infinity();

int PixelSize(float size) { return std::max(1, static_cast<int>(std::lround(size))); }

// Infinity lets the fit comparisons run without a special case: it stays infinite when divided by
// a pixel size, and no finite length exceeds it.
float Bound(float extent) { return extent > 0.0f ? extent : kUnbounded; }

}  // namespace

bool TextLayout::NeedsShaping(std::string_view utf8, const TextStyle& style) const {
    // The count check forces the first call to shape even when the text is empty and so equals the
    // still empty _shaped.text.
    return _shapeCount == 0 || utf8 != _shaped.text || style.weight != _style.weight ||
           style.direction != _style.direction || style.language != _style.language;
}

// Colour is left out because Update patches it into the existing quads. Weight, direction and
// language are left out because a change in them reshapes, which clears _laidOut first. The atlas
// generation matters because the cached quads hold texture coordinates.
bool TextLayout::SameLayout(const TextStyle& style, Vector2 box, const GlyphAtlas& atlas) const {
    const TextStyle& old = _style;
    return _laidOut && box == _box && &atlas == _atlas && atlas.Generation() == _atlasGeneration &&
           style.fontSize == old.fontSize && style.lineSpacing == old.lineSpacing &&
           style.horizontal == old.horizontal && style.vertical == old.vertical && style.wrap == old.wrap &&
           style.bestFit == old.bestFit && style.minSize == old.minSize && style.maxSize == old.maxSize &&
           style.overflow == old.overflow;
}

const TextLayoutResult& TextLayout::Update(TextShaper& shaper, GlyphAtlas& atlas, std::string_view utf8,
                                           const TextStyle& style, Vector2 box) {
    bool reshape = NeedsShaping(utf8, style);
    if (reshape) {
        shaper.Shape(utf8, {style.weight, style.direction, style.language}, _shaped);
        ++_shapeCount;
        // Makes SameLayout fail, so Lay runs on the new clusters and the new style is stored below
        // for the next comparison.
        _laidOut = false;
    }
    if (SameLayout(style, box, atlas)) {
        if (style.color != _style.color) {
            for (GlyphQuad& quad : _result.quads) quad.color = style.color;
            _style.color = style.color;
        }
        return _result;
    }
    Lay(atlas, style, box);
    _style = style;
    _box = box;
    _atlas = &atlas;
    _atlasGeneration = atlas.Generation();
    _laidOut = true;
    ++_layoutCount;
    return _result;
}

// Greedy: each word joins the current line if it still fits there. With maxWidth 10, a word of 4,
// a space of 1 and a word of 5 share a line of exactly 10; a further word starts the next line.
// Spaces count only once another word follows them, so they never push their own word over the
// limit.
bool TextLayout::BreakLines(float maxWidth) {
    _lines.clear();
    bool wordsWhole = true;
    const std::vector<ShapedCluster>& clusters = _shaped.clusters;
    for (uint32_t p = 0; p < _shaped.paragraphs.size(); ++p) {
        const ShapedParagraph& paragraph = _shaped.paragraphs[p];
        Line line{p, paragraph.clusterBegin, paragraph.clusterBegin, 0.0f, false};
        float lineWidth = 0.0f;  // with the trailing spaces, which Line::width leaves out
        for (uint32_t i = paragraph.clusterBegin; i < paragraph.clusterEnd;) {
            // A segment runs from one break opportunity to the next: a word and the spaces after it.
            uint32_t segmentEnd = i + 1;
            // The flag of cluster i itself is not tested, so a segment holds at least one cluster
            // and the outer loop always advances.
            while (segmentEnd < paragraph.clusterEnd &&
                   (clusters[segmentEnd].flags & ShapedCluster::kBreakBefore) == 0) {
                ++segmentEnd;
            }
            uint32_t wordEnd = segmentEnd;
            while (wordEnd > i && (clusters[wordEnd - 1].flags & ShapedCluster::kSpace) != 0) --wordEnd;
            float wordWidth = 0.0f;
            float spaceWidth = 0.0f;
            for (uint32_t k = i; k < segmentEnd; ++k)
                (k < wordEnd ? wordWidth : spaceWidth) += clusters[k].advance;

            // The first test keeps an overlong word at the start of a paragraph from leaving an
            // empty line before it. The pushed line already ends at its last word, so the spaces
            // before i belong to neither line.
            if (line.clusterBegin < i && lineWidth + wordWidth > maxWidth + kWidthSlack) {
                _lines.push_back(line);
                line = {p, i, i, 0.0f, false};
                lineWidth = 0.0f;
            }
            if (wordWidth > maxWidth + kWidthSlack) {
                // Too long even for a line of its own: cut between clusters.
                for (uint32_t k = i; k < wordEnd; ++k) {
                    // Each line takes at least one cluster, even one wider than maxWidth;
                    // otherwise the cut would produce empty lines. With maxWidth 3 and clusters of
                    // 1.25, a word of five clusters splits into 2, 2 and 1.
                    if (k > line.clusterBegin && lineWidth + clusters[k].advance > maxWidth + kWidthSlack) {
                        line.clusterEnd = k;
                        line.width = lineWidth;
                        _lines.push_back(line);
                        line = {p, k, k, 0.0f, false};
                        lineWidth = 0.0f;
                        wordsWhole = false;
                    }
                    lineWidth += clusters[k].advance;
                }
                line.clusterEnd = wordEnd;
                line.width = lineWidth;
                lineWidth += spaceWidth;
            } else {
                line.clusterEnd = wordEnd;
                line.width = lineWidth + wordWidth;
                lineWidth += wordWidth + spaceWidth;
            }
            i = segmentEnd;
        }
        // Runs for an empty paragraph too, so a blank line in the text keeps its height.
        _lines.push_back(line);
    }
    return wordsWhole;
}

float TextLayout::LineAdvance(const Line& line, float lineSpacing) const {
    const FontMetrics& metrics = _shaped.paragraphs[line.paragraph].metrics;
    return (metrics.ascender + metrics.descender + metrics.lineGap) * lineSpacing;
}

float TextLayout::LinesHeight(size_t lineCount, float lineSpacing) const {
    if (lineCount == 0) return 0.0f;
    float height = 0.0f;
    for (size_t l = 0; l + 1 < lineCount; ++l) height += LineAdvance(_lines[l], lineSpacing);
    // The last line ends at its descender: spacing only separates lines.
    const FontMetrics& last = _shaped.paragraphs[_lines[lineCount - 1].paragraph].metrics;
    return height + last.ascender + last.descender;
}

float TextLayout::WidestLine() const {
    float widest = 0.0f;
    for (const Line& line : _lines) widest = std::max(widest, line.width);
    return widest;
}

// Leaves the breaks for this size in _lines, replacing the previous ones. A size at which a word
// had to be cut counts as not fitting, even if every piece lies inside the box. Without wrapping
// the width is unbounded here, giving one line per paragraph, and the widest line is then checked
// against the box.
bool TextLayout::Fits(float pixelSize, const TextStyle& style, Vector2 box) {
    float maxWidth = style.wrap ? Bound(box.x) / pixelSize : kUnbounded;
    bool wordsWhole = BreakLines(maxWidth);
    return wordsWhole && WidestLine() * pixelSize <= Bound(box.x) + kWidthSlack &&
           LinesHeight(_lines.size(), style.lineSpacing) * pixelSize <= Bound(box.y) + kWidthSlack;
}

// Drops clusters from the logical end until the rest and the ellipsis fit: with maxWidth 10 and an
// ellipsis of 1, the text must shrink to 9. A line that is already short enough keeps its text and
// only gains the ellipsis.
void TextLayout::Ellipsise(Line& line, float maxWidth) {
    const std::vector<ShapedCluster>& clusters = _shaped.clusters;
    float target = maxWidth - _shaped.ellipsis.advance;
    while (line.clusterEnd > line.clusterBegin && line.width > target + kWidthSlack) {
        --line.clusterEnd;
        line.width -= clusters[line.clusterEnd].advance;
    }
    // Removing a word can expose the space before it, which would leave a gap before the ellipsis.
    while (line.clusterEnd > line.clusterBegin &&
           (clusters[line.clusterEnd - 1].flags & ShapedCluster::kSpace) != 0) {
        --line.clusterEnd;
        line.width -= clusters[line.clusterEnd].advance;
    }
    // Repeated subtraction can leave a tiny negative width once all clusters are gone.
    line.width = std::max(0.0f, line.width) + _shaped.ellipsis.advance;
    line.ellipsis = true;
}

void TextLayout::Lay(GlyphAtlas& atlas, const TextStyle& style, Vector2 box) {
    int pixelSize = PixelSize(style.fontSize);
    if (style.bestFit) {
        // Fitting is monotonic enough in the size for a binary search over whole pixels.
        int low = PixelSize(std::min(style.minSize, style.maxSize));
        int high = PixelSize(std::max(style.minSize, style.maxSize));
        // Stays in force when no size fits, which gives the minimum size.
        pixelSize = low;
        while (low <= high) {
            int middle = (low + high) / 2;
            if (Fits(static_cast<float>(middle), style, box)) {
                pixelSize = middle;
                low = middle + 1;
            } else {
                high = middle - 1;
            }
        }
    }
    // Needed after the search as well, because the last size tried may not be the one chosen. From
    // 10 to 20 with 16 the largest that fits, the search tries 15, 18, 16 and 17, leaving the
    // breaks for 17 in _lines.
    bool fits = Fits(static_cast<float>(pixelSize), style, box);

    float size = static_cast<float>(pixelSize);
    _result.overflowed = !fits;
    _result.truncated = false;
    if (style.overflow == TextOverflow::Ellipsis && !fits) {
        float maxWidth = Bound(box.x) / size;
        // At least one line is kept, however low the box. A box of 50 pixels at size 20 is 2.5 ems
        // high; with lines taking 1, 2.25 and 3.5 ems in total, two are kept.
        size_t maxLines = 1;
        while (maxLines < _lines.size() &&
               LinesHeight(maxLines + 1, style.lineSpacing) <= Bound(box.y) / size + kWidthSlack) {
            ++maxLines;
        }
        if (_lines.size() > maxLines) {
            _lines.resize(maxLines);
            Ellipsise(_lines.back(), maxWidth);
            _result.truncated = true;
        }
        if (!style.wrap) {
            for (Line& line : _lines) {
                if (line.width > maxWidth + kWidthSlack) {
                    Ellipsise(line, maxWidth);
                    _result.truncated = true;
                }
            }
        }
    }
    Emit(atlas, style, box, pixelSize);
}

void TextLayout::Emit(GlyphAtlas& atlas, const TextStyle& style, Vector2 box, int pixelSize) {
    float size = static_cast<float>(pixelSize);
    float widest = WidestLine() * size;
    float height = LinesHeight(_lines.size(), style.lineSpacing) * size;
    // An unbounded box is as large as its text, for alignment.
    float boxWidth = box.x > 0.0f ? box.x : widest;
    float boxHeight = box.y > 0.0f ? box.y : height;

    float top = 0.0f;
    // When the text is taller than the box, the offset is negative and the text sticks out equally
    // at both ends: a height of 80 in a box of 50 gives -15.
    if (style.vertical == VerticalAlign::Middle) top = std::round((boxHeight - height) * 0.5f);
    if (style.vertical == VerticalAlign::Bottom) top = std::round(boxHeight - height);

    _result.quads.clear();
    _result.lines.clear();
    _result.box = box;
    _result.size = {widest, height};
    _result.fontSize = size;
    float lineTop = 0.0f;  // ems from the first line's top
    for (size_t l = 0; l < _lines.size(); ++l) {
        const Line& line = _lines[l];
        const ShapedParagraph& paragraph = _shaped.paragraphs[line.paragraph];
        TextLayoutLine placed;
        placed.textBegin = line.clusterBegin < line.clusterEnd ? _shaped.clusters[line.clusterBegin].textBegin
                                                               : paragraph.textBegin;
        // Clusters are in logical order, so the first one left out marks where the shown text
        // ends; this excludes trailing spaces and text cut for the ellipsis.
        placed.textEnd = line.clusterEnd < paragraph.clusterEnd ? _shaped.clusters[line.clusterEnd].textBegin
                                                                : paragraph.textEnd;
        placed.textEnd = std::max(placed.textBegin, placed.textEnd);
        placed.rightToLeft = (paragraph.baseLevel & 1) != 0;
        placed.width = line.width * size;
        HorizontalAlign align = style.horizontal;
        if (align == HorizontalAlign::Natural) {
            align = placed.rightToLeft ? HorizontalAlign::Right : HorizontalAlign::Left;
        }
        // Negative for a line wider than the box: 120 pixels in 100 starts at -20 when
        // right-aligned and at -10 when centred.
        float free = boxWidth - placed.width;
        placed.x = align == HorizontalAlign::Left     ? 0.0f
                   : align == HorizontalAlign::Centre ? std::round(free * 0.5f)
                                                      : std::round(free);
        // lineTop stays unrounded in ems and only the final position is rounded, so rounding
        // errors do not add up from line to line.
        placed.baseline = std::round(top + (lineTop + paragraph.metrics.ascender) * size);
        lineTop += LineAdvance(line, style.lineSpacing);
        EmitLine(atlas, line, placed, pixelSize, style.color);
        _result.lines.push_back(placed);
    }
}

void TextLayout::EmitLine(GlyphAtlas& atlas, const Line& line, const TextLayoutLine& placed, int pixelSize,
                          const Color& color) {
    const ShapedParagraph& paragraph = _shaped.paragraphs[line.paragraph];
    float size = static_cast<float>(pixelSize);
    float penX = placed.x;
    const ShapedGlyph& ellipsis = _shaped.ellipsis;
    bool drawEllipsis = line.ellipsis && ellipsis.font != kNoFont;

    // The pen moves from left to right in either direction, and a right-to-left line ends at its
    // left edge, so there the ellipsis comes first and shifts the text right by its advance.
    if (drawEllipsis && placed.rightToLeft) {
        EmitGlyph(atlas, ellipsis, penX, placed.baseline, pixelSize, color);
        penX += ellipsis.advance * size;
    }
    if (line.clusterBegin < line.clusterEnd) {
        // The runs of the line, cut to its text, in visual order (rule L2 over the line's runs only).
        _slices.clear();
        _sliceLevels.clear();
        for (uint32_t r = paragraph.runBegin; r < paragraph.runEnd; ++r) {
            const ShapedRun& run = _shaped.runs[r];
            // Runs span the whole paragraph and may cross line breaks, so those outside the line's
            // half-open byte range are skipped and the others are clipped to it.
            if (run.textEnd <= placed.textBegin || run.textBegin >= placed.textEnd) continue;
            _slices.push_back(
                {r, std::max(run.textBegin, placed.textBegin), std::min(run.textEnd, placed.textEnd)});
            // Must stay parallel to _slices: the indices in _order refer to both.
            _sliceLevels.push_back(run.level);
        }
        _order.resize(_slices.size());
        TextShaper::ReorderVisually(_sliceLevels, _order);
        for (uint32_t index : _order) {
            const Slice& slice = _slices[index];
            const ShapedRun& run = _shaped.runs[slice.run];
            for (uint32_t g = run.glyphBegin; g < run.glyphEnd; ++g) {
                const ShapedGlyph& glyph = _shaped.glyphs[g];
                // Filtering by byte offset works for both directions. In a right-to-left run the
                // glyphs of an earlier line come last, so a line's share cannot be assumed to
                // start at glyphBegin.
                if (glyph.cluster < slice.textBegin || glyph.cluster >= slice.textEnd) continue;
                EmitGlyph(atlas, glyph, penX, placed.baseline, pixelSize, color);
                penX += glyph.advance * size;
            }
        }
    }
    if (drawEllipsis && !placed.rightToLeft)
        EmitGlyph(atlas, ellipsis, penX, placed.baseline, pixelSize, color);
}

void TextLayout::EmitGlyph(GlyphAtlas& atlas, const ShapedGlyph& glyph, float penX, float baseline,
                           int pixelSize, const Color& color) {
    const AtlasGlyph& bitmap = atlas.Glyph(glyph.font, glyph.glyphId, pixelSize);
    // A space yields no quad, yet the caller still advances the pen by its width.
    if (bitmap.width == 0) return;
    float size = static_cast<float>(pixelSize);
    float scale = 1.0f / static_cast<float>(atlas.PageSize());
    GlyphQuad quad;
    // The pen keeps its fraction between glyphs and only the drawn position is rounded, so spacing
    // does not drift along the line. A pen at 10.4 with left 2 and no offset gives 12.
    quad.x0 = std::round(penX + glyph.offsetX * size) + static_cast<float>(bitmap.left);
    // y points down while offsetY and top point up, so both are subtracted: baseline 40 and top 15
    // put the quad's upper edge at 25.
    quad.y0 = baseline - std::round(glyph.offsetY * size) - static_cast<float>(bitmap.top);
    quad.x1 = quad.x0 + static_cast<float>(bitmap.width);
    quad.y1 = quad.y0 + static_cast<float>(bitmap.height);
    quad.u0 = static_cast<float>(bitmap.x) * scale;
    quad.v0 = static_cast<float>(bitmap.y) * scale;
    quad.u1 = static_cast<float>(bitmap.x + bitmap.width) * scale;
    quad.v1 = static_cast<float>(bitmap.y + bitmap.height) * scale;
    quad.page = bitmap.page;
    quad.cluster = glyph.cluster;
    quad.color = color;
    _result.quads.push_back(quad);
}

}  // namespace engine
