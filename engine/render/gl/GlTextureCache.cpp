/*
 * Creates GL texture objects on demand and keeps them until Release() or the destructor deletes
 * them. Get() compares the two versions stored with an entry against the texture's own and does
 * only the work that differs: pixels, sampler settings or nothing. The constructor sets the unpack
 * state that later uploads depend on, so the cache must be built on the same context before any of
 * them.
 */
#include "engine/render/gl/GlTextureCache.h"

#include <epoxy/gl.h>

#include "engine/render/Texture.h"

namespace engine {

namespace {
struct Formats {
    GLint internal;
    GLenum format;
    GLenum type;
};

Formats FormatsOf(TextureFormat format) {
    switch (format) {
        case TextureFormat::RGBA8:
            return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE};
        case TextureFormat::R8:
            return {GL_R8, GL_RED, GL_UNSIGNED_BYTE};
        // Half floats filter on every GLES 3.0 device; full floats do not.
        case TextureFormat::RGBAFloat:
            // The source pixels are 32-bit floats; GL narrows them to 16-bit halves during the
            // upload.
            return {GL_RGBA16F, GL_RGBA, GL_FLOAT};
    }
    return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE};
}

uint32_t MakeWhite(GLenum target) {
    const uint8_t white[4] = {255, 255, 255, 255};
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(target, name);
    if (target == GL_TEXTURE_3D) {
        glTexImage3D(target, 0, GL_RGBA8, 1, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    } else {
        glTexImage2D(target, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    }
    // GL's default minification filter expects mipmaps, so without this the single-level texture
    // would be incomplete and would not sample as white.
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return name;
}
}  // namespace

GlTextureCache::GlTextureCache() {
    // A 3-pixel R8 row takes 3 bytes; under the default alignment of 4, GL would step 4 bytes per
    // row and skew the image.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);  // R8 rows are not 4-byte aligned
    _white2D = MakeWhite(GL_TEXTURE_2D);
    _white3D = MakeWhite(GL_TEXTURE_3D);
}

GlTextureCache::~GlTextureCache() {
    for (auto& [id, gpu] : _textures) glDeleteTextures(1, &gpu.name);
    glDeleteTextures(1, &_white2D);
    glDeleteTextures(1, &_white3D);
}

void GlTextureCache::Release(uint64_t resourceId) {
    const auto it = _textures.find(resourceId);
    if (it == _textures.end()) return;
    glDeleteTextures(1, &it->second.name);
    _textures.erase(it);
}

uint32_t GlTextureCache::Get(const Texture& texture) {
    auto [it, created] = _textures.try_emplace(texture.ResourceId());
    GpuTexture& gpu = it->second;
    if (created) glGenTextures(1, &gpu.name);
    // This return binds nothing, while the path below leaves the texture bound to the active unit,
    // so callers cannot count on either.
    if (gpu.version == texture.Version() && gpu.samplerVersion == texture.SamplerVersion()) return gpu.name;

    const GLenum target = texture.Dimension() == TextureDimension::Tex3D ? GL_TEXTURE_3D : GL_TEXTURE_2D;
    glBindTexture(target, gpu.name);
    if (gpu.version != texture.Version()) {
        const Formats f = FormatsOf(texture.Format());
        const void* pixels = texture.Data().data();
        if (target == GL_TEXTURE_3D) {
            glTexImage3D(target, 0, f.internal, texture.Width(), texture.Height(), texture.Depth(), 0,
                         f.format, f.type, pixels);
        } else {
            glTexImage2D(target, 0, f.internal, texture.Width(), texture.Height(), 0, f.format, f.type,
                         pixels);
        }
        // Must follow the level 0 upload: the smaller levels are computed from it and would
        // otherwise keep the old pixels.
        if (texture.HasMipmaps()) glGenerateMipmap(target);
        gpu.version = texture.Version();
    }
    const bool linear = texture.Filter() == FilterMode::Bilinear;
    const GLint minFilter = texture.HasMipmaps()
                                ? (linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST)
                                : (linear ? GL_LINEAR : GL_NEAREST);
    const GLint wrap = texture.Wrap() == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, minFilter);
    // Magnification reads only the base level, so it has no mipmap modes to choose from.
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(target, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(target, GL_TEXTURE_WRAP_T, wrap);
    if (target == GL_TEXTURE_3D) glTexParameteri(target, GL_TEXTURE_WRAP_R, wrap);
    gpu.samplerVersion = texture.SamplerVersion();
    return gpu.name;
}

}  // namespace engine
