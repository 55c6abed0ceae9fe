/*
 * Draws small scenes into an offscreen window and checks pixels of the captured frame, once on
 * desktop OpenGL and once on OpenGL ES. A test fills the fixture's RenderFrame with meshes,
 * lights, UI, sky or particles, and RenderImage draws it, reads it back and presents it. The
 * pixels are then compared with colours or sampled at points that the same camera projects. The
 * window and renderer are shared by a whole suite, while the frame is new for each test. TearDown
 * fails a test that logged errors, so one that provokes them must reset errorsBefore.
 */
#include "engine/render/gl/GlRenderer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <glm/gtc/matrix_transform.hpp>

#include "RenderTestMeshes.h"
#include "engine/core/Log.h"
#include "engine/render/GlobalShaderProperties.h"
#include "engine/render/ShaderSources.h"
#include "engine/render/Texture2D.h"
#include "engine/render/sdl/Window.h"

namespace engine {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;
const Color kBackground{0.0f, 0.0f, 0.5f, 1.0f};

// Compares red, green and blue but not alpha, in 8-bit steps. A float of 0.5 becomes lround(127.5)
// = 128, so 125 to 131 pass by default.
bool Near(Rgba8 p, const Color& c, int tolerance = 3) {
    auto channel = [&](uint8_t v, float f) {
        return std::abs(int(v) - int(std::lround(f * 255.0f))) <= tolerance;
    };
    return channel(p.r, c.r) && channel(p.g, c.g) && channel(p.b, c.b);
}

int Brightness(Rgba8 p) { return p.r + p.g + p.b; }

// Puts images beside the test binary, whatever the working directory is. It relies on Linux's
// /proc, and read_symlink throws where that link cannot be read.
std::filesystem::path OutputDir() { return std::filesystem::read_symlink("/proc/self/exe").parent_path(); }

struct DesktopGl {
    static constexpr bool kGles = false;
    static constexpr const char* kName = "gl";
};
struct Gles {
    static constexpr bool kGles = true;
    static constexpr const char* kName = "gles";
};

// One offscreen window and GL renderer for each suite, on an OpenGL 3.3 core or an OpenGL ES 3.0
// context; every test skips when this machine cannot make that context.
template <typename Api>
class GlRendererTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        WindowSettings settings;
        settings.width = kWidth;
        settings.height = kHeight;
        settings.headless = true;
        settings.preferGles = Api::kGles;
        window = Window::Create(settings).release();
        // The setting is only a preference, so the window may come back with the other API. The
        // renderer then stays null and SetUp skips each test instead of testing the wrong API.
        if (window && window->IsGles() == Api::kGles) renderer = GlRenderer::Create(*window).release();
    }

    static void TearDownTestSuite() {
        // The renderer was created from the window, so it must go first. Both pointers own their
        // objects after release(), and deleting null is harmless when creation failed.
        delete renderer;
        delete window;
        renderer = nullptr;
        window = nullptr;
    }

    void SetUp() override {
        // GTEST_SKIP returns from SetUp here, so the frame stays unfilled and the test body does
        // not run, but TearDown still does.
        if (!renderer) GTEST_SKIP() << "no " << Api::kName << " context on this machine";
        // Globals outlive a test, so values left by an earlier one would otherwise leak into this
        // frame.
        GlobalShaderProperties::Clear();
        frame.camera.SetPixelSize(kWidth, kHeight);
        // Sixty degrees over 240 rows gives 120 / tan(30) = 208 pixels per unit at distance 1, so
        // about 41.6 pixels per unit at the origin, 5 units away. The pixel offsets in the tests
        // follow from this.
        frame.camera.SetPerspective(60.0f, 0.1f, 100.0f);
        frame.camera.SetPose({0, 0, -5}, Quaternions::Identity);
        frame.clearMode = ClearMode::Color;
        frame.clearColor = kBackground;
        frame.ambientColor = Color(0.1f, 0.1f, 0.1f, 1.0f);
        frame.settings.profile = PostProfile::Low;
        frame.settings.hdr = false;
        LightData sun;
        sun.direction = Normalized(Vector3(0.3f, -0.3f, 1.0f));  // from behind the camera
        frame.lights.push_back(sun);
        errorsBefore = Log::ErrorCount();
    }

    void TearDown() override {
        if (renderer) {
            EXPECT_EQ(Log::ErrorCount(), errorsBefore) << "the frame logged errors";
        }
    }

    // Stores only the addresses of the mesh and material, so the caller must keep both alive until
    // the frame is rendered. Use the returned reference before the next Add, which may move the
    // items.
    DrawItem& Add(const Mesh& mesh, const Material& material, const Vector3& position, float scale = 1.0f) {
        DrawItem item;
        item.mesh = &mesh;
        item.material = &material;
        item.model = glm::scale(glm::translate(Matrix4x4(1.0f), position), Vector3(scale));
        return frame.items.emplace_back(item);
    }

    Image RenderImage() {
        renderer->Render(frame);
        Image image;
        // Capture comes before Present, since a buffer swap may leave the back buffer undefined.
        EXPECT_TRUE(renderer->CaptureFrame(image));
        window->Present();
        return image;
    }

    // The API name is part of the file name, as in render_gles_ui.png, so the two runs do not
    // overwrite each other's pictures.
    static std::string PngPath(const char* name) {
        return (OutputDir() / (std::string("render_") + Api::kName + "_" + name + ".png")).string();
    }

    static inline Window* window = nullptr;
    static inline GlRenderer* renderer = nullptr;
    RenderFrame frame;
    int errorsBefore = 0;
};

