#include "engine/render/Shader.h"

#include <map>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/render/ShaderIncludes.h"
#include "engine/render/ShaderProperty.h"
#include "engine/render/ShaderSources.h"

namespace engine {

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
    // The map shares ownership, so a found shader stays alive until the program ends. std::less<>
    // lets a string_view be looked up without building a string.
    static std::map<std::string, std::shared_ptr<Shader>, std::less<>> shaders;
    if (auto it = shaders.find(name); it != shaders.end()) return it->second;
    const std::string* source = ShaderSources::Find(name);
    if (!source) {
        Log::Error("Shader not found: " + std::string(name));
        return nullptr;
    }
    auto shader = Make(std::string(name), ShaderSources::FileName(name), *source);
    // Only successes are stored, so a name that failed is tried again, and its error logged again,
    // on the next call.
    if (shader) shaders.emplace(std::string(name), shader);
    return shader;
}

std::shared_ptr<Shader> Shader::FromSource(std::string name, std::string source) {
    // Copied first because name is moved from in the call below.
    const std::string file = name;
    return Make(std::move(name), file, source);
}

std::shared_ptr<Shader> Shader::Make(std::string name, const std::string& file, std::string_view source) {
    ShaderIncludes::Expanded expanded = ShaderIncludes::Expand(file, source);
    if (!expanded.error.empty()) {
        Log::Error("Shader " + name + " not made: " + expanded.error);
        return nullptr;
    }
    return std::make_shared<Shader>(std::move(name), std::move(expanded.text), std::move(expanded.files));
}

Shader::Shader(std::string name, std::string source, std::vector<std::string> files)
    : _name(std::move(name)), _source(std::move(source)), _files(std::move(files)) {
    ParsePragmas();
}

void Shader::ParsePragmas() {
    std::istringstream lines(_source);
    std::string code;
    code.reserve(_source.size());
    std::string line;
    while (std::getline(lines, line)) {
        const size_t start = line.find_first_not_of(" \t");
        std::string uniform;
        if (start != std::string::npos && line.compare(start, 7, "#pragma") == 0 &&
            !ParsePragma(std::string_view(line).substr(start + 7), uniform)) {
            Log::Error("Shader pragma not understood in " + _name + ": " + line);
        }
        code += uniform.empty() ? line : uniform;
        code += '\n';
    }
    _source = std::move(code);
}

bool Shader::ParsePragma(std::string_view text, std::string& uniform) {
    std::istringstream in{std::string(text)};
    std::string key;
    in >> key;
    if (key == "property") {
        std::string name, type;
        in >> name >> type;
        if (name.empty()) return false;
        const int id = ShaderProperty::Id(name);
        if (type == "texture") {
            _defaults.SetTexture(id, nullptr);
            uniform = "uniform sampler2D " + name + ";";
            return true;
        }
        Vector4 v{0.0f, 0.0f, 0.0f, 0.0f};
        const int count = type == "float" ? 1 : 4;
        for (int i = 0; i < count; ++i) in >> v[i];
        if (in.fail()) return false;
        if (type == "float") {
            _defaults.SetFloat(id, v.x);
        } else if (type == "color") {
            _defaults.SetColor(id, Color(v));
        } else if (type == "vector") {
            _defaults.SetVector(id, v);
        } else {
            return false;
        }
        uniform = (type == "float" ? "uniform float " : "uniform vec4 ") + name + ";";
        return true;
    }
    // A missing argument leaves value empty, which each key handled below rejects.
    std::string value;
    in >> value;
    if (key == "blend") {
        static const std::map<std::string, BlendMode, std::less<>> modes{{"opaque", BlendMode::Opaque},
                                                                         {"alpha", BlendMode::AlphaBlend},
                                                                         {"additive", BlendMode::Additive}};
        const auto it = modes.find(value);
        if (it == modes.end()) return false;
        const RenderState blendState = RenderState::ForBlend(it->second);
        _state.blend = blendState.blend;
        _state.depthWrite = blendState.depthWrite;
        _state.queue = blendState.queue;
        return true;
    }
    if (key == "cull") {
        static const std::map<std::string, CullMode, std::less<>> modes{
            {"back", CullMode::Back}, {"front", CullMode::Front}, {"off", CullMode::Off}};
        const auto it = modes.find(value);
        if (it == modes.end()) return false;
        _state.cull = it->second;
        return true;
    }
    if (key == "depthwrite") {
        if (value != "on" && value != "off") return false;
        _state.depthWrite = value == "on";
        return true;
    }
    if (key == "depthtest") {
        static const std::map<std::string, DepthTest, std::less<>> tests{
            {"lequal", DepthTest::LessEqual}, {"less", DepthTest::Less}, {"always", DepthTest::Always}};
        const auto it = tests.find(value);
        if (it == tests.end()) return false;
        _state.depthTest = it->second;
        return true;
    }
    if (key == "queue") {
        std::istringstream number(value);
        int queue = 0;
        number >> queue;
        // The queue has to be given as a number, such as 2450; a word such as "transparent" fails
        // here.
        if (number.fail()) return false;
        _state.queue = queue;
        return true;
    }
    // Pragmas that are not ours belong to the GLSL compiler.
    return true;
}

}  // namespace engine
