/*
 * Finds the font that draws a code point, and opens font files on demand through FreeType for
 * rasterising and HarfBuzz for shaping. The constructor fills a fixed table of slots with paths
 * only; the first query that reaches a slot goes through Opened(), which settles it as open or
 * missing for good. FontFor() walks the script's preferred families and then the fallback chain,
 * asking Usable() and HasGlyph() at each step, so files are opened only as far as the search gets.
 * A slot's FreeType face is shared by its callers and carries one current pixel size.
 */
#include "engine/ui/text/FontLibrary.h"

#include <algorithm>
#include <cassert>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include "engine/core/Log.h"

namespace engine {

namespace {

// One family's two files; the same face index applies to the regular and the bold one.
struct FontFile {
    bool opentype;  // in the OpenType folder (the CJK collections) rather than the TrueType one
    const char* regular;
    const char* bold;
    int faceIndex;
    bool optional;  // a missing file is a warning, not an error
};

// Every font file the game uses, indexed by FontFamily. Face indices select the language inside the
// CJK collections.
constexpr std::array<FontFile, static_cast<size_t>(FontFamily::Count)> kFontFiles{{
    {false, "NotoSans-Regular.ttf", "NotoSans-Bold.ttf", 0, false},
    {false, "NotoSansArabic-Regular.ttf", "NotoSansArabic-Bold.ttf", 0, false},
    {false, "NotoNaskhArabic-Regular.ttf", "NotoNaskhArabic-Bold.ttf", 0, true},
    {false, "NotoSansHebrew-Regular.ttf", "NotoSansHebrew-Bold.ttf", 0, false},
    {false, "NotoSansThai-Regular.ttf", "NotoSansThai-Bold.ttf", 0, false},
    {false, "NotoSansDevanagari-Regular.ttf", "NotoSansDevanagari-Bold.ttf", 0, true},
    {true, "NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc", 0, false},
    {true, "NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc", 1, false},
    {true, "NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc", 2, false},
    {true, "NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc", 3, true},
}};

FontFamily CjkFamily(CjkVariant cjk) {
    switch (cjk) {
        case CjkVariant::Japanese:
            return FontFamily::CjkJapanese;
        case CjkVariant::Korean:
            return FontFamily::CjkKorean;
        case CjkVariant::TraditionalChinese:
            return FontFamily::CjkTraditionalChinese;
        // Leaves the switch for the return below it, which also serves as the result for a value
        // outside the enum.
        case CjkVariant::SimplifiedChinese:
            break;
    }
    return FontFamily::CjkSimplifiedChinese;
}

// A range test, so the four CJK families must stay next to each other in FontFamily, Japanese
// first and Traditional Chinese last.
bool IsCjkFamily(FontFamily family) {
    return family >= FontFamily::CjkJapanese && family <= FontFamily::CjkTraditionalChinese;
}

// Up to two families that draw a script best; Count marks an empty place.
std::array<FontFamily, 2> PreferredFamilies(hb_script_t script, CjkVariant cjk) {
    constexpr FontFamily none = FontFamily::Count;
    switch (script) {
        case HB_SCRIPT_ARABIC:
            return {FontFamily::SansArabic, FontFamily::NaskhArabic};
        case HB_SCRIPT_HEBREW:
            return {FontFamily::SansHebrew, none};
        case HB_SCRIPT_THAI:
            return {FontFamily::SansThai, none};
        case HB_SCRIPT_DEVANAGARI:
            return {FontFamily::SansDevanagari, none};
        case HB_SCRIPT_HAN:
        case HB_SCRIPT_BOPOMOFO:
            return {CjkFamily(cjk), none};
        // Kana and Hangul belong to one language, so the face follows the script when the language is
        // not that script's own.
        case HB_SCRIPT_HIRAGANA:
        case HB_SCRIPT_KATAKANA:
            return {cjk == CjkVariant::Japanese ? CjkFamily(cjk) : FontFamily::CjkJapanese, none};
        case HB_SCRIPT_HANGUL:
            return {FontFamily::CjkKorean, none};
        // Besides Latin, Greek and Cyrillic this takes characters that belong to no single script,
        // such as digits and spaces.
        default:
            return {FontFamily::Sans, none};
    }
}

}  // namespace

FontLibrary::FontLibrary(FontPaths paths) {
    if (FT_Init_FreeType(&_freetype) != 0) {
        // The library lives on without FreeType: Opened() then marks each slot it is asked for as
        // missing.
        Log::Error("FreeType could not be initialised");
        _freetype = nullptr;
    }
    for (int family = 0; family < static_cast<int>(FontFamily::Count); ++family) {
        const FontFile& file = kFontFiles[static_cast<size_t>(family)];
        const std::string& dir = file.opentype ? paths.opentypeDir : paths.truetypeDir;
        for (int weight = 0; weight < 2; ++weight) {
            // Must give the same index as Id(). SansHebrew is family 3, so its bold slot is 3 * 2
            // + 1 = 7.
            Slot& slot = _slots[static_cast<size_t>(family * 2 + weight)];
            slot.path = dir + "/" + (weight == 0 ? file.regular : file.bold);
            slot.faceIndex = file.faceIndex;
            slot.optional = file.optional;
        }
    }
}

// The order matters: FT_Done_FreeType also frees the faces still open in the library, so each face
// has to be released before it.
FontLibrary::~FontLibrary() {
    for (Slot& slot : _slots) {
        if (slot.hbFont != nullptr) hb_font_destroy(slot.hbFont);
        if (slot.face != nullptr) FT_Done_Face(slot.face);
    }
    if (_freetype != nullptr) FT_Done_FreeType(_freetype);
}

CjkVariant FontLibrary::CjkVariantForLanguage(std::string_view language) {
    // Matches a whole subtag, not just leading letters: "ja" and "ja-JP" pass for "ja", while
    // "jav" does not.
    auto startsWith = [&](std::string_view prefix) {
        return language.size() >= prefix.size() && language.substr(0, prefix.size()) == prefix &&
               (language.size() == prefix.size() || language[prefix.size()] == '-' ||
                language[prefix.size()] == '_');
    };
    if (startsWith("ja")) return CjkVariant::Japanese;
    if (startsWith("ko")) return CjkVariant::Korean;
    if (startsWith("zh")) {
        for (std::string_view traditional : {"Hant", "TW", "HK", "MO"}) {
            if (language.find(traditional) != std::string_view::npos) return CjkVariant::TraditionalChinese;
        }
    }
    return CjkVariant::SimplifiedChinese;
}

// Each slot is tried once; a file that appears after a failed attempt is not picked up. The
// returned slot may be missing, so callers check its state or require it to be open. kNoFont is
// not a valid argument.
FontLibrary::Slot& FontLibrary::Opened(FontId font) {
    assert(font < kFontCount);
    Slot& slot = _slots[font];
    if (slot.state != SlotState::Closed) return slot;

    // A collection file holds several slots' faces: it is reported once, not once per face.
    bool reported = std::any_of(_slots.begin(), _slots.end(), [&](const Slot& other) {
        return other.state == SlotState::Missing && other.path == slot.path;
    });
    // Set early so that both failure returns below leave the slot settled. It has to come after
    // the search above, which would otherwise find this very slot and silence its own report.
    slot.state = SlotState::Missing;
    auto report = [&] {
        if (!reported) {
            Log::Write(slot.optional ? LogLevel::Warning : LogLevel::Error,
                       "Font file could not be opened: " + slot.path);
        }
    };
    FT_Face face = nullptr;
    if (_freetype == nullptr || FT_New_Face(_freetype, slot.path.c_str(), slot.faceIndex, &face) != 0) {
        report();
        return slot;
    }
    // HarfBuzz reads the file on its own, so a font counts as open only when both libraries have
    // it; the FreeType face is given back if this fails.
    hb_blob_t* blob = hb_blob_create_from_file_or_fail(slot.path.c_str());
    if (blob == nullptr) {
        FT_Done_Face(face);
        report();
        return slot;
    }
    hb_face_t* hbFace = hb_face_create(blob, static_cast<unsigned>(slot.faceIndex));
    // HarfBuzz objects are reference counted: the face keeps the blob and the font keeps the face.
    // Dropping the local references leaves the slot's font as the only owner.
    hb_blob_destroy(blob);
    // Shaping runs at the design resolution so that one shaping result serves every pixel size.
    slot.hbFont = hb_font_create(hbFace);
    hb_face_destroy(hbFace);

    slot.face = face;
    // FreeType may report no em size for fonts that are not scalable; the substitute keeps the
    // divisions below from dividing by zero.
    slot.unitsPerEm = face->units_per_EM > 0 ? static_cast<float>(face->units_per_EM) : 1000.0f;
    // With the scale equal to the em, HarfBuzz positions come out in font units: an advance of 500
    // in a 1000-unit em is half an em, or 10 pixels at size 20.
    hb_font_set_scale(slot.hbFont, static_cast<int>(slot.unitsPerEm), static_cast<int>(slot.unitsPerEm));
    slot.metrics.ascender = static_cast<float>(face->ascender) / slot.unitsPerEm;
    // FreeType's descender is negative below the baseline, hence the sign change. With an em of
    // 1000, ascender 800, descender -200 and height 1100, the metrics become 0.8, 0.2 and a line
    // gap of 0.1.
    slot.metrics.descender = static_cast<float>(-face->descender) / slot.unitsPerEm;
    slot.metrics.lineGap =
        std::max(0.0f, static_cast<float>(face->height - face->ascender + face->descender) / slot.unitsPerEm);
    slot.state = SlotState::Open;
    return slot;
}

bool FontLibrary::IsAvailable(FontId font) { return Opened(font).state == SlotState::Open; }

// Unlike the accessors that assert an open font, this accepts a missing one and answers 0, so
// HasGlyph() is then false.
uint32_t FontLibrary::NominalGlyph(FontId font, char32_t codePoint) {
    Slot& slot = Opened(font);
    if (slot.state != SlotState::Open) return 0;
    hb_codepoint_t glyph = 0;
    return hb_font_get_nominal_glyph(slot.hbFont, codePoint, &glyph) ? glyph : 0;
}

bool FontLibrary::HasGlyph(FontId font, char32_t codePoint) { return NominalGlyph(font, codePoint) != 0; }

// The fallback goes one way only: bold may become regular, but a regular request never returns the
// bold file.
FontId FontLibrary::Usable(FontFamily family, FontWeight weight) {
    FontId id = Id(family, weight);
    if (IsAvailable(id)) return id;
    if (weight == FontWeight::Bold && IsAvailable(Id(family, FontWeight::Regular))) {
        return Id(family, FontWeight::Regular);
    }
    return kNoFont;
}

FontId FontLibrary::FontFor(char32_t codePoint, FontWeight weight, CjkVariant cjk) {
    FontId firstAvailable = kNoFont;
    // Tries one family and, as a side effect, remembers the first usable font met, whether or not
    // it has the glyph. That font is the answer when the whole search fails.
    auto drawnBy = [&](FontFamily family) {
        FontId id = Usable(family, weight);
        if (id == kNoFont) return kNoFont;
        if (firstAvailable == kNoFont) firstAvailable = id;
        return HasGlyph(id, codePoint) ? id : kNoFont;
    };

    hb_script_t script = hb_unicode_script(hb_unicode_funcs_get_default(), codePoint);
    for (FontFamily family : PreferredFamilies(script, cjk)) {
        // Count has no slots: Id() would give 20 or 21 for it, past the last valid id of 19.
        if (family == FontFamily::Count) continue;
        if (FontId id = drawnBy(family); id != kNoFont) return id;
    }
    // The chain: every non-CJK family, then the language's own CJK face before the other three.
    for (int i = 0; i < static_cast<int>(FontFamily::Count); ++i) {
        if (IsCjkFamily(static_cast<FontFamily>(i))) continue;
        if (FontId id = drawnBy(static_cast<FontFamily>(i)); id != kNoFont) return id;
    }
    // Han shapes differ between languages, so the text's own variant goes ahead of the enum order
    // used for the rest.
    FontFamily ownCjk = CjkFamily(cjk);
    if (FontId id = drawnBy(ownCjk); id != kNoFont) return id;
    for (int i = 0; i < static_cast<int>(FontFamily::Count); ++i) {
        FontFamily family = static_cast<FontFamily>(i);
        if (!IsCjkFamily(family) || family == ownCjk) continue;
        if (FontId id = drawnBy(family); id != kNoFont) return id;
    }
    return firstAvailable;
}

// The library keeps ownership; callers must not destroy the returned font.
hb_font_t* FontLibrary::HarfBuzzFont(FontId font) {
    Slot& slot = Opened(font);
    assert(slot.state == SlotState::Open);
    return slot.hbFont;
}

// All sizes of a font share one face, so the returned pointer keeps the requested size only until
// the next call for that font with another size. The size is recorded only after FreeType accepts
// it, which lets a failed change be tried again.
FT_FaceRec_* FontLibrary::FreeTypeFace(FontId font, int pixelSize) {
    Slot& slot = Opened(font);
    assert(slot.state == SlotState::Open);
    assert(pixelSize > 0);
    if (slot.pixelSize != pixelSize &&
        FT_Set_Pixel_Sizes(slot.face, 0, static_cast<FT_UInt>(pixelSize)) == 0) {
        slot.pixelSize = pixelSize;
    }
    return slot.face;
}

float FontLibrary::UnitsPerEm(FontId font) { return Opened(font).unitsPerEm; }

const FontMetrics& FontLibrary::Metrics(FontId font) { return Opened(font).metrics; }

// Does not open the file, so it also works for fonts that are missing or not yet used.
const std::string& FontLibrary::FilePath(FontId font) const {
    assert(font < kFontCount);
    return _slots[font].path;
}

}  // namespace engine
