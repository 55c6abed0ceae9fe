/*
 * Draws a whole frame with GL: the scene into the offscreen target of _post, then the UI over the
 * resolved image in the window. Render() drives this in a fixed order and fills the shared strip
 * and particle buffers before it walks the draw list. The draw methods go through BindMaterial(),
 * which saves GL calls by comparing with what it bound last; code that changes the program,
 * textures or state elsewhere must reset _boundProgram and _state.valid. A new _epoch tells
 * programs that the frame uniforms have changed.
 */
#include "engine/render/gl/GlRenderer.h"

#include <algorithm>
#include <cmath>

#include <epoxy/gl.h>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/render/GlobalShaderProperties.h"
#include "engine/render/Mesh.h"
#include "engine/render/ShaderProperty.h"
#include "engine/render/Texture2D.h"
#include "engine/render/sdl/Window.h"

namespace engine {

namespace {
// Per-instance attribute locations of the particle shader (shaders/Particle.glsl).
constexpr GLuint kParticleCentreSize = 4;
constexpr GLuint kParticleColor = 5;
constexpr GLuint kParticleRotation = 6;

// UI vertex attribute locations (shaders/Ui.glsl).
constexpr GLuint kUiPosition = 0;
constexpr GLuint kUiColor = 2;
constexpr GLuint kUiUV = 3;
constexpr GLuint kUiLocal = 4;
constexpr GLuint kUiHalfSize = 5;
constexpr GLuint kUiRadiusMode = 6;

const void* Offset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }

// Records into the bound vertex array and ties the attribute to the buffer bound to
// GL_ARRAY_BUFFER at this moment, so both binds have to come first.
void FloatAttribute(GLuint location, GLint components, GLsizei stride, size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, stride, Offset(offset));
}
}  // namespace

std::unique_ptr<GlRenderer> GlRenderer::Create(Window& window) {
    // epoxy gives the version as major times ten plus minor, so 3.3 is 33 and ES 3.0 is 30.
    const int version = epoxy_gl_version();
    const bool gles = !epoxy_is_desktop_gl();
    if (version < (gles ? 30 : 33)) {
        Log::Error("GlRenderer: the context is older than OpenGL 3.3 / OpenGL ES 3.0");
        return nullptr;
    }
    std::unique_ptr<GlRenderer> renderer(new GlRenderer(window));
    renderer->_gles = gles;
    // On failure the unique_ptr runs the destructor, which also ends the listening that the
    // constructor began.
    if (!renderer->Init()) return nullptr;
    return renderer;
}

GlRenderer::GlRenderer(Window& window) : _window(window), _uiTextureId(ShaderProperty::Id("_UiTexture")) {
    RenderResource::Listen();
}

GlRenderer::~GlRenderer() {
    for (DynamicBuffer* b : {&_ribbonBuffer, &_particleBuffer, &_uiBuffer}) {
        glDeleteBuffers(1, &b->vbo);
        glDeleteVertexArrays(1, &b->vao);
    }
    glDeleteVertexArrays(1, &_emptyVao);
    RenderResource::StopListening();
}

