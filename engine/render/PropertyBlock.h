#pragma once

// A set of named shader values: floats, vectors, colours, matrices, textures and float / vector
// arrays. Materials, per-item overrides and the global properties all store their values in one.
// Setting a property that exists with the same array length reuses its storage (no allocation).

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector.h"

namespace engine {

class Texture;

enum class PropertyType : uint8_t { Float, Vector, Color, Matrix, Texture, FloatArray, VectorArray };

class PropertyBlock {
public:
    struct Entry {
        int id = -1;
        PropertyType type = PropertyType::Float;
        Vector4 value{0.0f, 0.0f, 0.0f, 0.0f};   // Float in x; Vector and Color in xyzw
        std::vector<float> data;                 // Matrix (16, column-major) and the arrays
        std::shared_ptr<const Texture> texture;  // Texture; null means the backend's white texture
    };

    void SetFloat(int id, float value);
    void SetVector(int id, const Vector4& value);
    void SetColor(int id, const Color& value);
    void SetMatrix(int id, const Matrix4x4& value);
    void SetTexture(int id, std::shared_ptr<const Texture> texture);
    void SetFloatArray(int id, std::span<const float> values);
    void SetVectorArray(int id, std::span<const Vector4> values);

    void SetFloat(std::string_view name, float value);
    void SetVector(std::string_view name, const Vector4& value);
    void SetColor(std::string_view name, const Color& value);
    void SetMatrix(std::string_view name, const Matrix4x4& value);
    void SetTexture(std::string_view name, std::shared_ptr<const Texture> texture);
    void SetFloatArray(std::string_view name, std::span<const float> values);
    void SetVectorArray(std::string_view name, std::span<const Vector4> values);

    // Readers return fallback when the property is missing. A float read of a vector gives x; a
    // vector read of a float gives (x, 0, 0, 0).
    float GetFloat(int id, float fallback = 0.0f) const;
    Vector4 GetVector(int id, const Vector4& fallback = Vector4(0.0f)) const;
    Color GetColor(int id, const Color& fallback = Color::Clear()) const;
    Matrix4x4 GetMatrix(int id) const;  // identity when missing
    std::shared_ptr<const Texture> GetTexture(int id) const;

    bool Has(int id) const { return Find(id) != nullptr; }
    const Entry* Find(int id) const;
    void Remove(int id);
    void Clear();
    bool Empty() const { return _entries.empty(); }
    std::span<const Entry> Entries() const { return _entries; }

    // Changes with every Set, Remove and Clear; equal versions mean equal content.
    uint64_t Version() const { return _version; }

private:
    Entry& Slot(int id, PropertyType type);

    std::vector<Entry> _entries;
    uint64_t _version = 0;
};

}  // namespace engine
