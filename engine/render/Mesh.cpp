/*
 * Stores vertex streams and one index array that the submeshes divide into adjacent ranges, in
 * submesh order. A setter copies its data in and gives the stream a new version, which is how a
 * reader notices the change. Positions come first: bounds and normals are computed from them, and
 * debug builds check indices against them. Resizing one submesh moves the ranges after it, so
 * SetTriangles and SetSubMeshCount must keep the ranges free of gaps.
 */
#include "engine/render/Mesh.h"

#include <cassert>

namespace engine {

// The version array has no initialiser, so each stream gets its first version here.
Mesh::Mesh() {
    for (size_t s = 0; s < static_cast<size_t>(MeshStream::Count); ++s) _versions[s] = NextVersion();
}

void Mesh::SetVertices(std::span<const Vector3> positions) {
    // A 16-bit index reaches 65535, hence 65536 vertices. For a larger mesh, call
    // SetIndexFormat(UInt32) before this.
    assert(_indexFormat == IndexFormat::UInt32 || positions.size() <= 65536);
    _positions.assign(positions.begin(), positions.end());
    Touch(MeshStream::Positions);
    // This replaces bounds given through SetBounds, so custom bounds must be set after the
    // vertices.
    RecalculateBounds();
}

void Mesh::SetNormals(std::span<const Vector3> normals) {
    _normals.assign(normals.begin(), normals.end());
    Touch(MeshStream::Normals);
}

void Mesh::SetColors(std::span<const Color> colors) {
    _colors.assign(colors.begin(), colors.end());
    Touch(MeshStream::Colors);
}

void Mesh::SetUVs(int channel, std::span<const Vector2> uvs) {
    assert(channel == 0 || channel == 1);
    _uvs[channel].assign(uvs.begin(), uvs.end());
    Touch(channel == 0 ? MeshStream::UV0 : MeshStream::UV1);
}

std::span<const Vector2> Mesh::UVs(int channel) const {
    assert(channel == 0 || channel == 1);
    return _uvs[channel];
}

void Mesh::SetIndexFormat(IndexFormat format) {
    assert(format == IndexFormat::UInt32 || _positions.size() <= 65536);
    _indexFormat = format;
    Touch(MeshStream::Indices);
}

void Mesh::SetSubMeshCount(int count) {
    assert(count >= 0);
    while (SubMeshCount() > count) {
        // The last submesh's indices end the array, so cutting at its start removes exactly its
        // own.
        _indices.resize(_subMeshes.back().indexStart);
        _subMeshes.pop_back();
    }
    while (SubMeshCount() < count) _subMeshes.push_back({static_cast<uint32_t>(_indices.size()), 0});
    Touch(MeshStream::Indices);
}

void Mesh::SetTriangles(std::span<const uint32_t> indices, int submesh) {
    assert(submesh >= 0);
    assert(indices.size() % 3 == 0);
#ifndef NDEBUG
    for (uint32_t i : indices) assert(i < _positions.size());
#endif
    // Submeshes skipped over by the growth are created empty, starting at the current end of the
    // index array.
    if (submesh >= SubMeshCount()) SetSubMeshCount(submesh + 1);
    SubMesh& target = _subMeshes[static_cast<size_t>(submesh)];
    const auto oldCount = static_cast<ptrdiff_t>(target.indexCount);
    const auto start = _indices.begin() + target.indexStart;
    const ptrdiff_t delta = static_cast<ptrdiff_t>(indices.size()) - oldCount;
    // Resizes at the end of the submesh's range, so the later indices shift as a block. With
    // submeshes of 6, 3 and 9 indices (starts 0, 6, 9), giving submesh 1 twelve makes delta 9:
    // nine zeros go in at position 9, positions 6 to 17 are overwritten, and submesh 2 then starts
    // at 18.
    if (delta > 0) {
        _indices.insert(start + oldCount, static_cast<size_t>(delta), 0u);
    } else if (delta < 0) {
        _indices.erase(start + oldCount + delta, start + oldCount);
    }
    // The start is looked up again because the insert may have reallocated the array and
    // invalidated the earlier iterator.
    std::copy(indices.begin(), indices.end(), _indices.begin() + target.indexStart);
    target.indexCount = static_cast<uint32_t>(indices.size());
    for (size_t s = static_cast<size_t>(submesh) + 1; s < _subMeshes.size(); ++s) {
        _subMeshes[s].indexStart =
            static_cast<uint32_t>(static_cast<ptrdiff_t>(_subMeshes[s].indexStart) + delta);
    }
    Touch(MeshStream::Indices);
}

std::span<const uint32_t> Mesh::Triangles(int submesh) const {
    assert(submesh >= 0 && submesh < SubMeshCount());
    const SubMesh& s = _subMeshes[static_cast<size_t>(submesh)];
    return std::span<const uint32_t>(_indices).subspan(s.indexStart, s.indexCount);
}

// The index format is kept; every stream gets a new version.
void Mesh::Clear() {
    _positions.clear();
    _normals.clear();
    _colors.clear();
    _uvs[0].clear();
    _uvs[1].clear();
    _indices.clear();
    _subMeshes.clear();
    _bounds = Bounds{};
    for (size_t s = 0; s < static_cast<size_t>(MeshStream::Count); ++s) _versions[s] = NextVersion();
}

void Mesh::RecalculateNormals() {
    _normals.assign(_positions.size(), Vectors::Zero);
    // Runs over all submeshes at once, so a vertex used by two of them is smoothed across both.
    // Vertices that merely share a position are not merged, which keeps hard edges hard.
    for (size_t t = 0; t + 2 < _indices.size(); t += 3) {
        const uint32_t a = _indices[t], b = _indices[t + 1], c = _indices[t + 2];
        // For a clockwise triangle in a left-handed frame this cross product points out of its
        // front face; its length is twice the area, which gives the weighting.
        const Vector3 n = Cross(_positions[b] - _positions[a], _positions[c] - _positions[a]);
        _normals[a] += n;
        _normals[b] += n;
        _normals[c] += n;
    }
    for (Vector3& n : _normals) n = Normalized(n);
    Touch(MeshStream::Normals);
}

void Mesh::RecalculateBounds() { _bounds = Bounds::FromPoints(_positions); }

}  // namespace engine