bool GlRenderer::Init() {
    if (!_post.Init(_gles)) return false;
    _skyMaterial = Material::Create("Sky");
    _lineMaterial = Material::Create("Line");
    _particleMaterial = Material::Create("Particle");
    _uiMaterial = Material::Create("Ui");
    for (const auto& m : {_skyMaterial, _lineMaterial, _particleMaterial, _uiMaterial}) {
        // Building the built-in shaders now makes a broken one fail here and spares the first
        // frame the compile.
        if (!m->GetShader() || !Warm(*m->GetShader())) return false;
    }
    glGenVertexArrays(1, &_emptyVao);

    for (DynamicBuffer* b : {&_ribbonBuffer, &_particleBuffer, &_uiBuffer}) {
        glGenVertexArrays(1, &b->vao);
        glGenBuffers(1, &b->vbo);
        glBindVertexArray(b->vao);
        glBindBuffer(GL_ARRAY_BUFFER, b->vbo);
    }
    // The attribute setup is recorded once. Upload() later gives the same buffer name a new store,
    // and these pointers follow the name.
    glBindVertexArray(_ribbonBuffer.vao);
    glBindBuffer(GL_ARRAY_BUFFER, _ribbonBuffer.vbo);
    constexpr auto ribbonStride = static_cast<GLsizei>(sizeof(RibbonBuilder::Vertex));
    FloatAttribute(GlAttribute::Position, 3, ribbonStride, offsetof(RibbonBuilder::Vertex, position));
    FloatAttribute(GlAttribute::Color, 4, ribbonStride, offsetof(RibbonBuilder::Vertex, color));
    FloatAttribute(GlAttribute::UV0, 2, ribbonStride, offsetof(RibbonBuilder::Vertex, uv));

    glBindVertexArray(_uiBuffer.vao);
    glBindBuffer(GL_ARRAY_BUFFER, _uiBuffer.vbo);
    constexpr auto uiStride = static_cast<GLsizei>(sizeof(UiBatch::Vertex));
    FloatAttribute(kUiPosition, 2, uiStride, offsetof(UiBatch::Vertex, position));
    FloatAttribute(kUiUV, 2, uiStride, offsetof(UiBatch::Vertex, uv));
    FloatAttribute(kUiColor, 4, uiStride, offsetof(UiBatch::Vertex, color));
    FloatAttribute(kUiLocal, 2, uiStride, offsetof(UiBatch::Vertex, local));
    FloatAttribute(kUiHalfSize, 2, uiStride, offsetof(UiBatch::Vertex, halfSize));
    // Reads two consecutive floats from the start of radius, so the layout of Vertex from there on
    // matters.
    FloatAttribute(kUiRadiusMode, 2, uiStride, offsetof(UiBatch::Vertex, radius));
    glBindVertexArray(0);

    glFrontFace(GL_CW);  // the left-handed world winds front faces clockwise on screen
    if (glGetError() != GL_NO_ERROR) {
        Log::Error("GlRenderer: GL error while setting up");
        return false;
    }
    return true;
}

bool GlRenderer::Warm(const Shader& shader) { return ProgramFor(shader) != nullptr; }

// The map holds programs through unique_ptr, so the pointer returned here and kept in
// _boundProgram survives later insertions. It ends when ReleaseDeadResources() erases the entry.
GlProgram* GlRenderer::ProgramFor(const Shader& shader) {
    auto [it, created] = _programs.try_emplace(shader.ResourceId());
    if (created) {
        // A failed build stays in the map, empty, so the error is logged once, not every frame.
        it->second = std::make_unique<GlProgram>();
        it->second->Build(shader, _gles);
    }
    return it->second->Valid() ? it->second.get() : nullptr;
}

Vector2Int GlRenderer::OutputSize() const { return _window.DrawableSize(); }

void GlRenderer::ReleaseDeadResources() {
    RenderResource::TakeReleased(_released);
    // An id does not say what kind of resource it was, so it is offered to the three containers.
    // Erasing a program can leave _boundProgram dangling, which is why Render() clears that before
    // the next bind.
    for (uint64_t id : _released) {
        _meshes.Release(id);
        _textures.Release(id);
        _programs.erase(id);
    }
}

