#pragma once

// GPU copies of textures, keyed by the texture's resource id and re-uploaded when its version
// changes; plus the white textures that unset samplers read. Owned by the GL renderer; needs its
// context current.

#include <cstdint>
#include <unordered_map>

namespace engine {

class Texture;

class GlTextureCache {
public:
    GlTextureCache();
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // The GL name of texture, uploaded first if its pixels or sampler settings changed.
    uint32_t Get(const Texture& texture);
    uint32_t White2D() const { return _white2D; }
    uint32_t White3D() const { return _white3D; }
    // Frees the GPU copy of a destroyed texture (no-op for ids it does not hold).
    void Release(uint64_t resourceId);

private:
    struct GpuTexture {
        uint32_t name = 0;
        uint64_t version = 0;
        uint64_t samplerVersion = 0;
    };

    std::unordered_map<uint64_t, GpuTexture> _textures;
    uint32_t _white2D = 0;
    uint32_t _white3D = 0;
};

}  // namespace engine
