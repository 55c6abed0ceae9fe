// picture_check FILE...: fails (exit 1) on a picture that is blank, all of one colour or nearly, as
// a renderer that draws nothing leaves it. Prints, for each file, the share of its pixels that
// stand out from the picture's most common colour. Exit 2 when a file cannot be read.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>

#include <stb/stb_image.h>

namespace {

// A pixel stands out when one channel differs from the common colour by more than this (of 255).
constexpr int kTolerance = 16;
// Below this share of standing-out pixels the picture counts as blank. Every scene's picture has
// over 30%; a lone text line or a few stray pixels on an empty frame stay below.
constexpr double kBlankShare = 0.01;

uint32_t Pack(const unsigned char* p) { return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]; }

int Channel(uint32_t rgb, int shift) { return int(rgb >> shift & 0xff); }

// The share of pixels (0..1) that stand out from the most common colour.
double StandingOut(const unsigned char* rgb, int count) {
    std::unordered_map<uint32_t, int> seen;
    for (int i = 0; i < count; ++i) ++seen[Pack(rgb + 3 * i)];
    const uint32_t common = std::max_element(seen.begin(), seen.end(), [](auto& a, auto& b) {
                                return a.second < b.second;
                            })->first;
    int out = 0;
    for (int i = 0; i < count; ++i) {
        const uint32_t p = Pack(rgb + 3 * i);
        for (int shift : {16, 8, 0})
            if (std::abs(Channel(p, shift) - Channel(common, shift)) > kTolerance) {
                ++out;
                break;
            }
    }
    return double(out) / double(count);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: picture_check FILE...\n");
        return 2;
    }
    int status = 0;
    for (int a = 1; a < argc; ++a) {
        int width = 0, height = 0, channels = 0;
        unsigned char* pixels = stbi_load(argv[a], &width, &height, &channels, 3);
        if (!pixels || width * height == 0) {
            std::fprintf(stderr, "picture_check: cannot read %s\n", argv[a]);
            stbi_image_free(pixels);
            return 2;
        }
        const double share = StandingOut(pixels, width * height);
        stbi_image_free(pixels);
        const bool blank = share < kBlankShare;
        std::printf("%s: %.1f%% of its pixels stand out from its most common colour%s\n", argv[a],
                    100.0 * share, blank ? ": blank" : "");
        if (blank) status = 1;
    }
    return status;
}
