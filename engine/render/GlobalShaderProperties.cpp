/*
 * Forwards named shader values to one PropertyBlock that the whole process shares. Setters hand
 * the name straight to the block, while getters first turn it into an id with ShaderProperty::Id.
 * Both sides meet in Values(), so a change made through the returned reference is seen here too.
 */
#include "engine/render/GlobalShaderProperties.h"

#include "engine/render/ShaderProperty.h"

namespace engine {

PropertyBlock& GlobalShaderProperties::Values() {
    // Built on the first call, so it is ready even for code that runs during static
    // initialisation. Later reads and writes take no lock.
    static PropertyBlock values;
    return values;
}

void GlobalShaderProperties::SetFloat(std::string_view name, float value) { Values().SetFloat(name, value); }
void GlobalShaderProperties::SetVector(std::string_view name, const Vector4& value) {
    Values().SetVector(name, value);
}
void GlobalShaderProperties::SetColor(std::string_view name, const Color& value) {
    Values().SetColor(name, value);
}
void GlobalShaderProperties::SetMatrix(std::string_view name, const Matrix4x4& value) {
    Values().SetMatrix(name, value);
}
void GlobalShaderProperties::SetTexture(std::string_view name, std::shared_ptr<const Texture> texture) {
    Values().SetTexture(name, std::move(texture));
}
void GlobalShaderProperties::SetFloatArray(std::string_view name, std::span<const float> values) {
    Values().SetFloatArray(name, values);
}
void GlobalShaderProperties::SetVectorArray(std::string_view name, std::span<const Vector4> values) {
    Values().SetVectorArray(name, values);
}

float GlobalShaderProperties::GetFloat(std::string_view name) {
    return Values().GetFloat(ShaderProperty::Id(name));
}
Vector4 GlobalShaderProperties::GetVector(std::string_view name) {
    return Values().GetVector(ShaderProperty::Id(name));
}
Color GlobalShaderProperties::GetColor(std::string_view name) {
    return Values().GetColor(ShaderProperty::Id(name));
}
std::shared_ptr<const Texture> GlobalShaderProperties::GetTexture(std::string_view name) {
    // The returned pointer shares ownership, so the caller's texture outlives a later Clear().
    return Values().GetTexture(ShaderProperty::Id(name));
}
bool GlobalShaderProperties::Has(std::string_view name) { return Values().Has(ShaderProperty::Id(name)); }

// Empties the block without replacing it, so references taken from Values() stay valid.
void GlobalShaderProperties::Clear() { Values().Clear(); }

}  // namespace engine
