/*
 * Builds a material from its shader's defaults, then lets it drift apart from them. Construction
 * copies the shader's name, state and properties once, so a later SetShader swaps just the
 * pointer. The getters turn a name into an id and read the property block.
 */
#include "engine/render/Material.h"

#include "engine/render/ShaderProperty.h"

namespace engine {

Material::Material(std::shared_ptr<Shader> shader, std::string name)
    : _shader(std::move(shader)), _name(std::move(name)) {
    // Without a shader there are no defaults to copy, so the name stays as passed and the state
    // and properties stay default-constructed.
    if (!_shader) return;
    if (_name.empty()) _name = _shader->Name();
    _state = _shader->DefaultState();
    _properties = _shader->Defaults();
}

std::shared_ptr<Material> Material::Create(std::string_view shaderName) {
    return std::make_shared<Material>(Shader::Find(shaderName));
}

std::shared_ptr<Material> Material::Instantiate(const Material& source) {
    // The copy shares the shader and textures through their pointers; its property values and
    // render state are its own.
    auto copy = std::make_shared<Material>(source);
    copy->_name = source._name + " (Instance)";
    return copy;
}

void Material::SetShader(std::shared_ptr<Shader> shader) { _shader = std::move(shader); }

void Material::SetBlendMode(BlendMode blend) {
    // Overwrites an earlier SetDepthWrite or SetRenderQueue, so call those afterwards. Cull mode
    // and depth test are kept.
    const RenderState usual = RenderState::ForBlend(blend);
    _state.blend = usual.blend;
    _state.depthWrite = usual.depthWrite;
    _state.queue = usual.queue;
}

float Material::GetFloat(std::string_view name) const {
    return _properties.GetFloat(ShaderProperty::Id(name));
}
Vector4 Material::GetVector(std::string_view name) const {
    return _properties.GetVector(ShaderProperty::Id(name));
}
Color Material::GetColor(std::string_view name) const {
    return _properties.GetColor(ShaderProperty::Id(name));
}
std::shared_ptr<const Texture> Material::GetTexture(std::string_view name) const {
    return _properties.GetTexture(ShaderProperty::Id(name));
}
bool Material::HasProperty(std::string_view name) const { return _properties.Has(ShaderProperty::Id(name)); }

}  // namespace engine
