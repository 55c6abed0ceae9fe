#pragma once

// Shaped text in its element's rectangle: any of the game's languages (bidi, Arabic joining, CJK),
// wrapping, alignment, best fit and ellipsis. Sizes are reference pixels, scaled to the screen with
// the element. The graphic's colour colours the text. Layout is cached: the text is shaped again
// only when the string or its shaping options change, and laid out again only when the box, the
// scale or the style change.

#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"
#include "engine/ui/text/TextLayout.h"

namespace engine {

class UIText final : public Graphic {
public:
    UIText();

    const std::string& Text() const { return _text; }
    void SetText(std::string_view utf8) { _text.assign(utf8); }

    float FontSize() const { return _style.fontSize; }
    void SetFontSize(float size) { _style.fontSize = size; }
    FontWeight Weight() const { return _style.weight; }
    void SetWeight(FontWeight weight) { _style.weight = weight; }
    float LineSpacing() const { return _style.lineSpacing; }
    void SetLineSpacing(float spacing) { _style.lineSpacing = spacing; }
    void SetAlignment(HorizontalAlign horizontal, VerticalAlign vertical) {
        _style.horizontal = horizontal;
        _style.vertical = vertical;
    }
    HorizontalAlign Horizontal() const { return _style.horizontal; }
    VerticalAlign Vertical() const { return _style.vertical; }
    bool Wrap() const { return _style.wrap; }
    void SetWrap(bool wrap) { _style.wrap = wrap; }
    // Best fit picks the largest size in [minSize, maxSize] at which the text fits; FontSize() is
    // then unused.
    bool BestFit() const { return _style.bestFit; }
    void SetBestFit(bool bestFit, float minSize, float maxSize) {
        _style.bestFit = bestFit;
        _style.minSize = minSize;
        _style.maxSize = maxSize;
    }
    TextOverflow Overflow() const { return _style.overflow; }
    void SetOverflow(TextOverflow overflow) { _style.overflow = overflow; }
    // Auto follows the first strong character of each paragraph; RightToLeft forces it.
    TextDirection Direction() const { return _style.direction; }
    void SetDirection(TextDirection direction) { _style.direction = direction; }
    // BCP 47 tag: language-specific forms and the CJK face ("ja", "ko", "zh-Hans", "zh-Hant").
    const std::string& Language() const { return _style.language; }
    void SetLanguage(std::string_view language) { _style.language.assign(language); }

    // The layout of the last frame (pixels); empty before the first layout.
    const TextLayoutResult& LastLayout() const { return _layout.Result(); }
    const TextLayout& Layout() const { return _layout; }

    void Prepare(UITextResources& text, const RectTransform& rect) override;
    void Paint(UiBatch& batch, const RectTransform& rect, const UIPaintContext& context) override;

private:
    std::string _text;
    TextStyle _style;       // sizes in reference pixels; its colour is unused
    TextStyle _pixelStyle;  // the style in screen pixels for the current scale
    TextLayout _layout;
};

}  // namespace engine
