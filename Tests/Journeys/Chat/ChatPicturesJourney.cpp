#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/PopupScenes/Chat/ChatZoomPopup.h"
#include "Layouts/PopupScenes/Chat/ChatZoomPopupSceneData.h"
#include "Tests/Support/Journey.h"
#include "UI/Pictures/DynamicButton.h"

#include <gmock/gmock.h>

using namespace velloquin;
using testing::SizeIs;

namespace {

class ChatPicturesJourney : public test::Journey {
protected:
    void zoomInto(const std::string& url)
    {
        auto data = engine::make<ChatZoomPopupSceneData>();
        data->imageURL = url;
        sceneStack().pushPopup("ChatZoomPopup", "chat_zoom", data);
        game.waitForPopup("ChatZoomPopup");
    }
};

TEST_F(ChatPicturesJourney, APictureOpensAtFullSizeAndTheBackKeyClosesIt)
{
    game.launch();
    const std::string url = server.control("sample_look")["url"].GetString();
    zoomInto(url);
    game.waitUntil(
        [this] {
            const auto* picture = game.find<DynamicButton>("img");
            return picture && picture->isDisplayingContent();
        },
        "the picture");
    EXPECT_THAT(server.downloads("look/share/"), SizeIs(1));
    game.screenshot("ChatZoomPopup");
    game.back();
    game.waitForNoPopup();

    zoomInto(url);
    game.tap("btn_close");
    game.waitForNoPopup();
}

} // namespace
