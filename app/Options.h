#pragma once

// The command line of the shatterworld program.

#include <optional>
#include <string>

struct Options {
    bool headless = false;
    std::string scene;  // empty: the first registered scene
    std::string demo;   // a demo to run instead of a scene, or "list"
    int frames = -1;    // -1: until the window closes (windowed), 600 or the script's length (headless)
    std::optional<unsigned> seed;
    std::string script;
    std::string report;
    std::string screenshot;
    int width = 1280;
    int height = 720;
    bool listScenes = false;
    bool help = false;
};

// Parses argv. On failure returns false and sets error to a one-line reason.
bool ParseOptions(int argc, char** argv, Options& options, std::string& error);
const char* UsageText();