using Apis = ::testing::Types<DesktopGl, Gles>;
TYPED_TEST_SUITE(GlRendererTest, Apis);

TYPED_TEST(GlRendererTest, LitSphereIsWhereTheCameraSaysItIs) {
    const auto sphere = testing::MakeSphere(1.0f, Color(1.0f, 0.3f, 0.2f, 1.0f));
    const auto material = Material::Create("Standard");
    const Vector3 centre{1.0f, 0.4f, 0.0f};
    this->Add(*sphere, *material, centre);
    const Image image = this->RenderImage();
    ASSERT_EQ(image.Width(), kWidth);
    ASSERT_EQ(image.Height(), kHeight);
    ASSERT_TRUE(image.WritePng(this->PngPath("lit_sphere")));

    // The camera that drew the frame also projects the point, so WorldToScreenPoint and
    // Image::Pixel must agree on the origin: row 0 is the bottom one.
    const Vector3 screen = this->frame.camera.WorldToScreenPoint(centre);
    const Rgba8 lit = image.Pixel(int(screen.x), int(screen.y));
    EXPECT_GT(lit.r, 150) << "the sphere's centre faces the light";
    EXPECT_GT(lit.r, lit.b * 2);
    for (auto [x, y] : {std::pair{1, 1}, {kWidth - 2, 1}, {1, kHeight - 2}, {kWidth - 2, kHeight - 2}}) {
        EXPECT_TRUE(Near(image.Pixel(x, y), kBackground)) << x << "," << y;
    }
    // Just outside the sphere's outline on screen, left of it, is background again.
    const Vector3 edge = this->frame.camera.WorldToScreenPoint(centre - Vector3(1.15f, 0.0f, 0.0f));
    // The sphere's left side touches the plane x = 0, which holds the camera, so its outline ends
    // at column 160. The sample at world x = -0.15 lands near column 153.
    EXPECT_TRUE(Near(image.Pixel(int(edge.x), int(screen.y)), kBackground));
    // The light comes from the upper left, so that side is brighter than the lower right.
    const Vector3 upperLeft = this->frame.camera.WorldToScreenPoint(centre + Vector3(-0.5f, 0.5f, -0.6f));
    // Both offsets have length sqrt(0.25 + 0.25 + 0.36) = 0.93, just inside the unit sphere on the
    // camera's side, so both pixels fall on it.
    const Vector3 lowerRight = this->frame.camera.WorldToScreenPoint(centre + Vector3(0.5f, -0.5f, -0.6f));
    EXPECT_GT(Brightness(image.Pixel(int(upperLeft.x), int(upperLeft.y))),
              Brightness(image.Pixel(int(lowerRight.x), int(lowerRight.y))));
}

