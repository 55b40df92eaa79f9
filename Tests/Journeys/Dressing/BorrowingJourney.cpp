/*
 * Walks the event room's borrow section from the press on a refine button to the garment on the
 * avatar, against a test server that plays the friends and the clan. A test opens the section,
 * picks a closet, finds a garment in the rows on offer and taps it, then reads what the avatar
 * wears or answers the dialog that came instead. Loans, prizes and membership are changed on the
 * server, behind the room's back, so the room has to ask again before such a change shows. The
 * helpers read whichever room is open, so openBorrowSection has to come before them.
 */
#include "Data/Catalogue/Catalogues.h"
#include "Data/Json/JsonBuilder.h"
#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Layouts/Events/EventDataRestrictionHelper.h"
#include "Layouts/PopupScenes/Inbox/BorrowOverlay.h"
#include "Layouts/Shop/GarmentIconLayout.h"
#include "Layouts/Shop/Pricing.h"
#include "Network/ServerCall.h"
#include "Platform/LocalizationManager.h"
#include "Tests/Journeys/Dressing/EventRoomFixture.h"
#include "UI/Scroll/PlacableScrollView.h"

#include <algorithm>

namespace velloquin {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

// The account behind the overlay's row "Hana Mori": this id is expected in the request for the
// closet and in the loan.
constexpr std::int32_t kFriend = 9;
// Reached through choose and not by a tap on a row, so the test hands over the name and the
// inactivity itself.
constexpr std::int32_t kSleepingFriend = 14;
// Mates are numbered from 1, and lendEveryCopy walks them up to and including this id. With a
// lower value a copy could stay free, and the dialogs about a last copy would not come.
constexpr int kLastActiveMate = 6;

// Steps that serve a friend's closet and the clan's alike. They keep no state of their own but
// read the open room or the server when called, so a list of garments taken earlier may be out of
// date after a new choice.
class BorrowingJourney : public test::EventRoomFixture {
protected:
    using Condition = std::function<bool(GarmentId)>;

    void openBorrowSection(const std::string& account, const desktop::DeviceProfile& device = test::kPhone)
    {
        // Comes before the launch, so that it is in force by the time the client loads a closet.
        treatClosetsAsSmall();
        launch(account, device);
        openEvent(kGardenParty);
        press("style_refine.btn_refine_1");
    }

    void openOverlay()
    {
        // The section may be open already, as it is right after openBorrowSection. Pressing its
        // button again lets the overlay be reached from another section as well.
        press("style_refine.btn_refine_1");
        press("style_borrow_selector.txt_title");
        game.waitFor("BorrowOverlay.content");
    }

    /// Opens the borrow overlay, and hands the room a closet that no row of it offers.
    void choose(const BorrowOverlay::Choice& choice)
    {
        openOverlay();
        // The delegate belongs to the overlay, which therefore has to be open first. Settling
        // afterwards lets the replies to the choice arrive before the caller reads the rows.
        game.find<BorrowOverlay>("BorrowOverlay")->borrowItemDelegate(choice);
        game.settle();
    }
    /// Through the overlay's row.
    void chooseFriend()
    {
        openOverlay();
        game.scrollTo("BorrowOverlay.[=Hana Mori]");
        game.tap("BorrowOverlay.[=Hana Mori]");
        game.settle();
    }

    /// The room's own questions for a closet's loans; the overlay's list names its event.
    std::vector<test::TestServer::Request> roomLoanQueries() const
    {
        std::vector<test::TestServer::Request> queries = server.calls("GetFriendsBorrow");
        std::erase_if(queries, [](const auto& call) { return call.has("event_id"); });
        return queries;
    }

