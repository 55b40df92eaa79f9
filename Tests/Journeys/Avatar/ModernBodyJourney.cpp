#include "Avatar/AvatarPlacable.h"
#include "Avatar/AvatarPlacableLayout.h"
#include "Avatar/Mesh/SilhouetteMeshes.h"
#include "Data/Catalogue/BinaryDataManager.h"
#include "Engine/Base/Director.h"
#include "Engine/Scene/Scene.h"
#include "Layouts/Shell/GameApplication.h"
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

TEST_F(ModernBodyJourney, AGarmentFetchesTheMeshesOfTheBodyOnShowBeforeItsArchiveAndIsBent)
{
    game.launch();
    test::AvatarStage stage(game, server);
    const int id = stage.idOf("blazer");
    const std::string bodyType = bodyTypeOfAvatar(stage.avatar().getCurrentAvatarId());
    server.clearJournal();
    stage.wear({"blazer"});

    std::vector<std::string> meshes;
    std::size_t archiveAt = 0;
    const auto fetched = server.downloads();
    for (std::size_t i = 0; i < fetched.size(); ++i) {
        if (fetched[i].name.find("/mesh/") != std::string::npos)
            meshes.push_back(fetched[i].name);
        else if (fetched[i].name.find("/" + std::to_string(id) + "_hd.tar") != std::string::npos)
            archiveAt = i;
    }
    ASSERT_FALSE(meshes.empty());
    EXPECT_EQ(archiveAt, meshes.size()) << "the archive came before all meshes had arrived";
    for (const std::string& mesh : meshes)
        EXPECT_NE(mesh.find("/mesh/" + bodyType + "/"), std::string::npos) << mesh;
    EXPECT_TRUE(stage.avatar().isTextureReady());
    EXPECT_NE(stage.avatar().getMeshReport().find("     Mesh: "), std::string::npos);
}

TEST_F(ModernBodyJourney, ANewPlayerWhoseUserDataComesLastStillGetsTheMeshesOfTheBuiltInGarments)
{
    // A new install asks for the catalogues and the game data before the user data, which alone tells which bit of a
    // silhouette's mask each body type is: when it comes last, the garment downloads have been prepared already.
    game.holdReply("GetUserData");
    game.launch({.newInstall = true});
    game.waitUntil(
        [] {
            return BinaryDataManager::getInstance()->isAllDataInitialized() &&
                   GameApplication::getInstance()->getLoadingState() >= LoadingState::Garments;
        },
        "the catalogues and the game data");
    game.step(2); // The frames in which the loading steps would prepare the garment downloads without the user data.
    game.releaseReplies();
    game.waitUntil([] { return GameApplication::getInstance()->getIsGameLoaded(); }, "the end of loading");
    game.settle();

    // The built-in underwear, bra and hair are bent by these, which no download of theirs would fetch.
    const auto meshes = server.downloads("/mesh/");
    for (const char* silhouette : {"/17/", "/19/", "/24/"}) {
        const auto isOfSilhouette = [&](const auto& mesh) { return mesh.name.find(silhouette) != std::string::npos; };
        EXPECT_TRUE(std::ranges::any_of(meshes, isOfSilhouette)) << "no mesh of silhouette " << silhouette;
    }
    test::AvatarStage stage(game, server);
    game.settle();
    EXPECT_EQ(game.popupName(), "");
    EXPECT_EQ(stage.avatar().getMeshReport().find("File not found"), std::string::npos)
        << stage.avatar().getMeshReport();
}

TEST_F(ModernBodyJourney, ADamagedMeshAsksForARestartAndIsFetchedAgain)
{
    game.launch();
    test::AvatarStage stage(game, server);
    server.clearJournal();
    server.fault("/mesh/", Fault::Garbage);
    stage.wear({"blazer"});
    game.waitForPopup("ConnectionErrorPopup");
    // The blazer's pieces share the mesh: each is drawn unbent, and none takes the deleted file for a missing one.
    EXPECT_TRUE(stage.avatar().isTextureReady());
    EXPECT_EQ(stage.avatar().getMeshReport().find("File not found"), std::string::npos)
        << stage.avatar().getMeshReport();
    game.settle();
    const auto meshes = server.downloads("/mesh/");
    ASSERT_THAT(meshes, testing::SizeIs(2)) << "the damaged mesh was not fetched again";
    EXPECT_EQ(meshes[0].name, meshes[1].name);

    stage.avatar().RemoveGarment(stage.avatar().getGarmentInSlot(kSlotUpperOuter), false);
    stage.wear({"blazer"});
    EXPECT_TRUE(stage.avatar().isTextureReady());
    EXPECT_EQ(stage.avatar().getMeshReport().find("File not found"), std::string::npos)
        << stage.avatar().getMeshReport();
    EXPECT_THAT(server.downloads("/mesh/"), testing::SizeIs(2));
}

} // namespace
} // namespace velloquin
