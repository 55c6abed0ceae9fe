/*
 * Walks argv once from left to right and fills the caller's Options, starting from the defaults
 * already in it. Options that take a value pull the next argument through a small helper, and
 * numbers pass through a strict integer parser. The first problem stops the walk with a reason in
 * error, and fields set before it keep their new values. When an option is repeated, the last one
 * wins.
 */
#include "app/Options.h"

#include <charconv>
#include <cstring>

namespace {

// Accepts text only if the number uses up all of it: "12x" stops at the x and fails, as do empty
// text, a leading plus sign or space, and values too big for int. On false, out may still have
// been written (12 for "12x"), so callers must not use it.
bool ParseInt(const char* text, int& out) {
    const char* end = text + std::strlen(text);
    auto [ptr, ec] = std::from_chars(text, end, out);
    return ec == std::errc() && ptr == end;
}

}  // namespace

const char* UsageText() {
    return "usage: shatterworld [options]\n"
           "  --headless          run without a window or sound, at a fixed 1/60 s a frame\n"
           "  --scene NAME        start in this scene\n"
           "  --demo NAME         run one of the engine's demos (--demo list names them)\n"
           "  --frames N          stop after N frames\n"
           "  --seed N            seed the random source\n"
           "  --script FILE       play input commands from FILE (one a line)\n"
           "  --report FILE       write a JSON report of the run\n"
           "  --screenshot FILE   write the last frame as a PNG\n"
           "  --size WxH          frame size in pixels (default 1280x720)\n"
           "  --list-scenes       print the registered scenes, one a line\n"
           "  --help              this text\n";
}

bool ParseOptions(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Moves i on to the value, so the loop's own step then skips it. The value isn't
        // inspected: "--scene --headless" takes "--headless" as the scene name.
        auto value = [&](const char*& out) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        const char* v = nullptr;
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--list-scenes") {
            o.listScenes = true;
        } else if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--scene") {
            if (!value(v)) return false;
            o.scene = v;
        } else if (arg == "--demo") {
            if (!value(v)) return false;
            o.demo = v;
        } else if (arg == "--frames") {
            if (!value(v)) return false;
            if (!ParseInt(v, o.frames) || o.frames < 0) {
                error = "--frames needs a whole number of frames";
                return false;
            }
        } else if (arg == "--seed") {
            if (!value(v)) return false;
            // Parsing as int limits seeds to 2147483647. Since the field is optional, a seed of 0
            // still differs from no seed.
            int seed = 0;
            if (!ParseInt(v, seed) || seed < 0) {
                error = "--seed needs a non-negative whole number";
                return false;
            }
            o.seed = static_cast<unsigned>(seed);
        } else if (arg == "--script") {
            if (!value(v)) return false;
            o.script = v;
        } else if (arg == "--report") {
            if (!value(v)) return false;
            o.report = v;
        } else if (arg == "--screenshot") {
            if (!value(v)) return false;
            o.screenshot = v;
        } else if (arg == "--size") {
            if (!value(v)) return false;
            const char* x = std::strchr(v, 'x');
            int w = 0, h = 0;
            // For "1280x720" the text before the first x gives 1280 and the text after it 720. The
            // null test must come first, because the later terms use x as a pointer.
            if (!x || !ParseInt(std::string(v, x).c_str(), w) || !ParseInt(x + 1, h) || w < 16 || h < 16 ||
                w > 8192 || h > 8192) {
                error = "--size needs WIDTHxHEIGHT, 16 to 8192 each";
                return false;
            }
            o.width = w;
            o.height = h;
        } else {
            error = "unknown option " + arg;
            return false;
        }
    }
    return true;
}
