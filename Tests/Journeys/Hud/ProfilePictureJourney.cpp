/*
 * Builds profile pictures straight from stored models, without launching the game, and reads which
 * of the three level badges is visible and with what number.
 */
#include "Layouts/Profiles/ProfilePicLayout.h"
#include "Tests/Support/FrameworkRig.h"
#include "Tests/Support/Journey.h"
#include "UI/Pictures/DynamicButton.h"

namespace test {
namespace {

using namespace velloquin;
using Size = ProfilePicLayout::LevelSize;

class ProfilePictureJourney : public DeviceFixture {
protected:
    /// The badge that shows and its number; empty when none does.
    static std::string badgeOf(const ProfilePicLayout& picture)
    {
        for (const std::string name : {"level_small", "level", "level_big"}) {
            if (picture.find(name)->isVisible())
                return name + " " + picture.getText(name + ".txt");
        }
        return {};
    }
};

TEST_F(ProfilePictureJourney, TheBadgeTakesTheFirstLevelThatIsKnown)
{
    // User 7 is known by one kind of model and user 8 by another; user 9 has none, so the fallback
    // has to serve.
    FrameworkRig::storeModels(R"([{"$": "UserProfileData", "id": 7, "closet_level": 4, "user_photo": "null"},
                                  {"$": "UserFacebookProfileData", "id": 8, "closet_level": 9}])");
    // A stored level wins over the fallback: user 7 shows 4, not 12. No badge appears for a
    // fallback of 0 without a model, for user 0 even with a fallback, or for Size::None even with
    // a stored level.
    const struct {
        int userId;
        Size size;
        int fallback;
        const char* badge;
    } cases[] = {
        {7, Size::Normal, 12, "level 4"},   {8, Size::Small, 12, "level_small 9"},
        {9, Size::Big, 12, "level_big 12"}, {9, Size::Normal, 0, ""},
        {0, Size::Normal, 12, ""},          {7, Size::None, 0, ""},
    };
    for (const auto& [userId, size, fallback, badge] : cases) {
        const auto* picture = createLayout<ProfilePicLayout>(userId, nullptr, size, "profile_pic", fallback);
        EXPECT_EQ(badgeOf(*picture), badge) << "user " << userId;
        EXPECT_FALSE(picture->getBtn()->isVisible()) << "user " << userId << " has no picture";
    }

    // createLayout hands back a picture that is already laid out. Here showLevel must be set
    // before parseLayout reads it, so the two steps are taken apart.
    auto* withoutLevel = engine::create<ProfilePicLayout>(7, nullptr);
    withoutLevel->showLevel = false;
    withoutLevel->parseLayout();
    EXPECT_EQ(badgeOf(*withoutLevel), "");
}

} // namespace
} // namespace test
