#pragma once

// A run-time mesh: vertex streams (positions, normals, colours, two optional uv channels) and
// one or more submeshes of triangle indices. Every stream has its own version, so a backend
// re-uploads only what changed: SetColors() alone re-uploads only the colours. Streams other than
// positions are either empty or as long as the positions.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Bounds.h"
#include "engine/render/RenderResource.h"

namespace engine {

enum class MeshStream : uint8_t { Positions, Normals, Colors, UV0, UV1, Indices, Count };

// 16-bit indices halve the index memory but allow at most 65,536 vertices.
enum class IndexFormat : uint8_t { UInt16, UInt32 };

class Mesh : public RenderResource {
public:
    struct SubMesh {
        uint32_t indexStart = 0;  // offset into Indices()
        uint32_t indexCount = 0;
    };

    Mesh();

    // Replaces the positions and recomputes the bounds.
    void SetVertices(std::span<const Vector3> positions);
    void SetNormals(std::span<const Vector3> normals);
    void SetColors(std::span<const Color> colors);
    void SetUVs(int channel, std::span<const Vector2> uvs);  // channel 0 or 1

    void SetIndexFormat(IndexFormat format);
    // Sets the triangles of one submesh (growing the submesh count if needed). Every index must be
    // below VertexCount(); with UInt16 the vertex count must fit in 16 bits.
    void SetTriangles(std::span<const uint32_t> indices, int submesh = 0);
    void SetSubMeshCount(int count);

    // Empties every stream and submesh.
    void Clear();
    // Smooth normals from the triangles, weighted by triangle area. Triangles wind clockwise
    // seen from their front, as everywhere in this left-handed world.
    void RecalculateNormals();
    void RecalculateBounds();

    std::span<const Vector3> Vertices() const { return _positions; }
    std::span<const Vector3> Normals() const { return _normals; }
    std::span<const Color> Colors() const { return _colors; }
    std::span<const Vector2> UVs(int channel) const;
    // All submeshes' indices, submesh after submesh.
    std::span<const uint32_t> Indices() const { return _indices; }
    std::span<const uint32_t> Triangles(int submesh) const;
    std::span<const SubMesh> SubMeshes() const { return _subMeshes; }
    int SubMeshCount() const { return static_cast<int>(_subMeshes.size()); }
    IndexFormat GetIndexFormat() const { return _indexFormat; }
    uint32_t VertexCount() const { return static_cast<uint32_t>(_positions.size()); }
    uint32_t IndexCount() const { return static_cast<uint32_t>(_indices.size()); }
    const Bounds& GetBounds() const { return _bounds; }
    void SetBounds(const Bounds& bounds) { _bounds = bounds; }

    uint64_t Version(MeshStream stream) const { return _versions[static_cast<size_t>(stream)]; }

private:
    void Touch(MeshStream stream) { _versions[static_cast<size_t>(stream)] = NextVersion(); }

    std::vector<Vector3> _positions;
    std::vector<Vector3> _normals;
    std::vector<Color> _colors;
    std::vector<Vector2> _uvs[2];
    std::vector<uint32_t> _indices;
    std::vector<SubMesh> _subMeshes;
    IndexFormat _indexFormat = IndexFormat::UInt16;
    Bounds _bounds;
    uint64_t _versions[static_cast<size_t>(MeshStream::Count)];
};

}  // namespace engine
