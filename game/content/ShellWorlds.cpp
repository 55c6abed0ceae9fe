/*
 * Builds sphere meshes whose vertex colours describe a made-up world. Painting turns each vertex
 * into a direction, draws one layered noise for land and, where there is land, a second one for
 * population, then packs both into the vertex's colour. The result depends only on the recipe,
 * with no state kept between calls.
 */
#include "game/content/ShellWorlds.h"

#include <cmath>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/math/Noise.h"
#include "engine/render/Mesh.h"
#include "game/planet/ShellSphere.h"

namespace game {

using namespace engine;

namespace {

// Three octaves of gradient noise around 0.5, sampled on the unit sphere.
float Layered(const Vector3& d, float scale, float seed) {
    // The amplitudes 1, 0.5 and 0.25 add up to 1.75. Dividing by that sum gives a weighted mean,
    // so thresholds such as seaLevel keep their meaning whatever the number of octaves.
    float sum = 0.0f, weight = 0.0f, amplitude = 1.0f;
    for (int octave = 0; octave < 3; ++octave) {
        const Vector3 p = d * scale + Vector3(seed + 17.0f * float(octave));
        sum += Noise::Perlin(p.x, p.y, p.z) * amplitude;
        weight += amplitude;
        scale *= 2.0f;
        amplitude *= 0.5f;
    }
    return sum / weight;
}

// 1 inside the blocks of a regular latitude-longitude grid, 0 on the streets between them.
float Blocks(const Vector3& d) {
    const float latitude = std::asin(Mathf::Clamp(d.y, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    const float longitude = std::atan2(d.x, -d.z) * Mathf::Rad2Deg;
    // Cells are 9 degrees wide and their first 15% is street: longitude 10 gives 0.11, a street,
    // and longitude 12 gives 0.33, inside a block.
    const float u = Mathf::Repeat(longitude / 9.0f, 1.0f);
    const float v = Mathf::Repeat(latitude / 9.0f, 1.0f);
    return (u > 0.15f && v > 0.15f) ? 1.0f : 0.0f;
}

}  // namespace

std::shared_ptr<Mesh> ShellWorlds::Paint(const Recipe& recipe) {
    auto mesh = std::make_shared<Mesh>();
    ShellSphere::BuildMesh(kFrequency, kRadius, Color::Clear(), *mesh);
    std::vector<Color> colours;
    colours.reserve(mesh->VertexCount());
    const float peak = Mathf::Clamp(recipe.peakMillions, 0.0f, 99.0f);
    for (const Vector3& p : mesh->Vertices()) {
        const Vector3 d = Normalized(p);
        // Noise equal to seaLevel gives exactly 0.5, the coast; the ramp from 0 to 1 spans a
        // twelfth of noise on either side.
        float land =
            Mathf::Clamp01((Layered(d, recipe.landScale, recipe.seed) - recipe.seaLevel) * 6.0f + 0.5f);
        if (recipe.blocks) land = Mathf::Min(land, Blocks(d));
        float millions = 0.0f;
        if (land > 0.5f) {
            // The square keeps crowds rare, and the factor 4 reaches the peak halfway up. With
            // cityLevel 0.62 and a peak of 30, crowd 0.715 gives above 0.25, then 30 x 0.0625 x 4
            // = 7.5, so 7 million and green 0.075. cityLevel must stay below 1, or the division
            // breaks.
            const float crowd = Layered(d, recipe.landScale * 4.0f, recipe.seed + 101.0f);
            const float above = (crowd - recipe.cityLevel) / (1.0f - recipe.cityLevel);
            if (above > 0.0f) millions = Mathf::Floor(Mathf::Min(peak, peak * above * above * 4.0f));
        }
        // Half a million over the whole number, so that trunc(100 x green) gives it back.
        const float green = millions > 0.0f ? (millions + 0.5f) / 100.0f : 0.0f;
        colours.emplace_back(0.0f, green, 0.0f, land);
    }
    mesh->SetColors(colours);
    return mesh;
}

std::shared_ptr<Mesh> ShellWorlds::Ocean() {
    auto mesh = std::make_shared<Mesh>();
    ShellSphere::BuildMesh(kFrequency, kRadius, Color::Clear(), *mesh);
    return mesh;
}

}  // namespace game
