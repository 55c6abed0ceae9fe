/*
 * Keeps property values in a flat list with one entry per id, searched linearly. The setters go
 * through Slot, which finds or adds the entry, sets its type and renews the block's version; the
 * setter then fills the field that type uses. Scalars, vectors and colours live in value, matrices
 * and arrays in data, textures in texture. The overloads taking a name resolve it to an id and
 * forward to these.
 */
#include "engine/render/PropertyBlock.h"

#include <algorithm>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/RenderResource.h"
#include "engine/render/ShaderProperty.h"

namespace engine {

// Renews the version even if the value written is the same as before. An existing entry is retyped
// in place, and its other fields keep what an earlier type left there. The returned reference
// holds only until the list next grows or shrinks, so callers write to it at once.
PropertyBlock::Entry& PropertyBlock::Slot(int id, PropertyType type) {
    _version = RenderResource::NextVersion();
    for (Entry& e : _entries) {
        if (e.id == id) {
            e.type = type;
            return e;
        }
    }
    Entry& e = _entries.emplace_back();
    e.id = id;
    e.type = type;
    return e;
}

void PropertyBlock::SetFloat(int id, float value) {
    // The unused components are zeroed, so reading a float of 2 through GetVector gives (2, 0, 0,
    // 0).
    Slot(id, PropertyType::Float).value = Vector4(value, 0, 0, 0);
}
void PropertyBlock::SetVector(int id, const Vector4& value) { Slot(id, PropertyType::Vector).value = value; }
void PropertyBlock::SetColor(int id, const Color& value) { Slot(id, PropertyType::Color).value = value; }

void PropertyBlock::SetMatrix(int id, const Matrix4x4& value) {
    Entry& e = Slot(id, PropertyType::Matrix);
    const float* p = glm::value_ptr(value);
    // Stored as 16 floats in GLM's column-major order, the order in which GetMatrix reads them
    // back.
    e.data.assign(p, p + 16);
}

void PropertyBlock::SetTexture(int id, std::shared_ptr<const Texture> texture) {
    // A null texture still leaves an entry for the id; Remove is what takes it out.
    Slot(id, PropertyType::Texture).texture = std::move(texture);
}

void PropertyBlock::SetFloatArray(int id, std::span<const float> values) {
    Slot(id, PropertyType::FloatArray).data.assign(values.begin(), values.end());
}

void PropertyBlock::SetVectorArray(int id, std::span<const Vector4> values) {
    Entry& e = Slot(id, PropertyType::VectorArray);
    // Vectors are packed four floats apiece: three of them make 12 floats, with the last at 8 to
    // 11.
    e.data.resize(values.size() * 4);
    for (size_t i = 0; i < values.size(); ++i) {
        std::copy_n(glm::value_ptr(values[i]), 4, e.data.begin() + static_cast<ptrdiff_t>(i * 4));
    }
}

void PropertyBlock::SetFloat(std::string_view name, float value) {
    SetFloat(ShaderProperty::Id(name), value);
}
void PropertyBlock::SetVector(std::string_view name, const Vector4& value) {
    SetVector(ShaderProperty::Id(name), value);
}
void PropertyBlock::SetColor(std::string_view name, const Color& value) {
    SetColor(ShaderProperty::Id(name), value);
}
void PropertyBlock::SetMatrix(std::string_view name, const Matrix4x4& value) {
    SetMatrix(ShaderProperty::Id(name), value);
}
void PropertyBlock::SetTexture(std::string_view name, std::shared_ptr<const Texture> texture) {
    SetTexture(ShaderProperty::Id(name), std::move(texture));
}
void PropertyBlock::SetFloatArray(std::string_view name, std::span<const float> values) {
    SetFloatArray(ShaderProperty::Id(name), values);
}
void PropertyBlock::SetVectorArray(std::string_view name, std::span<const Vector4> values) {
    SetVectorArray(ShaderProperty::Id(name), values);
}

const PropertyBlock::Entry* PropertyBlock::Find(int id) const {
    for (const Entry& e : _entries) {
        if (e.id == id) return &e;
    }
    return nullptr;
}

float PropertyBlock::GetFloat(int id, float fallback) const {
    const Entry* e = Find(id);
    // The type isn't checked: a vector or colour entry yields its first component. The fallback is
    // for ids that have no entry.
    return e ? e->value.x : fallback;
}

Vector4 PropertyBlock::GetVector(int id, const Vector4& fallback) const {
    const Entry* e = Find(id);
    return e ? e->value : fallback;
}

Color PropertyBlock::GetColor(int id, const Color& fallback) const {
    const Entry* e = Find(id);
    return e ? Color(e->value) : fallback;
}

Matrix4x4 PropertyBlock::GetMatrix(int id) const {
    const Entry* e = Find(id);
    // The type check matters because data also holds arrays, which may have fewer than the 16
    // floats make_mat4 reads. A mismatch gives the identity, as a missing id does.
    if (!e || e->type != PropertyType::Matrix) return Matrix4x4(1.0f);
    return glm::make_mat4(e->data.data());
}

std::shared_ptr<const Texture> PropertyBlock::GetTexture(int id) const {
    const Entry* e = Find(id);
    return e ? e->texture : nullptr;
}

void PropertyBlock::Remove(int id) {
    const auto it =
        std::find_if(_entries.begin(), _entries.end(), [id](const Entry& e) { return e.id == id; });
    // Removing an absent id changes nothing, so the version stays as it was.
    if (it == _entries.end()) return;
    _entries.erase(it);
    _version = RenderResource::NextVersion();
}

void PropertyBlock::Clear() {
    _entries.clear();
    _version = RenderResource::NextVersion();
}

}  // namespace engine