TYPED_TEST(GlRendererTest, PointLightLightsOnlyTheNearSide) {
    const auto sphere = testing::MakeSphere(1.0f, Color::White());
    const auto material = Material::Create("Standard");
    material->SetColor("_SpecColor", Color::Black());
    this->Add(*sphere, *material, Vectors::Zero);
    this->frame.lights.clear();
    this->frame.ambientColor = Color::Black();
    LightData lamp;
    lamp.type = LightType::Point;
    lamp.position = {-2.5f, 0.0f, -1.0f};
    lamp.range = 4.0f;
    lamp.color = Color::Red();
    lamp.intensity = 3.0f;
    this->frame.lights.push_back(lamp);
    const Image image = this->RenderImage();
    const Vector3 left = this->frame.camera.WorldToScreenPoint({-0.8f, 0.0f, -0.5f});
    // This point is about 3.3 units from the lamp, inside its range of 4, and stays dark because
    // the surface there faces away from it.
    const Vector3 right = this->frame.camera.WorldToScreenPoint({0.8f, 0.0f, -0.5f});
    const Rgba8 lit = image.Pixel(int(left.x), int(left.y));
    EXPECT_GT(lit.r, 100);
    EXPECT_LT(lit.g + lit.b, 6);
    EXPECT_LT(Brightness(image.Pixel(int(right.x), int(right.y))), 6) << "out of the lamp's reach";
}

TYPED_TEST(GlRendererTest, BloomBrightensAroundAnEmissiveObject) {
    const auto sphere = testing::MakeSphere(0.3f, Color::White());
    const auto material = Material::Create("Standard");
    material->SetColor("_EmissionColor", Color(6.0f, 5.0f, 4.0f, 1.0f));
    this->Add(*sphere, *material, Vectors::Zero);
    this->frame.clearColor = Color::Black();
    this->frame.settings.hdr = true;

    this->frame.settings.profile = PostProfile::Low;
    // The two frames differ only in the profile, so light found around the sphere in the second
    // must come from High.
    const Image plain = this->RenderImage();
    this->frame.settings.profile = PostProfile::High;
    const Image bloomed = this->RenderImage();
    ASSERT_TRUE(bloomed.WritePng(this->PngPath("bloom")));

    // The sphere covers about 12 pixels of radius around the centre.
    const int cx = kWidth / 2, cy = kHeight / 2;
    EXPECT_GT(Brightness(plain.Pixel(cx, cy)), 600);
    for (auto [dx, dy] : {std::pair{20, 0}, {0, 22}, {-18, -18}}) {
        EXPECT_LT(Brightness(plain.Pixel(cx + dx, cy + dy)), 3);
        EXPECT_GT(Brightness(bloomed.Pixel(cx + dx, cy + dy)), 20) << dx << "," << dy;
    }
    EXPECT_LT(Brightness(bloomed.Pixel(2, 2)), 6) << "the glow stays near the object";
}

TYPED_TEST(GlRendererTest, HalfRenderScaleStillFillsTheWindow) {
    const auto sphere = testing::MakeSphere(1.0f, Color(1.0f, 0.3f, 0.2f, 1.0f));
    const auto material = Material::Create("Standard");
    this->Add(*sphere, *material, Vectors::Zero);
    for (PostProfile profile : {PostProfile::Low, PostProfile::High}) {
        // At half scale the scene is drawn at 160 by 120, where the sphere's radius is about 21
        // pixels, and stretching doubles it to 42. The samples 36 and 48 pixels from the centre
        // lie on either side of that outline.
        this->frame.settings.renderScale = 0.5f;
        this->frame.settings.profile = profile;
        const Image image = this->RenderImage();
        ASSERT_EQ(image.Width(), kWidth);
        EXPECT_GT(image.Pixel(kWidth / 2, kHeight / 2).r, 120);
        // Background in every corner: the half-size image was stretched over the whole window.
        for (auto [x, y] : {std::pair{1, 1}, {kWidth - 2, 1}, {1, kHeight - 2}, {kWidth - 2, kHeight - 2}}) {
            EXPECT_GT(image.Pixel(x, y).b, 60) << x << "," << y;
            EXPECT_LT(image.Pixel(x, y).r, 10) << x << "," << y;
        }
        // The sphere spans the same share of the window as at full scale (radius ~ 42 pixels).
        EXPECT_GT(image.Pixel(kWidth / 2 + 36, kHeight / 2).r, 60);
        EXPECT_LT(image.Pixel(kWidth / 2 + 48, kHeight / 2).r, 10);
    }
}

