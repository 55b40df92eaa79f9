/*
 * Keeps the GLSL text of a program and links it only when getLinked is first called with a GL
 * context. The cache loads that text by key and shares the program. Text and uniform values stay
 * in the Program, so they outlast any one link, and getLinked builds a new one when the old is no
 * longer live.
 */
#include "Engine/Render/Program.h"

#include "Engine/Base/Diagnostics.h"
#include "Engine/Base/Immortal.h"
#include "Engine/Files/FileUtils.h"
#include "Engine/Render/GL/LinkedProgram.h"

#include <algorithm>

namespace engine {

namespace {

// GL divides by w again: 0.5 with a_w 2 goes out as 1 with w 2 and lands on 0.5. The clip position
// is taken before that factor.
constexpr const char* kStandardVertex = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
attribute float a_w;
uniform mat4 u_projection;
varying vec4 v_color;
varying vec2 v_texCoord;
varying vec2 v_clipPosition;

void main()
{
    // A point seen in perspective carries its depth factor, so that GL interpolates true to the perspective.
    vec4 placed = u_projection * a_position;
    gl_Position = placed * a_w;
    v_color = a_color;
    v_texCoord = a_texCoord;
    v_clipPosition = placed.xy;
}
)";

constexpr const char* kStandardFragment = R"(
uniform sampler2D u_texture;
varying vec4 v_color;
varying vec2 v_texCoord;

void main()
{
    gl_FragColor = v_color * texture2D(u_texture, v_texCoord);
}
)";

// GLSL ES gives a fragment stage no default float precision. The #line restarts the count, so that
// compile messages leave these lines out.
constexpr const char* kFragmentPreamble = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
#line 1
)";

} // namespace

Program::Program(std::string name, std::string fragmentSource, std::string vertexSource)
    : name_(std::move(name)), fragmentSource_(std::move(fragmentSource)), vertexSource_(std::move(vertexSource))
{}

Program::~Program() = default;

void Program::setUniform(const std::string& name, UniformValue value)
{
    if (const auto found = std::ranges::find(uniforms_, name, &Uniform::name); found != uniforms_.end())
        found->value = value;
    else
        uniforms_.push_back({name, value});
}

gl::LinkedProgram* Program::getLinked()
{
    if (gl::currentContext() == 0)
        return nullptr;
    // A failed link is kept too, so its error is reported once while it stays live, not at each
    // draw.
    if (!linked_ || !linked_->isLive()) {
        linked_ = std::make_unique<gl::LinkedProgram>(vertexSource_.empty() ? kStandardVertex : vertexSource_,
                                                      kFragmentPreamble + fragmentSource_);
        if (!linked_->error().empty())
            reportAssetProblem(AssetProblem::BadProgram, name_ + ": " + linked_->error());
    }
    return linked_->error().empty() ? linked_.get() : nullptr;
}

Program* ProgramCache::getProgram(const std::string& key)
{
    if (const auto found = programs_.find(key); found != programs_.end())
        return found->second;
    auto fragment = fileUtils().readFile(key + ".frag");
    // A failed load leaves no entry, so the next call tries the file again.
    if (!fragment) {
        reportAssetProblem(AssetProblem::MissingFile, key + ".frag");
        return nullptr;
    }
    return programs_[key] = make<Program>(key, std::move(*fragment), fileUtils().getStringFromFile(key + ".vert"));
}

Program* ProgramCache::getStandardProgram()
{
    if (!standard_)
        standard_ = make<Program>("standard", kStandardFragment);
    return standard_;
}

ProgramCache& programCache()
{
    return immortal<ProgramCache>();
}

} // namespace engine
