/*
 * Opens a chat picture in the zoom popup, on a phone and on a tablet, and checks its download, its
 * framing and both ways of leaving it. The fixture builds the scene data from a URL and pushes the
 * popup; the test then waits for the picture itself to display before it counts downloads or
 * measures boxes. The first opening ends with the back key and the second, of the same URL, with
 * the cross.
 */
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/PopupScenes/Chat/ChatZoomPopup.h"
#include "Layouts/PopupScenes/Chat/ChatZoomPopupSceneData.h"
#include "Tests/Support/Journey.h"
#include "UI/Pictures/DynamicButton.h"

#include <gmock/gmock.h>

using namespace velloquin;
using testing::SizeIs;

namespace {

class ChatPicturesJourney : public test::Journey, public testing::WithParamInterface<desktop::DeviceProfile> {
protected:
    engine::Rect boxOf(const char* path) { return game.waitFor(path).getWorldBoundingBox(); }

    void zoomInto(const std::string& url)
    {
        auto data = engine::make<ChatZoomPopupSceneData>();
        data->imageURL = url;
        sceneStack().pushPopup("ChatZoomPopup", "chat_zoom", data);
        game.waitForPopup("ChatZoomPopup");
    }
};

TEST_P(ChatPicturesJourney, APictureOpensAtFullSizeAndTheBackKeyClosesIt)
{
    game.launch({.device = {.profile = GetParam()}});
    const std::string url = server.control("sample_look")["url"].GetString();
    zoomInto(url);
    game.waitUntil(
        [this] {
            const auto* picture = game.find<DynamicButton>("img");
            return picture && picture->isDisplayingContent();
        },
        "the picture");
    // Counted once the picture displays, so a second fetch made on the way there would show up
    // here as a size of 2.
    EXPECT_THAT(server.downloads("look/share/"), SizeIs(1));
    game.screenshot("ChatZoomPopup");
    // The mount shows the same margin of paper on every side of the picture, with no band above it, and the cross
    // stands off the mount.
    const engine::Rect mount = boxOf("container.bg_quad");
    const engine::Rect picture = boxOf("img");
    const float margin = picture.minX() - mount.minX();
    EXPECT_GT(margin, 0);
    // The left margin is the yardstick: if it is 20, the right, top and bottom margins may each
    // lie between 19 and 21.
    for (const float side :
         {mount.maxX() - picture.maxX(), mount.maxY() - picture.maxY(), picture.minY() - mount.minY()})
        EXPECT_NEAR(side, margin, 1);
    EXPECT_FALSE(boxOf("btn_close").intersects(mount));
    game.back();
    game.waitForNoPopup();

    zoomInto(url);
    game.tap("btn_close");
    game.waitForNoPopup();
}

INSTANTIATE_TEST_SUITE_P(On, ChatPicturesJourney, testing::Values(test::kPhone, test::kTablet),
                         [](const auto& device) { return std::string(device.param.name); });

} // namespace
