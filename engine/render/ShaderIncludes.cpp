#include "engine/render/ShaderIncludes.h"

#include <algorithm>
#include <optional>

#include "engine/render/ShaderSources.h"

namespace engine {

namespace {
constexpr std::string_view kBlanks = " \t";

std::string_view TrimLeft(std::string_view s) {
    const size_t start = s.find_first_not_of(kBlanks);
    return start == std::string_view::npos ? std::string_view{} : s.substr(start);
}

// The words after '#' of a preprocessor line ("pragma include ..."), or nothing for other lines.
std::optional<std::string_view> Directive(std::string_view line) {
    line = TrimLeft(line);
    if (line.empty() || line.front() != '#') return std::nullopt;
    return TrimLeft(line.substr(1));
}

// The word must end at a blank or at the end of the text, so "includes" does not pass for
// "include".
bool StartsWithWord(std::string_view text, std::string_view word) {
    return text.starts_with(word) &&
           (text.size() == word.size() || kBlanks.find(text[word.size()]) != std::string_view::npos);
}

// What follows "#pragma include" on an include line, or nothing for other lines.
std::optional<std::string_view> IncludeArgument(std::optional<std::string_view> directive) {
    if (!directive || !StartsWithWord(*directive, "pragma")) return std::nullopt;
    const std::string_view pragma = TrimLeft(directive->substr(6));
    if (!StartsWithWord(pragma, "include")) return std::nullopt;
    return TrimLeft(pragma.substr(7));
}

class Expander {
public:
    explicit Expander(ShaderIncludes::Expanded& out) : _out(out) {}

    bool Expand(const std::string& file, std::string_view source) {
        // The size before the push is this file's index in files, and so its source string number.
        // It is kept because nested includes make the list grow.
        const std::string number = std::to_string(_out.files.size());
        _out.files.push_back(file);
        _open.push_back(file);
        // A file without includes is copied line for line and needs no #line resets after its
        // conditionals.
        bool includedHere = false;
        int lineNumber = 0;
        size_t pos = 0;
        while (pos < source.size()) {
            // Without a final newline find gives npos; the clamp makes the rest of the text the
            // last line, and pos then passes the end and stops the loop.
            const size_t end = std::min(source.find('\n', pos), source.size());
            const std::string_view line = source.substr(pos, end - pos);
            pos = end + 1;
            ++lineNumber;
            const std::optional<std::string_view> directive = Directive(line);
            if (const std::optional<std::string_view> argument = IncludeArgument(directive)) {
                const std::string where = file + ":" + std::to_string(lineNumber) + ": ";
                // The search starts after the opening quote. For "Noise.glsli" in quotes, close is
                // 12, so the 11 characters from index 1 are the name.
                const size_t close = argument->size() > 1 ? argument->find('"', 1) : std::string_view::npos;
                if (argument->empty() || argument->front() != '"' || close == std::string_view::npos) {
                    return Fail(where + "#pragma include wants a file name in double quotes");
                }
                const std::string included(argument->substr(1, close - 1));
                if (!Include(where, included)) return false;
                // In place of the include's own line, so that the count goes on from the next.
                _out.text += "#line " + std::to_string(lineNumber + 1) + " " + number + "\n";
                includedHere = true;
                continue;
            }
            _out.text += line;
            _out.text += '\n';
            // A stage that skips a conditional block skips the #line directives of an include in it
            // too, so the count is set again after each branch.
            if (includedHere && directive &&
                (StartsWithWord(*directive, "else") || StartsWithWord(*directive, "elif") ||
                 StartsWithWord(*directive, "endif"))) {
                _out.text += "#line " + std::to_string(lineNumber + 1) + " " + number + "\n";
            }
        }
        // Once closed, a file can be named again by a sibling: that is a repeat, not a cycle.
        // Failures skip the pop because the whole expansion ends with them.
        _open.pop_back();
        return true;
    }

private:
    bool Include(const std::string& where, const std::string& file) {
        // This test must come before the one for repeats: an open file is in files too, so a cycle
        // would otherwise pass silently as already included.
        if (std::find(_open.begin(), _open.end(), file) != _open.end()) {
            std::string chain;
            for (const std::string& open : _open) chain += open + " -> ";
            return Fail(where + "including \"" + file + "\" makes a cycle: " + chain + file);
        }
        if (std::find(_out.files.begin(), _out.files.end(), file) != _out.files.end()) return true;
        // Sources are looked up without the extension, "Noise.glsli" as "Noise"; a name with no
        // dot is used whole.
        const size_t dot = file.rfind('.');
        const std::string name = file.substr(0, dot);
        const std::string* source = ShaderSources::Find(name);
        // Comparing the full file name rejects a wrong extension, such as "Noise.glsl" for a
        // source registered as "Noise.glsli".
        if (!source || ShaderSources::FileName(name) != file) {
            return Fail(where + "no shader file \"" + file + "\" to include");
        }
        // The number is the index the nested Expand is about to take, so nothing may be added to
        // files in between.
        _out.text += "#line 1 " + std::to_string(_out.files.size()) + "\n";
        return Expand(file, *source);
    }

    bool Fail(std::string error) {
        _out.error = std::move(error);
        return false;
    }

    ShaderIncludes::Expanded& _out;
    std::vector<std::string> _open;  // the files being expanded, outermost first
};
}  // namespace

ShaderIncludes::Expanded ShaderIncludes::Expand(const std::string& file, std::string_view source) {
    Expanded out;
    // The returned bool is not needed here, since a failure has already left its message in
    // out.error.
    Expander(out).Expand(file, source);
    return out;
}

}  // namespace engine
