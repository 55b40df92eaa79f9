/*
 * Measures the engine's drawing and text layout. A frame of sprites and labels is compared with
 * the same quads sent straight to GL, whose geometry is gathered once, outside the timing, so its
 * frames hold little but the draw calls. Measuring a text at many sizes is compared with measuring
 * it at one.
 */
#include "Engine/Base/Director.h"
#include "Engine/Render/GL/LinkedProgram.h"
#include "Engine/Render/GL/Surface.h"
#include "Engine/Render/Program.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/Texture.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Text/Label.h"
#include "Engine/Text/ShapedText.h"
#include "Engine/Text/TextMesh.h"
#include "Tests/Benchmarks/Yardstick.h"
#include "Tests/Support/EngineFixture.h"

#include <GLES2/gl2.h>

using namespace engine;

namespace {

constexpr const char* kFont = "Tivro-Regular.ttf";
constexpr int kFramesPerRun = 10;

/// Quads that are ready in world coordinates, drawn with one call and no scene graph.
class BareBatch {
public:
    explicit BareBatch(Texture* texture) : texture_(texture) {}

    void add(const VertexQuad& quad, const Transform& toWorld)
    {
        // Taken before the quad's vertices are added, so it is the index of its first one: 0, then
        // 4, then 8. Indices have 16 bits, so a batch can address 65,536 vertices, or 16,384
        // quads; 2000 sprites use 8000 vertices.
        const auto first = static_cast<GLushort>(vertices_.size());
        // Two triangles that share the diagonal from bottom right to top left. The corner
        // constants have to match the order of the vertices in a VertexQuad, since they are added
        // in that order.
        for (const int corner : {kBottomLeft, kBottomRight, kTopLeft, kTopRight, kTopLeft, kBottomRight})
            indices_.push_back(static_cast<GLushort>(first + corner));
        for (const Vertex& vertex : quad)
            vertices_.push_back({toWorld.apply(vertex.position), vertex.color, vertex.texCoord});
    }

    // Needs at least one quad, a program in use and no buffers bound. The pointers are addresses
    // in the vectors, and with a buffer bound GL would take them as offsets into it.
    void draw() const
    {
        texture_->getSurface().bindToUnit(0);
        glVertexAttribPointer(gl::kPositionAttribute, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), &vertices_[0].position);
        glVertexAttribPointer(gl::kColorAttribute, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), &vertices_[0].color);
        glVertexAttribPointer(gl::kTexCoordAttribute, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), &vertices_[0].texCoord);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_SHORT, indices_.data());
    }

private:
    Ref<Texture> texture_;
    std::vector<Vertex> vertices_;
    std::vector<GLushort> indices_;
};

// Lays the label's text out afresh in the same font and size. The quads of all pages go into the
// one batch, which draws them with the single texture it was made with.
void addGlyphs(const Label& label, BareBatch& batch)
{
    const ShapedText text(label.getString(), label.getFontName(), true);
    TextLayout layout;
    layout.arrange(text, {label.getFontSize()});
    const TextMesh mesh(layout, 1, colors::kWhite, colors::kWhite);
    for (const TextMesh::Batch& page : mesh.batches()) {
        for (const VertexQuad& quad : page.quads)
            batch.add(quad, label.getNodeToWorldTransform());
    }
}

double secondsPerFrame(const std::function<void()>& drawFrame)
{
    const auto run = [&] {
        for (int frame = 0; frame < kFramesPerRun; ++frame) {
            drawFrame();
            // Waits until GL has carried out the frame, so the time covers the drawing and not
            // just the queueing of commands.
            glFinish();
        }
    };
    // An untimed first run takes the costs that only the first frames have.
    run();
    return yardstick::seconds(run) / kFramesPerRun;
}

} // namespace

YARDSTICK(FrameOfSpritesAndLabels)
{
    test::EngineDriver driver;
    renderer().setScreenDrawingEnabled(true);
    const Size screen = director().getWinSize();
    const auto scene = make<Scene>();
    director().runScene(scene);

    const auto sheet = make<Texture>(make<Image>(512, 512, std::vector<std::uint8_t>(512 * 512 * 4, 128)).get());
    BareBatch sprites(sheet);
    for (int index = 0; index < 2000; ++index) {
        const auto sprite = make<Sprite>(sheet.get(), Rect(index % 16 * 32, index / 16 % 16 * 32, 32, 32));
        // Forty sprites to a row: index 41 stands at x 20 + 17 = 37 and y 20 + 25 = 45.
        sprite->setPosition(Vec2(20 + index % 40 * 17, 20 + index / 40 * 25));
        scene->addChild(sprite);
        // The batch keeps the corners already transformed, so the sprite must have its position
        // and parent by now; moving it later wouldn't move the copy.
        sprites.add(sprite->getQuad(), sprite->getNodeToWorldTransform());
    }
    BareBatch glyphs(glyphAtlas().getSolidPatch().page);
    for (int index = 0; index < 200; ++index) {
        const auto label = make<Label>("Silk dress " + std::to_string(index), kFont, 22);
        label->setAnchorPoint(kAnchorBottomLeft);
        label->setPosition(Vec2(index % 4 * 180, index / 4 * 25));
        scene->addChild(label);
        addGlyphs(*label, glyphs);
    }
    // Timed before the bare drawing, which changes GL's bindings without going through the
    // renderer.
    const double ours = secondsPerFrame([&] { driver.step(); });

    gl::Surface target(static_cast<int>(screen.width), static_cast<int>(screen.height), nullptr);
    programCache().getStandardProgram()->getLinked()->use(screen, {}, {});
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    const double bare = secondsPerFrame([&] {
        target.clear(colors::kBlack);
        sprites.draw();
        glyphs.draw();
    });

    yardstick::report("frame_2000_sprites_200_labels", ours, bare, 1.5);
    director().runScene(nullptr);
}

YARDSTICK(MeasureATextAtManySizes)
{
    const test::EngineDriver driver;
    constexpr int kRepeats = 200;
    const auto measureAt = [](int sizes) {
        return yardstick::seconds([sizes] {
                   for (int repeat = 0; repeat < kRepeats; ++repeat) {
                       // Labels share the shapes of their texts, so each label would find this one shaped by the
                       // label before it: forgotten, each starts cold.
                       ShapedText::forgetShared();
                       const auto label = make<Label>("Dress for a garden party by the sea, and win a silk gown", kFont,
                                                      0, Size(600, 0));
                       // The sizes go 2, 4, 6 and so on, up to 300 for 150 steps. None comes twice
                       // for a label, so no step can simply return the size measured just before.
                       for (int step = 1; step <= sizes; ++step) {
                           label->setFontSize(static_cast<float>(2 * step));
                           benchmark::DoNotOptimize(label->getContentSize());
                       }
                   }
               }) /
               kRepeats;
    };
    // Cold means a new label with nothing shaped; reading the font file is not counted.
    const double once = measureAt(1);
    // A factor of 10 for 150 times the sizes holds only if most of the work for a text is shared
    // between its sizes.
    yardstick::report("measure_text_at_150_sizes", measureAt(150), once, 10);
}