    static GarmentIds onOffer()
    {
        GarmentIds ids;
        // Rows are compared by number with the filter row, which is itself left out: with the
        // filter at row 5, the garments of row 6 and later count, and those of rows 0 to 5 do not.
        // With no closet chosen the result is empty.
        for (const auto& [row, inRow] : room().list.rowGarmentIds) {
            if (row > room().list.borrowFilterRow)
                ids.insert(ids.end(), inRow.begin(), inRow.end());
        }
        return ids;
    }

    /// The first garment on offer that meets the condition. Those that break a rule come last.
    static GarmentId firstOnOffer(const Condition& condition)
    {
        // A missing garment throws and so ends the test at its cause, instead of handing on an id
        // that later steps would fail on.
        const GarmentIds ids = onOffer();
        const auto found = std::ranges::find_if(ids, condition);
        if (found == ids.end())
            throw std::runtime_error("the closet has no such garment");
        return *found;
    }

    // Both halves matter to the tests that end in a purchase: an owned garment and a prize each
    // lead to a different dialog.
    static bool canBeBought(GarmentId id) { return !playerOwnsGarment(id) && !isPrizeOnly(id); }

    /// The owned and shop sections list the garment too.
    GarmentIconLayout& showOnOffer(GarmentId id)
    {
        // The map's row numbers run one ahead of the scroll view's cells, so a garment in row 6
        // asks for cell 5. Matching by id alone could scroll to the same garment in the owned or
        // shop section.
        for (const auto& [row, ids] : room().list.rowGarmentIds) {
            if (row > room().list.borrowFilterRow && std::ranges::count(ids, id) > 0)
                room().getScrollView()->moveCellToVisibility(row - 1, true, true);
        }
        // The tile is looked up after the scroll has come to rest, for it is found among the
        // visible ones. The garment has to be on offer: otherwise nothing scrolls and there may be
        // no tile to return.
        game.settle();
        return *room().getVisibleGarmentIconLayout(id);
    }

    // Does not say how the tap ends. The garment may go on the avatar, come off it, or bring up a
    // dialog, which the caller then has to answer before its next tap.
    void borrow(GarmentId id)
    {
        game.tap(*showOnOffer(id).find("img"));
        game.settle();
    }

    // Records the loan on the server alone and for this event alone. The room goes on showing its
    // earlier counts until a closet is chosen again or the counts are fetched.
    void lend(std::int32_t lender, GarmentId id)
    {
        server.control(
            "lend", JsonObject().add("lender_id", lender).add("garment_id", id).add("event_id", kGardenParty).text());
    }