TYPED_TEST(GlRendererTest, ColourChangeReuploadsOnlyTheColours) {
    const auto sphere = testing::MakeSphere(1.0f, Color::Red());
    const auto material = Material::Create("Unlit");
    this->Add(*sphere, *material, Vectors::Zero);
    const Image first = this->RenderImage();
    EXPECT_GE(this->renderer->Stats().streamUploads, 4u);  // positions, normals, colours, indices
    EXPECT_TRUE(Near(first.Pixel(kWidth / 2, kHeight / 2), Color::Red()));

    this->RenderImage();
    // The counters cover one frame, so zero means the unchanged mesh was drawn from buffers that
    // were already filled.
    EXPECT_EQ(this->renderer->Stats().streamUploads, 0u);

    sphere->SetColors(std::vector<Color>(sphere->VertexCount(), Color::Green()));
    const Image recoloured = this->RenderImage();
    EXPECT_EQ(this->renderer->Stats().streamUploads, 1u);
    // Only colours were sent: the default sphere has 25 * 33 = 825 vertices, with one Color for
    // each.
    EXPECT_EQ(this->renderer->Stats().uploadedBytes, sphere->VertexCount() * sizeof(Color));
    EXPECT_TRUE(Near(recoloured.Pixel(kWidth / 2, kHeight / 2), Color::Green()));
}

TYPED_TEST(GlRendererTest, ThirtyTwoBitIndicesAndSubmeshesDraw) {
    auto mesh = testing::MakeSphere(1.0f, Color::White());
    // Copied first, because the SetTriangles calls below change the indices that Indices() gives
    // access to.
    const std::vector<uint32_t> all(mesh->Indices().begin(), mesh->Indices().end());
    // Dividing by 6 and multiplying by 3 keeps the split on a triangle boundary. The sphere has
    // 1472 triangles, so its 4416 indices split at 2208, after 12 of the 24 rings, which is the
    // equator.
    const size_t half = all.size() / 6 * 3;
    mesh->SetIndexFormat(IndexFormat::UInt32);
    mesh->SetTriangles(std::span(all).subspan(0, half), 0);
    mesh->SetTriangles(std::span(all).subspan(half), 1);
    const auto red = Material::Create("Unlit");
    red->SetColor("_Color", Color::Red());
    const auto blue = Material::Create("Unlit");
    blue->SetColor("_Color", Color::Green());
    this->Add(*mesh, *red, Vectors::Zero).submesh = 0;
    this->Add(*mesh, *blue, Vectors::Zero).submesh = 1;
    const Image image = this->RenderImage();
    // The sphere's rings run from the top (first submesh) to the bottom (second).
    EXPECT_TRUE(Near(image.Pixel(kWidth / 2, kHeight / 2 + 30), Color::Red()));
    EXPECT_TRUE(Near(image.Pixel(kWidth / 2, kHeight / 2 - 30), Color::Green()));
}

TYPED_TEST(GlRendererTest, ItemBlockOverridesMaterialWhichOverridesGlobals) {
    // _Tint is declared as a property and _DamageAmount is only a uniform, so the material has a
    // value for the first and none for the second. The matrices are used without a declaration
    // because the engine supplies them.
    const auto shader = Shader::FromSource("DamageTint", R"(
#pragma property _Tint color 0 0 1 1
uniform float _DamageAmount;
#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
void main() { gl_Position = _MatrixVP * (_ObjectToWorld * vec4(a_Position, 1.0)); }
#endif
#ifdef FRAGMENT
layout(location = 0) out vec4 o_Color;
void main() { o_Color = vec4(_DamageAmount, _Tint.g, _Tint.b, 1.0); }
#endif
)");
    const auto sphere = testing::MakeSphere(0.8f, Color::White());
    const auto material = std::make_shared<Material>(shader);
    PropertyBlock block;
    block.SetColor("_Tint", Color(0, 1, 0, 1));
    block.SetFloat("_DamageAmount", 0.0f);
    this->Add(*sphere, *material, {-1.5f, 0, 0});
    // The item keeps a pointer to the block, which must live until the frame is rendered.
    this->Add(*sphere, *material, {1.5f, 0, 0}).properties = &block;
    GlobalShaderProperties::SetFloat("_DamageAmount", 1.0f);
    GlobalShaderProperties::SetColor("_Tint", Color(1, 1, 1, 1));  // declared: the material's value wins

    const Image image = this->RenderImage();
    const Vector3 left = this->frame.camera.WorldToScreenPoint({-1.5f, 0, 0});
    const Vector3 right = this->frame.camera.WorldToScreenPoint({1.5f, 0, 0});
    // Red comes from the global 1.0, since the material has no _DamageAmount; green and blue come
    // from the declared default, not from the white global _Tint.
    EXPECT_TRUE(Near(image.Pixel(int(left.x), int(left.y)), Color(1, 0, 1, 1)));
    EXPECT_TRUE(Near(image.Pixel(int(right.x), int(right.y)), Color(0, 1, 0, 1)));
}

