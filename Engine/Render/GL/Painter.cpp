/*
 * Draws batches of quads that share a material, and copies a surface to the window. paint()
 * chooses the program, binds target and textures, sets scissor, blend factors and uniforms, then
 * cuts the batch into runs with and without blending. copyToWindow() sets up its own state
 * instead. Both end in submit(), which uploads the vertices and draws them with whatever program,
 * textures and blending its caller has set. The index buffer is filled once, in the constructor,
 * and serves every draw.
 */
#include "Engine/Render/GL/Painter.h"

#include "Engine/Render/Coverage.h"
#include "Engine/Render/GL/LinkedProgram.h"
#include "Engine/Render/Program.h"
#include "Engine/Render/Texture.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine::gl {

namespace {

/// As many as 16-bit indices can reach.
constexpr std::size_t kMaxQuadsPerCall = 65536 / 4;
// Two triangles that share the diagonal from bottom right to top left.
constexpr std::array<GLushort, 6> kQuadIndices{kBottomLeft, kBottomRight, kTopLeft, kTopRight, kTopLeft, kBottomRight};
// Stands in for a missing texture or mask, since multiplying by white changes nothing.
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
    // The enumerator's value is the index, so this order has to follow that of BlendFactor.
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
    // Clipping to the target also keeps width and height from going negative, which glScissor
    // rejects.
    const Rect box = scissor->intersection({0, 0, target.width(), target.height()});
    const auto pixel = [](float edge) { return static_cast<GLint>(std::lround(edge)); };
    glEnable(GL_SCISSOR_TEST);
    // Edges are rounded, not sizes, so that neighbouring boxes meet without gap or overlap. From
    // 0.4 to 10.6 gives 0 to 11, and a box that starts at 10.6 starts at 11 too.
    glScissor(pixel(box.minX()), pixel(box.minY()), pixel(box.maxX()) - pixel(box.minX()),
              pixel(box.maxY()) - pixel(box.minY()));
}

void describeAttribute(AttributeLocation location, GLint components, GLenum type, std::size_t offset)
{
    glEnableVertexAttribArray(location);
    // Bytes are normalised, so a colour's 255 reaches the shader as 1. The last argument is an
    // offset into the bound vertex buffer, not an address.
    glVertexAttribPointer(location, components, type, type == GL_UNSIGNED_BYTE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offset));
}

/// Opaque quads smaller than this stay in the blended run around them: a draw call of their own would cost more than
/// blending them.
constexpr float kLeastUnblendedArea = 64 * 64;

/// Whether the quad is drawn without blending. A flat quad of an opaque colour, or an opaque picture, gives the same
/// pixels that way, without reading the target, which software GL does slowly. Those of a batch that are all opaque
/// are drawn so whatever their size.
bool isOpaqueRun(const Material& material, const VertexQuad& quad, bool wholeBatchOpaque)
{
    if (!engine::hidesWhatIsBeneath(material, quad))
        return false;
    if (wholeBatchOpaque)
        return true;
    const Rect bounds = boundsOf(quad);
    // The limit is 4096 square units: 100 x 50 is drawn unblended, 60 x 60 stays with its
    // neighbours.
    return bounds.size.width * bounds.size.height >= kLeastUnblendedArea;
}

/// The pixels of the quads' bounds that the clip and the target let through.
std::uint64_t pixelsWithin(std::span<const VertexQuad> quads, const std::optional<Rect>& scissor, const Surface& target)
{
    Rect clip{0, 0, static_cast<float>(target.width()), static_cast<float>(target.height())};
    if (scissor)
        clip = clip.intersection(*scissor);
    // Summed as a double and rounded once at the end, so that fractions add up: two quads of half
    // a pixel count as one. Overlapping quads count each time.
    double pixels = 0;
    for (const VertexQuad& quad : quads) {
        const Rect shown = boundsOf(quad).intersection(clip);
        if (shown.size.width > 0 && shown.size.height > 0)
            pixels += static_cast<double>(shown.size.width) * shown.size.height;
    }
    return static_cast<std::uint64_t>(std::llround(pixels));
}

} // namespace

