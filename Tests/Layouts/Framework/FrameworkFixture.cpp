/*
 * Reads popup names off the game layer's children and logs tutorial events into a shared list, so
 * that tests can compare both as plain strings.
 */
#include "Tests/Layouts/Framework/FrameworkFixture.h"

#include "Tests/Support/TutorialEvents.h"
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
    // Shared, because each listener keeps its own copy of the pointer and may append long after
    // this function has returned.
    auto heard = std::make_shared<Names>();
    for (const char* name : events) {
        hearTutorialEvent(name, [heard, event = std::string(name)](const velloquin::GuidedFlowPayload& payload) {
            heard->push_back(event + " " + payload.text);
        });
    }
    return heard;
}

} // namespace test
