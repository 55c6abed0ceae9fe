/*
 * Checks the glyph cache by asking for glyphs and comparing counts, page versions, dirty
 * rectangles and raw page texels before and after. SetUp in the fixture builds a new 1024-texel
 * atlas for each test, so counts start at zero, while the fonts are shared by the suite. Two cases
 * build their own atlas with tiny pages, to force a second page and a glyph that fits on none.
 */
#include "engine/ui/text/GlyphAtlas.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/engine/ui/text/TextFixture.h"

namespace engine {
namespace {

class GlyphAtlasTest : public TextFixture {
protected:
    FontId Sans() const { return FontLibrary::Id(FontFamily::Sans, FontWeight::Regular); }
    uint32_t GlyphOf(char32_t cp) { return Fonts().NominalGlyph(Sans(), cp); }

    // Counts non-zero texels in the half-open box from (x0, y0) up to but excluding (x1, y1).
    // Nothing is clipped, so the box must lie inside the page.
    static int Ink(const GlyphAtlas& atlas, int page, int x0, int y0, int x1, int y1) {
        int ink = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) ink += atlas.PagePixels(page)[y * atlas.PageSize() + x] != 0;
        }
        return ink;
    }
};

TEST_F(GlyphAtlasTest, RasterisesOnceAndReusesTheGlyph) {
    const AtlasGlyph& first = Atlas().Glyph(Sans(), GlyphOf(U'A'), 32);
    uint64_t version = Atlas().PageVersion(0);
    const AtlasGlyph& again = Atlas().Glyph(Sans(), GlyphOf(U'A'), 32);
    // Comparing addresses shows that the second call returned the stored entry, not an equal copy.
    EXPECT_EQ(&first, &again);
    EXPECT_EQ(Atlas().GlyphCount(), 1u);
    EXPECT_EQ(Atlas().PageVersion(0), version);

    // Another size or another font is another entry.
    Atlas().Glyph(Sans(), GlyphOf(U'A'), 33);
    Atlas().Glyph(FontLibrary::Id(FontFamily::Sans, FontWeight::Bold), GlyphOf(U'A'), 32);
    EXPECT_EQ(Atlas().GlyphCount(), 3u);
}

TEST_F(GlyphAtlasTest, StoresCoverageInsideABlankBorder) {
    const AtlasGlyph& glyph = Atlas().Glyph(Sans(), GlyphOf(U'W'), 40);
    ASSERT_GT(glyph.width, 20);
    ASSERT_GT(glyph.height, 20);
    EXPECT_GT(glyph.top, 20);
    int x0 = glyph.x;
    int y0 = glyph.y;
    int x1 = glyph.x + glyph.width;
    int y1 = glyph.y + glyph.height;
    EXPECT_GT(Ink(Atlas(), 0, x0, y0, x1, y1), glyph.width * glyph.height / 8);
    // The strips above and below run one texel past each side and so cover the corners; the side
    // strips need just the glyph's own rows. The glyph must sit at least one texel from the page
    // edge, or these reads leave the page.
    EXPECT_EQ(Ink(Atlas(), 0, x0 - 1, y0 - 1, x1 + 1, y0), 0);
    EXPECT_EQ(Ink(Atlas(), 0, x0 - 1, y1, x1 + 1, y1 + 1), 0);
    EXPECT_EQ(Ink(Atlas(), 0, x0 - 1, y0, x0, y1), 0);
    EXPECT_EQ(Ink(Atlas(), 0, x1, y0, x1 + 1, y1), 0);
}

TEST_F(GlyphAtlasTest, SpacesTakeNoRoom) {
    const AtlasGlyph& space = Atlas().Glyph(Sans(), GlyphOf(U' '), 32);
    EXPECT_EQ(space.width, 0);
    // A page is created when there are texels to store, so a blank glyph leaves the count at zero.
    EXPECT_EQ(Atlas().PageCount(), 0);
}

