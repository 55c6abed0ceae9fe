/*
 * Turns UTF-8 text into paragraphs, runs, glyphs and clusters. Shape decodes the text into arrays
 * with one entry per code point, splits it at line feeds and passes each range to ShapeParagraph.
 * That finds the bidi levels, lets ItemiseFontsAndScripts choose a font and script per code point,
 * shapes each stretch where all three stay equal, and ends with BuildClusters. These steps share
 * the member arrays, indexed by position in the whole text, and each reads what the one before
 * wrote, so their order is fixed. ReorderVisually uses no members and works only on the levels it
 * is given.
 */
#include "engine/ui/text/TextShaper.h"

#include <algorithm>
#include <cassert>

#include <fribidi.h>
#include <hb.h>

#include "engine/core/Log.h"

namespace engine {

// The member arrays have plain integer elements, and ShapeParagraph hands them to FriBidi through
// reinterpret_cast. That only works while the element sizes agree, so a library built with other
// sizes has to stop the compilation here.
static_assert(sizeof(FriBidiChar) == sizeof(uint32_t) && sizeof(hb_codepoint_t) == sizeof(uint32_t));
static_assert(sizeof(FriBidiCharType) == sizeof(uint32_t));
static_assert(sizeof(FriBidiBracketType) == sizeof(uint32_t));
static_assert(sizeof(FriBidiLevel) == sizeof(int8_t));

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kEllipsis = 0x2026;

// Decodes one code point at `i`, advancing it; malformed, overlong and surrogate sequences give U+FFFD
// and consume one byte, so decoding always moves forward.
char32_t DecodeUtf8(std::string_view text, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
    uint8_t lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    // The lead byte decides the length. 0x80 to 0xBF are continuation bytes, and 0xC0 and 0xC1
    // could only start overlong pairs, so they get 0. Bytes from 0xF5 up land in the three-byte
    // case, which is why the next line resets them.
    int length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 && lead < 0xE0 ? 2 : 0;
    if (lead >= 0xF5) length = 0;
    // Checked before the loop reads ahead, so a sequence cut off by the end of the text is not
    // read past it.
    if (length == 0 || i + static_cast<size_t>(length) > text.size()) {
        ++i;
        return kReplacement;
    }
    // The mask strips the length bits. For 0xE2 0x82 0xAC the length is 3 and the mask 0x0F, so cp
    // starts at 2, becomes 0x82 and then 0x20AC.
    char32_t cp = lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        uint8_t next = byte(i + static_cast<size_t>(k));
        if ((next & 0xC0) != 0x80) {
            ++i;
            return kReplacement;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    // Two-byte forms need no test because leads below 0xC2 were refused above. A lead of 0xF4 can
    // still reach beyond 0x10FFFF, hence the upper bound.
    bool overlong = (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
    if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return kReplacement;
    }
    i += static_cast<size_t>(length);
    return cp;
}

hb_unicode_funcs_t* Unicode() { return hb_unicode_funcs_get_default(); }

bool IsUnresolvedScript(hb_script_t script) {
    return script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED || script == HB_SCRIPT_UNKNOWN;
}

// Whitespace that offers a line break (no-break spaces excluded).
bool IsBreakingSpace(char32_t cp) {
    // 0x2007 is cut out of its range because it is the no-break figure space; 0x00A0 and 0x202F
    // are simply not listed.
    return cp == ' ' || cp == '\t' || cp == 0x1680 || (cp >= 0x2000 && cp <= 0x200A && cp != 0x2007) ||
           cp == 0x205F || cp == 0x3000;
}

// Scripts written without spaces between words: a line may break between any two clusters.
bool BreaksAnywhere(char32_t cp) {
    // Tested by range because much of the punctuation in these blocks has the Common script and
    // would miss the switch, for example the ideographic full stop 0x3002.
    if ((cp >= 0x3000 && cp <= 0x303F) || (cp >= 0xFF00 && cp <= 0xFFEF)) return true;
    switch (hb_unicode_script(Unicode(), cp)) {
        case HB_SCRIPT_HAN:
        case HB_SCRIPT_HIRAGANA:
        case HB_SCRIPT_KATAKANA:
        case HB_SCRIPT_HANGUL:
        case HB_SCRIPT_BOPOMOFO:
        case HB_SCRIPT_THAI:
        case HB_SCRIPT_LAO:
        case HB_SCRIPT_KHMER:
        case HB_SCRIPT_MYANMAR:
            return true;
        default:
            return false;
    }
}

// Closing punctuation, small kana, iteration marks and Thai following vowels stay with what precedes them.
bool NoBreakBefore(char32_t cp) {
    switch (hb_unicode_general_category(Unicode(), cp)) {
        case HB_UNICODE_GENERAL_CATEGORY_CLOSE_PUNCTUATION:
        case HB_UNICODE_GENERAL_CATEGORY_FINAL_PUNCTUATION:
        case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
            return true;
        default:
            break;
    }
    // Characters that the categories above let through: 0x3002 is "other punctuation", and small
    // kana such as 0x3063 have the same category as full-sized kana.
    static constexpr char32_t kList[] = {
        '!',    ',',    '.',    ':',    ';',    '?',    '%',    0x2025, 0x2026, 0x3001, 0x3002,
        0x3005, 0x309D, 0x309E, 0x30FB, 0x30FC, 0x30FD, 0x30FE, 0xFF01, 0xFF0C, 0xFF0E, 0xFF1A,
        0xFF1B, 0xFF1F, 0x3041, 0x3043, 0x3045, 0x3047, 0x3049, 0x3063, 0x3083, 0x3085, 0x3087,
        0x308E, 0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9, 0x30C3, 0x30E3, 0x30E5, 0x30E7, 0x30EE,
        0x30F5, 0x30F6, 0x0E30, 0x0E32, 0x0E33, 0x0E45, 0x0E46};
    return std::find(std::begin(kList), std::end(kList), cp) != std::end(kList);
}

// Opening punctuation and Thai leading vowels stay with what follows them.
bool NoBreakAfter(char32_t cp) {
    hb_unicode_general_category_t category = hb_unicode_general_category(Unicode(), cp);
    // Thai vowels 0x0E40 to 0x0E44 are written before their consonant but are categorised as
    // ordinary letters, so they need a range of their own.
    return category == HB_UNICODE_GENERAL_CATEGORY_OPEN_PUNCTUATION ||
           category == HB_UNICODE_GENERAL_CATEGORY_INITIAL_PUNCTUATION || (cp >= 0x0E40 && cp <= 0x0E44);
}

bool IsLetter(char32_t cp) {
    hb_unicode_general_category_t category = hb_unicode_general_category(Unicode(), cp);
    // Relies on HarfBuzz numbering its letter categories consecutively: lowercase, modifier,
    // other, titlecase, uppercase.
    return category >= HB_UNICODE_GENERAL_CATEGORY_LOWERCASE_LETTER &&
           category <= HB_UNICODE_GENERAL_CATEGORY_UPPERCASE_LETTER;
}

}  // namespace

// The one HarfBuzz buffer serves every run of every call, and the destructor releases it.
TextShaper::TextShaper(FontLibrary& fonts) : _fonts(fonts), _buffer(hb_buffer_create()) {}

TextShaper::~TextShaper() { hb_buffer_destroy(_buffer); }

void TextShaper::Shape(std::string_view utf8, const ShapeOptions& options, ShapedText& out) {
    out.Clear();
    out.text.assign(utf8);

    _codePoints.clear();
    _byteOffsets.clear();
    // Each code point records the byte where it began: the bytes C3 A9 21 give offsets 0 and 2,
    // and the entry added after the loop is 3. A malformed byte takes one entry as well, so
    // offsets follow the original bytes.
    for (size_t i = 0; i < utf8.size();) {
        _byteOffsets.push_back(static_cast<uint32_t>(i));
        _codePoints.push_back(DecodeUtf8(utf8, i));
    }
    // Lets an exclusive end be looked up like any other position, also for the last paragraph and
    // for empty text.
    _byteOffsets.push_back(static_cast<uint32_t>(utf8.size()));
    size_t count = _codePoints.size();
    // resize keeps old elements, so values from an earlier call may still stand in these arrays.
    // ShapeParagraph and its helpers write a paragraph's range of each array before reading it.
    _bidiTypes.resize(count);
    _bracketTypes.resize(count);
    _levels.resize(count);
    _runFonts.resize(count);
    _scripts.resize(count);
    _clusterStarts.resize(count);
    _clusterOf.resize(count);

    _cjk = FontLibrary::CjkVariantForLanguage(options.language);
    // The length is passed because a string_view need not end in a null. HarfBuzz keeps its
    // language objects until the process ends, so there is nothing to release.
    _language = hb_language_from_string(options.language.data(), static_cast<int>(options.language.size()));

    // The Latin face is the floor of every paragraph's line height, so an empty or unknown text still has
    // one.
    FontId primary = _fonts.FontFor('A', options.weight, _cjk);
    _primaryMetrics = primary != kNoFont ? _fonts.Metrics(primary) : FontMetrics{};

    uint32_t begin = 0;
    // Goes one step past the last code point to close the final paragraph, which has no line feed
    // after it. Empty text therefore gives one empty paragraph, and text ending in a line feed
    // gives an empty last one.
    for (uint32_t i = 0; i <= count; ++i) {
        if (i < count && _codePoints[i] != '\n') continue;
        uint32_t end = i;
        if (end > begin && _codePoints[end - 1] == '\r') --end;
        ShapeParagraph(begin, end, options, out);
        begin = i + 1;
    }

    // The ellipsis is measured, not shaped: its nominal glyph and that glyph's advance in ems. It
    // stays out of the glyph list and takes the end of the text as its cluster. Without a font for
    // it, out.ellipsis stays as Clear left it.
    FontId ellipsisFont = _fonts.FontFor(kEllipsis, options.weight, _cjk);
    if (ellipsisFont != kNoFont) {
        hb_font_t* font = _fonts.HarfBuzzFont(ellipsisFont);
        out.ellipsis.font = ellipsisFont;
        out.ellipsis.cluster = static_cast<uint32_t>(utf8.size());
        out.ellipsis.glyphId = _fonts.NominalGlyph(ellipsisFont, kEllipsis);
        out.ellipsis.advance = static_cast<float>(hb_font_get_glyph_h_advance(font, out.ellipsis.glyphId)) /
                               _fonts.UnitsPerEm(ellipsisFont);
    }
}

// Appends one paragraph for the code points from `begin` up to, but not including, `end`. Its run
// and cluster ranges come from the current sizes of the output vectors, so a paragraph must be
// finished before the next one starts.
void TextShaper::ShapeParagraph(uint32_t begin, uint32_t end, const ShapeOptions& options, ShapedText& out) {
    ShapedParagraph paragraph;
    paragraph.textBegin = _byteOffsets[begin];
    paragraph.textEnd = _byteOffsets[end];
    paragraph.runBegin = static_cast<uint32_t>(out.runs.size());
    paragraph.clusterBegin = static_cast<uint32_t>(out.clusters.size());
    // Provisional: it holds for an empty paragraph or when the bidi computation fails, and Auto
    // then counts as left to right. Otherwise the resolved direction replaces it.
    paragraph.baseLevel = options.direction == TextDirection::RightToLeft ? 1 : 0;
    paragraph.metrics = _primaryMetrics;
    uint32_t length = end - begin;
    // A blank line keeps the primary font's metrics and so still has a height. The code below
    // needs at least one code point.
    if (length == 0) {
        paragraph.runEnd = paragraph.runBegin;
        paragraph.clusterEnd = paragraph.clusterBegin;
        out.paragraphs.push_back(paragraph);
        return;
    }

    const FriBidiChar* chars = _codePoints.data() + begin;
    auto* types = reinterpret_cast<FriBidiCharType*>(_bidiTypes.data() + begin);
    auto* brackets = reinterpret_cast<FriBidiBracketType*>(_bracketTypes.data() + begin);
    auto* levels = reinterpret_cast<FriBidiLevel*>(_levels.data() + begin);
    // The bracket types are derived from the bidi types, and the level computation reads both, so
    // these calls cannot be swapped.
    fribidi_get_bidi_types(chars, static_cast<FriBidiStrIndex>(length), types);
    fribidi_get_bracket_types(chars, static_cast<FriBidiStrIndex>(length), types, brackets);
    FriBidiParType direction = options.direction == TextDirection::Auto          ? FRIBIDI_PAR_ON
                               : options.direction == TextDirection::RightToLeft ? FRIBIDI_PAR_RTL
                                                                                 : FRIBIDI_PAR_LTR;
    // `direction` goes in as the request and comes back resolved. The result is the highest level
    // plus one, so 0 means failure.
    if (fribidi_get_par_embedding_levels_ex(types, brackets, static_cast<FriBidiStrIndex>(length), &direction,
                                            levels) == 0) {
        Log::Error("Bidi levels could not be computed");
        std::fill(levels, levels + length, static_cast<FriBidiLevel>(paragraph.baseLevel));
    } else {
        paragraph.baseLevel = FRIBIDI_IS_RTL(direction) ? 1 : 0;
    }

    ItemiseFontsAndScripts(begin, end, options.weight);

    // Each run is shaped with the whole paragraph as context, so joining and kerning see across run edges.
    // A cluster starts at every glyph's cluster and at every run start (a run without a font has no glyphs).
    std::fill(_clusterStarts.begin() + begin, _clusterStarts.begin() + end, uint8_t{0});
    // Holds only this paragraph's glyphs: entry g belongs to out.glyphs[firstGlyph + g].
    _glyphCodePoints.clear();
    uint32_t firstGlyph = static_cast<uint32_t>(out.glyphs.size());
    for (uint32_t runStart = begin; runStart < end;) {
        uint32_t runEnd = runStart + 1;
        while (runEnd < end && _levels[runEnd] == _levels[runStart] &&
               _runFonts[runEnd] == _runFonts[runStart] && _scripts[runEnd] == _scripts[runStart]) {
            ++runEnd;
        }
        ShapedRun run;
        run.textBegin = _byteOffsets[runStart];
        run.textEnd = _byteOffsets[runEnd];
        run.level = static_cast<uint8_t>(_levels[runStart]);
        run.glyphBegin = static_cast<uint32_t>(out.glyphs.size());
        _clusterStarts[runStart] = 1;

        FontId fontId = _runFonts[runStart];
        // A run without a font is still recorded, with glyphBegin equal to glyphEnd, so the runs
        // cover the paragraph without gaps.
        if (fontId != kNoFont) {
            hb_buffer_clear_contents(_buffer);
            // The run is given as an offset and length within the paragraph. HarfBuzz then numbers
            // clusters from the paragraph's start, which is why `begin`, not runStart, is added to
            // them below.
            hb_buffer_add_codepoints(_buffer, _codePoints.data() + begin, static_cast<int>(length),
                                     runStart - begin, static_cast<int>(runEnd - runStart));
            // Odd levels run right to left. HarfBuzz returns such a run's glyphs from left to
            // right, so their cluster values fall instead of rising.
            hb_buffer_set_direction(_buffer, (run.level & 1) != 0 ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
            hb_buffer_set_script(_buffer, static_cast<hb_script_t>(_scripts[runStart]));
            hb_buffer_set_language(_buffer, _language);
            unsigned flags = HB_BUFFER_FLAG_DEFAULT;
            if (runStart == begin) flags |= HB_BUFFER_FLAG_BOT;
            if (runEnd == end) flags |= HB_BUFFER_FLAG_EOT;
            hb_buffer_set_flags(_buffer, static_cast<hb_buffer_flags_t>(flags));
            hb_shape(_fonts.HarfBuzzFont(fontId), _buffer, nullptr, 0);

            unsigned glyphCount = 0;
            const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(_buffer, &glyphCount);
            const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(_buffer, &glyphCount);
            // Converts font units to ems: an advance of 1024 in a font with 2048 units per em
            // becomes 0.5.
            float toEm = 1.0f / _fonts.UnitsPerEm(fontId);
            for (unsigned g = 0; g < glyphCount; ++g) {
                uint32_t codePoint = begin + infos[g].cluster;
                ShapedGlyph glyph;
                glyph.glyphId = infos[g].codepoint;
                glyph.font = fontId;
                glyph.cluster = _byteOffsets[codePoint];
                glyph.advance = static_cast<float>(positions[g].x_advance) * toEm;
                glyph.offsetX = static_cast<float>(positions[g].x_offset) * toEm;
                glyph.offsetY = static_cast<float>(positions[g].y_offset) * toEm;
                out.glyphs.push_back(glyph);
                _glyphCodePoints.push_back(codePoint);
                // Code points that no glyph names keep 0 and join the cluster before them, such as
                // the i when f and i form one ligature.
                _clusterStarts[codePoint] = 1;
            }
        }
        run.glyphEnd = static_cast<uint32_t>(out.glyphs.size());
        out.runs.push_back(run);
        runStart = runEnd;
    }
    paragraph.runEnd = static_cast<uint32_t>(out.runs.size());
    // All glyphs of a run share one font, so the first is enough. Runs without glyphs are skipped
    // because their glyphBegin names another run's glyph or lies past the end.
    for (uint32_t r = paragraph.runBegin; r < paragraph.runEnd; ++r) {
        const ShapedRun& run = out.runs[r];
        if (run.glyphBegin == run.glyphEnd) continue;
        const FontMetrics& metrics = _fonts.Metrics(out.glyphs[run.glyphBegin].font);
        paragraph.metrics.ascender = std::max(paragraph.metrics.ascender, metrics.ascender);
        paragraph.metrics.descender = std::max(paragraph.metrics.descender, metrics.descender);
        paragraph.metrics.lineGap = std::max(paragraph.metrics.lineGap, metrics.lineGap);
    }

    BuildClusters(begin, end, firstGlyph, out);
    paragraph.clusterEnd = static_cast<uint32_t>(out.clusters.size());
    out.paragraphs.push_back(paragraph);
}

void TextShaper::ItemiseFontsAndScripts(uint32_t begin, uint32_t end, FontWeight weight) {
    // Scripts: neutral characters (spaces, digits, punctuation, marks) take the script before them, or the
    // first one after them at the start of a paragraph.
    uint32_t resolved = HB_SCRIPT_INVALID;
    // Used when nothing in the paragraph has a definite script, as in "12:30".
    uint32_t firstResolved = HB_SCRIPT_LATIN;
    for (uint32_t i = begin; i < end; ++i) {
        hb_script_t script = hb_unicode_script(Unicode(), _codePoints[i]);
        if (!IsUnresolvedScript(script)) {
            if (resolved == HB_SCRIPT_INVALID) firstResolved = script;
            resolved = script;
        }
        _scripts[i] = resolved;
    }
    for (uint32_t i = begin; i < end && _scripts[i] == HB_SCRIPT_INVALID; ++i) _scripts[i] = firstResolved;

    // Fonts: combining marks stay with their base's font; other neutral characters stay with the font
    // before them when it draws them, which keeps spaces and punctuation inside the run of their words.
    for (uint32_t i = begin; i < end; ++i) {
        char32_t cp = _codePoints[i];
        hb_script_t script = hb_unicode_script(Unicode(), cp);
        // Looking back stops at the paragraph's start, so no paragraph takes over a font from the
        // one before.
        FontId previous = i > begin ? _runFonts[i - 1] : kNoFont;
        if (previous != kNoFont && script == HB_SCRIPT_INHERITED) {
            // Taken even if that font lacks the mark: another font would start a new run, and a
            // mark shaped apart from its base cannot be attached to it.
            _runFonts[i] = previous;
        } else if (previous != kNoFont && IsUnresolvedScript(script) && _fonts.HasGlyph(previous, cp)) {
            _runFonts[i] = previous;
        } else {
            _runFonts[i] = _fonts.FontFor(cp, weight, _cjk);
        }
    }
}

// Turns the start flags into clusters, maps each code point to its cluster, then adds up the
// advances. The flag at `begin` must be set, as the first run does; otherwise size() - 1 would
// name a cluster of an earlier paragraph or wrap around.
void TextShaper::BuildClusters(uint32_t begin, uint32_t end, uint32_t firstGlyph, ShapedText& out) {
    uint32_t previousStart = begin;
    for (uint32_t i = begin; i < end; ++i) {
        if (_clusterStarts[i] == 0) {
            _clusterOf[i] = static_cast<uint32_t>(out.clusters.size() - 1);
            continue;
        }
        ShapedCluster cluster;
        cluster.textBegin = _byteOffsets[i];
        char32_t current = _codePoints[i];
        if (IsBreakingSpace(current)) cluster.flags |= ShapedCluster::kSpace;
        // No break is offered before a space, so spaces stay with the word they follow.
        if (i > begin && !IsBreakingSpace(current)) {
            char32_t previous = _codePoints[previousStart];
            bool afterSpace = IsBreakingSpace(previous);
            // The hyphen must follow a letter: "well-known" may break before the k, while "-5" and
            // "3-4" stay whole.
            bool afterHyphen = (previous == '-' || previous == 0x2010) && previousStart > begin &&
                               IsLetter(_codePoints[previousStart - 1]);
            // One side is enough, so a Latin word may part from a Han character next to it. The
            // two vetoes apply only here, not after a space or hyphen.
            bool ideographic = (BreaksAnywhere(previous) || BreaksAnywhere(current)) &&
                               !NoBreakBefore(current) && !NoBreakAfter(previous);
            if (afterSpace || afterHyphen || ideographic) cluster.flags |= ShapedCluster::kBreakBefore;
        }
        _clusterOf[i] = static_cast<uint32_t>(out.clusters.size());
        out.clusters.push_back(cluster);
        previousStart = i;
    }
    // Goes through the code point because glyph order differs from text order in right-to-left
    // runs, and several glyphs can share one cluster.
    for (uint32_t g = firstGlyph; g < out.glyphs.size(); ++g) {
        out.clusters[_clusterOf[_glyphCodePoints[g - firstGlyph]]].advance += out.glyphs[g].advance;
    }
}

void TextShaper::ReorderVisually(std::span<const uint8_t> levels, std::span<uint32_t> order) {
    assert(levels.size() == order.size());
    uint8_t highest = 0;
    uint8_t lowest = 0xFF;
    for (size_t i = 0; i < levels.size(); ++i) {
        order[i] = static_cast<uint32_t>(i);
        highest = std::max(highest, levels[i]);
        lowest = std::min(lowest, levels[i]);
    }
    // Rounds an even level up to the next odd one. Items all at level 2 give 3, so the loop is
    // skipped and they keep their order; empty input skips it too, with 0 against 255.
    int lowestOdd = lowest | 1;
    // From the highest level down to the lowest odd one, reverse every maximal sequence at that level or
    // above.
    for (int level = highest; level >= lowestOdd; --level) {
        for (size_t i = 0; i < order.size();) {
            // Levels are looked up through `order` because earlier passes have already moved
            // items.
            if (levels[order[i]] < level) {
                ++i;
                continue;
            }
            size_t j = i;
            while (j < order.size() && levels[order[j]] >= level) ++j;
            std::reverse(order.begin() + static_cast<std::ptrdiff_t>(i),
                         order.begin() + static_cast<std::ptrdiff_t>(j));
            i = j;
        }
    }
}

}  // namespace engine
