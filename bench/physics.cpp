// Physics world hot paths: a step of debris over planet chunks, rebuilding a chunk's mesh collider,
// and the buffer-filling sphere overlap the debris spawner uses.

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "engine/physics/PhysicsWorld.h"

namespace {

using namespace engine;

constexpr float kStep = 0.02f;
// With bumps of up to 0.4 the surface reaches 13.4, which stays within the 15 units that three
// chunks of 10 extend from the origin.
constexpr float kPlanetRadius = 13.0f;
constexpr float kChunkSize = 10.0f;

// A rough sphere surface cut into the 3x3x3 chunks of 10 units around the origin that it crosses;
// each chunk becomes one static mesh collider.
void BuildPlanet(PhysicsWorld& world) {
    // This gives 129 rows of 160 vertices and 2 * 128 * 160 = 40,960 triangles, shared out among
    // the chunks.
    constexpr int kLat = 128, kLon = 160;
    std::vector<Vector3> sphere;
    // A fixed seed builds the same terrain for each benchmark and each run.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> bump(-0.4f, 0.4f);
    // Rows include both poles, hence <=. Columns stop one short of the full circle, because the
    // index code below wraps the last one round to the first.
    for (int i = 0; i <= kLat; ++i) {
        const float theta = 3.14159265f * i / kLat;
        for (int j = 0; j < kLon; ++j) {
            const float phi = 6.2831853f * j / kLon;
            const float r = kPlanetRadius + bump(rng);
            sphere.push_back(r * Vector3(std::sin(theta) * std::cos(phi), std::cos(theta),
                                         std::sin(theta) * std::sin(phi)));
        }
    }
    std::array<std::vector<uint32_t>, 27> chunkIndices;
    // A triangle goes whole to the chunk that holds its centre. It is not cut at the border, so it
    // may reach slightly into the neighbour.
    const auto addTriangle = [&](uint32_t a, uint32_t b, uint32_t c) {
        const Vector3 centre = (sphere[a] + sphere[b] + sphere[c]) / 3.0f;
        int chunk = 0;
        // Going from z down to x makes the index x + 3y + 9z: a centre at (12, 0, 0) has cells 2,
        // 1, 1 and lands in chunk 14.
        for (int axis = 2; axis >= 0; --axis) {
            // Adding 1.5 centres the middle cell on the origin, so it covers -5 to 5: 12 gives 2.7
            // and cell 2, -13 gives 0.2 and cell 0. The clamp keeps the index in the array if the
            // radius is raised.
            const int cell = std::clamp(static_cast<int>(std::floor(centre[axis] / kChunkSize + 1.5f)), 0, 2);
            chunk = chunk * 3 + cell;
        }
        chunkIndices[chunk].insert(chunkIndices[chunk].end(), {a, b, c});
    };
    for (int i = 0; i < kLat; ++i) {
        for (int j = 0; j < kLon; ++j) {
            // The modulo closes the seam: at j = 159 the neighbour is column 0 of the same row.
            const uint32_t a = i * kLon + j, b = i * kLon + (j + 1) % kLon;
            const uint32_t c = a + kLon, d = b + kLon;
            addTriangle(a, c, b);
            addTriangle(b, c, d);
        }
    }
    for (const std::vector<uint32_t>& indices : chunkIndices) {
        // The middle chunk stays empty, since its corners are only about 8.7 from the origin, well
        // below the surface.
        if (indices.empty()) continue;
        // Each chunk gets its own compact vertex list, as a chunk mesher would produce.
        std::vector<Vector3> positions;
        std::vector<uint32_t> local;
        // Maps a vertex of the whole sphere to its place in this chunk, with -1 for not copied
        // yet, so triangles that share a vertex share one copy.
        std::vector<int> remap(sphere.size(), -1);
        for (uint32_t index : indices) {
            if (remap[index] < 0) {
                remap[index] = static_cast<int>(positions.size());
                positions.push_back(sphere[index]);
            }
            local.push_back(static_cast<uint32_t>(remap[index]));
        }
        ColliderDesc desc;
        desc.layer = 10;
        const ColliderHandle chunk = world.CreateMeshCollider(desc);
        world.SetTriangleMesh(chunk, positions, local);
    }
}

// 12-point hulls about 0.5 across, spread in a shell above the surface.
std::vector<BodyHandle> AddDebris(PhysicsWorld& world, int count, float minRadius, float maxRadius) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    std::uniform_real_distribution<float> shell(minRadius, maxRadius);
    std::vector<BodyHandle> bodies;
    for (int i = 0; i < count; ++i) {
        Vector3 dir;
        // Rejecting points outside the unit ball keeps the directions even, where a cube would
        // favour its corners. Rejecting those shorter than about 0.22 keeps Normalized away from
        // zero length.
        do {
            dir = {unit(rng), unit(rng), unit(rng)};
        } while (SqrMagnitude(dir) < 0.05f || SqrMagnitude(dir) > 1.0f);
        BodyDesc desc;
        desc.position = Normalized(dir) * shell(rng);
        // The world's own gravity is switched off for debris because StepWithPlanetGravity applies
        // a pull towards the origin instead.
        desc.useGravity = false;
        desc.mass = 0.5f;
        const BodyHandle body = world.CreateBody(desc);
        std::array<Vector3, 12> points;
        for (Vector3& p : points) p = 0.25f * Vector3(unit(rng), unit(rng), unit(rng));
        ColliderDesc c;
        c.body = body;
        c.layer = 11;
        world.CreateConvexHullCollider(c, points);
        bodies.push_back(body);
    }
    return bodies;
}

