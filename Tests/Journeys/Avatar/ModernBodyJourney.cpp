#include "Avatar/AvatarPlacable.h"
#include "Avatar/AvatarPlacableLayout.h"
#include "Engine/Base/Director.h"
#include "Engine/Scene/Scene.h"
#include "Tests/Support/AvatarStage.h"
#include "Tests/Support/Journey.h"

namespace velloquin {
namespace {

using Fault = test::TestServer::Fault;

class ModernBodyJourney : public test::Journey {
protected:
    ModernBodyJourney() : Journey({.interfaceVersion = 3}) {}

    /// A figure of the person over the running game, not waited for.
    Avatar& showPerson(int personId)
    {
        layout_ = engine::make<AvatarPlacableLayout>();
        engine::director().getRunningScene()->addChild(layout_, 10'000);
        layout_->getHolder()->createAvatar(personId, true);
        return *layout_->getAvatar();
    }

    ~ModernBodyJourney() override
    {
        if (layout_)
            layout_->removeFromParent();
    }

    engine::Ref<AvatarPlacableLayout> layout_;
};

TEST_F(ModernBodyJourney, ABodyWhosePicturesAreOnDiskIsShownAgainAtOnce)
{
    game.launch();
    {
        test::AvatarStage first(game, server);
    }
    const std::size_t fetched = server.downloads("/avatar/").size();
    test::AvatarStage again(game, server);
    EXPECT_TRUE(again.avatar().isBodyReady());
    EXPECT_EQ(server.downloads("/avatar/").size(), fetched) << "a picture on disk was fetched again";
}

TEST_F(ModernBodyJourney, ABodyPictureThatFailsLeavesTheBodyUnreadyAndOffersARestart)
{
    game.launch();
    server.fault("/avatar/", Fault::HttpError, test::TestServer::kAlways, 404);
    const Avatar& avatar = showPerson(3);
    game.waitForPopup("ConnectionErrorPopup");
    EXPECT_FALSE(avatar.isBodyReady());
    EXPECT_FALSE(avatar.isTextureReady());
}

} // namespace
} // namespace velloquin
