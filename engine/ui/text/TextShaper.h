#pragma once

// Turns UTF-8 text into positioned glyphs: bidi levels per paragraph, runs of one level, font and script,
// and HarfBuzz shaping of each run with the text around it as context. One shaper can serve every text
// of the program; it keeps scratch storage between calls so that shaping does not allocate once warm.
// Main thread only.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/ui/text/FontLibrary.h"
#include "engine/ui/text/ShapedText.h"

struct hb_buffer_t;
struct hb_language_impl_t;

namespace engine {

enum class TextDirection : uint8_t { Auto, LeftToRight, RightToLeft };

struct ShapeOptions {
    FontWeight weight = FontWeight::Regular;
    // Auto: each paragraph takes the direction of its first strong character (left to right if none).
    TextDirection direction = TextDirection::Auto;
    // BCP 47 tag ("en", "ar", "ja", "zh-Hans"...): selects language-specific forms and the CJK face.
    std::string_view language = "en";
};

class TextShaper {
public:
    // `fonts` must outlive the shaper.
    explicit TextShaper(FontLibrary& fonts);
    ~TextShaper();
    TextShaper(const TextShaper&) = delete;
    TextShaper& operator=(const TextShaper&) = delete;

    // Shapes `utf8` into `out`, replacing what it held. Paragraphs end at '\n' ("\r\n" too). Bytes that are
    // not valid UTF-8 shape as U+FFFD.
    void Shape(std::string_view utf8, const ShapeOptions& options, ShapedText& out);

    FontLibrary& Fonts() { return _fonts; }

    // Rule L2 of the bidi algorithm. `levels` are the levels of items in logical order; `order` receives
    // the logical index of each item from left to right. Both spans have the same size.
    static void ReorderVisually(std::span<const uint8_t> levels, std::span<uint32_t> order);

private:
    void ShapeParagraph(uint32_t begin, uint32_t end, const ShapeOptions& options, ShapedText& out);
    void ItemiseFontsAndScripts(uint32_t begin, uint32_t end, FontWeight weight);
    void BuildClusters(uint32_t begin, uint32_t end, uint32_t firstGlyph, ShapedText& out);

    FontLibrary& _fonts;
    hb_buffer_t* _buffer = nullptr;
    CjkVariant _cjk = CjkVariant::SimplifiedChinese;
    const hb_language_impl_t* _language = nullptr;  // of the current Shape call
    FontMetrics _primaryMetrics;

    // Per code point of the text being shaped.
    std::vector<uint32_t> _codePoints;
    std::vector<uint32_t> _byteOffsets;  // one more than code points: the end of the text
    std::vector<uint32_t> _bidiTypes;
    std::vector<uint32_t> _bracketTypes;
    std::vector<int8_t> _levels;
    std::vector<FontId> _runFonts;
    std::vector<uint32_t> _scripts;
    std::vector<uint8_t> _clusterStarts;
    std::vector<uint32_t> _clusterOf;
    // Per glyph of the paragraph being shaped: the code point index of its cluster.
    std::vector<uint32_t> _glyphCodePoints;
};

}  // namespace engine
