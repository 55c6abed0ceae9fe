#pragma once

// The fonts, the shaper and the glyph atlas that every UIText shares, and one R8 texture per atlas
// page. Owned by UISystem; font files open on first use. Upload() copies the
// pages' changed texels into their textures (and publishes them) once per frame, after layout and
// before painting. Main thread only.

#include <memory>
#include <vector>

#include "engine/render/Texture2D.h"
#include "engine/ui/text/FontLibrary.h"
#include "engine/ui/text/GlyphAtlas.h"
#include "engine/ui/text/TextShaper.h"

namespace engine {

class UITextResources {
public:
    static constexpr int kPageSize = 1024;

    explicit UITextResources(FontPaths paths = {});

    FontLibrary& Fonts() { return _fonts; }
    TextShaper& Shaper() { return _shaper; }
    GlyphAtlas& Atlas() { return _atlas; }

    void Upload();
    // The texture of an atlas page as of the last Upload(); null for a page made since.
    const Texture2D* PageTexture(int page) const;

private:
    FontLibrary _fonts;
    TextShaper _shaper{_fonts};
    GlyphAtlas _atlas{_fonts, kPageSize};
    std::vector<std::unique_ptr<Texture2D>> _pages;
    std::vector<uint64_t> _uploadedVersions;
};

}  // namespace engine