    /// Expects a dialog that says so, and answers it.
    void answer(const std::string& partOfText, const std::string& button)
    {
        game.waitForPopup("ConfirmationPopup");
        // A wrong text is reported without stopping the test, so the dialog is still closed and
        // the steps after it run. The dialog's whole text goes into the failure message.
        EXPECT_TRUE(game.showsText(partOfText)) << game.text("ConfirmationPopup");
        game.tap("ConfirmationPopup.[=" + button + "]");
        game.waitForNoPopup();
        game.settle();
    }
};

TEST_F(BorrowingJourney, WithNeitherFacebookNorAClanThePlayerIsInvitedToBoth)
{
    // The empty account has neither a facebook_id nor a clan_id, so there is no closet to select
    // and the selector itself is absent.
    openBorrowSection("{}");
    game.screenshot("BorrowInvitations");

    EXPECT_TRUE(game.showsText(localized("style_fh_join_title")));
    EXPECT_TRUE(game.showsText(localized("style_fb_join_title")));
    EXPECT_FALSE(game.find("style_borrow_selector"));
}

TEST_F(BorrowingJourney, AFriendLendsOneGarmentAtATime)
{
    openBorrowSection(R"({"facebook_id": 77})");
    game.screenshot("BorrowNobodyChosen");
    chooseFriend();
    // One choice, one question about loans. The overlay's own call is left out by the helper, or
    // the count would be higher.
    EXPECT_EQ(roomLoanQueries().size(), 1);
    EXPECT_EQ(server.calls("GetUserGarments").back()["target_user_id"], std::to_string(kFriend));
    EXPECT_FALSE(game.find("BorrowOverlay"));

    const GarmentId first = firstOnOffer(canBeBought);
    // Without the first comparison the search would stop at the same garment again.
    const GarmentId second = firstOnOffer([&](GarmentId id) { return id != first && canBeBought(id); });
    borrow(first);
    game.screenshot("BorrowFromFriend");
    EXPECT_THAT(wornClothes(), ElementsAre(first));
    EXPECT_EQ(room().outfit.loan.fromUserId, kFriend);
    // A loan is kept apart from a garment tried on from the shop, so the id of the unowned garment
    // stays empty.
    EXPECT_EQ(room().outfit.unownedGarmentId, kNoGarment);
    {
        // The loan counts once in the bonus, at its price or the lender's cap, whichever is less.
        const auto multipliers = readField(&GameDataObject::unwornBonusMultipliers);
        const auto multiplier =
            multipliers.find(std::string(garmentValue(first, &GarmentDataManager::getUserFilterType)));
        // With a price of 5000 and a cap of 3000 the garment counts 3000; a multiplier of 1.5 for
        // its type makes that 4500. A type without a multiplier counts once.
        const float price = static_cast<float>(std::min(garmentValue(first, &GarmentDataManager::getPrice),
                                                        readField(&GameDataObject::borrowedNewItemsBonusCap)));
        // A price of zero would let the comparison below hold even if the loan were left out of
        // the bonus.
        EXPECT_GT(price, 0);
        EXPECT_FLOAT_EQ(room().calculateBonusNum(1, 1e9f),
                        price * (multiplier == multipliers.end() ? 1 : multiplier->second));
    }

    borrow(second);
    answer("takes the place", "OK");
    EXPECT_THAT(wornClothes(), ElementsAre(second));

    borrow(first);
    EXPECT_EQ(game.popupName(), "") << "the explanation comes once";
    EXPECT_THAT(wornClothes(), ElementsAre(first));

    room().refilter();
    press("style_refine.btn_refine_1");
    // Closing the selector gives up the chosen friend, which empties the rows on offer and brings
    // back the text shown before a choice.
    press("style_borrow_selector.btn_close");
    EXPECT_THAT(onOffer(), IsEmpty());
    EXPECT_TRUE(game.showsText(localized("style_no_friend_selected")));
}

TEST_F(BorrowingJourney, AChoiceWhoseLoansAServerNoticeAnsweredClosesTheListToChooseAgain)
{
    openBorrowSection(R"({"facebook_id": 77})");
    openOverlay();
    // Taken after the overlay is open, so that a later difference can come from the choice alone.
    const std::size_t closetsAsked = server.calls("GetUserGarments").size();
    server.order("GetFriendsBorrow", 2, R"({"title": "Notice", "message": "Later", "button_text": "OK"})");
    game.scrollTo("BorrowOverlay.[=Hana Mori]");
    game.tap("BorrowOverlay.[=Hana Mori]");
    game.answerAlert("OK");
    game.settle();
    EXPECT_FALSE(game.find("BorrowOverlay")) << "the list no longer waits with its rows off";
    // The closet is not asked for when the question about its loans got a notice for an answer.
    EXPECT_EQ(server.calls("GetUserGarments").size(), closetsAsked);

    chooseFriend();
    EXPECT_EQ(server.calls("GetUserGarments").back()["target_user_id"], std::to_string(kFriend));
    EXPECT_FALSE(game.find("BorrowOverlay"));
}

TEST_F(BorrowingJourney, AGarmentThatIsLentAlreadyIsOfferedForSale)
{
    openBorrowSection(R"({"facebook_id": 77})", test::kTablet);
    chooseFriend();
    const GarmentIds closet = onOffer();
    // Has to be for sale, since the refusal to lend it turns into an offer to buy.
    const GarmentId lent = firstOnOffer(canBeBought);
    lend(kFriend, lent);
    // The loan was made behind the room's back; choosing the friend again makes the room ask for
    // it.
    chooseFriend();
    // A lent garment keeps its place among the rows: the ids are compared in order, not as a set.
    EXPECT_EQ(onOffer(), closet);

    borrow(lent);
    answer("Would you like to buy", "Buy");
    EXPECT_TRUE(playerOwnsGarment(lent));
    // Buying from this dialog fills the closet but does not dress the avatar.
    EXPECT_THAT(wornClothes(), IsEmpty());

    // The garment is now both lent out and owned, which brings another dialog. Neither of its
    // answers puts the garment on.
    borrow(lent);
    game.waitForPopup("ConfirmationPopup");
    game.screenshot("BorrowedGarmentOwned");
    answer("you have it too", "CANCEL");
    borrow(lent);
    answer("you have it too", "OK");
    EXPECT_THAT(wornClothes(), IsEmpty());
}

TEST_F(BorrowingJourney, ASleepingFriendCanOnlyBePoked)
{
    openBorrowSection(R"({"facebook_id": 77})");
    choose({.userId = kSleepingFriend, .name = "Nia Okafor", .fromInactive = true});
    // The first garment will do, because the refusal depends on the lender and not on the piece.
    borrow(onOffer().front());
    game.waitForPopup("ConfirmationPopup");
    game.screenshot("BorrowFromSleepingFriend");
    answer("Nia Okafor is snoozing and lends nothing", "No");
    EXPECT_THAT(wornClothes(), IsEmpty());
    // Checked before the second dialog, whose "Yes" does send one; afterwards the two answers
    // could not be told apart.
    EXPECT_THAT(server.calls("SendPushNotification"), IsEmpty());

    EXPECT_TRUE(game.showsText("Nia Okafor is snoozing"));
    press("[=Poke]");
    answer("Nia Okafor is snoozing and lends nothing", "Yes");
    const auto nudges = server.calls("SendPushNotification");
    ASSERT_EQ(nudges.size(), 1);
    EXPECT_EQ(nudges[0].params.at("type"), "nudge");
    EXPECT_EQ(nudges[0].params.at("target_id"), std::to_string(kSleepingFriend));

    press("style_refine.btn_refine_3");
    EXPECT_FALSE(game.showsText("snoozing"));
}

// The same section for a member of a clan. Her room opens with the clan's closet already chosen,
// so these tests need no overlay at the start and use it to fetch the closet's state anew.
class ClanClosetJourney : public BorrowingJourney {
protected:
    // The cash covers the tests that buy. There is no clan_joined_at here, unlike in the accounts
    // that are on probation.
    static constexpr const char* kMember = R"({"clan_id": 1, "cash": 90000})";