Painter::Painter() : white_(1, 1, kWhitePixel.data()), flatProgram_(make<Program>("flat", kFlatFragment))
{
    std::vector<GLushort> indices;
    indices.reserve(kMaxQuadsPerCall * kQuadIndices.size());
    // Quad 1 uses vertices 4 to 7, and the last, 16383, ends at 65535, the highest index a
    // GLushort holds.
    for (std::size_t quad = 0; quad < kMaxQuadsPerCall; ++quad) {
        for (const GLushort corner : kQuadIndices)
            indices.push_back(static_cast<GLushort>(quad * 4 + corner));
    }
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    // GL copies the data, so the vector may go when the constructor ends.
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
    // The material's own program wins; otherwise a texture decides between the standard program
    // and the flat one.
    Program* program = material.program;
    if (!program)
        program = material.texture ? programCache().getStandardProgram() : flatProgram_.get();
    const LinkedProgram* linked = program->getLinked();
    // Without a linked program nothing is drawn or counted, and no state has been touched yet.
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
    glBlendFuncSeparate(toGL(blend.sourceColor), toGL(blend.destinationColor), toGL(blend.sourceAlpha),
                        toGL(blend.destinationAlpha));
    linked->use({target.width(), target.height()}, program->getUniforms(),
                material.uniforms ? std::span(*material.uniforms) : std::span<const Uniform>());
    if (counts_) {
        counts_->textureSwitches += &texture != lastTexture_ ? 1 : 0;
        counts_->programSwitches += program != lastProgram_ ? 1 : 0;
    }
    // Kept up even while nothing is counted, so that counting switched on later compares with the
    // real last call. The pointers are only compared, never followed.
    lastTexture_ = &texture;
    lastProgram_ = program;

    // A batch of one material may mix opaque quads with others, as a popup's dim and its card: the large opaque ones
    // are drawn without blending, in their turn, so that only the others read the target.
    const bool wholeBatchOpaque = std::ranges::all_of(
        quads, [&material](const VertexQuad& quad) { return engine::hidesWhatIsBeneath(material, quad); });
    // Runs are taken in order, so later quads still cover earlier ones. A large opaque quad, a 20
    // x 20 opaque one and a translucent one make two runs: the first alone without blending, then
    // the other two with it.
    while (!quads.empty()) {
        const bool opaque = isOpaqueRun(material, quads.front(), wholeBatchOpaque);
        std::size_t length = 1;
        while (length < quads.size() && isOpaqueRun(material, quads[length], wholeBatchOpaque) == opaque)
            ++length;
        const auto run = quads.first(length);
        if (opaque)
            glDisable(GL_BLEND);
        else
            glEnable(GL_BLEND);
        // Pixels are counted here because submit() does not know whether the run is blended; it
        // counts the draw calls itself.
        if (counts_) {
            const std::uint64_t pixels = pixelsWithin(run, scissor, target);
            counts_->pixelsFilled += pixels;
            counts_->pixelsBlended += opaque ? 0 : pixels;
        }
        submit(run);
        quads = quads.subspan(length);
    }
}

void Painter::copyToWindow(const Surface& source, const Rect& viewport)
{
    const LinkedProgram* linked = programCache().getStandardProgram()->getLinked();
    if (!linked)
        return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // glClear obeys the scissor, so a box left over from paint() would keep part of the window
    // from being cleared.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glViewport(static_cast<GLint>(viewport.minX()), static_cast<GLint>(viewport.minY()),
               static_cast<GLsizei>(viewport.size.width), static_cast<GLsizei>(viewport.size.height));
    source.bindToUnit(0);
    // A target of 1 x 1 makes the unit square fill the whole viewport, whatever its size in
    // pixels.
    linked->use({1, 1}, {}, {});
    // The rectangle runs from y = 1 down to y = 0, so its bottom and top edges change places in
    // the copy.
    const VertexQuad bottomRowFirst = makeQuad({0, 1, 1, -1});
    submit({&bottomRowFirst, 1});
}

void Painter::noteClear(bool screen)
{
    if (!counts_)
        return;
    // A screen clear adds to both totals.
    ++counts_->clears;
    counts_->screenClears += screen ? 1 : 0;
}

void Painter::submit(std::span<const VertexQuad> quads)
{
    // Attribute pointers refer to the buffer bound when they are set, so binding comes first.
    // Refilling that same buffer below leaves them valid.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    describeAttribute(kPositionAttribute, 2, GL_FLOAT, offsetof(Vertex, position));
    describeAttribute(kColorAttribute, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, color));
    describeAttribute(kTexCoordAttribute, 2, GL_FLOAT, offsetof(Vertex, texCoord));
    describeAttribute(kDepthAttribute, 1, GL_FLOAT, offsetof(Vertex, w));
    while (!quads.empty()) {
        // 40000 quads go out as 16384, 16384 and 7232. Each part replaces the vertices before it,
        // so its indices start from 0 again.
        const auto part = quads.first(std::min(quads.size(), kMaxQuadsPerCall));
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(part.size_bytes()), part.data(), GL_STREAM_DRAW);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(part.size() * kQuadIndices.size()), GL_UNSIGNED_SHORT,
                       nullptr);
        ++drawCalls_;
        if (counts_)
            ++counts_->drawCalls;
        quads = quads.subspan(part.size());
    }
}

} // namespace engine::gl
