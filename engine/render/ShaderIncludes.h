#pragma once

// Shared pieces of shader code. A line
//
//   #pragma include "Noise.glsli"
//
// stands for the whole text of the source registered in ShaderSources under that file name,
// which may include further files. Each file goes into a shader once: a later include of a file
// already in adds nothing, so every piece can name what it needs. A file that names a file that
// is not registered, or that includes itself through others, fails the shader.
//
// The expanded text carries #line directives, so that compiler messages count each file's own
// lines: source string 0 is the shader's own file, n the n-th file included. scripts/check-shaders
// expands files the same way.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ShaderIncludes {
public:
    struct Expanded {
        std::string text;
        // The file of each source string, by its number; the shader's own file first.
        std::vector<std::string> files;
        // "file:line: what is wrong" when an include failed (text is then incomplete); else empty.
        std::string error;
    };

    // Expands the includes of source, the text of file.
    static Expanded Expand(const std::string& file, std::string_view source);
};

}  // namespace engine
