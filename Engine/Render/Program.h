// A GL program, and the cache that shares programs by name.
#pragma once

#include "Engine/Render/Material.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

namespace gl {
class LinkedProgram;
}

/// GLSL ES 1.00, compiled when first drawn with. The standard vertex stage feeds the fragment stage
///
///     varying vec4 v_color;        // premultiplied
///     varying vec2 v_texCoord;
///     varying vec2 v_clipPosition; // -1 to 1 across the target
///
/// and the samplers `u_texture` and `u_mask` are bound to the material's two textures. A fragment stage declares those
/// it uses; a default float precision is supplied. A vertex stage of one's own gets the attributes `a_position`
/// (location 0, in world points), `a_color` (1) and `a_texCoord` (2), and `uniform mat4 u_projection`.
class Program : public Object {
public:
    Program(std::string name, std::string fragmentSource, std::string vertexSource = {});
    ~Program() override;

    const std::string& getName() const { return name_; }

    /// The value for every material that does not set its own, as of the moment its batch is drawn.
    void setUniform(const std::string& name, UniformValue value);
    const std::vector<Uniform>& getUniforms() const { return uniforms_; }

    /// The GL side, for the renderer; null when the sources do not compile.
    gl::LinkedProgram* getLinked();

private:
    std::string name_;
    std::string fragmentSource_;
    std::string vertexSource_;
    std::vector<Uniform> uniforms_;
    std::unique_ptr<gl::LinkedProgram> linked_;
};

class ProgramCache {
public:
    /// Loaded on first use from the packaged files key + ".frag" and, if there is one, key + ".vert". Null, and a
    /// report, when there is no such program.
    Program* getProgram(const std::string& key);
    void addProgram(const std::string& key, Program* program) { programs_[key] = program; }
    /// Texture colour times vertex colour: what a material without a program is drawn with.
    Program* getStandardProgram();

private:
    std::unordered_map<std::string, Ref<Program>> programs_;
    Ref<Program> standard_;
};

ProgramCache& programCache();

} // namespace engine
