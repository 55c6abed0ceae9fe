#pragma once

// Rasterised glyphs in single-channel CPU pages (coverage 0-255), packed in shelves. A full page starts
// another. Glyphs are keyed by font, glyph id and pixel size and are rasterised once. The renderer
// uploads a page when its version changed, only the dirty rectangle, then calls MarkUploaded.
// Main thread only.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/ui/text/FontLibrary.h"

namespace engine {

// Where a glyph's bitmap lies in the atlas. An empty glyph (a space) has width and height 0.
struct AtlasGlyph {
    uint16_t page = 0;
    uint16_t x = 0;  // top-left texel of the bitmap, padding excluded
    uint16_t y = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    int16_t left = 0;  // pixels from the pen to the bitmap's left edge
    int16_t top = 0;   // pixels from the baseline up to the bitmap's top edge
};

// Texel rectangle [x0, x1) x [y0, y1); empty when x0 >= x1.
struct AtlasRect {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;

    bool Empty() const { return x0 >= x1 || y0 >= y1; }
};

class GlyphAtlas {
public:
    static constexpr int kDefaultPageSize = 2048;

    // `fonts` must outlive the atlas. Pages are square, `pageSize` texels a side; `padding` blank texels
    // surround every glyph so that filtering never reads a neighbour.
    explicit GlyphAtlas(FontLibrary& fonts, int pageSize = kDefaultPageSize, int padding = 1);

    // The glyph, rasterised on first request. The reference stays valid until Clear(). A glyph that cannot
    // be rasterised, or is larger than a page, is logged and comes back empty.
    const AtlasGlyph& Glyph(FontId font, uint32_t glyphId, int pixelSize);

    int PageSize() const { return _pageSize; }
    int PageCount() const { return static_cast<int>(_pages.size()); }
    // Row-major, PageSize() bytes per row.
    const uint8_t* PagePixels(int page) const { return _pages[static_cast<size_t>(page)].pixels.data(); }
    // Increments whenever the page's pixels change.
    uint64_t PageVersion(int page) const { return _pages[static_cast<size_t>(page)].version; }
    // Everything that changed since the last MarkUploaded (or since the page was made).
    AtlasRect DirtyRect(int page) const { return _pages[static_cast<size_t>(page)].dirty; }
    void MarkUploaded(int page) { _pages[static_cast<size_t>(page)].dirty = {}; }

    size_t GlyphCount() const { return _glyphs.size(); }
    // Increments on Clear(): quads made before refer to texels that no longer hold their glyphs.
    uint64_t Generation() const { return _generation; }
    // Forgets every glyph and blanks the pages (for a language change that leaves many glyphs unused).
    void Clear();

private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int usedWidth = 0;
    };
    struct Page {
        std::vector<uint8_t> pixels;
        std::vector<Shelf> shelves;
        int usedHeight = 0;
        uint64_t version = 0;
        AtlasRect dirty;
    };

    static uint64_t Key(FontId font, uint32_t glyphId, int pixelSize);
    // Finds room for a padded box; false when no page can hold it.
    bool Allocate(int width, int height, int& page, int& x, int& y);
    bool AllocateInPage(Page& page, int width, int height, int& x, int& y);

    FontLibrary& _fonts;
    int _pageSize;
    int _padding;
    uint64_t _generation = 0;
    std::vector<Page> _pages;
    std::unordered_map<uint64_t, AtlasGlyph> _glyphs;
};

}  // namespace engine
