#pragma once

// A named GLSL program from our sources (see ShaderSources for the file layout). Besides the code,
// a shader file declares its material properties with defaults and its default render state,
// in pragma lines that GLSL compilers ignore:
//
//   #pragma property _Color color 1 1 1 1      (also: float <v>, vector <x y z w>, texture)
//   #pragma blend alpha                        (opaque | alpha | additive; also sets the usual
//                                               depth write and queue, so put it first)
//   #pragma cull off                           (back | front | off)
//   #pragma depthwrite off                     (on | off)
//   #pragma depthtest always                   (lequal | less | always)
//   #pragma queue 3100
//
// Uniforms that are not declared as properties take their values from the global properties.
// The backend compiles a shader on its first draw and logs the shader's name with any GL error.

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/PropertyBlock.h"
#include "engine/render/RenderResource.h"
#include "engine/render/RenderState.h"

namespace engine {

class Shader : public RenderResource {
public:
    // The shared shader registered under name in ShaderSources, made on first request and kept for
    // the run. Null (and an error logged) when no source has that name.
    static std::shared_ptr<Shader> Find(std::string_view name);
    // A shader of its own from source text (tests, generated looks); not shared by name.
    static std::shared_ptr<Shader> FromSource(std::string name, std::string source);

    Shader(std::string name, std::string source);

    const std::string& Name() const { return _name; }
    const std::string& Source() const { return _source; }
    // Declared properties with their default values.
    const PropertyBlock& Defaults() const { return _defaults; }
    const RenderState& DefaultState() const { return _state; }

private:
    void ParsePragmas();
    bool ParsePragma(std::string_view line);

    std::string _name;
    std::string _source;
    PropertyBlock _defaults;
    RenderState _state;
};

}  // namespace engine
