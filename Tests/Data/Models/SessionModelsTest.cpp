// The kinds whose reading has effects outside the model.

#include "Data/DataHost.h"
#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/Tutorials/UserTutorialProgressTrackerDataObject.h"
#include "Data/Models/User/UserDataObject.h"
#include "Engine/Files/FileUtils.h"
#include "Platform/LocalData.h"
#include "Platform/LocalizationManager.h"
#include "Platform/PlatformHost.h"
#include "Platform/Preferences.h"
#include "Tests/Data/Models/ModelTesting.h"
#include "Tests/Support/Journey.h"

#include <fmt/format.h>

namespace velloquin {

namespace {

using Tracker = UserTutorialProgressTrackerDataObject;

// Shared by the logged-in player and the models receiveAs stores by default, so those models count
// as the player's own.
constexpr std::int32_t kUserId = 7;

// Stands in for the game around the models. Calls with an outside effect are written to "heard" in
// the order they come, while the login flow and tip settings are kept as flags that models can
// read back.
struct RecordingHost final : DataHost {
    void setCurrentSeason(const std::string& season) override { heard.push_back("season " + season); }
    bool getUseOldLoginFlow() const override { return usesOldLoginFlow; }
    void setUseOldLoginFlow(bool useOld) override { usesOldLoginFlow = useOld; }
    bool getShouldSeeTipMini(const std::string&) const override { return true; }
    // The tip's name is ignored: one flag answers for whichever tip is asked about.
    bool getHasSeenTipMini(const std::string&) const override { return hasSeenTip; }
    void setHasSeenTipMini(const std::string&, bool seen) override { hasSeenTip = seen; }
    void clearTipByTag(const std::string& tag) override { heard.push_back("clear " + tag); }
    void setServerNufState(std::int32_t state) override { heard.push_back(fmt::format("state {}", state)); }
    void setHasLocalizationData() override { heard.push_back("texts"); }

    void fireGuidedFlowEvent(const std::string& event, std::int64_t value) override
    {
        heard.push_back(fmt::format("{} {}", event, value));
    }

    std::vector<std::string> heard;
    bool usesOldLoginFlow = false;
    bool hasSeenTip = false;
};

struct LoggedIn final : PlatformHost {
    std::int32_t cachedUserID() const override { return kUserId; }
};

// Installs both hosts around each test. The hosts and the observer are members, so they still
// exist while the destructor body deletes the models that may refer to them.
class SessionModels : public test::DeviceFixture {
protected:
    SessionModels()
    {
        DataHost::install(&host);
        PlatformHost::install(&player);
    }

    ~SessionModels() override
    {
        // Models go first, while the hosts are still installed; then the hosts are uninstalled,
        // before the members they point to are destroyed.
        ModelsCache::tearDown();
        DataHost::install(nullptr);
        PlatformHost::install(nullptr);
    }

    template <class Kind>
    static void receiveAs(const std::string& members, std::int32_t id = kUserId)
    {
        // Doubled braces are fmt's way to write a single one. The members follow a comma, so at
        // least one has to be given to keep the JSON valid.
        receive(fmt::format(R"({{"$": "{}", "id": {}, {}}})", Kind::kKind, id, members));
    }

