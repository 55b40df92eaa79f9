/*
 * Walks from a garment's page to a look, on to another garment and back again, once for each
 * pairing of window shape and body version listed at the end. The fixture hands the version to
 * DetailsJourney as it is constructed, and the test hands the device to launch, so both are
 * settled before the first page opens. The walk is one sequence: each step starts from the page
 * that the step before left on top.
 */
#include "Avatar/Avatar.h"
#include "Avatar/AvatarPlacableLayout.h"
#include "Tests/Journeys/Details/DetailsJourney.h"

namespace velloquin {
namespace {

using test::kGarmentPage;
using test::kLookPage;

struct Setting {
    const char* name;
    desktop::DeviceProfile device;
    int interfaceVersion;
};

/// Both pages on each shape of window, with the classic and the modern body.
class PagesJourney : public test::DetailsJourney, public testing::WithParamInterface<Setting> {
protected:
    PagesJourney() : DetailsJourney({.interfaceVersion = GetParam().interfaceVersion}) {}

    // Puts the body version into the picture's name, so "garment_page" becomes "garment_page_v2"
    // or "garment_page_v3" and the two bodies do not share a name.
    void photograph(const std::string& name)
    {
        game.screenshot(name + "_v" + std::to_string(GetParam().interfaceVersion));
    }
};

TEST_P(PagesJourney, AGarmentLeadsToALookAndToAnotherGarmentAndBack)
{
    game.launch({.device = {.profile = GetParam().device}});
    const auto dress = dressForSale();
    openGarment(dress.id);
    photograph("garment_page");

    const Avatar* mannequin = game.find<AvatarPlacableLayout>("AvatarPlacableLayout")->getAvatar();
    EXPECT_TRUE(mannequin->isVisible() && mannequin->isTextureReady());
    EXPECT_EQ(mannequin->getGarmentInSlot(kSlotFullBody)->id, dress.id);
    EXPECT_EQ(mannequin->getGarmentInSlot(kSlotShoes)->id, -3);
    // The dress takes the full-body slot, so nothing may remain in the upper base slot.
    EXPECT_FALSE(mannequin->wearingSlot(kSlotUpperBase));
    EXPECT_EQ(game.text("header.txt_title"), dress.name);
    // This page was opened directly, with no page before it to return to, so it shows no back
    // button.
    EXPECT_FALSE(game.isShown("btn_back"));

    game.tap("ProfileModuleLayout.btn");
    game.waitForPopup(kLookPage);
    photograph("look_page");
    EXPECT_TRUE(game.isShown("avatar_btn"));
    EXPECT_TRUE(game.isShown("footer.RatingLayout"));

    game.tap("modal_look.GarmentIconLayout.btn");
    game.waitForPopup(kGarmentPage);
    game.tap("btn_back");
    game.waitForPopup(kLookPage);
    EXPECT_TRUE(game.isShown("avatar_btn"));
    // Entering again builds the stylist's picture again, in place of the old one.
    EXPECT_EQ(game.find<engine::Node>("ModalInfoLayout.profile_img")->getChildrenCount(), 1);
    game.tap("btn_back");
    game.waitForPopup(kGarmentPage);
    // The title is the first dress's again, which shows that the way back retraced both steps.
    EXPECT_EQ(game.text("header.txt_title"), dress.name);
    game.back();
    game.waitForNoPopup();
}

INSTANTIATE_TEST_SUITE_P(Devices, PagesJourney,
                         testing::Values(Setting{"Phone", test::kPhone, 3}, Setting{"ClassicPhone", test::kPhone, 2},
                                         Setting{"LargePhone", test::kPhoneHD, 3}, Setting{"Tablet", test::kTablet, 3},
                                         Setting{"ClassicTablet", test::kTablet, 2}),
                         [](const auto& setting) { return setting.param.name; });

} // namespace
} // namespace velloquin
