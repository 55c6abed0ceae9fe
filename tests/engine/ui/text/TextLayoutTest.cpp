/*
 * Runs text through the fixture's shaper and atlas and checks the lines, quads and flags that come
 * out. One Update call shapes the text, breaks it into lines, aligns them in the box and emits
 * quads, each tagged with the byte offset of its source cluster, which is how the tests find a
 * given character. A zero box side means no limit in that direction. Script coverage is checked on
 * rasterised pixels, and the caching test reads the layout's own counters to see which stages ran
 * again.
 */
#include "engine/ui/text/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include "engine/core/Log.h"
#include "engine/ui/text/TextBitmap.h"
#include "tests/engine/ui/text/TextFixture.h"

namespace engine {
namespace {

// Sets size and language and leaves the other fields at their defaults, so a test changes just the
// ones it is about.
TextStyle Style(float size, std::string language = "en") {
    TextStyle style;
    style.fontSize = size;
    style.language = std::move(language);
    return style;
}

class TextLayoutTest : public TextFixture {
protected:
    // The result belongs to the shared _layout. Copy it, or take the needed values out, before
    // calling Lay again.
    const TextLayoutResult& Lay(std::string_view text, const TextStyle& style, Vector2 box) {
        return _layout.Update(Shaper(), Atlas(), text, style, box);
    }
    // Width of `text` on one line, in pixels.
    float Measure(std::string_view text, const TextStyle& style) {
        // A separate layout keeps the cached result and the counters of _layout untouched, so
        // measuring in the middle of a test is harmless to references it holds.
        TextLayout layout;
        return layout.Update(Shaper(), Atlas(), text, style, {0.0f, 0.0f}).size.x;
    }
    // Returns the first quad of the cluster that starts at this byte offset, or null when none was
    // drawn for it.
    const GlyphQuad* QuadAt(uint32_t cluster) const {
        for (const GlyphQuad& quad : _layout.Result().quads) {
            if (quad.cluster == cluster) return &quad;
        }
        return nullptr;
    }

