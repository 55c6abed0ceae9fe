/*
 * Exercises how FontLibrary turns a code point, a weight and a CJK variant into a font, and what
 * it does when font files are absent. The first group of tests uses the shared library from
 * TextFixture and expects a face for each script. The second builds its own libraries over a
 * temporary folder holding one linked face, or over a folder that does not exist, and counts
 * logged errors through a log sink.
 */
#include "engine/ui/text/FontLibrary.h"

#include <filesystem>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/engine/ui/text/TextFixture.h"

namespace engine {
namespace {

class FontLibraryTest : public TextFixture {};

// One lookup and the family it must yield. The variant is a preference, not a command: it settles
// ideographs that several CJK faces draw, and other characters may override it.
struct FallbackCase {
    char32_t codePoint;
    CjkVariant cjk;
    FontFamily expected;
};

// The ideograph 日 follows the requested variant, but kana goes to the Japanese face even under
// SimplifiedChinese, and Hangul to the Korean one even under Japanese.
TEST_F(FontLibraryTest, PicksTheFamilyOfEachScript) {
    const FallbackCase cases[] = {
        {U'A', CjkVariant::SimplifiedChinese, FontFamily::Sans},
        {U'ệ', CjkVariant::SimplifiedChinese, FontFamily::Sans},
        {U'Ж', CjkVariant::SimplifiedChinese, FontFamily::Sans},
        {U'Ω', CjkVariant::SimplifiedChinese, FontFamily::Sans},
        {U'ı', CjkVariant::SimplifiedChinese, FontFamily::Sans},
        {U'م', CjkVariant::SimplifiedChinese, FontFamily::SansArabic},
        {U'ש', CjkVariant::SimplifiedChinese, FontFamily::SansHebrew},
        {U'ก', CjkVariant::SimplifiedChinese, FontFamily::SansThai},
        {U'क', CjkVariant::SimplifiedChinese, FontFamily::SansDevanagari},
        {U'日', CjkVariant::Japanese, FontFamily::CjkJapanese},
        {U'日', CjkVariant::SimplifiedChinese, FontFamily::CjkSimplifiedChinese},
        {U'日', CjkVariant::Korean, FontFamily::CjkKorean},
        {U'日', CjkVariant::TraditionalChinese, FontFamily::CjkTraditionalChinese},
        {U'あ', CjkVariant::SimplifiedChinese, FontFamily::CjkJapanese},
        {U'한', CjkVariant::Japanese, FontFamily::CjkKorean},
        // Not in the Latin face: found further down the chain.
        {U'，', CjkVariant::Japanese, FontFamily::CjkJapanese},
    };
    for (const FallbackCase& c : cases) {
        SCOPED_TRACE(static_cast<uint32_t>(c.codePoint));
        EXPECT_EQ(Fonts().FontFor(c.codePoint, FontWeight::Regular, c.cjk),
                  FontLibrary::Id(c.expected, FontWeight::Regular));
        // Bold must resolve to the same family as regular, so a change of weight never switches
        // the typeface of a script.
        EXPECT_EQ(Fonts().FontFor(c.codePoint, FontWeight::Bold, c.cjk),
                  FontLibrary::Id(c.expected, FontWeight::Bold));
    }
}

TEST_F(FontLibraryTest, MapsLanguageTagsToCjkFaces) {
    EXPECT_EQ(FontLibrary::CjkVariantForLanguage("ja"), CjkVariant::Japanese);
    EXPECT_EQ(FontLibrary::CjkVariantForLanguage("ja-JP"), CjkVariant::Japanese);
    EXPECT_EQ(FontLibrary::CjkVariantForLanguage("ko"), CjkVariant::Korean);
    EXPECT_EQ(FontLibrary::CjkVariantForLanguage("zh-Hans"), CjkVariant::SimplifiedChinese);
    EXPECT_EQ(FontLibrary::CjkVariantForLanguage("zh-TW"), CjkVariant::TraditionalChinese);
    // The script subtag is enough to pick the traditional forms, while zh-TW above reaches them by
    // region alone.
    EXPECT_EQ(FontLibrary::CjkVariantForLanguage("zh-Hant-HK"), CjkVariant::TraditionalChinese);
    EXPECT_EQ(FontLibrary::CjkVariantForLanguage("en"), CjkVariant::SimplifiedChinese);
    // The primary subtag has to match as a whole: "kok" begins with "ko" but is another language,
    // so it gets the same default as "en".
    EXPECT_EQ(FontLibrary::CjkVariantForLanguage("kok"), CjkVariant::SimplifiedChinese);
}

TEST_F(FontLibraryTest, CjkFacesDrawTheSameIdeographDifferently) {
    // 骨 has distinct Japanese and Chinese forms: the faces must really be different collection members.
    FontId japanese = Fonts().FontFor(U'骨', FontWeight::Regular, CjkVariant::Japanese);
    FontId chinese = Fonts().FontFor(U'骨', FontWeight::Regular, CjkVariant::SimplifiedChinese);
    // Glyph indices are compared, not outlines. Had both ids opened the same member of the
    // collection, the character would map to one index and this would fail.
    EXPECT_NE(Fonts().NominalGlyph(japanese, U'骨'), Fonts().NominalGlyph(chinese, U'骨'));
}

TEST_F(FontLibraryTest, ReportsMetricsInEms) {
    FontId sans = FontLibrary::Id(FontFamily::Sans, FontWeight::Regular);
    // The bounds only fit values divided by the em size; raw font units would be far larger. The
    // descender is kept as a positive distance below the baseline.
    const FontMetrics& metrics = Fonts().Metrics(sans);
    EXPECT_GT(metrics.ascender, 0.7f);
    EXPECT_LT(metrics.ascender, 1.5f);
    EXPECT_GT(metrics.descender, 0.1f);
    EXPECT_LT(metrics.descender, 0.6f);
}

class FontLibraryMissingTest : public testing::Test {
protected:
    void SetUp() override {
        // One folder per test process: ctest runs the tests of this fixture side by side.
        _dir =
            std::filesystem::path(testing::TempDir()) / ("shatter_fonts_partial_" + std::to_string(getpid()));
        // Leftovers from an earlier run with the same process id would make create_symlink throw,
        // so the folder is emptied first.
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir);
        // Creating the link does not check its target, so on a machine without this font the
        // expectations fail later, not the setup.
        std::filesystem::create_symlink("/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf",
                                        _dir / "NotoSans-Regular.ttf");
        // The sink captures this fixture, so TearDown has to remove it before the object is
        // destroyed. Warnings pass through uncounted.
        _sink = Log::AddSink([this](LogLevel level, std::string_view) {
            if (level == LogLevel::Error) ++_errors;
        });
    }
    void TearDown() override {
        Log::RemoveSink(_sink);
        std::filesystem::remove_all(_dir);
    }

