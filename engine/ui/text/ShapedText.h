#pragma once

// The result of shaping one UTF-8 text, independent of the pixel size: every length is in ems, so one
// shaping serves any font size, every line width and the best-fit search. Filled by TextShaper::Shape,
// which reuses the vectors' storage; read by TextLayout.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/text/FontLibrary.h"

namespace engine {

struct ShapedGlyph {
    uint32_t glyphId = 0;
    FontId font = kNoFont;
    uint32_t cluster = 0;  // byte offset in the text of the first character this glyph draws
    float advance = 0.0f;  // ems
    float offsetX = 0.0f;  // ems, right of the pen
    float offsetY = 0.0f;  // ems, above the baseline
};

// A maximal stretch of one paragraph with one bidi level, font and script, shaped as one HarfBuzz buffer.
// Its glyphs are in visual order (left to right), so an RTL run lists its last character first.
struct ShapedRun {
    uint32_t textBegin = 0;  // byte range in the text
    uint32_t textEnd = 0;
    uint32_t glyphBegin = 0;  // range in ShapedText::glyphs
    uint32_t glyphEnd = 0;
    uint8_t level = 0;  // odd: right to left
};

// The smallest piece a line break never cuts, in logical order: one HarfBuzz cluster (a grapheme, a
// ligature, a base with its marks).
struct ShapedCluster {
    enum Flags : uint8_t {
        kSpace = 1,        // whitespace: trimmed at the end of a line and never starts one
        kBreakBefore = 2,  // a line may begin at this cluster
    };
    uint32_t textBegin = 0;
    float advance = 0.0f;  // ems, all glyphs of the cluster
    uint8_t flags = 0;
};

// Text between explicit newlines; each has its own base direction.
struct ShapedParagraph {
    uint32_t textBegin = 0;
    uint32_t textEnd = 0;
    uint32_t runBegin = 0;
    uint32_t runEnd = 0;
    uint32_t clusterBegin = 0;
    uint32_t clusterEnd = 0;
    uint8_t baseLevel = 0;  // 1 for a right-to-left paragraph
    // The tallest ascender and deepest descender of the fonts used, the Latin face as a floor: every line
    // of the paragraph gets this height, so marks never collide, and a script with tall fonts (Arabic)
    // spreads only its own lines.
    FontMetrics metrics;
};

struct ShapedText {
    std::string text;
    std::vector<ShapedParagraph> paragraphs;
    std::vector<ShapedRun> runs;
    std::vector<ShapedGlyph> glyphs;
    std::vector<ShapedCluster> clusters;
    // "…" in the text's weight, for lines cut short; font kNoFont when no font draws it.
    ShapedGlyph ellipsis;

    void Clear() {
        text.clear();
        paragraphs.clear();
        runs.clear();
        glyphs.clear();
        clusters.clear();
        ellipsis = {};
    }
};

}  // namespace engine