    // New for each test, so its shape and layout counts start at zero.
    TextLayout _layout;
};

struct ScriptCase {
    const char* name;
    const char* text;
    const char* language;
    // The family that must supply at least one glyph of the text.
    FontFamily family;
};

const ScriptCase kScripts[] = {
    {"Arabic", "مرحبا بالعالم", "ar", FontFamily::SansArabic},
    {"Hebrew", "שלום עולם", "he", FontFamily::SansHebrew},
    {"Chinese", "你好，世界", "zh-Hans", FontFamily::CjkSimplifiedChinese},
    {"Japanese", "こんにちは世界", "ja", FontFamily::CjkJapanese},
    {"Korean", "안녕하세요 세계", "ko", FontFamily::CjkKorean},
    {"Thai", "สวัสดีชาวโลก", "th", FontFamily::SansThai},
    {"Vietnamese", "Xin chào thế giới, tiếng Việt", "vi", FontFamily::Sans},
    {"Greek", "Γειά σου Κόσμε", "el", FontFamily::Sans},
    {"Russian", "Привет, мир", "ru", FontFamily::Sans},
    {"Polish", "Zażółć gęślą jaźń", "pl", FontFamily::Sans},
    {"Turkish", "İstanbul'da ığdır şöyle", "tr", FontFamily::Sans},
};

TEST_F(TextLayoutTest, DrawsEveryScriptWithRealGlyphsAlongTheLine) {
    for (const ScriptCase& script : kScripts) {
        SCOPED_TRACE(script.name);
        TextLayout layout;
        const TextLayoutResult& result =
            layout.Update(Shaper(), Atlas(), script.text, Style(32.0f, script.language), {0.0f, 0.0f});
        bool usesFamily = false;
        for (const ShapedGlyph& glyph : layout.Shaped().glyphs) {
            // Glyph 0 is a font's missing-glyph box, so any other id means that the font has the
            // character.
            EXPECT_NE(glyph.glyphId, 0u);
            // Each family owns two consecutive font ids, one for each weight, so halving the id
            // drops the weight.
            FontFamily family = static_cast<FontFamily>(glyph.font / 2);
            // Sans is accepted beside the script's own family because shared characters such as
            // spaces may come from it. The flag below still requires the script's family to
            // appear.
            EXPECT_TRUE(family == script.family || family == FontFamily::Sans);
            usesFamily = usesFamily || family == script.family;
        }
        EXPECT_TRUE(usesFamily);
        ASSERT_EQ(result.lines.size(), 1u);
        ASSERT_GT(result.size.x, 60.0f);

        // Ink in every quarter of the line.
        TextBitmap bitmap = RasterizeToBitmap(result, Atlas(), TextBitmapFormat::Grey);
        std::vector<int> quarters(4, 0);
        for (int y = 0; y < bitmap.height; ++y) {
            for (int x = 0; x < bitmap.width; ++x) {
                // Values up to 64 are ignored as faint edges. In a bitmap 100 pixels wide, column
                // 24 gives 96 / 100 = 0 and column 25 gives 1, up to 3 for column 99.
                if (*bitmap.Pixel(x, y) > 64) ++quarters[std::min(3, x * 4 / bitmap.width)];
            }
        }
        for (int q = 0; q < 4; ++q) EXPECT_GT(quarters[q], 10) << "quarter " << q;
    }
}

TEST_F(TextLayoutTest, WritesAnImageOfEveryScriptWithNaturalAlignment) {
    std::string text;
    for (const ScriptCase& script : kScripts) text += std::string(script.text) + "\n";
    // A last line mixing Latin, Hebrew, Arabic and digits. It starts with a Latin letter, so its
    // base direction is left to right.
    text += "Score: 1234 נקודות 56 ✓ مستوى ٣";
    TextStyle style = Style(28.0f, "ja");
    style.color = Color(0.1f, 0.1f, 0.1f, 1.0f);
    const TextLayoutResult& result = Lay(text, style, {640.0f, 0.0f});
    // One line for each script and one for the mixed text, so none of them may wrap at 640 pixels.
    ASSERT_EQ(result.lines.size(), std::size(kScripts) + 1);
    for (const TextLayoutLine& line : result.lines) {
        if (line.rightToLeft) {
            // Natural alignment puts right-to-left lines against the right edge of the box and the
            // others at its left edge.
            EXPECT_NEAR(line.x + line.width, 640.0f, 1.0f);
        } else {
            EXPECT_EQ(line.x, 0.0f);
        }
    }
    EXPECT_TRUE(result.lines[0].rightToLeft);
    EXPECT_FALSE(result.lines.back().rightToLeft);

    TextBitmap bitmap = RasterizeToBitmap(result, Atlas());
    // On white, so the image reads in any viewer.
    for (size_t i = 0; i < bitmap.pixels.size(); i += 4) {
        float alpha = bitmap.pixels[i + 3] / 255.0f;
        for (int c = 0; c < 3; ++c) {
            // The colour is not premultiplied, so it is weighted by alpha here. A channel of 26 at
            // alpha 128 becomes 26 * 0.502 + 255 * 0.498, which rounds to 140.
            bitmap.pixels[i + c] =
                static_cast<uint8_t>(std::lround(bitmap.pixels[i + c] * alpha + 255.0f * (1 - alpha)));
        }
        bitmap.pixels[i + 3] = 255;
    }
    std::string path = testing::TempDir() + "shatter_text_scripts.png";
    // The writer returns 0 on failure. Its last argument is the row length in bytes, four for each
    // pixel.
    ASSERT_NE(
        stbi_write_png(path.c_str(), bitmap.width, bitmap.height, 4, bitmap.pixels.data(), bitmap.width * 4),
        0);
    RecordProperty("image", path);
}

TEST_F(TextLayoutTest, KeepsDigitsLeftToRightInsideRightToLeftText) {
    struct Case {
        const char* text;
        const char* language;
        uint32_t firstDigit;  // byte offset of the first of three digits
    };
    // Hebrew and Arabic letters take two bytes in UTF-8: four letters and a space put the first
    // digit at byte 9, five letters and a space at byte 11.
    const Case cases[] = {{"שלום 123 עולם", "he", 9}, {"العدد 123 هنا", "ar", 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Lay(c.text, Style(32.0f, c.language), {0.0f, 0.0f});
        const GlyphQuad* one = QuadAt(c.firstDigit);
        const GlyphQuad* two = QuadAt(c.firstDigit + 1);
        const GlyphQuad* three = QuadAt(c.firstDigit + 2);
        // Stops here if a digit has no quad, since the pointers are dereferenced below.
        ASSERT_TRUE(one && two && three);
        EXPECT_LT(one->x0, two->x0);
        EXPECT_LT(two->x0, three->x0);
        // The first word of the sentence is at the right, the digits left of it.
        float firstWordLeft = 1e9f;
        for (const GlyphQuad& quad : _layout.Result().quads) {
            // Subtracting one leaves out the space before the digits. In the Hebrew case clusters
            // 0 to 7 count and the space at byte 8 does not.
            if (quad.cluster < c.firstDigit - 1) firstWordLeft = std::min(firstWordLeft, quad.x0);
        }
        EXPECT_GT(firstWordLeft, three->x1);
    }
}

TEST_F(TextLayoutTest, WrapsWithinTheWidthAtBreakOpportunities) {
    struct Case {
        const char* text;
        const char* language;
        bool spaced;  // lines begin after a space
    };
    const Case cases[] = {
        {"The planet cracks open as the missiles strike and debris flies into space", "en", true},
        {"Планета раскалывается, когда ракеты бьют по ней снова и снова", "ru", true},
        {"الكوكب يتحطم عندما تضربه الصواريخ مرة بعد مرة", "ar", true},
        {"ミサイルが命中すると惑星は割れ、破片が宇宙へ飛び散ります。", "ja", false},
        {"ดาวเคราะห์แตกออกเมื่อขีปนาวุธพุ่งชนและเศษซากลอยไปในอวกาศ", "th", false},
    };
    const float width = 220.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string text = c.text;
        const TextLayoutResult& result = Lay(text, Style(20.0f, c.language), {width, 0.0f});
        EXPECT_FALSE(result.overflowed);
        // At least two lines are needed, or the comparison of neighbouring lines below would check
        // nothing.
        ASSERT_GE(result.lines.size(), 2u);
        EXPECT_EQ(result.lines.front().textBegin, 0u);
        EXPECT_EQ(result.lines.back().textEnd, text.size());
        for (size_t l = 0; l < result.lines.size(); ++l) {
            const TextLayoutLine& line = result.lines[l];
            EXPECT_LE(line.width, width);
            // The space at a break belongs to neither line's byte range, so a line must not end
            // with one.
            EXPECT_NE(text[line.textEnd - 1], ' ');
            if (l == 0) continue;
            const TextLayoutLine& previous = result.lines[l - 1];
            // Only spaces between lines, and only for spaced scripts.
            EXPECT_EQ(text.substr(previous.textEnd, line.textBegin - previous.textEnd), c.spaced ? " " : "");
            // Greedy: the next line's first word would not have fitted on this one.
            size_t nextBreak = text.find(' ', line.textBegin);
            // For unspaced scripts the probe adds three bytes, which is one Japanese or Thai
            // character in UTF-8. For spaced ones it runs to the end of the next word; on the last
            // word find returns npos, which min cuts to the text's length.
            size_t probeEnd = c.spaced ? std::min(nextBreak, text.size()) : line.textBegin + 3;
            // Measures the previous line together with that next piece, unwrapped. If the sum
            // fitted the width, the line was broken too early.
            float probe = Measure(text.substr(previous.textBegin, probeEnd - previous.textBegin),
                                  Style(20.0f, c.language));
            EXPECT_GT(probe, width);
        }
    }
}

TEST_F(TextLayoutTest, CutsAWordLongerThanTheLine) {
    const std::string word = "Supercalifragilisticexpialidocious";
    const TextLayoutResult& result = Lay(word, Style(24.0f), {120.0f, 0.0f});
    // Breaking inside a word is reported as overflow even though each piece fits the width and no
    // text is lost.
    EXPECT_TRUE(result.overflowed);
    ASSERT_GE(result.lines.size(), 3u);
    for (const TextLayoutLine& line : result.lines) EXPECT_LE(line.width, 120.0f);
    EXPECT_EQ(result.lines.back().textEnd, word.size());
}

TEST_F(TextLayoutTest, StartsALineAtEveryNewline) {
    const TextLayoutResult& result = Lay("one\ntwo\n\nfour", Style(20.0f), {0.0f, 0.0f});
    ASSERT_EQ(result.lines.size(), 4u);
    // The empty line lies between the two adjacent newlines, so its range is empty at byte 8, yet
    // it still takes a full line step.
    EXPECT_EQ(result.lines[2].textBegin, result.lines[2].textEnd);
    float step = result.lines[1].baseline - result.lines[0].baseline;
    EXPECT_GT(step, 20.0f);
    // One pixel of tolerance leaves room for baselines rounded to whole pixels.
    EXPECT_NEAR(result.lines[3].baseline - result.lines[2].baseline, step, 1.0f);
    EXPECT_NEAR(result.lines[2].baseline - result.lines[1].baseline, step, 1.0f);

    TextStyle spaced = Style(20.0f);
    spaced.lineSpacing = 2.0f;
    const TextLayoutResult& doubled = Lay("one\ntwo", spaced, {0.0f, 0.0f});
    EXPECT_NEAR(doubled.lines[1].baseline - doubled.lines[0].baseline, 2.0f * step, 1.0f);
}

TEST_F(TextLayoutTest, AlignsInTheBox) {
    const Vector2 box{400.0f, 200.0f};
    TextStyle style = Style(32.0f);
    style.horizontal = HorizontalAlign::Left;
    style.vertical = VerticalAlign::Top;
    // A copy, unlike the other results here, because the Lay calls in the loop replace the
    // layout's result while this one is still compared against.
    const TextLayoutResult reference = Lay("Hello", style, box);
    const float width = reference.lines[0].width;
    const float height = reference.size.y;
    const float topBaseline = reference.lines[0].baseline;

    struct Case {
        HorizontalAlign horizontal;
        VerticalAlign vertical;
        // Expected shift of the line and its quads from the top-left reference, in whole pixels.
        float x;
        float top;
    };
    const Case cases[] = {
        {HorizontalAlign::Left, VerticalAlign::Top, 0.0f, 0.0f},
        {HorizontalAlign::Centre, VerticalAlign::Middle, std::round((400.0f - width) / 2),
         std::round((200.0f - height) / 2)},
        {HorizontalAlign::Right, VerticalAlign::Bottom, std::round(400.0f - width),
         std::round(200.0f - height)},
        {HorizontalAlign::Natural, VerticalAlign::Top, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        style.horizontal = c.horizontal;
        style.vertical = c.vertical;
        const TextLayoutResult& result = Lay("Hello", style, box);
        EXPECT_EQ(result.lines[0].x, c.x);
        EXPECT_EQ(result.lines[0].baseline, topBaseline + c.top);
        ASSERT_EQ(result.quads.size(), reference.quads.size());
        for (size_t q = 0; q < result.quads.size(); ++q) {
            // Alignment may only translate the glyphs. The shifts are whole pixels, so positions
            // are compared exactly: a width of 81 in the 400 box is centred at 159.5, rounded to
            // 160.
            EXPECT_EQ(result.quads[q].x0, reference.quads[q].x0 + c.x);
            EXPECT_EQ(result.quads[q].y0, reference.quads[q].y0 + c.top);
        }
    }

    style.horizontal = HorizontalAlign::Natural;
    const TextLayoutResult& hebrew = Lay("שלום", style, box);
    // The same Natural setting that put Hello at 0 puts a Hebrew line against the right edge.
    EXPECT_EQ(hebrew.lines[0].x, std::round(400.0f - hebrew.lines[0].width));
}

TEST_F(TextLayoutTest, BestFitPicksTheLargestSizeThatFits) {
    const std::string text = "The quick brown fox jumps over the lazy dog again and again";
    const Vector2 box{200.0f, 60.0f};
    TextStyle style = Style(32.0f);
    style.bestFit = true;
    style.minSize = 8.0f;
    style.maxSize = 64.0f;
    const TextLayoutResult& fitted = Lay(text, style, box);
    // Copied out, as the next Lay replaces the result that fitted refers to.
    const float size = fitted.fontSize;
    EXPECT_LT(size, 32.0f);
    // Strictly between the limits, so the size came from the search and not from a bound.
    EXPECT_GT(size, 8.0f);
    EXPECT_FALSE(fitted.overflowed);
    EXPECT_LE(fitted.size.y, box.y);

    // This style has best fit off and is one unit larger. That it overflows shows the search did
    // not stop short by a whole step.
    TextStyle fixed = Style(size + 1.0f);
    EXPECT_TRUE(Lay(text, fixed, box).overflowed);

    // The box has room for more, so maxSize is what stops the growth.
    EXPECT_EQ(Lay("Hi", style, {200.0f, 100.0f}).fontSize, 64.0f);
    // Nothing fits: the smallest size, reported as overflowing.
    const TextLayoutResult& tiny = Lay(text, style, {30.0f, 10.0f});
    EXPECT_EQ(tiny.fontSize, 8.0f);
    EXPECT_TRUE(tiny.overflowed);
}

TEST_F(TextLayoutTest, EndsCutTextWithAnEllipsis) {
    const std::string text = "Destroy the planet with every weapon you have";
    TextStyle style = Style(20.0f);
    style.overflow = TextOverflow::Ellipsis;

    style.wrap = false;
    const TextLayoutResult& single = Lay(text, style, {150.0f, 40.0f});
    EXPECT_TRUE(single.truncated);
    ASSERT_EQ(single.lines.size(), 1u);
    EXPECT_LE(single.lines[0].width, 150.0f);
    EXPECT_LT(single.lines[0].textEnd, text.size());
    ASSERT_FALSE(single.quads.empty());
    // The ellipsis carries the text's byte length as its cluster, an offset that no real character
    // has, so its quad can be told from the rest.
    EXPECT_EQ(single.quads.back().cluster, text.size());

    style.wrap = true;
    // Measures the height of two lines at this size. The two extra pixels allow for rounding and
    // are far too few for a third line, so the wrapped text must be cut at the second.
    const float twoLines = Lay("A\nB", Style(20.0f), {0.0f, 0.0f}).size.y;
    const TextLayoutResult& wrapped = Lay(text, style, {150.0f, twoLines + 2.0f});
    EXPECT_TRUE(wrapped.truncated);
    ASSERT_EQ(wrapped.lines.size(), 2u);
    EXPECT_LE(wrapped.lines[1].width, 150.0f);
    EXPECT_EQ(wrapped.quads.back().cluster, text.size());

    // Right to left: the ellipsis is at the line's left end.
    style.wrap = false;
    style.language = "he";
    const TextLayoutResult& hebrew = Lay("שלום עולם שלום עולם שלום עולם", style, {120.0f, 40.0f});
    EXPECT_TRUE(hebrew.truncated);
    // Same marker as above, taken from the shaped text's length in bytes rather than characters.
    const GlyphQuad* ellipsis = QuadAt(static_cast<uint32_t>(_layout.Shaped().text.size()));
    ASSERT_NE(ellipsis, nullptr);
    for (const GlyphQuad& quad : hebrew.quads) EXPECT_LE(ellipsis->x0, quad.x0);

    // Text that fits is left alone.
    EXPECT_FALSE(Lay("Fits", style, {150.0f, 40.0f}).truncated);
}

TEST_F(TextLayoutTest, ReusesShapingAndLayoutWhileNothingChanged) {
    TextStyle style = Style(24.0f);
    Lay("Cached label", style, {300.0f, 50.0f});
    Lay("Cached label", style, {300.0f, 50.0f});
    EXPECT_EQ(_layout.ShapeCount(), 1u);
    EXPECT_EQ(_layout.LayoutCount(), 1u);

    // Colour affects neither shaping nor placement, so the existing quads are recoloured and
    // neither counter moves.
    style.color = Color::Red();
    const TextLayoutResult& red = Lay("Cached label", style, {300.0f, 50.0f});
    EXPECT_EQ(_layout.LayoutCount(), 1u);
    for (const GlyphQuad& quad : red.quads) EXPECT_EQ(quad.color, Color::Red());

    // A narrower box breaks the lines again but reuses the shaped glyphs.
    Lay("Cached label", style, {80.0f, 50.0f});
    EXPECT_EQ(_layout.ShapeCount(), 1u);
    EXPECT_EQ(_layout.LayoutCount(), 2u);
    EXPECT_EQ(_layout.Result().lines.size(), 2u);

    // Shaping does not depend on the size, so a new size costs a layout and no shaping.
    style.fontSize = 30.0f;
    Lay("Cached label", style, {80.0f, 50.0f});
    EXPECT_EQ(_layout.ShapeCount(), 1u);
    EXPECT_EQ(_layout.LayoutCount(), 3u);

    // Another weight means another font, with its own glyph ids and advances, so the text is
    // shaped again, as it is for new text.
    style.weight = FontWeight::Bold;
    Lay("Cached label", style, {80.0f, 50.0f});
    EXPECT_EQ(_layout.ShapeCount(), 2u);
    Lay("Other label", style, {80.0f, 50.0f});
    EXPECT_EQ(_layout.ShapeCount(), 3u);

    // Cleared atlas: the quads must point at new texels.
    Atlas().Clear();
    const TextLayoutResult& again = Lay("Other label", style, {80.0f, 50.0f});
    EXPECT_EQ(_layout.ShapeCount(), 3u);
    // The six layouts are the first one, the narrower box, the larger size, the bold weight, the
    // new text and the cleared atlas. The last needs new quads but no new shaping.
    EXPECT_EQ(_layout.LayoutCount(), 6u);
    EXPECT_GT(Atlas().GlyphCount(), 0u);
    EXPECT_FALSE(again.quads.empty());
}

TEST_F(TextLayoutTest, UsesTheBoldFaceForBoldText) {
    TextStyle bold = Style(40.0f);
    bold.weight = FontWeight::Bold;
    float regularWidth = Measure("Planet", Style(40.0f));
    float boldWidth = Measure("Planet", bold);
    // The two widths would be equal if the weight were ignored and the regular face used for both.
    EXPECT_GT(boldWidth, regularWidth);
}

TEST(TextLayoutWithoutFonts, LaysOutNothingAndDoesNotCrash) {
    int sink = Log::AddSink([](LogLevel, std::string_view) {});
    {
        // The inner scope destroys the atlas, shaper and fonts before the sink is removed. They go
        // in reverse order, so the fonts outlive the two objects built on them.
        FontLibrary fonts({"/nonexistent/fonts", "/nonexistent/fonts"});
        TextShaper shaper(fonts);
        GlyphAtlas atlas(fonts, 256);
        TextLayout layout;
        TextStyle style;
        // With a 10 by 10 box this asks for an ellipsis as well, which no font can supply here.
        style.overflow = TextOverflow::Ellipsis;
        const TextLayoutResult& result = layout.Update(shaper, atlas, "Hello مرحبا", style, {10.0f, 10.0f});
        EXPECT_TRUE(result.quads.empty());
    }
    Log::RemoveSink(sink);
    // Clears the counts so that errors logged for the absent fonts do not reach later tests.
    Log::ResetCounts();
}

}  // namespace
}  // namespace engine
