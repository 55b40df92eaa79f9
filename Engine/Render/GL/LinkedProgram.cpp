/*
 * Compiles and links a pair of shaders, lists the uniforms that the linked program has, and sets
 * them before a draw. The constructor attaches both stages and links; it then either records the
 * uniforms as slots or leaves the compiler's and linker's messages in error_. use() walks those
 * slots and looks up a value for each by name.
 */
#include "Engine/Render/GL/LinkedProgram.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <array>

namespace engine::gl {

namespace {

using TextBuffer = std::array<char, 1024>;

const UniformValue* findValue(std::span<const Uniform> uniforms, const std::string& name)
{
    const auto found = std::ranges::find(uniforms, name, &Uniform::name);
    return found == uniforms.end() ? nullptr : &found->value;
}

// The type is the one the shader declared, and decides how many components are read. Integers and
// samplers are held as floats too, so a sampler's 1 becomes texture unit 1.
void upload(GLint location, GLenum type, const UniformValue& value)
{
    const float* components = value.components.data();
    switch (type) {
    case GL_FLOAT:
        return glUniform1fv(location, 1, components);
    case GL_FLOAT_VEC2:
        return glUniform2fv(location, 1, components);
    case GL_FLOAT_VEC3:
        return glUniform3fv(location, 1, components);
    case GL_FLOAT_VEC4:
        return glUniform4fv(location, 1, components);
    case GL_INT:
    case GL_BOOL:
    case GL_SAMPLER_2D:
        return glUniform1i(location, static_cast<GLint>(components[0]));
    default:
        return;
    }
}

} // namespace

LinkedProgram::LinkedProgram(const std::string& vertexSource, const std::string& fragmentSource)
    : program_(glCreateProgram())
{
    attach(GL_VERTEX_SHADER, vertexSource);
    attach(GL_FRAGMENT_SHADER, fragmentSource);
    // Locations take effect at the next link, so they are bound before it. Fixed numbers let the
    // painter describe vertices alike for all programs.
    glBindAttribLocation(program_, kPositionAttribute, "a_position");
    glBindAttribLocation(program_, kColorAttribute, "a_color");
    glBindAttribLocation(program_, kTexCoordAttribute, "a_texCoord");
    glBindAttribLocation(program_, kDepthAttribute, "a_w");
    glLinkProgram(program_);

    GLint linked = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    if (linked) {
        findSlots();
        return;
    }
    TextBuffer log{};
    glGetProgramInfoLog(program_, log.size(), nullptr, log.data());
    error_ += std::string("not linked: ") + log.data();
}

LinkedProgram::~LinkedProgram()
{
    if (isLive())
        glDeleteProgram(program_);
}

void LinkedProgram::attach(unsigned stage, const std::string& source)
{
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);

    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        TextBuffer log{};
        glGetShaderInfoLog(shader, log.size(), nullptr, log.data());
        error_ += log.data();
    }
    glAttachShader(program_, shader);
    // This only marks the shader; GL keeps it until the program it is attached to lets go.
    glDeleteShader(shader);
}

void LinkedProgram::findSlots()
{
    GLint count = 0;
    glGetProgramiv(program_, GL_ACTIVE_UNIFORMS, &count);
    for (GLint index = 0; index < count; ++index) {
        TextBuffer buffer{};
        GLint elements = 0;
        GLenum type = 0;
        glGetActiveUniform(program_, index, buffer.size(), nullptr, &elements, &type, buffer.data());
        const std::string name = buffer.data();
        const GLint location = glGetUniformLocation(program_, name.c_str());
        // The projection is kept apart because use() works it out from the target. u_mask falls
        // back to unit 1, where the painter binds the mask; other samplers fall back to unit 0,
        // the picture's.
        if (name == "u_projection")
            projection_ = location;
        else
            slots_.push_back({name, location, type, name == "u_mask" ? 1.f : 0.f});
    }
}

void LinkedProgram::use(Size targetSize, std::span<const Uniform> defaults, std::span<const Uniform> overrides) const
{
    // Must come first, as the glUniform calls act on the program in use.
    glUseProgram(program_);
    const float xScale = 2 / targetSize.width;
    const float yScale = 2 / targetSize.height;
    // Column by column, this takes pixels to GL's -1 to 1: at a width of 800, x = 0 gives -1 and x
    // = 800 gives 2 - 1 = 1.
    const std::array<float, 16> projection{xScale, 0, 0, 0, 0, yScale, 0, 0, 0, 0, 1, 0, -1, -1, 0, 1};
    glUniformMatrix4fv(projection_, 1, GL_FALSE, projection.data());

    for (const Slot& slot : slots_) {
        const UniformValue* value = findValue(overrides, slot.name);
        if (!value)
            value = findValue(defaults, slot.name);
        upload(slot.location, slot.type, value ? *value : slot.fallback);
    }
}

} // namespace engine::gl
