#pragma once

// A shader with its property values and render state. Materials are shared (held through
// std::shared_ptr) by every renderer that draws with them; a renderer that needs its own values
// takes an instance (a copy) through MaterialSlot. A new material starts with its shader's
// declared property defaults and render state.

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/render/PropertyBlock.h"
#include "engine/render/RenderResource.h"
#include "engine/render/RenderState.h"
#include "engine/render/Shader.h"

namespace engine {

class Material : public RenderResource {
public:
    explicit Material(std::shared_ptr<Shader> shader, std::string name = {});
    // A material for the shader registered under shaderName (see Shader::Find); its shader is null
    // when there is no such shader, and the backend then skips its draws.
    static std::shared_ptr<Material> Create(std::string_view shaderName);
    // A copy with its own id, named "<name> (Instance)".
    static std::shared_ptr<Material> Instantiate(const Material& source);

    const std::string& Name() const { return _name; }
    const std::shared_ptr<Shader>& GetShader() const { return _shader; }
    // Changes the shader, keeping the property values and the render state.
    void SetShader(std::shared_ptr<Shader> shader);

    const RenderState& State() const { return _state; }
    void SetState(const RenderState& state) { _state = state; }
    // Blend mode with its usual depth write and queue (RenderState::ForBlend).
    void SetBlendMode(BlendMode blend);
    void SetRenderQueue(int queue) { _state.queue = queue; }
    void SetCullMode(CullMode cull) { _state.cull = cull; }
    void SetDepthWrite(bool write) { _state.depthWrite = write; }
    void SetDepthTest(DepthTest test) { _state.depthTest = test; }

    PropertyBlock& Properties() { return _properties; }
    const PropertyBlock& Properties() const { return _properties; }

    void SetFloat(std::string_view name, float value) { _properties.SetFloat(name, value); }
    void SetVector(std::string_view name, const Vector4& value) { _properties.SetVector(name, value); }
    void SetColor(std::string_view name, const Color& value) { _properties.SetColor(name, value); }
    void SetMatrix(std::string_view name, const Matrix4x4& value) { _properties.SetMatrix(name, value); }
    void SetTexture(std::string_view name, std::shared_ptr<const Texture> texture) {
        _properties.SetTexture(name, std::move(texture));
    }
    void SetFloatArray(std::string_view name, std::span<const float> values) {
        _properties.SetFloatArray(name, values);
    }
    void SetVectorArray(std::string_view name, std::span<const Vector4> values) {
        _properties.SetVectorArray(name, values);
    }
    float GetFloat(std::string_view name) const;
    Vector4 GetVector(std::string_view name) const;
    Color GetColor(std::string_view name) const;
    std::shared_ptr<const Texture> GetTexture(std::string_view name) const;
    bool HasProperty(std::string_view name) const;

private:
    std::shared_ptr<Shader> _shader;
    std::string _name;
    RenderState _state;
    PropertyBlock _properties;
};

}  // namespace engine
