/*
 * Opens the deals scene against a scripted server and checks the order of its rows, the pages and
 * popups its buttons lead to, and how the rewards popup survives a reload beneath it. The fixture
 * launches the game, starts listening for popup requests and then switches to the scene, so that
 * requests are caught from the first moment. Results are read from the scroll list, from the
 * recorded web view calls and from the collected requests.
 */
#include "Engine/Input/EventDispatcher.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Layouts/PushedScenes/Store/DealsLevelOne.h"
#include "Layouts/Store/DealItemLayout.h"
#include "Layouts/Store/DealRows.h"
#include "Platform/LocalizationManager.h"
#include "Tests/Support/Journey.h"
#include "Tests/Support/TutorialEvents.h"
#include "Tutorials/GuidedFlowManager.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Scroll/ScrollCell.h"

#include <gmock/gmock.h>

namespace velloquin {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::SizeIs;

TEST(DealLinks, PutTheSchemeBeforeAnAddressWithoutOne)
{
    EXPECT_EQ(DealItemLayout::withScheme("shop.example/a"), "http://shop.example/a");
    EXPECT_EQ(DealItemLayout::withScheme("https://shop.example/a"), "https://shop.example/a");
    EXPECT_EQ(DealItemLayout::withScheme("http://shop.example/a"), "http://shop.example/a");
    EXPECT_EQ(DealItemLayout::withScheme("htt"), "http://htt");
}

class DealsJourney : public test::Journey {
protected:
    // Does the launch as well, so each test calls it once and passes its account and device here.
    void openDeals(const std::string& account = "{}", const test::GameDriver::Device& device = {})
    {
        game.launch({.device = device, .account = account});
        // The listener captures the fixture and appends to requestedPopups, so it must not outlive
        // the test object; TearDown takes it off.
        popupListener_ = test::hearTutorialEvent(
            "WILL_LOAD_POPUP", [this](const GuidedFlowPayload& payload) { requestedPopups.push_back(payload.text); });
        SwitchSceneManager::switchScene(SceneType::Deals);
        game.waitForScene("DealsLevelOne");
    }

    void TearDown() override
    {
        // The pointer is still null if a test ended before openDeals registered the listener. The
        // removal comes before the base teardown, while the fixture's own members are still alive.
        if (popupListener_)
            engine::eventDispatcher().removeListener(popupListener_);
        test::Journey::TearDown();
    }

    /// The layouts of the list, by their files, in order.
    std::vector<std::string> rows() const
    {
        std::vector<std::string> names;
        // The scene is used without a null check, so DealsLevelOne must be the current scene when
        // this is called.
        auto* scene = sceneStack().currentSceneAs<DealsLevelOne>();
        for (const ScrollCell* cell : scene->getScrollView()->getCells()) {
            for (engine::Node* child : cell->getChildren()) {
                if (auto* row = dynamic_cast<PlacableLayout*>(child))
                    names.push_back(row->layoutName);
            }
        }
        return names;
    }

    // Gives the arguments of the latest web view call, or an empty list if no page was opened, so
    // that a Contains on it fails instead of reading past the end. Since a later page replaces an
    // earlier one, check it right after each tap.
    std::vector<std::string> lastWebPage() const
    {
        const auto calls = game.serviceCalls("loadUrlInWebView");
        return calls.empty() ? std::vector<std::string>() : calls.back();
    }