// The planet pulls debris towards its centre, as the game's gravity does.
void StepWithPlanetGravity(PhysicsWorld& world, const std::vector<BodyHandle>& debris) {
    for (BodyHandle body : debris) {
        // The pull is applied anew before each step. As an acceleration it does not depend on
        // mass, and its strength is the same at any distance.
        world.AddForce(body, Normalized(world.GetPosition(body)) * -9.81f, ForceMode::Acceleration);
    }
    world.Step(kStep);
}

void BM_StepDebrisFallingOnChunks(benchmark::State& state) {
    PhysicsWorld world;
    BuildPlanet(world);
    const std::vector<BodyHandle> debris = AddDebris(world, 300, kPlanetRadius + 1.0f, kPlanetRadius + 4.0f);
    for (auto _ : state) StepWithPlanetGravity(world, debris);
    size_t events = world.ContactEvents().size();
    state.counters["contacts_last_step"] = static_cast<double>(events);
}
// The world carries over between iterations, so the count is fixed: 150 steps of 0.02 s time the
// same first 3 seconds of the fall in each run.
BENCHMARK(BM_StepDebrisFallingOnChunks)->Iterations(150)->Unit(benchmark::kMillisecond);

void BM_StepDebrisRestingOnChunks(benchmark::State& state) {
    PhysicsWorld world;
    BuildPlanet(world);
    const std::vector<BodyHandle> debris = AddDebris(world, 300, kPlanetRadius + 1.0f, kPlanetRadius + 4.0f);
    // 400 untimed steps, 8 simulated seconds, let the debris land and settle before the timing
    // starts.
    for (int i = 0; i < 400; ++i) StepWithPlanetGravity(world, debris);
    for (auto _ : state) StepWithPlanetGravity(world, debris);
    int sleeping = 0;
    // The count shows how much of the debris had really come to rest, which is needed to interpret
    // the step time.
    for (BodyHandle body : debris) sleeping += world.IsSleeping(body) ? 1 : 0;
    state.counters["sleeping"] = sleeping;
}
BENCHMARK(BM_StepDebrisRestingOnChunks)->Iterations(200)->Unit(benchmark::kMillisecond);

void BM_RebuildMeshCollider5000Triangles(benchmark::State& state) {
    // 50 by 50 cells of two triangles each make the 5000 in the benchmark's name, on 51 by 51
    // vertices.
    constexpr int kCells = 50;
    std::vector<Vector3> positions;
    std::vector<uint32_t> indices;
    for (int z = 0; z <= kCells; ++z) {
        for (int x = 0; x <= kCells; ++x) {
            const float h = 0.5f * std::sin(0.3f * x) * std::cos(0.25f * z);
            positions.push_back({0.2f * x, h, 0.2f * z});
        }
    }
    for (uint32_t z = 0; z < kCells; ++z) {
        for (uint32_t x = 0; x < kCells; ++x) {
            // A row has one vertex more than it has cells, so the stride is 51: the first cell
            // uses triangles (0, 51, 1) and (1, 51, 52).
            const uint32_t i = z * (kCells + 1) + x;
            indices.insert(indices.end(), {i, i + kCells + 1, i + 1, i + 1, i + kCells + 1, i + kCells + 2});
        }
    }
    PhysicsWorld world;
    const ColliderHandle mesh = world.CreateMeshCollider({});
    for (auto _ : state) {
        // The same collider is refilled each time, so this measures replacing its triangles and
        // not creating a collider.
        world.SetTriangleMesh(mesh, positions, indices);
        benchmark::ClobberMemory();
    }
    state.counters["triangles"] = static_cast<double>(indices.size() / 3);
}
BENCHMARK(BM_RebuildMeshCollider5000Triangles)->Unit(benchmark::kMillisecond);

void BM_OverlapSphereBufferAmong300Bodies(benchmark::State& state) {
    PhysicsWorld world;
    const std::vector<BodyHandle> debris = AddDebris(world, 300, 2.0f, 10.0f);
    for (int i = 0; i < 5; ++i) world.Step(kStep);
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> unit(-8.0f, 8.0f);
    std::vector<Vector3> centres(256);
    for (Vector3& c : centres) c = {unit(rng), unit(rng), unit(rng)};
    std::array<OverlapHit, 32> buffer;
    size_t next = 0, found = 0;
    for (auto _ : state) {
        // The mask wraps the index without a division, which works only because the number of
        // centres, 256, is a power of two. Changing one means changing the other.
        found += world.OverlapSphere(centres[next++ & 255], 2.0f, buffer, {kAllLayers, false});
    }
    state.counters["hits_per_query"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OverlapSphereBufferAmong300Bodies)->Unit(benchmark::kMicrosecond);

}  // namespace
