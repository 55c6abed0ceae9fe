#pragma once

// Everything one frame draws, filled by the components each frame and handed to
// Renderer::Render(). Meshes, materials, property blocks and textures are referenced by plain
// pointers: they must stay alive and unchanged until Render() returns. Clear() keeps the lists'
// capacity, so filling the same frame again does not allocate.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector.h"
#include "engine/render/CameraProjection.h"
#include "engine/render/UiBatch.h"

namespace engine {

class Material;
class Mesh;
class PropertyBlock;

enum class ClearMode : uint8_t {
    Sky,        // the sky material fills the background
    Color,      // clearColor fills it
    DepthOnly,  // keeps the last frame's colour
};

enum class PostProfile : uint8_t {
    Low,   // the scene image is scaled to the window as it is
    High,  // bloom, then tone mapping
};

struct RenderSettings {
    float renderScale = 1.0f;  // the scene draws at this fraction of the window (0.5, 0.75, 1)
    bool hdr = true;           // a half-float scene image, so colours may exceed 1 until tone mapping
    PostProfile profile = PostProfile::High;
    float bloomThreshold = 1.0f;  // brightness above which pixels bloom
    float bloomIntensity = 0.7f;
    float exposure = 1.0f;  // scales the colour before tone mapping
};

enum class LightType : uint8_t { Directional, Point };

// The renderer lights with the first directional light and the first four point lights.
struct LightData {
    LightType type = LightType::Directional;
    Vector3 position{0.0f, 0.0f, 0.0f};   // point lights
    Vector3 direction{0.0f, 0.0f, 1.0f};  // directional: the way the light travels (unit)
    Color color = Color::White();
    float intensity = 1.0f;
    float range = 10.0f;  // point lights: world units where the light has faded to nothing
};

struct DrawItem {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    const PropertyBlock* properties = nullptr;  // optional per-item overrides of the material
    Matrix4x4 model{1.0f};                      // object to world
    int submesh = -1;                           // -1 draws every submesh with the one material
    uint32_t layer = 0;                         // 0..31, tested against the frame's culling mask
    bool castShadows = true;                    // carried for shadowing backends
    bool receiveShadows = true;
    uint64_t tag = 0;  // the caller's id for the item, reported back when the item is culled
};

// A point of a camera-facing ribbon (line and trail renderers).
struct StripPoint {
    Vector3 position;
    float width = 0.1f;  // world units
    Color color = Color::White();
};

struct LineStrip {
    uint32_t firstPoint = 0;  // into RenderFrame::stripPoints
    uint32_t pointCount = 0;
    const Material* material = nullptr;  // null: the engine's "Line" material (alpha blended)
    bool loop = false;                   // joins the last point back to the first
};

// One camera-facing particle quad.
struct ParticleInstance {
    Vector3 position;
    float size = 1.0f;  // world units across
    Color color = Color::White();
    float rotation = 0.0f;  // degrees, about the view axis
};

struct ParticleBatch {
    uint32_t first = 0;  // into RenderFrame::particles
    uint32_t count = 0;
    const Material* material = nullptr;  // null: the engine's "Particle" material (soft additive)
};

class RenderFrame {
public:
    CameraProjection camera;
    uint32_t cullingMask = ~0u;  // bit n set: items on layer n draw
    ClearMode clearMode = ClearMode::Sky;
    Color clearColor = Color(0.0f, 0.0f, 0.0f, 1.0f);
    const Material* skyMaterial = nullptr;  // null: the engine's "Sky" material
    Color ambientColor = Color(0.2f, 0.2f, 0.2f, 1.0f);
    float time = 0.0f;  // seconds, for shaders' _Time
    RenderSettings settings;

    std::vector<LightData> lights;
    std::vector<DrawItem> items;
    std::vector<StripPoint> stripPoints;
    std::vector<LineStrip> strips;
    std::vector<ParticleInstance> particles;
    std::vector<ParticleBatch> particleBatches;
    UiBatch ui;       // drawn after post-processing, at the window's full size
    UiBatch overlay;  // drawn above the UI (screen transitions)

    // Empties the lists and batches; camera and settings stay.
    void Clear();
    void AddStrip(std::span<const StripPoint> points, const Material* material = nullptr, bool loop = false);
    void AddParticles(std::span<const ParticleInstance> instances, const Material* material = nullptr);
};

}  // namespace engine
