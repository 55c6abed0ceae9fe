#pragma once

// GPU copies of meshes, keyed by the mesh's resource id: one vertex array with one buffer per
// stream, so that each stream re-uploads on its own when its version changes. Owned by the GL
// renderer; needs its context current.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/Mesh.h"

namespace engine {

struct RenderStats;

// Attribute locations every mesh shader uses (see shaders/Standard.glsl).
namespace GlAttribute {
inline constexpr uint32_t Position = 0;
inline constexpr uint32_t Normal = 1;
inline constexpr uint32_t Color = 2;
inline constexpr uint32_t UV0 = 3;
inline constexpr uint32_t UV1 = 4;
}  // namespace GlAttribute

class GlMeshCache {
public:
    static constexpr size_t kStreams = static_cast<size_t>(MeshStream::Count);

    struct GpuMesh {
        uint32_t vao = 0;
        uint32_t buffers[kStreams] = {};
        uint64_t versions[kStreams] = {};
        bool present[kStreams] = {};  // the stream had data at its last upload
        bool indices32 = false;
    };

    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // The mesh's GPU copy with every changed stream uploaded; counts uploads in stats.
    const GpuMesh& Prepare(const Mesh& mesh, RenderStats& stats);
    // Frees the GPU copy of a destroyed mesh (no-op for ids it does not hold).
    void Release(uint64_t resourceId);
    // Sets the constant attribute values a mesh without normals, colours or uvs reads.
    static void SetMissingStreamDefaults(const GpuMesh& mesh);

private:
    void Upload(GpuMesh& gpu, MeshStream stream, const void* data, size_t bytes, RenderStats& stats);

    std::unordered_map<uint64_t, GpuMesh> _meshes;
    std::vector<uint16_t> _indices16;
};

}  // namespace engine