TYPED_TEST(GlRendererTest, BrokenShaderLogsItsNameAndSkipsItsDraws) {
    const auto shader = Shader::FromSource("CrackedLook", R"(
#ifdef VERTEX
void main() { gl_Position = vec4(0.0); }
#endif
#ifdef FRAGMENT
layout(location = 0) out vec4 o_Color;
void main() { o_Color = notDeclaredAnywhere; }
#endif
)");
    std::string logged;
    // The sink goes in after FromSource and still sees the errors, because the GLSL is compiled
    // when a frame first draws it. It holds a reference to logged, so it must be removed before
    // that string goes away.
    const int sink = Log::AddSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) logged += std::string(line);
    });
    const auto sphere = testing::MakeSphere(1.0f, Color::White());
    const auto material = std::make_shared<Material>(shader);
    this->Add(*sphere, *material, Vectors::Zero);
    const Image first = this->RenderImage();
    const Image second = this->RenderImage();
    Log::RemoveSink(sink);
    this->errorsBefore = Log::ErrorCount();  // the errors here are expected

    EXPECT_NE(logged.find("CrackedLook"), std::string::npos);
    EXPECT_NE(logged.find("notDeclaredAnywhere"), std::string::npos) << "the GL log is included";
    // find and rfind agree when the name occurs once; two missing results would also agree, which
    // the first check rules out.
    EXPECT_EQ(logged.find("CrackedLook"), logged.rfind("CrackedLook")) << "logged once, not every frame";
    EXPECT_TRUE(Near(second.Pixel(kWidth / 2, kHeight / 2), kBackground));
}

TYPED_TEST(GlRendererTest, CompileErrorsInAnIncludedFileCountThatFilesLines) {
    ShaderSources::Add("GlTestBrokenPart",
                       "float Fine() { return 1.0; }\nfloat Broken() { return missingValue; }\n",
                       "GlTestBrokenPart.glsli");
    const auto shader = Shader::FromSource("IncludesBrokenPart", R"(
#pragma include "GlTestBrokenPart.glsli"
#ifdef VERTEX
void main() { gl_Position = vec4(0.0); }
#endif
#ifdef FRAGMENT
layout(location = 0) out vec4 o_Color;
void main() { o_Color = vec4(Broken()); }
#endif
)");
    ASSERT_NE(shader, nullptr);
    std::string logged;
    const int sink = Log::AddSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) logged += std::string(line);
    });
    // Warm builds the program without drawing and reports failure in its return value; FromSource
    // had still returned a shader.
    const bool built = this->renderer->Warm(*shader);
    Log::RemoveSink(sink);
    this->errorsBefore = Log::ErrorCount();  // the errors here are expected

    EXPECT_FALSE(built);
    EXPECT_NE(logged.find("source strings: 0 IncludesBrokenPart 1 GlTestBrokenPart.glsli"), std::string::npos)
        << logged;
    // Numbering restarts inside the include, so the error is not counted from its place in the
    // combined source.
    EXPECT_NE(logged.find("1:2"), std::string::npos) << "line 2 of source string 1: " << logged;
}

