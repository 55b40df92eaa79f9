// Any bytes as a layout file, which is then shown, touched, relabelled and torn down. No node may be left behind.

#include "Engine/Base/Director.h"
#include "Engine/Base/Log.h"
#include "Engine/Files/FileUtils.h"
#include "Engine/Input/EventDispatcher.h"
#include "Engine/Scene/Scene.h"
#include "Platform/UpdateHelper.h"
#include "Tests/Support/Folders.h"
#include "UI/Layout/PlacableLayout.h"
#include "UI/Layout/Placer.h"
#include "UI/Widgets/PlacableContainer.h"
#include "UI/Widgets/PlacableLabel.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace engine;
using namespace velloquin;

namespace {

Scene* startEngine(const std::filesystem::path& folder)
{
    setLogSink([](LogLevel, std::string_view, std::string_view) {});
    fileUtils().setWritablePath(folder);
    fileUtils().setSearchPaths({folder, test::buildFolder() / "package"});
    director().runScene(make<Scene>());
    director().setPreDrawCallback(&UpdateHelper::preDrawScene);
    Placer::setStage(1536, 2048);
    return director().getRunningScene();
}

void exercise(PlacableLayout* layout)
{
    PlacableLayout::runForEachChild(layout, [](Node* node) {
        if (auto* label = dynamic_cast<PlacableLabel*>(node)) {
            label->setText("Evening at the opera", Fit::Shrink);
            label->setText("Evening at the opera", Fit::GrowHeight);
        }
    });
    PlacableContainer::setOpacityOfChildren(layout, 128);
    eventDispatcher().dispatchTouch(TouchPhase::Began, {100, 100});
    eventDispatcher().dispatchTouch(TouchPhase::Moved, {100, 200});
    eventDispatcher().dispatchTouch(TouchPhase::Ended, {100, 200});
    director().runFrame();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const test::TemporaryFolder folder;
    static Scene* const scene = startEngine(folder.path());
    // Written as the game writes its files, so that the layout made next reads this input and not the last one.
    FileUtils::writeFile(folder.path() / "fuzzed.json", std::string_view(reinterpret_cast<const char*>(data), size));

    const int nodesBefore = Node::liveCount();
    PlacableLayout* layout = PlacableLayout::createAndParseLayout("fuzzed");
    scene->addChild(layout);
    exercise(layout);
    layout->removeFromParent();
    director().runFrame();
    if (Node::liveCount() != nodesBefore)
        std::abort();
    return 0;
}