    std::vector<std::string> requestedPopups;

private:
    engine::CustomListener* popupListener_ = nullptr;
};

TEST_F(DealsJourney, TheRowsComeInTheirOrderAndADealWithoutItsModelIsLeftOut)
{
    openDeals();
    ASSERT_THAT(server.calls("GetUserShopOnline"), SizeIs(1));
    EXPECT_THAT(rows(), ElementsAre("deal_signup", "deal_header", "deal_items",
                                    // Three partner deals: code and links, links alone, neither; dividers between them.
                                    "deal_header", "story_spacer", "deal_offer", "deal_offer_txt", "story_spacer",
                                    "deal_links", "story_spacer", "story_divider", "story_spacer", "deal_offer",
                                    "story_spacer", "deal_links", "story_spacer", "story_divider", "story_spacer",
                                    "deal_offer", "story_spacer", "story_spacer",
                                    // The rewards deal, and the id whose model never came.
                                    "story_spacer", "deal_header_big", "story_spacer", "deal_offer", "deal_offer_txt",
                                    "story_spacer", "deal_links", "story_spacer", "story_divider", "story_spacer",
                                    "story_spacer", "story_spacer"));
    EXPECT_TRUE(game.showsText("Hear first of our partners' offers."));
    EXPECT_TRUE(game.showsText("Sale :$"));
}

TEST_F(DealsJourney, ADealOpensItsPageWithTheSchemeAndTheRulesTheirOwn)
{
    openDeals();
    game.tap("DealOfferLayout.btn");
    game.settle();
    EXPECT_THAT(lastWebPage(), Contains("http://shop.example/autumn"));
    game.tap("DealLinksLayout.btn_2");
    game.settle();
    EXPECT_THAT(lastWebPage(), Contains("https://shop.example/rules"));
    const auto pixels = server.pixels("Event");
    // Other events are recorded too, so the search is for a single pixel that carries both the
    // rules click and the deal's id.
    EXPECT_TRUE(std::any_of(pixels.begin(), pixels.end(), [](const auto& pixel) {
        return pixel["action_item"] == "ShopOnlineRulesClick" && pixel["deal_id"] == "601";
    }));
}

TEST_F(DealsJourney, TheRewardsProgramExplainsItsSteps)
{
    openDeals();
    game.scrollTo("deal_header_big.btn");
    game.tap("deal_header_big.btn");
    game.waitForPopup("DiamondRewardsProgramPopup");
    EXPECT_TRUE(game.showsText("Shop with a partner"));
}

/// A popup that a tutorial opens over whatever is on top, as a server's script may. It takes the place of the popup
/// beneath, which is built anew from its scene data once it closes.
constexpr const char* kPromotionFlow = R"({"mandatory_steps": [{"type": "NAVIGATE", "popup": "EmailPermissionPopup",
    "layout": "promotion", "observe": [{"event": "PROMOTE", "eval": "*", "action_indecies": [0]}],
    "actions": [{"type": "ENTER_STATE"}]}]})";

TEST_F(DealsJourney, TheRewardsProgramBuiltAnewAfterTheDealsReloadedShowsItsSteps)
{
    openDeals();
    game.scrollTo("deal_header_big.btn");
    game.tap("deal_header_big.btn");
    game.waitForPopup("DiamondRewardsProgramPopup");
    // The flow is registered first and the event fired after it, since the flow waits for PROMOTE
    // to run its action, which opens EmailPermissionPopup.
    GuidedFlowManager::singleton()->initGuidedFlow(996, "promotion", kPromotionFlow, 0);
    GuidedFlowManager::fireEvent("PROMOTE", "*");
    game.waitForPopup("EmailPermissionPopup");

    // A return from the background reloads the deals under the popups, and the steps of the first reply give way to
    // those of the second.
    game.background();
    game.foreground();
    game.settle();
    // The second call confirms that the reload took place; without it the rest would test an
    // ordinary reopening.
    ASSERT_THAT(server.calls("GetUserShopOnline"), SizeIs(2));
    const auto& stack = sceneStack().getPopupStack();
    ASSERT_THAT(stack, SizeIs(2));
    // The front entry is the rewards popup, the lower of the two. It keeps its place in the stack
    // though its node is gone, so closing the upper popup must build it again from its scene data.
    ASSERT_TRUE(stack.front().destroyed()) << "the program's popup waits to be built anew";

    game.tap("EmailPermissionPopup.btn_close");
    game.waitForPopup("DiamondRewardsProgramPopup");
    // The step text has to come from data that is still alive after the first reply's steps were
    // replaced.
    EXPECT_TRUE(game.showsText("Shop with a partner"));
}

TEST_F(DealsJourney, APlayerWhoHearsOfOffersMayChangeThat)
{
    openDeals(R"({"email_permissions": true})");
    EXPECT_EQ(rows().front(), "deal_signup_complete");
    game.tap("deal_signup_complete.btn");
    game.settle();
    // The tap asks for the account popup through the WILL_LOAD_POPUP event, so the request is
    // looked for in what the listener collected.
    EXPECT_THAT(requestedPopups, Contains("AccountInfoPopup"));
}

TEST_F(DealsJourney, ReadsOnATablet)
{
    openDeals("{}", {.profile = test::kTablet});
    EXPECT_TRUE(game.isShown("DealItemLayout.txt_num"));
}

} // namespace
} // namespace velloquin