    std::filesystem::path _dir;
    int _sink = 0;
    int _errors = 0;
};

TEST_F(FontLibraryMissingTest, SkipsMissingFilesAndLogsEachOnce) {
    FontLibrary fonts({_dir.string(), _dir.string()});
    FontId sans = FontLibrary::Id(FontFamily::Sans, FontWeight::Regular);
    // Bold falls back to the regular file of the family; other scripts fall back to the only face there is.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(fonts.FontFor(U'A', FontWeight::Bold, CjkVariant::Japanese), sans);
        EXPECT_EQ(fonts.FontFor(U'م', FontWeight::Regular, CjkVariant::Japanese), sans);
        EXPECT_EQ(fonts.FontFor(U'日', FontWeight::Bold, CjkVariant::Korean), sans);
    }
    // Once per missing required file however often it was asked for: Sans bold, Arabic, Hebrew and Thai in
    // both weights, and the two CJK collections; the optional ones only warn.
    EXPECT_EQ(_errors, 1 + 3 * 2 + 2);
    // Availability speaks of the exact face, so it is false here even though FontFor found a
    // substitute for the Arabic letter.
    EXPECT_FALSE(fonts.IsAvailable(FontLibrary::Id(FontFamily::SansArabic, FontWeight::Regular)));
}

TEST_F(FontLibraryMissingTest, GivesNoFontWhenNothingOpens) {
    FontLibrary fonts({"/nonexistent/fonts", "/nonexistent/fonts"});
    // kNoFont is the answer only once no face opens at all; with a single face present, the test
    // above gets that face even for scripts it was not made for.
    EXPECT_EQ(fonts.FontFor(U'A', FontWeight::Regular, CjkVariant::Japanese), kNoFont);
    EXPECT_GT(_errors, 0);
}

}  // namespace
}  // namespace engine
