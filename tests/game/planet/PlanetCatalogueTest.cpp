/*
 * Checks the table of planets, the meshes its entries show and the materials they load. The first
 * tests walk through selectable and secret entries and look for gaps, duplicates and indices out
 * of range. The next ones take the Earth's mesh as the measure and compare the flat, donut and
 * cube versions with it: same population, right surface, faces outwards. The last ones cover
 * generated worlds, which must repeat for the same recipe, and the sharing of loaded materials.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "game/content/PlanetCatalogue.h"
#include "game/content/ShellShapes.h"
#include "game/content/ShellWorlds.h"
#include "game/core/PlanetMaterials.h"

using namespace engine;
using namespace game;

namespace {

using Type = PlanetObject::PlanetType;

// Truncates at each vertex before adding, as the population count does, so fractions of a million
// are lost per vertex and not once at the end.
int Millions(const Mesh& mesh) {
    int total = 0;
    for (const Color& c : mesh.Colors()) total += Mathf::TruncToInt(100.0f * c.g);
    return total;
}

// Puts the selectable entries first and the secret ones after them. The pointers refer to the
// catalogue's own entries, so they can be compared with what Find returns.
std::vector<const PlanetObject*> AllEntries() {
    std::vector<const PlanetObject*> all(PlanetCatalogue::Selectable().begin(),
                                         PlanetCatalogue::Selectable().end());
    all.insert(all.end(), PlanetCatalogue::Secret().begin(), PlanetCatalogue::Secret().end());
    return all;
}

// Every entry is complete: a voxel shape with temperature bands, indices the scene covers, the
// materials its builders load, and a shell exactly when the type shows one.
TEST(PlanetCatalogueTest, EveryEntryIsComplete) {
    std::set<std::string> names;
    std::set<Type> types;
    for (const PlanetObject* p : AllEntries()) {
        SCOPED_TRACE(p->planetName);
        // The insertion reports false for a name that is already in the set.
        EXPECT_TRUE(names.insert(p->planetName).second) << "names are unique";
        types.insert(p->planetType);
        EXPECT_EQ(PlanetCatalogue::Find(p->planetName), p);
        EXPECT_FALSE(p->coreTemps.empty());
        EXPECT_GE(p->voxelIndex, 0);
        // Voxel indices run from 0 to 6 inclusive, while the atmosphere and star counts below are
        // exclusive limits.
        EXPECT_LE(p->voxelIndex, 6);
        EXPECT_GE(p->atmosphereIndex, 0);
        EXPECT_LT(p->atmosphereIndex, PlanetCatalogue::kAtmosphereCount);
        EXPECT_GE(p->starIndex, 0);
        EXPECT_LT(p->starIndex, PlanetCatalogue::kStarCount);
        EXPECT_TRUE(PlanetMaterials::Exists(std::string(PlanetMaterials::kCorePath) + p->voxelMaterial));
        // Fatal, because the mesh is dereferenced next. An entry without a shell still has a mesh
        // object, just an empty one.
        ASSERT_TRUE(p->planetMesh);
        if (p->planetType == Type::NoShell) {
            EXPECT_EQ(p->planetMesh->VertexCount(), 0u);
        } else {
            EXPECT_TRUE(PlanetMaterials::Exists(std::string(PlanetMaterials::kSurfacePath) + p->planetName));
            // 30000 indices are 10000 triangles, so a coarse placeholder sphere would fail here.
            EXPECT_GT(p->planetMesh->IndexCount(), 30000u);
            EXPECT_EQ(p->planetMesh->Colors().size(), p->planetMesh->VertexCount());
        }
    }
    // The loop above collected the types in use; each of these nine must belong to at least one
    // entry.
    for (Type t : {Type::Basic, Type::Shielded, Type::Flat, Type::Earth, Type::Custom, Type::Belt,
                   Type::NoShell, Type::Donut, Type::Cube}) {
        EXPECT_TRUE(types.count(t)) << "type " << int(t);
    }
    EXPECT_EQ(PlanetCatalogue::Find("Nowhere"), nullptr);
}

TEST(PlanetCatalogueTest, SecretEntriesAreTheShapesTheirNamesSay) {
    EXPECT_EQ(PlanetCatalogue::Earth().planetType, Type::Earth);
    EXPECT_EQ(PlanetCatalogue::Earth().voxelIndex, 0);
    EXPECT_EQ(PlanetCatalogue::FlatEarth().voxelIndex, 2);
    EXPECT_EQ(PlanetCatalogue::FlatEarth().planetType, Type::Flat);
    EXPECT_EQ(PlanetCatalogue::DonutEarth().voxelIndex, 4);
    EXPECT_EQ(PlanetCatalogue::DonutEarth().planetType, Type::Donut);
    EXPECT_EQ(PlanetCatalogue::CubeEarth().voxelIndex, 5);
    EXPECT_EQ(PlanetCatalogue::CubeEarth().planetType, Type::Cube);
    EXPECT_EQ(PlanetCatalogue::Pumpkin().voxelIndex, 6);
    EXPECT_EQ(PlanetCatalogue::Pumpkin().planetType, Type::NoShell) << "the glowing inside shows";
    // Compares addresses, so it tests that no secret entry is itself listed as selectable.
    for (const PlanetObject* p : PlanetCatalogue::Secret())
        for (const PlanetObject* s : PlanetCatalogue::Selectable()) EXPECT_NE(p, s);
}

// The reshaped Earths carry the Earth's people, on the surfaces of their voxel shapes.
TEST(PlanetCatalogueTest, ReshapedEarthsKeepThePopulationOnTheirSurfaces) {
    const int earth = Millions(*PlanetCatalogue::Earth().planetMesh);
    EXPECT_NEAR(earth, 8100, 8100 * 0.02);

    const Mesh& flat = *PlanetCatalogue::FlatEarth().planetMesh;
    // Exact equality, because reshaping has to carry each vertex's people along, even where
    // triangles are dropped.
    EXPECT_EQ(Millions(flat), earth);
    for (const Vector3& p : flat.Vertices()) {
        // The disc is level at height 0.9 and reaches at most 22.5 from its axis; the small margin
        // allows for float error.
        ASSERT_NEAR(p.y, 0.9f, 1e-4f);
        ASSERT_LE(std::hypot(p.x, p.z), 22.5f + 1e-3f);
    }
    const Mesh& cube = *PlanetCatalogue::CubeEarth().planetMesh;
    EXPECT_EQ(Millions(cube), earth);
    // The largest of the three absolute coordinates is 12.9 anywhere on the surface of a cube with
    // that half edge.
    for (const Vector3& p : cube.Vertices())
        ASSERT_NEAR(std::max({std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)}), 12.9f, 1e-3f);

    // Just outside the donut terrain (density 0.5 is its surface), everywhere.
    const Mesh& donut = *PlanetCatalogue::DonutEarth().planetMesh;
    EXPECT_EQ(Millions(donut), earth);
    for (const Vector3& p : donut.Vertices()) {
        const float h = std::hypot(p.x, p.z);
        // Density below 0.5 is inside the tube. At y = 0 the surface lies where the sine is zero,
        // first at h = 5 x 1.4 = 7 and again at about 22.7. The upper bound of 0.75 keeps the
        // shell close to the terrain.
        const float density = std::sin(1.4f - h / 5.0f) + 0.5f + p.y * p.y / 40.0f;
        ASSERT_GT(density, 0.5f);
        ASSERT_LT(density, 0.75f);
    }
}

// Reshaping drops only the triangles it stretches, and keeps the winding: the faces still point
// away from the middle of the shape.
TEST(PlanetCatalogueTest, ReshapedShellsFaceOutwards) {
    const Mesh& sphere = *PlanetCatalogue::Earth().planetMesh;
    struct Case {
        const char* name;
        const Mesh* mesh;
        // The smallest share of the sphere's indices that must remain after the stretched
        // triangles are dropped.
        float minKept;
    };
    const Case cases[] = {{"flat", PlanetCatalogue::FlatEarth().planetMesh.get(), 0.98f},
                          {"donut", PlanetCatalogue::DonutEarth().planetMesh.get(), 0.98f},
                          {"cube", PlanetCatalogue::CubeEarth().planetMesh.get(), 0.999f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_GE(float(c.mesh->IndexCount()), float(sphere.IndexCount()) * c.minKept);
        const auto v = c.mesh->Vertices();
        const auto idx = c.mesh->Indices();
        int inward = 0;
        // Writing t + 2 on the left keeps the unsigned arithmetic from wrapping round when there
        // are no indices.
        for (size_t t = 0; t + 2 < idx.size(); t += 3) {
            const Vector3 a = v[idx[t]], b = v[idx[t + 1]], d = v[idx[t + 2]];
            const Vector3 normal = Cross(b - a, d - a);
            const Vector3 centre = (a + b + d) / 3.0f;
            // Outwards: up for the disc, away from the tube's core for the donut, away from the
            // origin for the cube.
            Vector3 out = centre;
            // Building a string makes this compare the text and not the addresses of two literals.
            if (c.name == std::string("flat")) out = Vectors::Up;
            if (c.name == std::string("donut")) {
                // The nearest point on the circle in the middle of the tube. Its radius is where
                // the sine in the density is -1: 5 x (1.4 + pi / 2) = 14.854.
                const Vector3 ring = Normalized(Vector3(centre.x, 0.0f, centre.z)) * 14.854f;
                out = centre - ring;
            }
            // A triangle without area has a zero normal and is not counted as facing inwards.
            if (Dot(normal, out) < 0.0f) ++inward;
        }
        EXPECT_EQ(inward, 0);
    }
}

TEST(PlanetCatalogueTest, MadeUpWorldsAreRepeatableAndCrowdedWithinLimits) {
    ShellWorlds::Recipe recipe;
    recipe.seed = 5.0f;
    // A peak above the limit of 99 millions per vertex, so that the check below tests the cap.
    recipe.peakMillions = 150.0f;
    const auto a = ShellWorlds::Paint(recipe);
    const auto b = ShellWorlds::Paint(recipe);
    // The vertex count of a geodesic sphere, 10 f² + 2.
    ASSERT_EQ(a->VertexCount(), uint32_t(ShellWorlds::kFrequency * ShellWorlds::kFrequency * 10 + 2));
    int land = 0, crowded = 0;
    for (uint32_t i = 0; i < a->VertexCount(); ++i) {
        // Exact equality: painting the same recipe twice must give identical colours.
        ASSERT_EQ(a->Colors()[i], b->Colors()[i]);
        const Color c = a->Colors()[i];
        ASSERT_LE(Mathf::TruncToInt(100.0f * c.g), 99);
        if (c.g > 0.0f) {
            ASSERT_GT(c.a, 0.5f) << "nobody lives at sea";
        }
        land += c.a > 0.5f;
        crowded += c.g > 0.0f;
    }
    // Without land and people the checks in the loop would pass without having tested anything.
    EXPECT_GT(land, 0);
    EXPECT_GT(crowded, 0);
    EXPECT_EQ(Millions(*ShellWorlds::Ocean()), 0);
}

TEST(PlanetMaterialsTest, LoadsByPathWithTheFallbackRule) {
    const std::string surface = std::string(PlanetMaterials::kSurfacePath) + "Earth";
    const std::string core = std::string(PlanetMaterials::kCorePath) + "Rock";
    EXPECT_TRUE(PlanetMaterials::Exists(core));
    EXPECT_TRUE(PlanetMaterials::Exists(core + std::string(PlanetMaterials::kFallbackSuffix)));
    EXPECT_FALSE(PlanetMaterials::Exists(std::string(PlanetMaterials::kCorePath) + "Nowhere"));
    // The name alone is not enough; a material is found by its full path.
    EXPECT_FALSE(PlanetMaterials::Exists("Rock"));

    const auto rock = PlanetMaterials::Load(core);
    ASSERT_TRUE(rock);
    EXPECT_EQ(PlanetMaterials::Load(core), rock) << "shared while held";
    // The path with the fallback suffix leads to the same object as the plain path.
    EXPECT_EQ(PlanetMaterials::Load(core + std::string(PlanetMaterials::kFallbackSuffix)), rock);
    // Different materials must differ in content too, not just be separate objects.
    EXPECT_NE(rock->GetColor("_Color"),
              PlanetMaterials::Load(std::string(PlanetMaterials::kCorePath) + "Machine")->GetColor("_Color"));
    ASSERT_TRUE(PlanetMaterials::Load(surface));

    // While rock holds the material its address can't be reused, so an equal address after
    // unloading means that it is the same object.
    const Material* before = rock.get();
    PlanetMaterials::UnloadUnused();
    EXPECT_EQ(PlanetMaterials::Load(core).get(), before) << "still held here";
}

}  // namespace