TYPED_TEST(GlRendererTest, UiClipsAndRoundsAndOverlayCoversIt) {
    // UI rectangles are x, y, width and height in pixels from the bottom left, like Image::Pixel:
    // this one covers columns 20 to 140 and rows 20 to 100.
    this->frame.ui.AddQuad({20, 20, 120, 80}, Color::Red(), 20.0f);
    // Affects the quads added until ClearScissor. The green quad starts at column 100, but just
    // its part from column 160 on is drawn.
    this->frame.ui.SetScissor({160, 0, 160, 240});
    this->frame.ui.AddQuad({100, 150, 200, 60}, Color::Green());
    this->frame.ui.ClearScissor();
    Texture2D atlas(2, 1, TextureFormat::R8);
    atlas.SetPixel(0, 0, Color(1, 0, 0, 0));
    atlas.SetPixel(1, 0, Color(0, 0, 0, 0));
    // Point filtering gives each texel its own half of the glyph, 20 columns wide; linear
    // filtering would blend the two.
    atlas.SetFilter(FilterMode::Point);
    this->frame.ui.AddGlyph({200, 40, 40, 20}, atlas, {0, 0, 1, 1}, Color::White());
    this->frame.overlay.AddQuad({60, 50, 20, 20}, Color::Black());

    const Image image = this->RenderImage();
    ASSERT_TRUE(image.WritePng(this->PngPath("ui")));
    EXPECT_TRUE(Near(image.Pixel(80, 30), Color::Red()));
    // The corner circle is centred on (40, 40) with radius 20, and this pixel is about 27 away
    // from that centre.
    EXPECT_TRUE(Near(image.Pixel(21, 21), kBackground)) << "rounded corner";
    EXPECT_TRUE(Near(image.Pixel(70, 60), Color::Black())) << "overlay above the UI";
    EXPECT_TRUE(Near(image.Pixel(200, 180), Color::Green()));
    EXPECT_TRUE(Near(image.Pixel(140, 180), kBackground)) << "outside the scissor";
    EXPECT_TRUE(Near(image.Pixel(210, 50), Color::White())) << "covered half of the glyph";
    EXPECT_TRUE(Near(image.Pixel(230, 50), kBackground)) << "empty half of the glyph";
}

TYPED_TEST(GlRendererTest, SkyLinesAndParticlesDraw) {
    const auto sky = Material::Create("Sky");
    sky->SetColor("_SkyTopColor", Color(0, 0, 1, 1));
    sky->SetColor("_SkyHorizonColor", Color(0, 1, 0, 1));
    sky->SetColor("_SkyBottomColor", Color(1, 0, 0, 1));
    sky->SetFloat("_StarBrightness", 0.0f);
    this->frame.clearMode = ClearMode::Sky;
    this->frame.skyMaterial = sky.get();
    const StripPoint line[] = {{{-3, -1, 0}, 0.2f, Color::White()}, {{3, -1, 0}, 0.2f, Color::White()}};
    this->frame.AddStrip(line);
    const ParticleInstance puff[] = {{{0, 1, 0}, 1.0f, Color(1, 1, 1, 1), 0.0f}};
    this->frame.AddParticles(puff);

    const Image image = this->RenderImage();
    ASSERT_TRUE(image.WritePng(this->PngPath("sky_lines_particles")));
    const Rgba8 top = image.Pixel(5, kHeight - 2);
    const Rgba8 middle = image.Pixel(5, kHeight / 2);
    const Rgba8 bottom = image.Pixel(5, 1);
    EXPECT_GT(top.b, 150);
    EXPECT_GT(middle.g, 240);
    EXPECT_GT(bottom.r, 150);

    const Vector3 onLine = this->frame.camera.WorldToScreenPoint({1, -1, 0});
    EXPECT_TRUE(Near(image.Pixel(int(onLine.x), int(onLine.y)), Color::White()));
    const Vector3 puffCentre = this->frame.camera.WorldToScreenPoint({0, 1, 0});
    const Vector3 puffEdge = this->frame.camera.WorldToScreenPoint({0.45f, 1, 0});
    // Neither the top nor the horizon colour has red, so the red channel here measures the puff
    // alone.
    const Rgba8 withPuff = image.Pixel(int(puffCentre.x), int(puffCentre.y));
    EXPECT_GT(withPuff.r, 200) << "additive white over the green horizon";
    EXPECT_LT(image.Pixel(int(puffEdge.x), int(puffEdge.y)).r, withPuff.r / 2) << "soft edge";
}

TYPED_TEST(GlRendererTest, DefaultSkyHasStarsOverItsGradient) {
    this->frame.clearMode = ClearMode::Sky;
    // Tilts the camera up by 20 degrees, so the 60-degree view runs from about 10 below the
    // horizon to 50 above it.
    this->frame.camera.SetPose({0, 0, 0}, Euler(-20, 0, 0));
    const Image image = this->RenderImage();
    ASSERT_TRUE(image.WritePng(this->PngPath("default_sky")));
    int stars = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) stars += Brightness(image.Pixel(x, y)) > 200 ? 1 : 0;
    }
    EXPECT_GT(stars, 3);
    // The count is of bright pixels, not stars, and must stay under 76800 / 50 = 1536; a gradient
    // bright enough by itself would exceed that.
    EXPECT_LT(stars, kWidth * kHeight / 50);
    EXPECT_LT(Brightness(image.Pixel(kWidth / 2, 0)), 120) << "a dark sky below the stars";
}

}  // namespace
}  // namespace engine