    /// One that a single, active member has.
    static bool isOnlyCopy(GarmentId id)
    {
        // Such a tile reads "1/1", and a single loan turns it into "0/1". A garment with more
        // copies would stay available after one loan.
        return room().clan.closet.getClanX(id) == 1 && room().clan.closet.getClanY(id) == 1;
    }
    static GarmentId onlyCopyForSale()
    {
        return firstOnOffer([](GarmentId id) { return isOnlyCopy(id) && canBeBought(id); });
    }

    void lendEveryCopy(GarmentId id)
    {
        // A mate who owns two copies lends twice, and one who owns none lends nothing.
        for (int mate = 1; mate <= kLastActiveMate; ++mate) {
            for (const auto& owned : server.account(mate)["garments"].elements()) {
                if (owned.GetInt() == id)
                    lend(mate, id);
            }
        }
    }

    /// Opens the clan's closet again, as from the closet row.
    void reopenClanCloset() { choose({.userId = ClosetState::kClanClosetMarker, .name = "Atelier Rose"}); }

    /// The three days of a new member's probation pass while the game is away, and she opens the clan's closet again.
    void outlastProbation()
    {
        // 3 * 24 * 60 * 60 is 259200 seconds. The accounts on probation join at the server's
        // present time, so the whole term has to pass.
        game.skipTime(3 * 24 * 60 * 60);
        // The sample events stay open whatever the date: the room learns when this one closes now.
        room().joinCheckStopped = true;
        // Bypasses the cache, which may still hold the closing time from before the jump. The
        // check stays off until the new answer is in, so that the room does not take the event for
        // closed meanwhile.
        callServer(Owner(this), "GetRestrictedGarments", {{"event_id", kGardenParty}}, {}, CacheUse::Bypass);
        game.settle();
        // The old end is cleared and the check switched on again before the room regains focus,
        // which is its cue to go by the new closing time.
        room().countDownEndTime = 0;
        room().joinCheckStopped = false;
        room().sceneRegainedFocus();
        reopenClanCloset();
    }

