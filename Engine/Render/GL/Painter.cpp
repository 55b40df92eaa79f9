#include "Engine/Render/GL/Painter.h"

#include "Engine/Render/Coverage.h"
#include "Engine/Render/GL/LinkedProgram.h"
#include "Engine/Render/Program.h"
#include "Engine/Render/Texture.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstddef>

namespace engine::gl {

namespace {

/// As many as 16-bit indices can reach.
constexpr std::size_t kMaxQuadsPerCall = 65536 / 4;
constexpr std::array<GLushort, 6> kQuadIndices{kBottomLeft, kBottomRight, kTopLeft, kTopRight, kTopLeft, kBottomRight};
constexpr std::array<std::uint8_t, 4> kWhitePixel{255, 255, 255, 255};

constexpr const char* kFlatFragment = R"(
varying vec4 v_color;

void main()
{
    gl_FragColor = v_color;
}
)";

GLenum toGL(BlendFactor factor)
{
    static constexpr std::array<GLenum, 10> kInOrder{GL_ZERO,      GL_ONE,
                                                     GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA,
                                                     GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR,
                                                     GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA,
                                                     GL_DST_COLOR, GL_ONE_MINUS_DST_COLOR};
    return kInOrder[static_cast<std::size_t>(factor)];
}

void applyScissor(const std::optional<Rect>& scissor, const Surface& target)
{
    if (!scissor) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const Rect box = scissor->intersection({0, 0, target.width(), target.height()});
    const auto pixel = [](float edge) { return static_cast<GLint>(std::lround(edge)); };
    glEnable(GL_SCISSOR_TEST);
    glScissor(pixel(box.minX()), pixel(box.minY()), pixel(box.maxX()) - pixel(box.minX()),
              pixel(box.maxY()) - pixel(box.minY()));
}

void describeAttribute(AttributeLocation location, GLint components, GLenum type, std::size_t offset)
{
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, components, type, type == GL_UNSIGNED_BYTE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offset));
}

/// A flat quad of an opaque colour, or an opaque picture, is drawn without blending: the same pixels, without reading
/// the target, which software GL does slowly.
bool hidesWhatIsBeneath(const Material& material, std::span<const VertexQuad> quads)
{
    return std::ranges::all_of(
        quads, [&material](const VertexQuad& quad) { return engine::hidesWhatIsBeneath(material, quad); });
}

} // namespace

Painter::Painter() : white_(1, 1, kWhitePixel.data()), flatProgram_(make<Program>("flat", kFlatFragment))
{
    std::vector<GLushort> indices;
    indices.reserve(kMaxQuadsPerCall * kQuadIndices.size());
    for (std::size_t quad = 0; quad < kMaxQuadsPerCall; ++quad) {
        for (const GLushort corner : kQuadIndices)
            indices.push_back(static_cast<GLushort>(quad * 4 + corner));
    }
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(std::span(indices).size_bytes()), indices.data(),
                 GL_STATIC_DRAW);
}

Painter::~Painter()
{
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
}

void Painter::paint(Surface& target, const std::optional<Rect>& scissor, const Material& material,
                    std::span<const VertexQuad> quads)
{
    Program* program = material.program;
    if (!program)
        program = material.texture ? programCache().getStandardProgram() : flatProgram_.get();
    const LinkedProgram* linked = program->getLinked();
    if (!linked)
        return;

    // A surface's first use binds things of its own, so both are fetched before anything is bound.
    const Surface& texture = material.texture ? material.texture->getSurface() : white_;
    const Surface& mask = material.mask ? material.mask->getSurface() : white_;
    target.bindAsTarget();
    mask.bindToUnit(1);
    texture.bindToUnit(0);
    applyScissor(scissor, target);

    const Blend& blend = material.blend;
    if (hidesWhatIsBeneath(material, quads))
        glDisable(GL_BLEND);
    else
        glEnable(GL_BLEND);
    glBlendFuncSeparate(toGL(blend.sourceColor), toGL(blend.destinationColor), toGL(blend.sourceAlpha),
                        toGL(blend.destinationAlpha));
    linked->use({target.width(), target.height()}, program->getUniforms(),
                material.uniforms ? std::span(*material.uniforms) : std::span<const Uniform>());
    submit(quads);
}

void Painter::copyToWindow(const Surface& source, const Rect& viewport)
{
    const LinkedProgram* linked = programCache().getStandardProgram()->getLinked();
    if (!linked)
        return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glViewport(static_cast<GLint>(viewport.minX()), static_cast<GLint>(viewport.minY()),
               static_cast<GLsizei>(viewport.size.width), static_cast<GLsizei>(viewport.size.height));
    source.bindToUnit(0);
    linked->use({1, 1}, {}, {});
    const VertexQuad bottomRowFirst = makeQuad({0, 1, 1, -1});
    submit({&bottomRowFirst, 1});
}

void Painter::submit(std::span<const VertexQuad> quads)
{
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    describeAttribute(kPositionAttribute, 2, GL_FLOAT, offsetof(Vertex, position));
    describeAttribute(kColorAttribute, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, color));
    describeAttribute(kTexCoordAttribute, 2, GL_FLOAT, offsetof(Vertex, texCoord));
    describeAttribute(kDepthAttribute, 1, GL_FLOAT, offsetof(Vertex, w));
    while (!quads.empty()) {
        const auto part = quads.first(std::min(quads.size(), kMaxQuadsPerCall));
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(part.size_bytes()), part.data(), GL_STREAM_DRAW);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(part.size() * kQuadIndices.size()), GL_UNSIGNED_SHORT,
                       nullptr);
        ++drawCalls_;
        quads = quads.subspan(part.size());
    }
}

} // namespace engine::gl
