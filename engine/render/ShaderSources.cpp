#include "engine/render/ShaderSources.h"

#include <functional>
#include <map>
#include <memory>

namespace engine {

namespace {
struct Entry {
    std::unique_ptr<std::string> source;
    std::string file;
};
using SourceMap = std::map<std::string, Entry, std::less<>>;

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

void ShaderSources::Add(std::string name, std::string source, std::string file) {
    EnsureEngineSources();
    if (file.empty()) file = name;
    Sources()[std::move(name)] = Entry{std::make_unique<std::string>(std::move(source)), std::move(file)};
}

const std::string* ShaderSources::Find(std::string_view name) {
    EnsureEngineSources();
    const SourceMap& sources = Sources();
    const auto it = sources.find(name);
    return it == sources.end() ? nullptr : it->second.source.get();
}

std::string ShaderSources::FileName(std::string_view name) {
    EnsureEngineSources();
    const SourceMap& sources = Sources();
    const auto it = sources.find(name);
    return it == sources.end() ? std::string(name) : it->second.file;
}

}  // namespace engine