// Collects the frame uniforms in _frameProperties; a program fetches them in BindMaterial() when
// its appliedEpoch differs from _epoch. targetSize must not hold a zero, as it is divided by.
void GlRenderer::FillFrameProperties(const RenderFrame& frame, Vector2Int targetSize) {
    const CameraProjection& camera = frame.camera;
    const Matrix4x4 view = camera.WorldToCamera();
    const Matrix4x4 projection = camera.Projection();
    const Matrix4x4 viewProjection = projection * view;
    PropertyBlock& p = _frameProperties;
    p.SetMatrix(ShaderProperty::Id("_MatrixV"), view);
    p.SetMatrix(ShaderProperty::Id("_MatrixP"), projection);
    p.SetMatrix(ShaderProperty::Id("_MatrixVP"), viewProjection);
    p.SetMatrix(ShaderProperty::Id("_MatrixInvVP"), glm::inverse(viewProjection));
    p.SetVector(ShaderProperty::Id("_WorldSpaceCameraPos"), Vector4(camera.Position(), 1.0f));
    const float t = frame.time;
    // At t = 10 this is (0.5, 10, 20, 30).
    p.SetVector(ShaderProperty::Id("_Time"), Vector4(t / 20.0f, t, t * 2.0f, t * 3.0f));
    const Vector2 size{static_cast<float>(targetSize.x), static_cast<float>(targetSize.y)};
    p.SetVector(ShaderProperty::Id("_ScreenParams"),
                Vector4(size, 1.0f + 1.0f / size.x, 1.0f + 1.0f / size.y));
    p.SetColor(ShaderProperty::Id("_AmbientColor"), frame.ambientColor);

    // Without a directional light the direction is still a unit vector and the colour is zero, so
    // light scaled by that colour adds nothing.
    Vector4 mainDirection{0.0f, 1.0f, 0.0f, 0.0f};
    Vector4 mainColor{0.0f, 0.0f, 0.0f, 0.0f};
    Vector4 pointPositions[4] = {};
    Vector4 pointColors[4] = {};
    bool haveMain = false;
    int points = 0;
    // The order in frame.lights decides: the first directional light becomes the main one, negated
    // to point toward the light, and the first four point lights fill the slots. A fifth point
    // light is dropped, as is a second directional one.
    for (const LightData& light : frame.lights) {
        if (light.type == LightType::Directional && !haveMain) {
            haveMain = true;
            mainDirection = Vector4(-Normalized(light.direction), 0.0f);
            mainColor = Vector4(Vector3(light.color) * light.intensity, 1.0f);
        } else if (light.type == LightType::Point && points < 4) {
            pointPositions[points] = Vector4(light.position, light.range);
            pointColors[points] = Vector4(Vector3(light.color) * light.intensity, 1.0f);
            ++points;
        }
    }
    p.SetVector(ShaderProperty::Id("_MainLightDirection"), mainDirection);
    p.SetVector(ShaderProperty::Id("_MainLightColor"), mainColor);
    p.SetVectorArray(ShaderProperty::Id("_PointLightPositions"), pointPositions);
    p.SetVectorArray(ShaderProperty::Id("_PointLightColors"), pointColors);
    p.SetFloat(ShaderProperty::Id("_PointLightCount"), static_cast<float>(points));
    ++_epoch;
}

// The sampler's type decides the target. A missing texture, or one of the wrong dimension, is
// replaced by White2D() or White3D(), so the unit holds something this sampler can read.
void GlRenderer::BindTexture(const GlProgram::Uniform& uniform, const Texture* texture) {
    const bool volume = uniform.glType == GL_SAMPLER_3D;
    const GLenum target = volume ? GL_TEXTURE_3D : GL_TEXTURE_2D;
    const TextureDimension wanted = volume ? TextureDimension::Tex3D : TextureDimension::Tex2D;
    GLuint name = volume ? _textures.White3D() : _textures.White2D();
    if (texture && texture->Dimension() == wanted) name = _textures.Get(*texture);
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(uniform.textureUnit));
    glBindTexture(target, name);
}

// Goes through every property uniform, even those without an entry: values stay in a GL program
// between draws, so a skipped one would show what an earlier material left there. The material
// must have a shader.
void GlRenderer::ApplyProperties(GlProgram& program, const Material& material, const PropertyBlock* block) {
    const PropertyBlock& globals = GlobalShaderProperties::Values();
    const PropertyBlock& defaults = material.GetShader()->Defaults();
    for (const GlProgram::Uniform& u : program.PropertyUniforms()) {
        // The item's block wins over the material, the material over the globals.
        const PropertyBlock::Entry* e = block ? block->Find(u.propertyId) : nullptr;
        if (!e) e = material.Properties().Find(u.propertyId);
        if (!e) e = globals.Find(u.propertyId);
        if (!e) e = defaults.Find(u.propertyId);
        if (GlProgram::IsSampler(u.glType)) {
            BindTexture(u, e ? e->texture.get() : nullptr);
        } else {
            GlProgram::SetValue(u, e);
        }
    }
}

