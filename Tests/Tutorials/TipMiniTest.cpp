// The bottom bar's "new" hints: when they are due, which of a group shows, and what a tap on one does.
#include "Tutorials/TipMini.h"

#include "Data/Json/GameJSONDocument.h"
#include "Data/Models/ModelsCache.h"
#include "Engine/Base/Director.h"
#include "Engine/Scene/Scene.h"
#include "Platform/Preferences.h"
#include "Tests/Support/Journey.h"
#include "Tutorials/TutorialHost.h"
#include "UI/Widgets/PlacableButton.h"

namespace {

using namespace velloquin;

// Drives TipMini through a small host, a models cache filled from JSON and the integer preferences
// that hold a hint's state. The fixture installs the host and stores leaderboard as locked before
// each test body runs, then clears the tips and removes the host afterwards. One test follows a
// hint's stored state as locks and interface version change; the other puts two hints on a real
// bar layout and taps one. The user id ties these together: it is also the id in the stored models
// and the ending of the preference names.
constexpr std::int64_t kUserId = 7;

struct HintHost : TutorialHost {
    // Only the Hud root exists here; a request for any other root gets null.
    engine::Node* rootNode(Root root) const override { return root == Root::Hud ? hud.get() : nullptr; }
    std::int64_t userId() const override { return kUserId; }
    int userInterfaceVersion() const override { return interfaceVersion; }

    // The reference keeps the node alive for as long as the host, since rootNode() hands out a
    // bare pointer.
    engine::Ref<engine::Node> hud = engine::make<engine::Node>();
    int interfaceVersion = 3;
};

class TipMiniTest : public test::DeviceFixture {
protected:
    // The host is a member, so it is already built when this body passes its address on.
    TipMiniTest()
    {
        TutorialHost::install(&host);
        storeModels(R"({"leaderboard": true, "clan_join": false})");
    }
    // This body runs before the members are destroyed, so the host still exists while the tips are
    // cleared, and no pointer to it stays installed once it is gone.
    ~TipMiniTest() override
    {
        TipMini::clearAllTips();
        TutorialHost::install(nullptr);
    }

    // Takes a JSON object that is spliced in as the locked features, where true means locked. A
    // test calls it again to change a lock midway, under the same ids.
    static void storeModels(const std::string& locks)
    {
        ModelsCache::singleton()->storeModels(parseJson(R"([{"$": "UserData", "id": 7},
            {"$": "FeatureToggles", "id": 1, "enable_match_me_user": true},
            {"$": "UserTutorialProgressTrackerData", "id": 7, "state": 6, "locked_features": )" +
                                                        locks + "}]"));
    }

    // For "should_see" this reads "should_see_leaderboard_new_tag_7".
    static int preference(const std::string& name) { return getPrefsInt(name + "_leaderboard_new_tag_7"); }

    HintHost host;
};

TEST_F(TipMiniTest, AHintIsPrimedWhileItsFeatureIsLockedAndShowsOnceItIsFreeUntilSeen)
{
    // The question is not a pure read: asking while the feature is locked is what writes the two
    // preferences checked next, so it has to come before the unlock below.
    EXPECT_FALSE(TipMini::shouldSeeTipMini("leaderboard_new_tag", Feature::EnableMatchMeUser, TipMini::kLeaderboard));
    EXPECT_EQ(preference("should_see"), TipMini::kYes);
    EXPECT_EQ(preference("has_seen"), TipMini::kNo);

    storeModels(R"({"leaderboard": false})");
    EXPECT_TRUE(TipMini::shouldSeeTipMini("leaderboard_new_tag", Feature::EnableMatchMeUser, TipMini::kLeaderboard));
    TipMini::setHasSeenTipMini("leaderboard_new_tag", true);
    EXPECT_TRUE(TipMini::getHasSeenTipMini("leaderboard_new_tag"));
    EXPECT_FALSE(TipMini::shouldSeeTipMini("leaderboard_new_tag", Feature::EnableMatchMeUser, TipMini::kLeaderboard));

    // Another feature primes its hint but never shows it (35 names none, and counts as on); the classic interface has
    // no hints at all.
    EXPECT_FALSE(TipMini::shouldSeeTipMini("other_tag", static_cast<Feature>(35), 0));
    EXPECT_EQ(getPrefsInt("should_see_other_tag_7"), TipMini::kYes);
    // The seen mark was read as true above, so the false expected here comes from the interface
    // version and not from the stored value.
    host.interfaceVersion = 2;
    EXPECT_FALSE(TipMini::getHasSeenTipMini("leaderboard_new_tag"));
}

TEST_F(TipMiniTest, OnlyTheHighestPriorityOfAGroupShowsAndATapTapsItsButton)
{
    auto* bar = engine::create<PlacableLayout>("base_footer");
    bar->parseLayout();
    engine::director().getRunningScene()->addChild(bar);
    auto* leaderboard = bar->findButton("nav_1.btn");
    auto* clan = bar->findButton("nav_2.btn");
    // Stops the test before the buttons are dereferenced below.
    ASSERT_TRUE(leaderboard && clan);
    int clanTaps = 0;
    clan->setActivateHandler([&](engine::Node*) { ++clanTaps; });

    TipMini* low = TipMini::create("leaderboard_new_tag");
    low->setTipTag("HudBottomLayout");
    low->setPriority(1);
    low->addToLayout(leaderboard->getParent(), "leaderboard_new_tag", TipMini::kArrowLeftOverTarget, {}, leaderboard);
    TipMini* high = TipMini::create("clan_new_tag");
    // Both hints carry the same tip tag, which makes them rivals. The one with priority 2 is added
    // last, and the one with priority 1, already in place, must then be hidden.
    high->setTipTag("HudBottomLayout");
    high->setPriority(2);
    high->addToLayout(clan->getParent(), "clan_new_tag", TipMini::kArrowCentredOverTarget, {}, clan);
    EXPECT_FALSE(low->isVisible());
    EXPECT_TRUE(high->isVisible());
    // Over its button, in the bar.
    EXPECT_GT(high->getWorldBoundingBox().minY(), clan->getWorldBoundingBox().maxY() - 1);

    // The tap lands on the hint's own background, yet the count that must go from 0 to 1 belongs
    // to the button passed to addToLayout().
    game.tap(*high->findOptional("bg"));
    EXPECT_EQ(clanTaps, 1);

    const engine::Ref<TipMini> cleared(high); // the registry lets go of it
    // Clears by the hint's own name, not by the shared tip tag, so the other hint stays and must
    // become visible again.
    TipMini::clearTipByTag("clan_new_tag");
    EXPECT_EQ(cleared->getParent(), nullptr);
    EXPECT_FALSE(TipMini::getTips().contains("clan_new_tag"));
    EXPECT_TRUE(low->isVisible());
    game.screenshot("StageTipMiniOnTheBottomBar");
}

} // namespace
