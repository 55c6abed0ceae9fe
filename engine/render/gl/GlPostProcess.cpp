/*
 * Holds the offscreen target the scene is drawn into and turns it into the window's image with
 * full-screen passes. BeginScene() fits and binds the target, the caller draws, and Resolve()
 * reads the result: the high profile runs Bloom() and combines both images in the tone mapping
 * pass, otherwise a plain blit is used. Targets are kept between frames and remade by Fit() when
 * their size or format changes. Init() has to succeed first, as the passes use its programs and
 * its empty vertex array.
 */
#include "engine/render/gl/GlPostProcess.h"

#include <algorithm>

#include <epoxy/gl.h>

#include "engine/core/Log.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Shader.h"

namespace engine {

namespace {
constexpr int kMaxBloomLevels = 6;

bool BuildNamed(GlProgram& program, const char* name, bool gles) {
    const std::shared_ptr<Shader> shader = Shader::Find(name);
    return shader && program.Build(*shader, gles);
}

void BindSource(const GlProgram& program, const char* sampler, int unit, uint32_t texture) {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_2D, texture);
    glUniform1i(program.Location(sampler), unit);
}

// One texel in texture coordinates, for the texture being read and not the one drawn into: 960x540
// gives about 0.00104 and 0.00185. size must not hold a zero.
void SetTexel(const GlProgram& program, Vector2Int size) {
    glUniform2f(program.Location("_TexelSize"), 1.0f / static_cast<float>(size.x),
                1.0f / static_cast<float>(size.y));
}
}  // namespace

GlPostProcess::~GlPostProcess() {
    Free(_scene);
    for (Target& t : _bloom) Free(t);
    if (_emptyVao) glDeleteVertexArrays(1, &_emptyVao);
}

bool GlPostProcess::Init(bool gles) {
    glGenVertexArrays(1, &_emptyVao);
    bool ok = BuildNamed(_blit, "Blit", gles);
    // With the build on the left of &&, the remaining programs are still built after a failure, so
    // one run logs the errors of them all.
    ok = BuildNamed(_prefilter, "BloomPrefilter", gles) && ok;
    ok = BuildNamed(_downsample, "BloomDownsample", gles) && ok;
    ok = BuildNamed(_upsample, "BloomUpsample", gles) && ok;
    ok = BuildNamed(_toneMap, "ToneMap", gles) && ok;
    return ok;
}

void GlPostProcess::Free(Target& t) {
    if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
    if (t.color) glDeleteTextures(1, &t.color);
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    t = Target{};
}

// Returns early, binding nothing, when the target already fits. withDepth is not part of that
// test, which works as long as a given target is fitted with the same value: true for _scene,
// false for the bloom levels.
void GlPostProcess::Fit(Target& t, Vector2Int size, bool hdr, bool withDepth) {
    const bool wantHdr = hdr && _halfFloatWorks;
    if (t.fbo && t.size == size && t.hdr == wantHdr) return;
    Free(t);
    t.size = size;
    t.hdr = wantHdr;
    glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glGenTextures(1, &t.color);
    glBindTexture(GL_TEXTURE_2D, t.color);
    if (wantHdr) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, size.x, size.y, 0, GL_RGBA, GL_HALF_FLOAT, nullptr);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    }
    // The default minifying filter needs mipmaps, which this texture does not have, so it would
    // count as incomplete without GL_LINEAR. Clamping keeps filters that reach past the border
    // from picking up the opposite edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    if (withDepth) {
        glGenRenderbuffers(1, &t.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE && wantHdr) {
        // GLES 3.0 without EXT_color_buffer_float cannot draw into half floats: stay 8-bit.
        Log::Warning("Half-float render targets are not supported: HDR is off");
        _halfFloatWorks = false;
        // Recurses once at most: with hdr false, wantHdr is false and this branch cannot be taken
        // again. Later requests for hdr get 8-bit colour at once.
        Fit(t, size, false, withDepth);
    }
}