// Sends just the differences from the state set last. When _state.valid is false GL may have been
// changed elsewhere, so everything is sent. old refers to _state.state, which is why the copy
// waits until the end.
void GlRenderer::ApplyState(const RenderState& s) {
    const RenderState& old = _state.state;
    const bool all = !_state.valid;
    if (all || s.blend != old.blend) {
        if (s.blend == BlendMode::Opaque) {
            glDisable(GL_BLEND);
        } else {
            glEnable(GL_BLEND);
            const GLenum dst = s.blend == BlendMode::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA;
            // Alpha has its own factors so that coverage adds up: 0.5 drawn over 0.5 gives 0.5 +
            // 0.5 * 0.5 = 0.75, where the colour factors of normal blending would give 0.5.
            glBlendFuncSeparate(GL_SRC_ALPHA, dst, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        }
    }
    if (all || s.cull != old.cull) {
        if (s.cull == CullMode::Off) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
            glCullFace(s.cull == CullMode::Back ? GL_BACK : GL_FRONT);
        }
    }
    if (all || s.depthTest != old.depthTest) {
        if (s.depthTest == DepthTest::Always) {
            glDisable(GL_DEPTH_TEST);
        } else {
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(s.depthTest == DepthTest::Less ? GL_LESS : GL_LEQUAL);
        }
    }
    if (all || s.depthWrite != old.depthWrite) glDepthMask(s.depthWrite ? GL_TRUE : GL_FALSE);
    _state.state = s;
    _state.valid = true;
}

// Returns null when there is no shader or its build failed, and the caller then skips the draw.
// Otherwise the program is in use with its frame uniforms, properties and state set, and the
// caller adds what is specific to its draw.
GlProgram* GlRenderer::BindMaterial(const Material& material, const PropertyBlock* block) {
    const Shader* shader = material.GetShader().get();
    if (!shader) return nullptr;
    GlProgram* program = ProgramFor(*shader);
    if (!program) return nullptr;
    if (program != _boundProgram) {
        glUseProgram(program->Id());
        _boundProgram = program;
        _boundMaterial = nullptr;  // texture units are shared between programs: rebind them
    }
    if (program->appliedEpoch != _epoch) {
        for (const GlProgram::Uniform& u : program->FrameUniforms()) {
            GlProgram::SetValue(u, _frameProperties.Find(u.propertyId));
        }
        program->appliedEpoch = _epoch;
    }
    // A block overrides values for one draw, so the next draw must write the material's own values
    // back: with one material drawn with a block and then twice without, the third draw is the
    // first to skip this. Materials are compared by address, so a change to one between two such
    // draws goes unnoticed.
    if (&material != _boundMaterial || block || _boundBlock) {
        ApplyProperties(*program, material, block);
        _boundMaterial = &material;
        _boundBlock = block != nullptr;
    }
    ApplyState(material.State());
    return program;
}

// Capacity 1000 with 1100 bytes to store becomes max(1100, 2000) = 2000, and it does not shrink
// again. The old contents are dropped, so what a draw reads must come from the latest call.
void GlRenderer::Upload(DynamicBuffer& buffer, const void* data, size_t bytes) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer.vbo);
    // Grow with headroom so a slowly growing batch does not reallocate every frame.
    if (bytes > buffer.bytes) buffer.bytes = std::max(bytes, buffer.bytes * 2);
    // A fresh store each frame (orphaning), so the upload never waits for last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(buffer.bytes), nullptr, GL_STREAM_DRAW);
    if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

