#pragma once

// Shared fonts, shaper and atlas for the text tests: opening the fonts once keeps the suite fast.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/text/FontLibrary.h"
#include "engine/ui/text/GlyphAtlas.h"
#include "engine/ui/text/TextShaper.h"

namespace engine {

class TextFixture : public testing::Test {
protected:
    static void SetUpTestSuite() {
        _fonts = std::make_unique<FontLibrary>();
        _shaper = std::make_unique<TextShaper>(*_fonts);
    }
    static void TearDownTestSuite() {
        _shaper.reset();
        _fonts.reset();
    }
    void SetUp() override { _atlas = std::make_unique<GlyphAtlas>(*_fonts, 1024); }

    FontLibrary& Fonts() { return *_fonts; }
    TextShaper& Shaper() { return *_shaper; }
    GlyphAtlas& Atlas() { return *_atlas; }

private:
    static inline std::unique_ptr<FontLibrary> _fonts;
    static inline std::unique_ptr<TextShaper> _shaper;
    std::unique_ptr<GlyphAtlas> _atlas;
};

}  // namespace engine
