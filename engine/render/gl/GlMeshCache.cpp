/*
 * Keeps the GL buffers of meshes in step with their CPU data. Prepare() finds or makes the entry
 * for a mesh, compares the versions of its streams with those last uploaded and sends the stale
 * ones through Upload(), which also records the attribute setup in the entry's vertex array.
 * SetMissingStreamDefaults() then covers streams without data, so it has to follow Prepare() and
 * come before the draw. An entry lives until Release() or the destructor deletes its GL objects.
 */
#include "engine/render/gl/GlMeshCache.h"

#include <epoxy/gl.h>

#include "engine/render/Renderer.h"

namespace engine {

namespace {
struct StreamLayout {
    GLuint location;
    GLint components;
};

// Vertex streams in MeshStream order; the index stream has no attribute.
constexpr StreamLayout kLayouts[] = {{GlAttribute::Position, 3},
                                     {GlAttribute::Normal, 3},
                                     {GlAttribute::Color, 4},
                                     {GlAttribute::UV0, 2},
                                     {GlAttribute::UV1, 2}};
}  // namespace

GlMeshCache::~GlMeshCache() {
    for (auto& [id, gpu] : _meshes) {
        glDeleteBuffers(static_cast<GLsizei>(kStreams), gpu.buffers);
        glDeleteVertexArrays(1, &gpu.vao);
    }
}

void GlMeshCache::Release(uint64_t resourceId) {
    const auto it = _meshes.find(resourceId);
    if (it == _meshes.end()) return;
    glDeleteBuffers(static_cast<GLsizei>(kStreams), it->second.buffers);
    glDeleteVertexArrays(1, &it->second.vao);
    _meshes.erase(it);
}

// Expects the mesh's vertex array to be bound: the index buffer binding and the attribute setup
// below are stored in whichever one is current.
void GlMeshCache::Upload(GpuMesh& gpu, MeshStream stream, const void* data, size_t bytes,
                         RenderStats& stats) {
    const auto s = static_cast<size_t>(stream);
    const GLenum target = stream == MeshStream::Indices ? GL_ELEMENT_ARRAY_BUFFER : GL_ARRAY_BUFFER;
    glBindBuffer(target, gpu.buffers[s]);
    // A fresh store every time (orphaning): updating the old one in place would wait for the
    // frames still drawing from it. A buffer that changes once is likely to change again, so it
    // is hinted dynamic from then on.
    glBufferData(target, static_cast<GLsizeiptr>(bytes), bytes > 0 ? data : nullptr,
                 gpu.versions[s] == 0 ? GL_STATIC_DRAW : GL_DYNAMIC_DRAW);
    gpu.present[s] = bytes > 0;
    if (stream != MeshStream::Indices) {
        const StreamLayout& layout = kLayouts[s];
        if (bytes > 0) {
            glEnableVertexAttribArray(layout.location);
            // Stride 0 means tightly packed floats, so a position takes 12 bytes and a colour 16.
            // The call also ties the attribute to the buffer bound above.
            glVertexAttribPointer(layout.location, layout.components, GL_FLOAT, GL_FALSE, 0, nullptr);
        } else {
            glDisableVertexAttribArray(layout.location);
        }
    }
    if (bytes > 0) {
        ++stats.streamUploads;
        stats.uploadedBytes += bytes;
    }
}

// The returned reference stays valid while other meshes are added, since unordered_map does not
// move its elements, but not past Release() of this id. The mesh's vertex array is left bound for
// the draw.
const GlMeshCache::GpuMesh& GlMeshCache::Prepare(const Mesh& mesh, RenderStats& stats) {
    auto [it, created] = _meshes.try_emplace(mesh.ResourceId());
    GpuMesh& gpu = it->second;
    if (created) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(static_cast<GLsizei>(kStreams), gpu.buffers);
    }
    glBindVertexArray(gpu.vao);
    // A new entry starts with version 0 for its streams, so a stream still at version 0 is skipped
    // and keeps present at false.
    auto changed = [&](MeshStream s) { return gpu.versions[static_cast<size_t>(s)] != mesh.Version(s); };
    // Has to run after Upload(), which reads the old version to tell a first upload from a
    // repeated one.
    auto mark = [&](MeshStream s) { gpu.versions[static_cast<size_t>(s)] = mesh.Version(s); };

    if (changed(MeshStream::Positions)) {
        Upload(gpu, MeshStream::Positions, mesh.Vertices().data(), mesh.Vertices().size_bytes(), stats);
        mark(MeshStream::Positions);
    }
    if (changed(MeshStream::Normals)) {
        Upload(gpu, MeshStream::Normals, mesh.Normals().data(), mesh.Normals().size_bytes(), stats);
        mark(MeshStream::Normals);
    }
    if (changed(MeshStream::Colors)) {
        Upload(gpu, MeshStream::Colors, mesh.Colors().data(), mesh.Colors().size_bytes(), stats);
        mark(MeshStream::Colors);
    }
    for (int channel = 0; channel < 2; ++channel) {
        const MeshStream s = channel == 0 ? MeshStream::UV0 : MeshStream::UV1;
        if (!changed(s)) continue;
        Upload(gpu, s, mesh.UVs(channel).data(), mesh.UVs(channel).size_bytes(), stats);
        mark(s);
    }
    if (changed(MeshStream::Indices)) {
        const std::span<const uint32_t> indices = mesh.Indices();
        gpu.indices32 = mesh.GetIndexFormat() == IndexFormat::UInt32;
        if (gpu.indices32) {
            Upload(gpu, MeshStream::Indices, indices.data(), indices.size_bytes(), stats);
        } else {
            // Narrowed into a scratch vector that is kept between calls to reuse its memory. Six
            // indices shrink from 24 to 12 bytes; a value above 65535 would lose its high bits.
            _indices16.assign(indices.begin(), indices.end());
            Upload(gpu, MeshStream::Indices, _indices16.data(), _indices16.size() * sizeof(uint16_t), stats);
        }
        mark(MeshStream::Indices);
    }
    return gpu;
}

// Constant attributes belong to the context and not to the vertex array, so values set for one
// mesh are still there for the next; call this for each mesh drawn.
void GlMeshCache::SetMissingStreamDefaults(const GpuMesh& mesh) {
    if (!mesh.present[static_cast<size_t>(MeshStream::Normals)])
        glVertexAttrib3f(GlAttribute::Normal, 0.0f, 1.0f, 0.0f);
    if (!mesh.present[static_cast<size_t>(MeshStream::Colors)]) {
        glVertexAttrib4f(GlAttribute::Color, 1.0f, 1.0f, 1.0f, 1.0f);
    }
    if (!mesh.present[static_cast<size_t>(MeshStream::UV0)]) glVertexAttrib2f(GlAttribute::UV0, 0.0f, 0.0f);
    if (!mesh.present[static_cast<size_t>(MeshStream::UV1)]) glVertexAttrib2f(GlAttribute::UV1, 0.0f, 0.0f);
}

}  // namespace engine