void GlRenderer::DrawSky(const RenderFrame& frame) {
    const Material& sky = frame.skyMaterial ? *frame.skyMaterial : *_skyMaterial;
    if (!BindMaterial(sky, nullptr)) return;
    // The sky is background whatever its material says: no depth, no culling.
    RenderState state = sky.State();
    state.depthTest = DepthTest::Always;
    state.depthWrite = false;
    state.cull = CullMode::Off;
    // Goes through ApplyState() and not straight to GL, so the cached state stays true and the
    // next material turns depth and culling back on as it needs.
    ApplyState(state);
    glBindVertexArray(_emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++_stats.drawCalls;
    ++_stats.triangles;
}

void GlRenderer::DrawItem(const struct DrawItem& item) {
    GlProgram* program = BindMaterial(*item.material, item.properties);
    if (!program) return;
    if (program->ObjectToWorldLocation() >= 0) {
        glUniformMatrix4fv(program->ObjectToWorldLocation(), 1, GL_FALSE, glm::value_ptr(item.model));
    }
    if (program->WorldToObjectLocation() >= 0) {
        const Matrix4x4 inverse = glm::inverse(item.model);
        glUniformMatrix4fv(program->WorldToObjectLocation(), 1, GL_FALSE, glm::value_ptr(inverse));
    }
    const Mesh& mesh = *item.mesh;
    // Leaves the mesh's vertex array bound, where glDrawElements finds the attributes and the
    // index buffer.
    const GlMeshCache::GpuMesh& gpu = _meshes.Prepare(mesh, _stats);
    GlMeshCache::SetMissingStreamDefaults(gpu);
    const GLenum type = gpu.indices32 ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT;
    const size_t indexSize = gpu.indices32 ? 4 : 2;
    const std::span<const Mesh::SubMesh> subMeshes = mesh.SubMeshes();
    // A negative submesh draws them all, while 2 gives first 2 and last 3, so one submesh. A
    // number past the end draws nothing because the loop also tests the size.
    const size_t first = item.submesh >= 0 ? static_cast<size_t>(item.submesh) : 0;
    const size_t last = item.submesh >= 0 ? first + 1 : subMeshes.size();
    for (size_t s = first; s < last && s < subMeshes.size(); ++s) {
        const Mesh::SubMesh& sub = subMeshes[s];
        if (sub.indexCount == 0) continue;
        // GL wants the start in bytes: index 6 with 16-bit indices is offset 12.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(sub.indexCount), type,
                       Offset(sub.indexStart * indexSize));
        ++_stats.drawCalls;
        _stats.triangles += sub.indexCount / 3;
    }
}

// Expands the frame's strips into one shared buffer that is uploaded once. _stripRanges gets an
// entry even for a strip without vertices, because DrawStrip() uses the same index for it and for
// frame.strips.
void GlRenderer::BuildStrips(const RenderFrame& frame) {
    _ribbonVertices.clear();
    _stripRanges.clear();
    for (const LineStrip& strip : frame.strips) {
        const auto first = static_cast<int32_t>(_ribbonVertices.size());
        RibbonBuilder::Build(std::span(frame.stripPoints).subspan(strip.firstPoint, strip.pointCount),
                             strip.loop, frame.camera, _ribbonVertices);
        _stripRanges.push_back({first, static_cast<int32_t>(_ribbonVertices.size()) - first});
    }
    if (!_ribbonVertices.empty()) {
        glBindVertexArray(_ribbonBuffer.vao);
        Upload(_ribbonBuffer, _ribbonVertices.data(), _ribbonVertices.size() * sizeof(RibbonBuilder::Vertex));
    }
}

void GlRenderer::DrawStrip(const RenderFrame& frame, uint32_t index) {
    const LineStrip& strip = frame.strips[index];
    const Material& material = strip.material ? *strip.material : *_lineMaterial;
    if (!BindMaterial(material, nullptr)) return;
    const StripRange& range = _stripRanges[index];
    glBindVertexArray(_ribbonBuffer.vao);
    // The ribbon's vertex array has no UV1 array, so a shader that reads it gets this constant.
    glVertexAttrib2f(GlAttribute::UV1, 0.0f, 0.0f);
    glDrawArrays(GL_TRIANGLE_STRIP, range.first, range.count);
    ++_stats.drawCalls;
    // A triangle strip of n vertices holds n - 2 triangles; max keeps an empty range from counting
    // as -2.
    _stats.triangles += static_cast<uint64_t>(std::max(range.count - 2, 0));
}

