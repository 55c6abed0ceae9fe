#pragma once

// GLSL sources by name. Each shader file holds both stages, split by #ifdef VERTEX / #ifdef
// FRAGMENT, and has no #version line: the backend prepends the version and precision lines, the
// stage define and the shared "Prelude" (built-in uniforms and lighting helpers). Files ending in
// .glsli are not shaders of their own but pieces that shaders include (see ShaderIncludes).
//
// Shader files of a module are embedded at build time (shatter_embed_shaders in
// cmake/Modules.cmake) and registered by calling the generated function; the engine's own are
// registered on first use of ShaderSources.

#include <string>
#include <string_view>

namespace engine {

class ShaderSources {
public:
    // Registers or replaces a source. file is the name it was written under ("Sky.glsl"), which
    // includes and messages use; empty for a source made at run time, which then goes by name.
    // Main thread.
    static void Add(std::string name, std::string source, std::string file = {});
    // The source registered under name; null when there is none. The pointer stays valid until
    // the same name is added again.
    static const std::string* Find(std::string_view name);
    // The file name registered with name's source; name itself when there is none.
    static std::string FileName(std::string_view name);
};

// Generated from engine/render/shaders: adds every engine shader to ShaderSources.
void RegisterEngineShaderSources();

}  // namespace engine