    void leaveClan()
    {
        server.setAccount(R"({"clan_id": 0})", playerId());
        // Changing the account on the server tells the client nothing. This call, made past the
        // cache, brings the news to the room, and the dialog about a borrowed garment follows from
        // it.
        callServer(Owner(this), "GetUserData", {}, {}, CacheUse::Bypass);
        game.settle();
    }
    std::int32_t playerId() const { return server.account()["id"].GetInt(); }

    GarmentId ownedAndAllowed(const std::string& type) const
    {
        for (const test::TestServer::Product& garment :
             server.products(JsonObject().add("owned", true).add("type", type).text())) {
            // An empty answer means that no rule is broken. A garment that breaks one would bring
            // up a dialog instead of being tried on.
            if (EventDataRestrictionHelper::garmentBreaksRestriction(kGardenParty, garment.id).empty())
                return garment.id;
        }
        throw std::runtime_error("the closet has no such garment");
    }

    /// A prize that an active mate has and that the event's rules allow, offered again in the clan closet.
    GarmentId giveAMateAPrize()
    {
        for (const test::TestServer::Product& prize : server.products(R"({"prize": "event_only", "owned": false})")) {
            if (EventDataRestrictionHelper::garmentBreaksRestriction(kGardenParty, prize.id).empty()) {
                // Mate 1 is among those lendEveryCopy walks, so a later call can lend this copy
                // out and leave the clan with none. The closet is chosen again to bring the prize
                // into the rows.
                server.setAccount(JsonObject().add("worn_garments", JsonArray().add(prize.id)).text(), 1);
                reopenClanCloset();
                return prize.id;
            }
        }
        throw std::runtime_error("no prize fits the event");
    }