void GlRenderer::DrawParticles(const RenderFrame& frame, uint32_t index) {
    const ParticleBatch& batch = frame.particleBatches[index];
    const Material& material = batch.material ? *batch.material : *_particleMaterial;
    if (!BindMaterial(material, nullptr)) return;
    glBindVertexArray(_particleBuffer.vao);
    glBindBuffer(GL_ARRAY_BUFFER, _particleBuffer.vbo);
    // GLES 3.0 has no base instance: point the instance attributes at the batch instead.
    constexpr auto stride = static_cast<GLsizei>(sizeof(ParticleInstance));
    // Render() put the particles of the whole frame in one buffer, so a batch whose first is 100
    // starts at 100 * sizeof(ParticleInstance).
    const size_t base = batch.first * sizeof(ParticleInstance);
    FloatAttribute(kParticleCentreSize, 4, stride, base + offsetof(ParticleInstance, position));
    FloatAttribute(kParticleColor, 4, stride, base + offsetof(ParticleInstance, color));
    FloatAttribute(kParticleRotation, 1, stride, base + offsetof(ParticleInstance, rotation));
    // Divisor 1 advances these attributes once per instance, so the four corners of a quad share
    // one particle.
    glVertexAttribDivisor(kParticleCentreSize, 1);
    glVertexAttribDivisor(kParticleColor, 1);
    glVertexAttribDivisor(kParticleRotation, 1);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(batch.count));
    ++_stats.drawCalls;
    _stats.triangles += 2 * static_cast<uint64_t>(batch.count);
}

// Commands are drawn in order without a depth test, so later ones cover earlier ones. Render()
// calls this twice with the same buffer; GL keeps the old store alive for draws already issued.
void GlRenderer::DrawUi(const UiBatch& batch, Vector2Int outputSize) {
    if (batch.Empty()) return;
    glBindVertexArray(_uiBuffer.vao);
    Upload(_uiBuffer, batch.Vertices().data(), batch.Vertices().size_bytes());
    for (const UiBatch::Command& c : batch.Commands()) {
        const Material& material = c.material ? *c.material : *_uiMaterial;
        GlProgram* program = BindMaterial(material, nullptr);
        if (!program) continue;
        RenderState state = material.State();
        state.depthTest = DepthTest::Always;
        state.depthWrite = false;
        state.cull = CullMode::Off;
        ApplyState(state);
        for (const GlProgram::Uniform& u : program->PropertyUniforms()) {
            // The texture belongs to the command and not to the material, so it is bound after
            // BindMaterial(), which may have skipped the properties or bound something else to
            // this unit.
            if (u.propertyId == _uiTextureId && GlProgram::IsSampler(u.glType)) BindTexture(u, c.texture);
        }
        if (c.scissor) {
            glEnable(GL_SCISSOR_TEST);
            // The edges round outward so that partly covered pixels stay: x 10.4 and width 5.2 run
            // from 10 to ceil(15.6) = 16, so w is 6.
            const auto x = static_cast<GLint>(std::floor(c.scissorRect.x));
            const auto y = static_cast<GLint>(std::floor(c.scissorRect.y));
            const auto w = static_cast<GLsizei>(std::ceil(c.scissorRect.x + c.scissorRect.width)) - x;
            const auto h = static_cast<GLsizei>(std::ceil(c.scissorRect.y + c.scissorRect.height)) - y;
            glScissor(std::clamp(x, 0, outputSize.x), std::clamp(y, 0, outputSize.y), std::max(w, 0),
                      std::max(h, 0));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(c.firstVertex), static_cast<GLsizei>(c.vertexCount));
        ++_stats.drawCalls;
        _stats.triangles += c.vertexCount / 3;
    }
    // Scissoring is not part of RenderState, so ApplyState() would not switch it off.
    glDisable(GL_SCISSOR_TEST);
}

