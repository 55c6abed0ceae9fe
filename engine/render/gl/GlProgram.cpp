/*
 * Turns shader text into a linked GL program and writes uniform values into it. Build() compiles
 * the same source twice, once per stage, behind the header text from StageSource(), links the two
 * and lets CollectUniforms() sort the active uniforms into the lists the renderer walks.
 * SetValue() later converts a property entry to the GL type of a uniform; it acts on the program
 * in use, so the caller binds that first. When a first Build() fails, _program stays 0, which is
 * what Valid() tests.
 */
#include "engine/render/gl/GlProgram.h"

#include <array>
#include <cassert>

#include <epoxy/gl.h>

#include "engine/core/Log.h"
#include "engine/render/ShaderProperty.h"
#include "engine/render/ShaderSources.h"

namespace engine {

namespace {
// Uniforms the renderer sets once a frame for each program (see the Prelude).
constexpr std::array<std::string_view, 13> kFrameUniformNames{"_MatrixV",
                                                              "_MatrixP",
                                                              "_MatrixVP",
                                                              "_MatrixInvVP",
                                                              "_WorldSpaceCameraPos",
                                                              "_Time",
                                                              "_ScreenParams",
                                                              "_AmbientColor",
                                                              "_MainLightDirection",
                                                              "_MainLightColor",
                                                              "_PointLightPositions",
                                                              "_PointLightColors",
                                                              "_PointLightCount"};

// Returns 0 on failure, which GL does not use as a shader name, after deleting the shader object.
GLuint CompileStage(const Shader& shader, GLenum stage, const std::string& text) {
    const GLuint id = glCreateShader(stage);
    const char* src = text.c_str();
    glShaderSource(id, 1, &src, nullptr);
    glCompileShader(id);
    GLint ok = GL_FALSE;
    glGetShaderiv(id, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return id;
    GLint length = 0;
    glGetShaderiv(id, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
    glGetShaderInfoLog(id, length, nullptr, log.data());
    std::string files;
    if (shader.Files().size() > 1) {
        // Compiler messages name a source string by number, so the log gets a list that maps
        // numbers to files; a shader made from a single file needs none.
        files = "source strings:";
        for (size_t i = 0; i < shader.Files().size(); ++i) {
            files.append(" ").append(std::to_string(i)).append(" ").append(shader.Files()[i]);
        }
        files += "\n";
    }
    Log::Error("Shader failed to compile: " + shader.Name() +
               (stage == GL_VERTEX_SHADER ? " (vertex)\n" : " (fragment)\n") + files + log);
    glDeleteShader(id);
    return 0;
}
}  // namespace

GlProgram::~GlProgram() {
    if (_program != 0) glDeleteProgram(_program);
}

std::string GlProgram::StageSource(const std::string& source, bool vertex, bool gles) {
    // Keep in step with scripts/check-shaders, which validates the same text.
    std::string text =
        gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler3D;\n"
             : "#version 330 core\n";
    // Tells the one source which stage it is compiled for. It has to come after #version, which
    // GLSL wants ahead of other directives and code.
    text += vertex ? "#define VERTEX 1\n" : "#define FRAGMENT 1\n";
    const std::string* prelude = ShaderSources::Find("Prelude");
    assert(prelude);
    text += *prelude;
    // Restarts the count after the Prelude, so compiler messages give lines of the shader's own
    // code. The newline in front ends a last Prelude line that has none.
    text += "\n#line 1\n";
    text += source;
    return text;
}

bool GlProgram::Build(const Shader& shader, bool gles) {
    const GLuint vs = CompileStage(shader, GL_VERTEX_SHADER, StageSource(shader.Source(), true, gles));
    // The fragment stage is skipped when the vertex stage failed, so an error common to both is
    // logged once.
    const GLuint fs =
        vs ? CompileStage(shader, GL_FRAGMENT_SHADER, StageSource(shader.Source(), false, gles)) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are just flagged for deletion here and go away with the program, so this
    // also covers the failed link below.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
        glGetProgramInfoLog(program, length, nullptr, log.data());
        Log::Error("Shader failed to link: " + shader.Name() + "\n" + log);
        glDeleteProgram(program);
        return false;
    }
    _program = program;
    CollectUniforms();
    return true;
}

void GlProgram::CollectUniforms() {
    GLint count = 0;
    glGetProgramiv(_program, GL_ACTIVE_UNIFORMS, &count);
    // glUniform1i below writes to the program in use. The new program stays bound, so a caller
    // that tracks the binding has to set it again.
    glUseProgram(_program);
    int32_t nextUnit = 0;
    for (GLint i = 0; i < count; ++i) {
        char buffer[256];
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(_program, static_cast<GLuint>(i), sizeof(buffer), &length, &size, &type, buffer);
        std::string name(buffer, static_cast<size_t>(length));
        // GL reports arrays with this suffix: _PointLightPositions[0] loses three characters and
        // then matches the frame list and the property id.
        if (name.size() > 3 && name.ends_with("[0]")) name.resize(name.size() - 3);
        const GLint location = glGetUniformLocation(_program, name.c_str());
        // Members of uniform blocks are active but have no location.
        if (location < 0) continue;
        if (name == "_ObjectToWorld") {
            _objectToWorld = location;
            continue;
        }
        if (name == "_WorldToObject") {
            _worldToObject = location;
            continue;
        }
        Uniform u{ShaderProperty::Id(name), location, type, size, -1};
        // Units count up from 0 in the order GL reports the samplers. Setting them once is enough
        // because uniform values stay with the program.
        if (IsSampler(type)) {
            u.textureUnit = nextUnit++;
            glUniform1i(location, u.textureUnit);
        }
        bool frame = false;
        for (std::string_view f : kFrameUniformNames) frame = frame || f == name;
        (frame ? _frameUniforms : _propertyUniforms).push_back(u);
    }
}

int32_t GlProgram::Location(const char* name) const { return glGetUniformLocation(_program, name); }

bool GlProgram::IsSampler(uint32_t glType) { return glType == GL_SAMPLER_2D || glType == GL_SAMPLER_3D; }

void GlProgram::SetValue(const Uniform& u, const PropertyBlock::Entry* e) {
    static const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const Vector4 v = e ? e->value : Vector4(0.0f);
    // Arrays come from the entry's data, as many elements as both sides have.
    const bool fromData = e && !e->data.empty() && (u.arraySize > 1 || e->type != PropertyType::Matrix);
    switch (u.glType) {
        case GL_FLOAT:
            if (fromData) {
                // Limited by both sides: a larger count would read past data, and GL rejects more
                // than one element for a uniform that is not an array.
                glUniform1fv(u.location, std::min<GLsizei>(u.arraySize, static_cast<GLsizei>(e->data.size())),
                             e->data.data());
            } else {
                glUniform1f(u.location, v.x);
            }
            break;
        case GL_FLOAT_VEC2:
            glUniform2f(u.location, v.x, v.y);
            break;
        case GL_FLOAT_VEC3:
            glUniform3f(u.location, v.x, v.y, v.z);
            break;
        case GL_FLOAT_VEC4:
            if (fromData) {
                // data holds four floats per element: 8 floats for an array of 4 give min(4, 8 /
                // 4) = 2 elements, and the other two keep their old values.
                glUniform4fv(u.location,
                             std::min<GLsizei>(u.arraySize, static_cast<GLsizei>(e->data.size() / 4)),
                             e->data.data());
            } else {
                glUniform4f(u.location, v.x, v.y, v.z, v.w);
            }
            break;
        case GL_INT:
        case GL_BOOL:
            // Truncates toward zero: 2.7 becomes 2, and a bool gets false from 0.5.
            glUniform1i(u.location, static_cast<GLint>(v.x));
            break;
        case GL_FLOAT_MAT4: {
            // The size test keeps GL from reading 16 floats out of shorter data.
            const bool matrix = e && e->type == PropertyType::Matrix && e->data.size() == 16;
            glUniformMatrix4fv(u.location, 1, GL_FALSE, matrix ? e->data.data() : kIdentity);
            break;
        }
        default:
            break;
    }
}

}  // namespace engine