    /// Enough try-ons elsewhere that the next one fetches the counts again.
    void tapUntilTheCountsAreFetched()
    {
        const std::size_t fetched = server.calls("Clan").size();
        const GarmentId bag = ownedAndAllowed("Bags");
        // Stops at the first new "Clan" call and after four taps at most. The bag may be left on
        // the avatar, which is why callers look for their garment with Contains and not
        // ElementsAre.
        for (int taps = 0; taps < 4 && server.calls("Clan").size() == fetched; ++taps)
            tapGarment(bag);
        game.settle();
    }
};

TEST_F(ClanClosetJourney, TilesCountTheirCopiesAndOnlyFreeOnesCanBeWorn)
{
    openBorrowSection(kMember);
    game.screenshot("ClanCloset");
    EXPECT_EQ(game.text("style_borrow_selector.txt_title"), "Atelier Rose");
    const GarmentId lentOut = onlyCopyForSale();
    EXPECT_EQ(showOnOffer(lentOut).getText("btn_info"), "1/1");

    lendEveryCopy(lentOut);
    reopenClanCloset();
    // The clan's closet brings its own counts, so the question that a friend's closet needs is not
    // asked.
    EXPECT_THAT(roomLoanQueries(), IsEmpty());
    EXPECT_EQ(showOnOffer(lentOut).getText("btn_info"), "0/1");
    borrow(lentOut);
    answer("is on loan for this event", "Yes");
    EXPECT_TRUE(playerOwnsGarment(lentOut));
    // The loan has not ended, but the player now owns the piece, and the dialog changes from an
    // offer to a reminder.
    borrow(lentOut);
    answer("but you have one", "Continue");

    const GarmentId asleep = firstOnOffer([](GarmentId id) { return room().clan.closet.isSleeping(id); });
    borrow(asleep);
    answer("Everyone who has this piece is snoozing", "Yes");
    EXPECT_EQ(room().clan.pokeGarmentId, asleep);
    const auto nudges = server.calls("SendPushNotification");
    ASSERT_EQ(nudges.size(), 1);
    EXPECT_EQ(nudges[0].params.at("type"), "clan_nudge");
    // The nudge names the garment and no single friend, since every owner of the piece is asleep.
    EXPECT_EQ(nudges[0].params.at("target_garment_id"), std::to_string(asleep));
    EXPECT_THAT(wornClothes(), IsEmpty());
}

TEST_F(ClanClosetJourney, ANewMemberBorrowsOnlyAfterProbation)
{
    openBorrowSection(JsonObject().add("clan_id", 1).add("clan_joined_at", server.now()).text(), test::kTablet);
    // Kept in a variable so that the same garment is refused during probation and lent after it.
    const GarmentId garment = onlyCopyForSale();
    borrow(garment);
    game.screenshot("ClanProbation");
    answer("You can borrow from your House in", "No");
    EXPECT_THAT(wornClothes(), IsEmpty());

    outlastProbation();
    borrow(garment);
    EXPECT_THAT(wornClothes(), ElementsAre(garment));
}

TEST_F(ClanClosetJourney, AnEventsRuleIsExplainedBeforeProbation)
{
    openBorrowSection(JsonObject().add("clan_id", 1).add("clan_joined_at", server.now()).text());
    // This garment fails on two counts, the event's rule and the probation, and the dialog shows
    // which is checked first.
    const GarmentId breaker = firstOnOffer(
        [](GarmentId id) { return !EventDataRestrictionHelper::garmentBreaksRestriction(kGardenParty, id).empty(); });
    borrow(breaker);
    answer("does not meet the event's requirements", "OK");
    borrow(onlyCopyForSale());
    answer("You can borrow from your House in", "No");
    EXPECT_THAT(wornClothes(), IsEmpty());
}

TEST_F(ClanClosetJourney, CountsAreFetchedAgainAndTheLastCopyCanBeLost)
{
    server.setGameData(R"({"clan_closet_refresh_tap_count": 2})");
    openBorrowSection(kMember);
    const GarmentId garment = onlyCopyForSale();
    // Opening the section asks for the clan too; clearing the journal leaves just the calls that
    // the taps cause.
    server.clearJournal();
    lendEveryCopy(garment);
    borrow(garment);
    borrow(garment);
    // With the count set to 2, the first two taps work from the old numbers although every copy is
    // gone. The third fetches and finds out.
    EXPECT_THAT(server.calls("Clan"), IsEmpty());

    borrow(garment);
    EXPECT_EQ(server.calls("Clan").size(), 1);
    // The first character of the price is cut off, so a price of "$1,200" is looked for as
    // "1,200?".
    EXPECT_TRUE(game.showsText(listPrice(garment).text().substr(1) + "?"));
    answer("taken the last", "Yes");
    EXPECT_THAT(wornClothes(), ElementsAre(garment));
    EXPECT_TRUE(playerOwnsGarment(garment));
    // The same garment stays on, but as the player's own and no longer as a loan.
    EXPECT_FALSE(room().outfit.loan.isWorn());
}

TEST_F(ClanClosetJourney, LeavingTheClanTakesItsGarmentOff)
{
    openBorrowSection(kMember);
    borrow(onlyCopyForSale());
    leaveClan();
    answer("the House you have left", "No");

    EXPECT_THAT(wornClothes(), IsEmpty());
    // With the clan goes its closet: the rows empty and an invitation to join takes their place.
    EXPECT_THAT(onOffer(), IsEmpty());
    EXPECT_TRUE(game.find("[=Join a Fashion House]"));
}

TEST_F(ClanClosetJourney, APrizeFromTheClanIsNeverSold)
{
    server.setGameData(R"({"clan_closet_refresh_tap_count": 1})");
    openBorrowSection(kMember);
    const GarmentId prize = giveAMateAPrize();
    borrow(prize);
    // Stops here if the loan failed, since the later check that the prize came off would then pass
    // for the wrong reason.
    ASSERT_THAT(wornClothes(), Contains(prize));

    lendEveryCopy(prize);
    tapUntilTheCountsAreFetched();
    answer("just taken the last copy of the prize", "Continue");
    EXPECT_THAT(wornClothes(), Not(Contains(prize)));
    EXPECT_FALSE(room().outfit.loan.isWorn());

    // The loss has been explained once; a new tap on the same tile brings the text for a prize
    // that is out on loan.
    borrow(prize);
    answer("Every copy of this prize", "Continue");
    EXPECT_THAT(wornClothes(), Not(Contains(prize)));
    EXPECT_THAT(server.calls("BuyGarment"), IsEmpty());
}

TEST_F(ClanClosetJourney, ANewMemberIsToldWhyAPrizeOrHerOwnCopyStaysInTheClan)
{
    openBorrowSection(JsonObject().add("clan_id", 1).add("clan_joined_at", server.now()).text());
    const GarmentId prize = giveAMateAPrize();
    borrow(prize);
    answer("This piece is a prize", "Continue");
    // She owns this one, so the dialog points to her own closet instead of an offer to buy.
    borrow(firstOnOffer(playerOwnsGarment));
    answer("Until then, wear this piece from your own closet", "Continue");
    EXPECT_THAT(wornClothes(), IsEmpty());

    outlastProbation();
    borrow(prize);
    ASSERT_THAT(wornClothes(), ElementsAre(prize));
    leaveClan();
    answer("The prize you borrowed belongs to the House you have left", "Continue");
    EXPECT_THAT(wornClothes(), IsEmpty());
    EXPECT_THAT(server.calls("BuyGarment"), IsEmpty());
}

TEST_F(ClanClosetJourney, TheLastCopyOfAGarmentThePlayerOwnsIsReplacedByHers)
{
    server.setGameData(R"({"clan_closet_refresh_tap_count": 1})");
    openBorrowSection(kMember);
    const GarmentId garment = firstOnOffer(playerOwnsGarment);
    borrow(garment);
    ASSERT_TRUE(room().outfit.loan.isWorn());

    lendEveryCopy(garment);
    tapUntilTheCountsAreFetched();
    answer("Wear your own instead?", "Yes");
    // The id is the same before and after, so this alone cannot tell the clan's copy from hers.
    // The loan's state in the next check does.
    EXPECT_THAT(wornClothes(), Contains(garment));
    EXPECT_FALSE(room().outfit.loan.isWorn());
}

TEST_F(ClanClosetJourney, ThePlayersOwnCopyCanTakeThePlaceOfTheLoan)
{
    openBorrowSection(kMember);
    const GarmentId garment = firstOnOffer(playerOwnsGarment);
    borrow(garment);
    leaveClan();
    // The offer that follows a lost last copy also follows leaving the clan, as long as the player
    // owns the garment.
    answer("Wear your own instead?", "Yes");

    EXPECT_THAT(wornClothes(), Contains(garment));
    EXPECT_FALSE(room().outfit.loan.isWorn());
}

} // namespace
} // namespace velloquin
