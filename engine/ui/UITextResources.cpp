#include "engine/ui/UITextResources.h"

namespace engine {

UITextResources::UITextResources(FontPaths paths) : _fonts(std::move(paths)) {}

void UITextResources::Upload() {
    const int size = _atlas.PageSize();
    for (int page = 0; page < _atlas.PageCount(); ++page) {
        if (page == static_cast<int>(_pages.size())) {
            _pages.push_back(std::make_unique<Texture2D>(size, size, TextureFormat::R8));
            _uploadedVersions.push_back(0);
        }
        const uint64_t version = _atlas.PageVersion(page);
        if (version == _uploadedVersions[static_cast<size_t>(page)]) continue;
        // Atlas rows and texture rows are both stored first row first, and glyph quads address the
        // atlas in that order, so texels copy across without flipping.
        const AtlasRect dirty = _atlas.DirtyRect(page);
        Texture2D& texture = *_pages[static_cast<size_t>(page)];
        const uint8_t* pixels = _atlas.PagePixels(page);
        for (int y = dirty.y0; y < dirty.y1; ++y)
            for (int x = dirty.x0; x < dirty.x1; ++x)
                texture.SetPixel(x, y, Color(pixels[y * size + x] / 255.0f, 0.0f, 0.0f, 1.0f));
        texture.Apply();
        _atlas.MarkUploaded(page);
        _uploadedVersions[static_cast<size_t>(page)] = version;
    }
}

const Texture2D* UITextResources::PageTexture(int page) const {
    if (page < 0 || page >= static_cast<int>(_pages.size())) return nullptr;
    return _pages[static_cast<size_t>(page)].get();
}

}  // namespace engine