    RecordingHost host;
    LoggedIn player;
    RecordingObserver observer;
};

} // namespace

TEST_F(SessionModels, ObserversOfTheUserHearOnlyWhatChanged)
{
    // Sent twice on purpose: the repeat changes nothing, and the observer then gets a call with no
    // changes, the empty text at the end. Tickets do change, but the observer did not ask for
    // them.
    const std::string later = R"("user_name": "Bo", "cash": 90, "diamonds": 5, "tickets": 2, "style_stars": 2.75)";
    receiveAs<UserDataObject>(R"("user_name": "Al", "cash": 100, "diamonds": 5, "tickets": 1, "style_stars": 2.5)");
    // The handle is a temporary, so its read lock is gone before the next reply is stored.
    readModel<UserDataObject>(kUserId)->addObserver(&observer, {"cash", "diamonds", "style_stars", "user_name"});
    receiveAs<UserDataObject>(later);
    receiveAs<UserDataObject>(later);

    EXPECT_THAT(observer.calls, ElementsAre("user_name:Al>Bo cash:100>90 style_stars:2.5>2.75 ", ""));
}

TEST_F(SessionModels, SomeUserFieldsHaveRulesOfTheirOwn)
{
    receiveAs<UserDataObject>(R"("current_nuf_step": 3, "level_up_rewards": false, "feature_launch_story_id": 12,
                                 "language": "fr", "tutorial_type": "install_game")");
    // The story id stays at the first value, 12, and an empty language does not replace "fr". The
    // step and level_up_rewards are missing here and end as -1 and true, whatever the first reply
    // said.
    receiveAs<UserDataObject>(R"("feature_launch_story_id": 15, "language": "", "closet_value": 8, "tags": ["vip"],
                                 "sale_data": [{"title": "A", "diamonds": 10}, {"title": "B"}])");

    const auto user = readModel<UserDataObject>(kUserId);
    EXPECT_EQ(user->currentNufStep, -1);
    EXPECT_TRUE(user->levelUpRewards);
    EXPECT_EQ(user->featureLaunchStoryId, 12);
    EXPECT_EQ(user->language, "fr");
    // The sale entries are read one after another into a single object, so "B" replaces the title
    // while the 10 diamonds of the first entry remain.
    EXPECT_EQ(user->saleData.title, "B");
    EXPECT_EQ(user->saleData.diamonds, 10);
    // User fields are looked up by their camel-case name; the JSON spelling gives the error text,
    // not an empty one.
    EXPECT_EQ(user->getValueByName("closetValue"), "8");
    EXPECT_EQ(user->getValueByName("closet_value"), "ERROR! Invalid User Parameter");
    EXPECT_TRUE(host.usesOldLoginFlow && getPrefsBool("useOldLoginFlow"));
    EXPECT_THAT(game.serviceCalls("setCrashlyticsMetadata"), testing::Contains(ElementsAre("user_tag_1", "vip")));
}

TEST_F(SessionModels, UserListsComeOnlyFromArrays)
{
    receiveAs<UserDataObject>(R"("tags": ["vip"], "video_order": ["ads"], "previous_hair": [3],
                                 "button_ordering_list": [{"type": "faq"}], "sale_data": [{"title": "A"}])");
    // The same contents arrive wrapped in objects. They are neither read nor ignored: the values
    // from the arrays before are cleared.
    receiveAs<UserDataObject>(R"("tags": {"t": "vip"}, "video_order": {"v": "ads"}, "previous_hair": {"h": 3},
                                 "button_ordering_list": {"b": {"type": "faq"}}, "sale_data": {"s": {"title": "A"}})");

    const auto user = readModel<UserDataObject>(kUserId);
    EXPECT_THAT(user->tags, IsEmpty());
    EXPECT_THAT(user->videoOrder, IsEmpty());
    EXPECT_THAT(user->previousHair, IsEmpty());
    EXPECT_THAT(user->buttonOrderingList, IsEmpty());
    EXPECT_EQ(user->saleData.title, "");
}

TEST_F(SessionModels, JoiningAClanClearsItsTipOnce)
{
    receiveAs<UserDataObject>(R"("clan_id": 0)");
    // The tip is cleared by work that reading puts off, so "heard" means nothing until settle has
    // run it.
    game.settle();
    EXPECT_THAT(host.heard, IsEmpty());

    // Clan 0 counted as no clan, so this is the joining. The repeat comes before the work has run
    // and must not add a second clearing.
    receiveAs<UserDataObject>(R"("clan_id": 4)");
    receiveAs<UserDataObject>(R"("clan_id": 4)");
    game.settle();
    EXPECT_THAT(host.heard, ElementsAre("clear clan_new_tag"));
}

TEST_F(SessionModels, TearDownDropsTheWorkOfDeletedModels)
{
    receiveAs<UserDataObject>(R"("clan_id": 4)");
    receiveAs<Tracker>(R"("state": 3)");
    receiveAs<GameDataObject>(R"("current_season": "Fall")", 0);
    // The user and the tracker have put off their work, and it has to vanish with them rather than
    // run on deleted models. The season was reported during the reading itself, so it is already
    // heard.
    ModelsCache::tearDown();
    game.settle();

    EXPECT_THAT(host.heard, ElementsAre("season Fall"));
}

TEST_F(SessionModels, TheTrackerReportsLiftedLocksExceptInTheOldLoginFlow)
{
    // Two locks are set and then lifted one by one: clan_join in the usual flow, which is reported
    // as 1>0, and profile in the old login flow, which is not.
    receiveAs<Tracker>(
        R"("locked_features": {"clan_join": true, "profile": true}, "unlock_feature_thresholds": {"tour": 2})");
    readModel<Tracker>(kUserId)->addObserver(&observer,
                                             {Tracker::PROPERTY_CLAN_LOCKED, Tracker::PROPERTY_PROFILE_LOCKED});
    receiveAs<Tracker>(R"("locked_features": {"profile": true})");
    host.usesOldLoginFlow = true;
    receiveAs<Tracker>(R"("locked_features": {})");

    EXPECT_THAT(observer.calls, ElementsAre("clan_join:1>0 "));
    const auto tracker = readModel<Tracker>(kUserId);
    // The old flow silences the report, not the change: the lock is lifted all the same.
    EXPECT_FALSE(tracker->lockedFeatures.profile);
    // The threshold of 2 outlives two replies that leave it out; a feature without a threshold
    // gives -1.
    EXPECT_EQ(tracker->getNumEventsNeededToUnlockFeature("tour"), 2);
    EXPECT_EQ(tracker->getNumEventsNeededToUnlockFeature("story"), -1);
}

TEST_F(SessionModels, TheTrackerTellsTheGuidedFlowsFromStateOneOn)
{
    receiveAs<Tracker>(R"("state": 0, "event_entry_count": {"timed": 2})");
    game.settle();
    EXPECT_THAT(host.heard, IsEmpty());

    // State 0 was met with silence, 3 is passed on. The count 9 is not an object, so the 2 from
    // the earlier reply is kept and reported. The state is also saved to local data as text.
    receiveAs<Tracker>(R"("state": 3, "event_entry_count": 9)");
    game.settle();
    EXPECT_THAT(host.heard, ElementsAre("state 3", "TUTORIAL_PROGRESS_STATUS_UPDATE 3", "EVENT_ENTRY_COUNT 2"));
    EXPECT_EQ(loadLocalData("LocalData", "TutorialProgressState", true), "3");
}

TEST_F(SessionModels, GameDataBringsTheTextsAndKeepsThemOnDisk)
{
    receiveAs<GameDataObject>(R"("current_season": "Fall", "text_map": {"greeting": "Hello"})", 0);
    // The texts arrive through work that has to finish before the lookup and the file can be
    // checked.
    game.settle();

    EXPECT_THAT(host.heard, ElementsAre("season Fall", "texts"));
    EXPECT_EQ(localized("greeting"), "Hello");
    EXPECT_EQ(engine::fileUtils().readFile(engine::fileUtils().getWritablePath() + "textmap.dat"),
              R"({"greeting":"Hello"})");
}

TEST_F(SessionModels, SomeGameDataIsReadOnlyInItsExpectedForm)
{
    // The second reply tests the forms: a tour_flag of false leaves tourFlag true, and a plain 3
    // does not replace the list. The text "1" does not switch on shouldLogLatency, yet the text
    // "0.75" is taken as a number.
    const auto data = modelAfter<GameDataObject>({
        R"({"tour_flag": "yes", "results_filter_priority": [2, 1], "unworn_bonus_multipliers": {"Shoes": 0.5}})",
        R"({"tour_flag": false, "results_filter_priority": 3, "should_log_latency": "1", "new_items_bonus_cap": "0.75"})",
    });
    EXPECT_TRUE(data.tourFlag);
    EXPECT_THAT(data.resultsFilterPriority, ElementsAre(2, 1));
    EXPECT_THAT(data.unwornBonusMultipliers, ElementsAre(Pair("Shoes", 0.5f)));
    EXPECT_FALSE(data.shouldLogLatency);
    EXPECT_EQ(data.newItemsBonusCap, 0.75f);
    // Neither reply names this limit, so 1800 is its default.
    EXPECT_EQ(data.inactivityTimeLimit, 1800);
}

} // namespace velloquin
