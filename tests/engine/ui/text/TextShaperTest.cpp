/*
 * Shapes short strings and checks the paragraphs, runs, clusters and glyphs that come back,
 * without any layout or pixels. Positions in the text are UTF-8 byte offsets throughout, and an
 * odd embedding level means right to left. The last test feeds levels straight to the reordering
 * step and needs no fonts.
 */
#include "engine/ui/text/TextShaper.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/ui/text/TextFixture.h"

namespace engine {
namespace {

class TextShaperTest : public TextFixture {
protected:
    const ShapedText& Shape(std::string_view text, std::string_view language = "en",
                            TextDirection direction = TextDirection::Auto) {
        // Writes into the one _shaped member, so the returned reference shows the newest text; a
        // test must finish with one result before shaping the next.
        Shaper().Shape(text, {FontWeight::Regular, direction, language}, _shaped);
        return _shaped;
    }

    ShapedText _shaped;
};

TEST_F(TextShaperTest, JoinsArabicAndOrdersItRightToLeft) {
    const std::string word = "مرحبا";
    const ShapedText& shaped = Shape(word, "ar");
    ASSERT_EQ(shaped.paragraphs.size(), 1u);
    EXPECT_EQ(shaped.paragraphs[0].baseLevel, 1);
    ASSERT_EQ(shaped.runs.size(), 1u);
    EXPECT_EQ(shaped.runs[0].level % 2, 1);

    // The same word as code points, so that a letter can be looked up by index.
    const std::u32string isolated = U"مرحبا";
    ASSERT_FALSE(shaped.glyphs.empty());
    FontId arabic = shaped.glyphs[0].font;
    EXPECT_EQ(arabic, FontLibrary::Id(FontFamily::SansArabic, FontWeight::Regular));
    // Visual order: the first letter is drawn last, and the joined forms differ from the isolated ones.
    int joined = 0;
    for (size_t g = 0; g < shaped.glyphs.size(); ++g) {
        const ShapedGlyph& glyph = shaped.glyphs[g];
        EXPECT_NE(glyph.glyphId, 0u);
        if (g > 0) {
            // Strictly falling offsets mean visual order is the reverse of reading order and that
            // no two glyphs share a cluster.
            EXPECT_LT(glyph.cluster, shaped.glyphs[g - 1].cluster);
        }
        size_t letter = 0;
        // Turns a byte offset into a letter index: cluster 6 takes three steps and gives letter 3.
        for (size_t byte = 0; byte < glyph.cluster; ++letter) byte += 2;  // every letter here is two bytes
        if (glyph.glyphId != Fonts().NominalGlyph(arabic, isolated[letter])) ++joined;
    }
    EXPECT_EQ(shaped.glyphs.back().cluster, 0u);
    // Not all five letters have to change, since some may keep the shape the nominal glyph has.
    EXPECT_GE(joined, 3);
}

TEST_F(TextShaperTest, ResolvesParagraphDirections) {
    struct Case {
        const char* text;
        TextDirection direction;
        uint8_t baseLevel;
    };
    // Digits do not set a direction, so the text that starts with 123 takes its level from the
    // Hebrew after it. An explicit direction overrides the content, and empty text still yields
    // one paragraph, at the requested level.
    const Case cases[] = {
        {"Hello", TextDirection::Auto, 0},        {"שלום world", TextDirection::Auto, 1},
        {"123 שלום", TextDirection::Auto, 1},     {"Hello שלום", TextDirection::Auto, 0},
        {"Hello", TextDirection::RightToLeft, 1}, {"שלום", TextDirection::LeftToRight, 0},
        {"", TextDirection::RightToLeft, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ShapedText& shaped = Shape(c.text, "en", c.direction);
        ASSERT_EQ(shaped.paragraphs.size(), 1u);
        EXPECT_EQ(shaped.paragraphs[0].baseLevel, c.baseLevel);
    }
}

TEST_F(TextShaperTest, SplitsParagraphsAtNewlines) {
    // The pair \r\n is one separator: the first paragraph ends at byte 2 and the next starts at 4.
    // The final newline opens a third, empty paragraph.
    const ShapedText& shaped = Shape("ab\r\nשלום\n");
    ASSERT_EQ(shaped.paragraphs.size(), 3u);
    EXPECT_EQ(shaped.paragraphs[0].textBegin, 0u);
    EXPECT_EQ(shaped.paragraphs[0].textEnd, 2u);
    EXPECT_EQ(shaped.paragraphs[0].baseLevel, 0);
    EXPECT_EQ(shaped.paragraphs[1].textBegin, 4u);
    EXPECT_EQ(shaped.paragraphs[1].baseLevel, 1);
    EXPECT_EQ(shaped.paragraphs[2].textBegin, shaped.paragraphs[2].textEnd);
    EXPECT_EQ(shaped.paragraphs[2].clusterBegin, shaped.paragraphs[2].clusterEnd);
    for (const ShapedGlyph& glyph : shaped.glyphs) EXPECT_NE(glyph.glyphId, 0u);
}

TEST_F(TextShaperTest, SplitsRunsByFontAndKeepsSpacesWithTheirWords) {
    const ShapedText& shaped = Shape("Hi 世界 مرحبا بكم");
    std::vector<FontFamily> families;
    for (const ShapedRun& run : shaped.runs) {
        // An empty run would make the glyph read on the next line belong to another run or lie
        // past the end.
        ASSERT_LT(run.glyphBegin, run.glyphEnd);
        families.push_back(static_cast<FontFamily>(shaped.glyphs[run.glyphBegin].font / 2));
    }
    // The space inside the Arabic phrase stays in its run; the one before it follows the ideographs.
    const std::vector<FontFamily> expected = {FontFamily::Sans, FontFamily::CjkSimplifiedChinese,
                                              FontFamily::SansArabic};
    EXPECT_EQ(families, expected);
    for (const ShapedGlyph& glyph : shaped.glyphs) EXPECT_NE(glyph.glyphId, 0u);
}

TEST_F(TextShaperTest, MarksBreakOpportunities) {
    struct Case {
        const char* text;
        const char* breaks;  // per cluster: '1' where a line may begin, 's' for a space
    };
    // In well-known the break falls after the hyphen, before the k at index 5, but in -5 the minus
    // stays with its digit. The Japanese cases forbid a break before a full stop or closing
    // bracket and after an opening one.
    const Case cases[] = {
        {"ab cd", "00s10"},   {"a  b", "0ss1"},     {"日本語", "011"},
        {"日本。次", "0101"}, {"「日本」", "0010"}, {"well-known", "0000010000"},
        {"a -5", "0s10"},     {"abc日", "0001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ShapedText& shaped = Shape(c.text, "ja");
        std::string breaks;
        for (const ShapedCluster& cluster : shaped.clusters) {
            // The space flag is tested first, so a cluster with both flags shows as s.
            breaks += (cluster.flags & ShapedCluster::kSpace) != 0         ? 's'
                      : (cluster.flags & ShapedCluster::kBreakBefore) != 0 ? '1'
                                                                           : '0';
        }
        EXPECT_EQ(breaks, c.breaks);
    }
}

TEST_F(TextShaperTest, KeepsThaiMarksWithTheirBaseAndBreaksBetweenClusters) {
    const ShapedText& shaped = Shape("สวัสดีครับ", "th");
    // Ten code points, of which three marks join their bases: seven clusters.
    EXPECT_EQ(shaped.clusters.size(), 7u);
    int breaks = 0;
    for (const ShapedCluster& cluster : shaped.clusters)
        breaks += (cluster.flags & ShapedCluster::kBreakBefore) != 0;
    EXPECT_GT(breaks, 3);
}

// The literal is split after \xFF because a following b would be read as another hex digit of the
// escape. The five bytes are a, FF, b, E4 and BD, hence one cluster at each offset from 0 to 4.
TEST_F(TextShaperTest, ShapesInvalidUtf8AsReplacementCharacters) {
    // A stray byte, then a sequence cut short by the end of the text: each bad byte is one character.
    const ShapedText& shaped = Shape(
        "a\xFF"
        "b\xE4\xBD");
    ASSERT_EQ(shaped.clusters.size(), 5u);
    for (uint32_t i = 0; i < 5; ++i) EXPECT_EQ(shaped.clusters[i].textBegin, i);
    EXPECT_EQ(shaped.paragraphs[0].textEnd, 5u);
    for (const ShapedGlyph& glyph : shaped.glyphs) {
        // Only the valid letters must have a glyph; the font may lack one for the replacement
        // character.
        if (glyph.cluster == 0 || glyph.cluster == 2) {
            EXPECT_NE(glyph.glyphId, 0u);
        }
    }
}

TEST_F(TextShaperTest, ProvidesAnEllipsisGlyph) {
    const ShapedText& shaped = Shape("text", "en");
    EXPECT_NE(shaped.ellipsis.font, kNoFont);
    EXPECT_NE(shaped.ellipsis.glyphId, 0u);
    // Shape is given no font size, so the advance is relative to the size and not in pixels.
    EXPECT_GT(shaped.ellipsis.advance, 0.2f);
    // The cluster is the byte length of the text, one past its last character.
    EXPECT_EQ(shaped.ellipsis.cluster, 4u);
}

// From the highest level down to 1, each stretch at that level or above is reversed. For levels 1
// 2 2 1, level 2 gives 0 2 1 3 and level 1 then reverses the whole to 3 1 2 0. For 2 2 0 the two
// reversals cancel out.
TEST(TextShaperReorder, AppliesRuleL2) {
    struct Case {
        std::vector<uint8_t> levels;
        std::vector<uint32_t> order;
    };
    const Case cases[] = {
        {{}, {}},
        {{0, 0, 0}, {0, 1, 2}},
        {{1, 1, 1}, {2, 1, 0}},
        {{0, 1, 1, 0}, {0, 2, 1, 3}},
        // Digits (level 2) inside right-to-left text keep their own order.
        {{1, 2, 2, 1}, {3, 1, 2, 0}},
        {{0, 1, 2, 1, 0}, {0, 3, 2, 1, 4}},
        {{2, 2, 0}, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        // Sized beforehand, one slot for each level; no levels give an empty order.
        std::vector<uint32_t> order(c.levels.size());
        TextShaper::ReorderVisually(c.levels, order);
        EXPECT_EQ(order, c.order);
    }
}

}  // namespace
}  // namespace engine
