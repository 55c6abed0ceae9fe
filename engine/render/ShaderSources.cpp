#include "engine/render/ShaderSources.h"

#include <functional>
#include <map>
#include <memory>

namespace engine {

namespace {
using SourceMap = std::map<std::string, std::unique_ptr<std::string>, std::less<>>;

SourceMap& Sources() {
    static SourceMap sources;
    return sources;
}

// The engine's sources go in before anything else, so that a later Add() of the same name (a game
// overriding an engine look) wins. The flag is set first because the registration calls Add().
void EnsureEngineSources() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterEngineShaderSources();
}
}  // namespace

void ShaderSources::Add(std::string name, std::string source) {
    EnsureEngineSources();
    Sources()[std::move(name)] = std::make_unique<std::string>(std::move(source));
}

const std::string* ShaderSources::Find(std::string_view name) {
    EnsureEngineSources();
    const SourceMap& sources = Sources();
    const auto it = sources.find(name);
    return it == sources.end() ? nullptr : it->second.get();
}

}  // namespace engine
