/*
 * Rasterises glyphs on first request and packs them into square single-channel pages, caching each
 * by font, glyph and pixel size. Glyph() looks in the cache, renders through the FontLibrary's
 * FreeType face, finds room with Allocate() and copies the bitmap in. Each page is filled in
 * horizontal shelves, and a new page is added when the existing ones have no room. Every write
 * raises the page's version and widens its dirty rectangle, which UITextResources::Upload() uses
 * to copy only the changed texels.
 */
#include "engine/ui/text/GlyphAtlas.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/core/Log.h"

namespace engine {

GlyphAtlas::GlyphAtlas(FontLibrary& fonts, int pageSize, int padding)
    : _fonts(fonts), _pageSize(pageSize), _padding(padding) {
    // The upper limit keeps positions and sizes within the 16-bit fields that Glyph() stores.
    assert(pageSize > 0 && pageSize <= 65535 && padding >= 0);
}

// Font in the top 16 bits, size in the next 16, glyph in the low 32: font 3, size 20, glyph 5
// gives 0x0003001400000005. Sizes must stay below 65536 to remain distinct.
uint64_t GlyphAtlas::Key(FontId font, uint32_t glyphId, int pixelSize) {
    return (static_cast<uint64_t>(font) << 48) | (static_cast<uint64_t>(pixelSize & 0xFFFF) << 32) | glyphId;
}

// Pages stay allocated but are wholly dirty, so the textures are wiped too. References returned by
// Glyph() before this are no longer valid.
void GlyphAtlas::Clear() {
    _glyphs.clear();
    for (Page& page : _pages) {
        std::fill(page.pixels.begin(), page.pixels.end(), uint8_t{0});
        page.shelves.clear();
        page.usedHeight = 0;
        ++page.version;
        page.dirty = {0, 0, _pageSize, _pageSize};
    }
    ++_generation;
}

bool GlyphAtlas::AllocateInPage(Page& page, int width, int height, int& x, int& y) {
    // The lowest shelf that is tall enough but not much taller, so small glyphs do not waste tall shelves;
    // a new shelf while the page has room; at last any shelf that is tall enough.
    Shelf* best = nullptr;
    Shelf* anyFit = nullptr;
    for (Shelf& shelf : page.shelves) {
        if (shelf.height < height || shelf.usedWidth + width > _pageSize) continue;
        if (anyFit == nullptr || shelf.height < anyFit->height) anyFit = &shelf;
        // A height of 20 accepts shelves up to 20 + 10 + 2 = 32 here; a taller one can only be the
        // last resort.
        if (shelf.height <= height + height / 2 + 2 && (best == nullptr || shelf.height < best->height)) {
            best = &shelf;
        }
    }
    if (best == nullptr && page.usedHeight + height <= _pageSize) {
        page.shelves.push_back({page.usedHeight, height, 0});
        page.usedHeight += height;
        best = &page.shelves.back();
    }
    // anyFit is read only when no shelf was added above, since adding one may move the shelves it
    // points into.
    if (best == nullptr) best = anyFit;
    if (best == nullptr) return false;
    x = best->usedWidth;
    y = best->y;
    best->usedWidth += width;
    return true;
}

bool GlyphAtlas::Allocate(int width, int height, int& page, int& x, int& y) {
    // Refusing oversized requests first guarantees that the fresh page below can hold the glyph.
    if (width > _pageSize || height > _pageSize) return false;
    for (size_t i = 0; i < _pages.size(); ++i) {
        if (AllocateInPage(_pages[i], width, height, x, y)) {
            page = static_cast<int>(i);
            return true;
        }
    }
    Page& fresh = _pages.emplace_back();
    fresh.pixels.assign(static_cast<size_t>(_pageSize) * static_cast<size_t>(_pageSize), 0);
    page = static_cast<int>(_pages.size() - 1);
    return AllocateInPage(fresh, width, height, x, y);
}

const AtlasGlyph& GlyphAtlas::Glyph(FontId font, uint32_t glyphId, int pixelSize) {
    assert(pixelSize > 0);
    uint64_t key = Key(font, glyphId, pixelSize);
    auto found = _glyphs.find(key);
    if (found != _glyphs.end()) return found->second;

    // The entry is stored before rendering, so failures and blank glyphs such as the space are
    // cached as well and not rendered again.
    AtlasGlyph& glyph = _glyphs[key];
    if (!_fonts.IsAvailable(font)) return glyph;
    FT_Face face = _fonts.FreeTypeFace(font, pixelSize);
    // Light hinting snaps only vertically, which keeps the shaper's unhinted advances right.
    if (FT_Load_Glyph(face, glyphId, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) {
        Log::Error("Glyph could not be rasterised");
        return glyph;
    }
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    int width = static_cast<int>(bitmap.width);
    int height = static_cast<int>(bitmap.rows);
    glyph.left = static_cast<int16_t>(face->glyph->bitmap_left);
    glyph.top = static_cast<int16_t>(face->glyph->bitmap_top);
    if (width == 0 || height == 0) return glyph;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && bitmap.pixel_mode != FT_PIXEL_MODE_MONO) {
        Log::Error("Glyph bitmap has an unsupported pixel format");
        return glyph;
    }

    int pageIndex = 0;
    int x = 0;
    int y = 0;
    // The padding goes on all four sides: with a padding of 1, a 10 by 14 bitmap takes 12 by 16
    // texels. The stored position then skips it.
    if (!Allocate(width + 2 * _padding, height + 2 * _padding, pageIndex, x, y)) {
        Log::Error("Glyph is larger than an atlas page");
        return glyph;
    }
    x += _padding;
    y += _padding;
    Page& page = _pages[static_cast<size_t>(pageIndex)];
    for (int row = 0; row < height; ++row) {
        // Rows are stepped by pitch, because FreeType may pad them beyond the bitmap's width.
        const uint8_t* source = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
        uint8_t* target = page.pixels.data() + static_cast<size_t>(y + row) * static_cast<size_t>(_pageSize) +
                          static_cast<size_t>(x);
        if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
            std::memcpy(target, source, static_cast<size_t>(width));
        } else {
            for (int col = 0; col < width; ++col) {
                // Mono bitmaps hold eight pixels per byte, leftmost in the highest bit: column 10
                // is byte 1, mask 0x20.
                target[col] = (source[col >> 3] & (0x80 >> (col & 7))) != 0 ? 255 : 0;
            }
        }
    }
    glyph.page = static_cast<uint16_t>(pageIndex);
    glyph.x = static_cast<uint16_t>(x);
    glyph.y = static_cast<uint16_t>(y);
    glyph.width = static_cast<uint16_t>(width);
    glyph.height = static_cast<uint16_t>(height);

    ++page.version;
    if (page.dirty.Empty()) {
        page.dirty = {x, y, x + width, y + height};
    } else {
        // Grows to the box around both areas, with exclusive ends: {0, 0, 10, 10} and {20, 5, 30,
        // 15} become {0, 0, 30, 15}.
        page.dirty = {std::min(page.dirty.x0, x), std::min(page.dirty.y0, y),
                      std::max(page.dirty.x1, x + width), std::max(page.dirty.y1, y + height)};
    }
    return glyph;
}

}  // namespace engine