void GlRenderer::Render(const RenderFrame& frame) {
    Prepare(frame);
    // Comes before the size check, so resources are freed while the window is minimised too.
    ReleaseDeadResources();
    const Vector2Int output = _window.DrawableSize();
    if (output.x <= 0 || output.y <= 0) return;  // minimised
    // At 1920x1080 a scale of 0.75 gives a 1440x810 scene. The lower bounds keep the target at one
    // pixel or more, which the divisions by its size rely on.
    const float scale = std::clamp(frame.settings.renderScale, 0.1f, 1.0f);
    const Vector2Int scene =
        glm::max(Vector2Int(static_cast<int>(std::lround(static_cast<float>(output.x) * scale)),
                            static_cast<int>(std::lround(static_cast<float>(output.y) * scale))),
                 Vector2Int(1));

    // Uniforms and state carried over from the last frame may be stale: start clean.
    _boundProgram = nullptr;
    _boundMaterial = nullptr;
    _boundBlock = false;
    _state.valid = false;
    glUseProgram(0);

    FillFrameProperties(frame, scene);
    _post.BeginScene(scene, frame.settings.hdr);
    // glClear obeys the scissor and the depth mask, and Resolve() turned depth writes off in the
    // last frame, so both are reset first.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    const Color clear = frame.clearMode == ClearMode::Color ? frame.clearColor : Color::Black();
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glClear(frame.clearMode == ClearMode::DepthOnly ? GL_DEPTH_BUFFER_BIT
                                                    : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (frame.clearMode == ClearMode::Sky) DrawSky(frame);

    // Filled ahead of the loop because the draw list can mix strips and particles with meshes, and
    // their draws just pick ranges from these buffers.
    BuildStrips(frame);
    if (!frame.particles.empty()) {
        glBindVertexArray(_particleBuffer.vao);
        Upload(_particleBuffer, frame.particles.data(), frame.particles.size() * sizeof(ParticleInstance));
    }
    for (const DrawList::Entry& e : _drawList.Entries()) {
        switch (e.kind) {
            case DrawList::Kind::Mesh:
                DrawItem(frame.items[e.index]);
                break;
            case DrawList::Kind::Strip:
                DrawStrip(frame, e.index);
                break;
            case DrawList::Kind::Particles:
                DrawParticles(frame, e.index);
                break;
        }
    }

    _post.Resolve(frame.settings, output);
    // Resolve() set GL state directly, so the cached state no longer holds.
    _state.valid = false;
    _boundProgram = nullptr;  // the post passes changed the program

    // The UI works in window pixels: its frame uniforms get the window's size.
    const Vector2 size{static_cast<float>(output.x), static_cast<float>(output.y)};
    _frameProperties.SetVector(ShaderProperty::Id("_ScreenParams"),
                               Vector4(size, 1.0f + 1.0f / size.x, 1.0f + 1.0f / size.y));
    // Without this a program already used in the scene would keep the scene's _ScreenParams.
    ++_epoch;
    DrawUi(frame.ui, output);
    DrawUi(frame.overlay, output);
    glBindVertexArray(0);

    if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
        Log::Error("GlRenderer: GL error " + std::to_string(error) + " during the frame");
    }
}

// Reads what was drawn to the window, so it belongs after Render() and before the buffers are
// swapped, after which GL leaves the back buffer undefined. Without a window size out is left as
// it was; on a read error it has already been resized.
bool GlRenderer::CaptureFrame(Image& out) {
    const Vector2Int size = _window.DrawableSize();
    if (size.x <= 0 || size.y <= 0) {
        Log::Error("No frame to capture: the window has no size");
        return false;
    }
    out.Resize(size.x, size.y);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL delivers the bottom row first, at four bytes per pixel, so out must have room for width *
    // height * 4 bytes.
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, out.Data());
    if (glGetError() != GL_NO_ERROR) {
        Log::Error("Frame capture failed: glReadPixels reported an error");
        return false;
    }
    return true;
}

}  // namespace engine