void GlPostProcess::BeginScene(Vector2Int sceneSize, bool hdr) {
    Fit(_scene, sceneSize, hdr, true);
    // Needed even after Fit(), which leaves the binding alone when it has nothing to do.
    glBindFramebuffer(GL_FRAMEBUFFER, _scene.fbo);
    glViewport(0, 0, sceneSize.x, sceneSize.y);
}

void GlPostProcess::DrawFullScreen() {
    glBindVertexArray(_emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void GlPostProcess::Bloom(const RenderSettings& settings) {
    // Levels from half the scene size down to a few pixels.
    Vector2Int size = glm::max(_scene.size / 2, Vector2Int(1));
    // A 1920x1080 scene gives 960x540, 480x270, 240x135, 120x67, 60x33 and 30x16, where the limit
    // of six ends it; a 64x64 one gives 32, 16, 8 and 4, as 2 is too small. Level 0 is made even
    // for a tiny scene because Resolve() reads _bloom[0].
    int levels = 0;
    while (levels < kMaxBloomLevels && (levels == 0 || std::min(size.x, size.y) >= 4)) {
        if (static_cast<int>(_bloom.size()) <= levels) _bloom.emplace_back();
        Fit(_bloom[static_cast<size_t>(levels)], size, true, false);
        size = glm::max(size / 2, Vector2Int(1));
        ++levels;
    }

    glUseProgram(_prefilter.Id());
    BindSource(_prefilter, "_MainTex", 0, _scene.color);
    SetTexel(_prefilter, _scene.size);
    glUniform1f(_prefilter.Location("_Threshold"), settings.bloomThreshold);
    glBindFramebuffer(GL_FRAMEBUFFER, _bloom[0].fbo);
    glViewport(0, 0, _bloom[0].size.x, _bloom[0].size.y);
    DrawFullScreen();

    glUseProgram(_downsample.Id());
    for (int i = 1; i < levels; ++i) {
        const Target& from = _bloom[static_cast<size_t>(i - 1)];
        const Target& to = _bloom[static_cast<size_t>(i)];
        BindSource(_downsample, "_MainTex", 0, from.color);
        SetTexel(_downsample, from.size);
        glBindFramebuffer(GL_FRAMEBUFFER, to.fbo);
        glViewport(0, 0, to.size.x, to.size.y);
        DrawFullScreen();
    }

    glUseProgram(_upsample.Id());
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    // Walks up from the second smallest level, adding the smaller one to what the downsampling
    // left there, so level 0 gathers the contributions of the whole chain. With a single level the
    // loop does not run.
    for (int i = levels - 2; i >= 0; --i) {
        const Target& from = _bloom[static_cast<size_t>(i + 1)];
        const Target& to = _bloom[static_cast<size_t>(i)];
        BindSource(_upsample, "_MainTex", 0, from.color);
        SetTexel(_upsample, from.size);
        glBindFramebuffer(GL_FRAMEBUFFER, to.fbo);
        glViewport(0, 0, to.size.x, to.size.y);
        DrawFullScreen();
    }
    glDisable(GL_BLEND);
}

void GlPostProcess::Resolve(const RenderSettings& settings, Vector2Int outputSize) {
    // The scene's last draw may have left these on, and they could cut or blend the full-screen
    // triangle. They are set directly, so the caller's record of the GL state is stale afterwards.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);

    const bool high = settings.profile == PostProfile::High;
    if (high) Bloom(settings);

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, outputSize.x, outputSize.y);
    if (high) {
        glUseProgram(_toneMap.Id());
        BindSource(_toneMap, "_MainTex", 0, _scene.color);
        BindSource(_toneMap, "_BloomTex", 1, _bloom[0].color);
        glUniform1f(_toneMap.Location("_BloomIntensity"), settings.bloomIntensity);
        glUniform1f(_toneMap.Location("_Exposure"), settings.exposure);
    } else {
        glUseProgram(_blit.Id());
        BindSource(_blit, "_MainTex", 0, _scene.color);
    }
    DrawFullScreen();
}

}  // namespace engine
