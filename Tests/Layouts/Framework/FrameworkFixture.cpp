#include "Tests/Layouts/Framework/FrameworkFixture.h"

#include "UI/MainScene.h"

namespace test {

FrameworkFixture::Names FrameworkFixture::popupsOnLayer()
{
    Names names;
    for (engine::Node* child : velloquin::MainScene::gameLayer()->getChildren()) {
        if (auto* popup = dynamic_cast<velloquin::PopupScene*>(child))
            names.push_back(popup->objectType);
    }
    return names;
}

std::shared_ptr<FrameworkFixture::Names> FrameworkFixture::record(std::initializer_list<const char*> events)
{
    auto heard = std::make_shared<Names>();
    for (const char* name : events) {
        engine::eventDispatcher().addCustomEventListener(name, [heard](engine::CustomEvent* event) {
            heard->push_back(event->getEventName() + " " + *static_cast<std::string*>(event->getUserData()));
        });
    }
    return heard;
}

} // namespace test