TEST_F(GlyphAtlasTest, ReportsOnlyWhatChangedSinceTheUpload) {
    const AtlasGlyph& a = Atlas().Glyph(Sans(), GlyphOf(U'a'), 24);
    AtlasRect dirty = Atlas().DirtyRect(0);
    // One-sided bounds, because a new page may report more than the glyph as changed. After an
    // upload the rectangle has to match exactly.
    EXPECT_LE(dirty.x0, a.x);
    EXPECT_LE(dirty.y0, a.y);
    EXPECT_GE(dirty.x1, a.x + a.width);
    EXPECT_GE(dirty.y1, a.y + a.height);

    Atlas().MarkUploaded(0);
    EXPECT_TRUE(Atlas().DirtyRect(0).Empty());
    uint64_t version = Atlas().PageVersion(0);
    Atlas().Glyph(Sans(), GlyphOf(U'a'), 24);
    EXPECT_TRUE(Atlas().DirtyRect(0).Empty());
    EXPECT_EQ(Atlas().PageVersion(0), version);

    const AtlasGlyph& b = Atlas().Glyph(Sans(), GlyphOf(U'b'), 24);
    dirty = Atlas().DirtyRect(0);
    EXPECT_GT(Atlas().PageVersion(0), version);
    EXPECT_EQ(dirty.x0, b.x);
    EXPECT_EQ(dirty.y0, b.y);
    EXPECT_EQ(dirty.x1, b.x + b.width);
    EXPECT_EQ(dirty.y1, b.y + b.height);
}

TEST_F(GlyphAtlasTest, StartsAnotherPageWhenFullWithoutOverlaps) {
    GlyphAtlas small(Fonts(), 64);
    // Holds copies, so the comparison below does not depend on references staying valid while the
    // atlas grows.
    std::vector<AtlasGlyph> placed;
    for (char32_t cp = U'A'; cp <= U'Z'; ++cp) placed.push_back(small.Glyph(Sans(), GlyphOf(cp), 20));
    EXPECT_GT(small.PageCount(), 1);
    for (size_t i = 0; i < placed.size(); ++i) {
        const AtlasGlyph& a = placed[i];
        EXPECT_LE(a.x + a.width, 64);
        EXPECT_LE(a.y + a.height, 64);
        for (size_t j = i + 1; j < placed.size(); ++j) {
            const AtlasGlyph& b = placed[j];
            // The strict comparisons demand a gap: a box ending at 10 and another starting at 10
            // count as overlapping, while a start at 11 passes.
            bool apart = a.page != b.page || a.x + a.width < b.x || b.x + b.width < a.x ||
                         a.y + a.height < b.y || b.y + b.height < a.y;
            EXPECT_TRUE(apart) << i << " overlaps " << j;
        }
    }
}

TEST_F(GlyphAtlasTest, LogsAGlyphLargerThanAPage) {
    GlyphAtlas tiny(Fonts(), 16);
    int errors = Log::ErrorCount();
    const AtlasGlyph& glyph = tiny.Glyph(Sans(), GlyphOf(U'M'), 48);
    EXPECT_EQ(glyph.width, 0);
    EXPECT_EQ(Log::ErrorCount(), errors + 1);
    // Drops the error provoked here so that it does not count in later tests.
    Log::ResetCounts();
}

TEST_F(GlyphAtlasTest, ClearForgetsGlyphsAndBumpsTheGeneration) {
    Atlas().Glyph(Sans(), GlyphOf(U'x'), 24);
    uint64_t generation = Atlas().Generation();
    Atlas().Clear();
    EXPECT_EQ(Atlas().GlyphCount(), 0u);
    EXPECT_GT(Atlas().Generation(), generation);
    EXPECT_EQ(Ink(Atlas(), 0, 0, 0, Atlas().PageSize(), Atlas().PageSize()), 0);
    // The page is blank but must be uploaded again, or the uploaded copy would keep the old
    // glyphs.
    EXPECT_FALSE(Atlas().DirtyRect(0).Empty());
}

}  // namespace
}  // namespace engine
