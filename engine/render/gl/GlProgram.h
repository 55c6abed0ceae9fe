#pragma once

// One linked GL program made from a shader, with its uniforms sorted into what the renderer
// sets: per-draw built-ins (the object matrices), per-frame built-ins (camera, time, lights) and
// property uniforms (material, per-item, global values). Sampler uniforms get fixed texture units
// at link time. Owned by the GL renderer; needs its context current.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/PropertyBlock.h"
#include "engine/render/Shader.h"

namespace engine {

class GlProgram {
public:
    struct Uniform {
        int propertyId = -1;
        int32_t location = -1;
        uint32_t glType = 0;
        int32_t arraySize = 1;
        int32_t textureUnit = -1;  // samplers only
    };

    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles both stages of shader's code and links. On failure logs the shader's name, the
    // stage, the GL log and which file each source string number in it is, and returns false;
    // the program then stays empty.
    bool Build(const Shader& shader, bool gles);
    bool Valid() const { return _program != 0; }
    uint32_t Id() const { return _program; }

    int32_t ObjectToWorldLocation() const { return _objectToWorld; }
    int32_t WorldToObjectLocation() const { return _worldToObject; }
    std::span<const Uniform> FrameUniforms() const { return _frameUniforms; }
    std::span<const Uniform> PropertyUniforms() const { return _propertyUniforms; }
    // The location of a named uniform (post passes), -1 when the program does not use it.
    int32_t Location(const char* name) const;

    // Sets a non-sampler uniform from value; a missing value sets zeros (identity for matrices).
    static void SetValue(const Uniform& uniform, const PropertyBlock::Entry* value);
    static bool IsSampler(uint32_t glType);

    // The renderer's bookkeeping: the epoch at which the frame uniforms were last set.
    uint64_t appliedEpoch = 0;

    // The text the GL compiler gets for one stage: version (and precision) lines, the stage
    // define, the Prelude, then the shader's code (Shader::Source) numbered from line 1.
    static std::string StageSource(const std::string& source, bool vertex, bool gles);

private:
    void CollectUniforms();

    uint32_t _program = 0;
    int32_t _objectToWorld = -1;
    int32_t _worldToObject = -1;
    std::vector<Uniform> _frameUniforms;
    std::vector<Uniform> _propertyUniforms;
};

}  // namespace engine
