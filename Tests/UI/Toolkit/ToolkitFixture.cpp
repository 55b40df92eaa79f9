/*
 * Builds layout files as JSON text, writes them to the scratch directory and shows the parsed
 * result in the running scene. The helpers nest: each returns one element as text, which a button,
 * a group or a whole layout can contain.
 */
#include "Tests/UI/Toolkit/ToolkitFixture.h"

#include "Engine/Files/FileUtils.h"
#include "Platform/UpdateHelper.h"

#include <fmt/format.h>

namespace test {

using namespace engine;
using namespace velloquin;

ToolkitFixture::ToolkitFixture(const GameDriver::Device& device) : DeviceFixture(device)
{
    UpdateHelper::install();
    // The host is in place before a derived fixture's members are set up, so layouts created there
    // can already use it.
    UIHost::install(&host);
}

ToolkitFixture::~ToolkitFixture()
{
    // Nodes go first, while the host is still installed, and the host is withdrawn before this
    // object is destroyed.
    scene.removeAllChildren();
    screen.step();
    UIHost::install(nullptr);
}

std::string ToolkitFixture::element(const std::string& klass, const std::string& name, Rect box,
                                    const std::string& more)
{
    // The comma is written only when more members follow, as JSON allows none before the closing
    // brace. Names go in unescaped, so they must not contain quotes.
    return fmt::format(R"({{"klass":"{}","name":"{}","x":{},"y":{},"w":{},"h":{}{}{}}})", klass, name, box.origin.x,
                       box.origin.y, box.size.width, box.size.height, more.empty() ? "" : ",", more);
}

std::string ToolkitFixture::quad(const std::string& name, Rect box, int rgb, const std::string& more)
{
    // All four corners get the same number, which gives one flat colour.
    return element("Quad", name, box,
                   fmt::format(R"("bl":{0},"br":{0},"tl":{0},"tr":{0}{1}{2})", rgb, more.empty() ? "" : ",", more));
}

std::string ToolkitFixture::label(const std::string& name, Rect box, int fontSize, const std::string& more)
{
    return element("TextField", name, box,
                   fmt::format(R"("font":"regular*","size":{}{}{})", fontSize, more.empty() ? "" : ",", more));
}

std::string ToolkitFixture::button(const std::string& name, Rect box)
{
    // The images and labels are placed relative to the button, so their boxes start at zero.
    const Rect whole(Vec2(), box.size);
    return element("Button", name, box,
                   fmt::format(R"("isEnabled":true,"texture":[{0},{1},{2}],"labels":[{3},{3},{3}])",
                               quad("", whole, 0xFF0000), quad("", whole, 0x00FF00), quad("", whole, 0x0000FF),
                               label("", whole, 20)));
}

std::string ToolkitFixture::group(const std::string& name, Rect box, const std::vector<std::string>& children)
{
    return element("Container", name, box, fmt::format(R"("children":[{}])", fmt::join(children, ",")));
}

void ToolkitFixture::writeFile(const std::string& name, const std::string& text)
{
    // A failed assertion leaves only this function; the test is marked as failed but the caller
    // goes on.
    ASSERT_TRUE(FileUtils::writeFile(screen.scratchDirectory() / name, text));
}

void ToolkitFixture::writeLayout(const std::string& name, const std::vector<std::string>& elements)
{
    writeFile(name + ".json",
              fmt::format(R"({{"stageInfo":{{"w":720,"h":1280}},"elements":[{}]}})", fmt::join(elements, ",")));
}

PlacableLayout* ToolkitFixture::show(const std::vector<std::string>& elements)
{
    writeLayout("shown", elements);
    PlacableLayout* layout = PlacableLayout::createAndParseLayout("shown");
    // A layout 1280 high goes to y = 0, and a shorter one is raised until its top meets the
    // window's.
    layout->setPositionY(Placer::winHeight - layout->getContentSize().height);
    scene.addChild(layout);
    return layout;
}

void ToolkitFixture::holdDrag(Vec2 from, Vec2 to)
{
    press(from);
    moveTo(to);
    // Thirty frames without movement let the finger's speed die away before a lift.
    screen.step(30);
}

} // namespace test
