/*
 * Puts an outfit's icon on a card in the running scene and checks which picture it asks the server
 * for. An outfit is first stored in the models cache as JSON. The icon is then built from the
 * outfit id alone, so the picture's address can only come from that cached model. The game has to
 * be launched before either helper runs.
 */
#include "Avatar/GarmentIcon.h"
#include "Data/Json/GameJSONDocument.h"
#include "Data/Models/ModelsCache.h"
#include "Engine/Base/Director.h"
#include "Engine/Scene/Scene.h"
#include "Tests/Support/Journey.h"

namespace velloquin {
namespace {

constexpr std::int64_t kOutfitId = 41;

class GarmentIconJourney : public test::Journey {
protected:
    /// An icon of the outfit on a card of its own over the running game.
    engine::Ref<GarmentIcon> showOutfit(std::int64_t outfitId)
    {
        card_ = engine::make<engine::Node>();
        card_->setContentSize({300, 400});
        engine::director().getRunningScene()->addChild(card_);
        auto icon = engine::make<GarmentIcon>(std::vector<std::int32_t>{1, 2}, outfitId);
        card_->addChild(icon);
        game.settle();
        return icon;
    }

    // An ASSERT that fails here ends only this helper, not the test that called it.
    void addOutfit(const std::string& pictureUrl)
    {
        GameJSONDocument models;
        ASSERT_TRUE(models.Parse(R"([{"$": "UserOutfitData", "id": )" + std::to_string(kOutfitId) +
                                 R"(, "avatar_icon_url": ")" + pictureUrl + R"("}])"));
        ModelsCache::singleton()->storeModels(models);
    }

    ~GarmentIconJourney() override
    {
        // The running scene holds the card too, so dropping the reference alone would leave it
        // there.
        if (card_)
            card_->removeFromParent();
    }

    engine::Ref<engine::Node> card_;
};

TEST_F(GarmentIconJourney, AnOutfitPictureComesFromTheFolderOfThePhonesSize)
{
    game.launch();
    // The # in the stored address stands for the size folder: /look/#/ is requested as
    // /look/phone/.
    addOutfit(server.settings().contentBase + "/look/#/outfit_icon/1.jpg");
    const auto icon = showOutfit(kOutfitId);
    EXPECT_THAT(server.downloads("/look/phone/outfit_icon/1.jpg"), testing::SizeIs(1));
    EXPECT_TRUE(icon->isLoaded());
}

TEST_F(GarmentIconJourney, AnOutfitThatIsNotCachedStaysEmptyAndAsksForNothing)
{
    game.launch();
    server.clearJournal();
    // Id 42 was never stored, so the icon finds no address.
    const auto icon = showOutfit(kOutfitId + 1);
    EXPECT_FALSE(icon->isLoaded());
    EXPECT_THAT(server.downloads("outfit_icon"), testing::IsEmpty());
}

} // namespace
} // namespace velloquin
