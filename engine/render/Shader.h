#pragma once

// A named GLSL program from our sources (see ShaderSources for the file layout). Besides the code,
// a shader file declares its material properties with defaults and its default render state,
// and names the shared files it includes, in pragma lines that GLSL compilers ignore:
//
//   #pragma include "Noise.glsli"              (see ShaderIncludes)
//   #pragma property _Color color 1 1 1 1      (also: float <v>, vector <x y z w>, texture)
//   #pragma blend alpha                        (opaque | alpha | additive; also sets the usual
//                                               depth write and queue, so put it first)
//   #pragma cull off                           (back | front | off)
//   #pragma depthwrite off                     (on | off)
//   #pragma depthtest always                   (lequal | less | always)
//   #pragma queue 3100
//
// A property is declared only there: its pragma line becomes the uniform (vec4 for colours and
// vectors, float, sampler2D for textures). Uniforms declared in the code are not properties and
// take their values from the global properties. The backend compiles a shader on its first draw
// and logs the shader's name with any GL error.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/PropertyBlock.h"
#include "engine/render/RenderResource.h"
#include "engine/render/RenderState.h"

namespace engine {

class Shader : public RenderResource {
public:
    // The shared shader registered under name in ShaderSources, made on first request and kept for
    // the run. Null (and an error logged) when no source has that name or an include fails.
    static std::shared_ptr<Shader> Find(std::string_view name);
    // A shader of its own from source text (tests, generated looks); not shared by name. Null (and
    // an error logged) when an include fails.
    static std::shared_ptr<Shader> FromSource(std::string name, std::string source);

    // source has its includes expanded; files are its source strings (ShaderIncludes).
    Shader(std::string name, std::string source, std::vector<std::string> files);

    const std::string& Name() const { return _name; }
    // The code the backend compiles after its version, stage and Prelude lines: includes
    // expanded, property pragmas turned into uniform declarations, every line where it was.
    const std::string& Source() const { return _source; }
    // The file of each source string of Source()'s #line directives, the shader's own first.
    const std::vector<std::string>& Files() const { return _files; }
    // Declared properties with their default values.
    const PropertyBlock& Defaults() const { return _defaults; }
    const RenderState& DefaultState() const { return _state; }

private:
    static std::shared_ptr<Shader> Make(std::string name, const std::string& file, std::string_view source);
    // Reads the pragmas of _source and declares the properties' uniforms in it.
    void ParsePragmas();
    // Applies one pragma (the text after "#pragma"); a property's uniform declaration goes to
    // uniform. False when it is one of ours but malformed.
    bool ParsePragma(std::string_view text, std::string& uniform);

    std::string _name;
    std::string _source;
    std::vector<std::string> _files;
    PropertyBlock _defaults;
    RenderState _state;
};

}  // namespace engine
