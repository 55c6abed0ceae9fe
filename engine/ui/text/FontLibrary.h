#pragma once

// The game's fonts: where the files live, opening each one on first use, and choosing for every code point
// the font that draws it (a fallback chain by coverage). One instance serves the whole program; it must
// outlive every shaper and atlas made from it. Main thread only.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

struct FT_LibraryRec_;
struct FT_FaceRec_;
struct hb_font_t;

namespace engine {

enum class FontWeight : uint8_t { Regular, Bold };

// The faces of the fallback chain, in the order they are tried for a code point that the faces preferred
// for its script do not draw.
enum class FontFamily : uint8_t {
    Sans,  // Latin, Greek, Cyrillic, Vietnamese
    SansArabic,
    NaskhArabic,
    SansHebrew,
    SansThai,
    SansDevanagari,
    CjkJapanese,
    CjkKorean,
    CjkSimplifiedChinese,
    CjkTraditionalChinese,
    Count
};

// Which CJK face draws Han ideographs: the same code point has a different glyph shape per language.
enum class CjkVariant : uint8_t { Japanese, Korean, SimplifiedChinese, TraditionalChinese };

// A font is one family in one weight. Ids are stable for the life of the library.
using FontId = uint16_t;
inline constexpr FontId kNoFont = 0xFFFF;

// Folders that hold the font files (Debian's fonts-noto-core and fonts-noto-cjk by default).
struct FontPaths {
    std::string truetypeDir = "/usr/share/fonts/truetype/noto";
    std::string opentypeDir = "/usr/share/fonts/opentype/noto";
};

// Vertical metrics in ems (multiply by the pixel size). The descender is positive below the baseline.
struct FontMetrics {
    float ascender = 0.0f;
    float descender = 0.0f;
    float lineGap = 0.0f;
};

class FontLibrary {
public:
    explicit FontLibrary(FontPaths paths = {});
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    static constexpr FontId Id(FontFamily family, FontWeight weight) {
        return static_cast<FontId>(static_cast<int>(family) * 2 + static_cast<int>(weight));
    }
    static constexpr int kFontCount = static_cast<int>(FontFamily::Count) * 2;

    // The CJK face for a BCP 47 language tag: "ja" Japanese, "ko" Korean, "zh-Hant"/"zh-TW"/"zh-HK"
    // Traditional Chinese, anything else Simplified Chinese.
    static CjkVariant CjkVariantForLanguage(std::string_view language);

    // The font that draws `codePoint`: the faces preferred for its script first, then the whole chain, the
    // bold weight falling back to the regular one of the same family. Missing files are skipped. When no
    // font has the glyph, the first available preferred font (it draws .notdef); kNoFont when no font
    // file could be opened at all.
    FontId FontFor(char32_t codePoint, FontWeight weight, CjkVariant cjk);

    // Opens the font on first call; false (and logged once) when its file is missing or unreadable.
    bool IsAvailable(FontId font);
    bool HasGlyph(FontId font, char32_t codePoint);
    // The nominal (unshaped) glyph of a code point; 0 (.notdef) when the font lacks it.
    uint32_t NominalGlyph(FontId font, char32_t codePoint);

    // The following require IsAvailable(font). The HarfBuzz font is scaled to units per em; pointers stay
    // valid for the life of the library.
    hb_font_t* HarfBuzzFont(FontId font);
    // The FreeType face with its size set to `pixelSize` pixels per em.
    FT_FaceRec_* FreeTypeFace(FontId font, int pixelSize);
    float UnitsPerEm(FontId font);
    const FontMetrics& Metrics(FontId font);
    const std::string& FilePath(FontId font) const;

private:
    enum class SlotState : uint8_t { Closed, Open, Missing };
    struct Slot {
        std::string path;
        int faceIndex = 0;
        bool optional = false;
        SlotState state = SlotState::Closed;
        FT_FaceRec_* face = nullptr;
        hb_font_t* hbFont = nullptr;
        float unitsPerEm = 1000.0f;
        int pixelSize = 0;
        FontMetrics metrics;
    };

    Slot& Opened(FontId font);
    FontId Usable(FontFamily family, FontWeight weight);

    FT_LibraryRec_* _freetype = nullptr;
    std::array<Slot, kFontCount> _slots;
};

}  // namespace engine
