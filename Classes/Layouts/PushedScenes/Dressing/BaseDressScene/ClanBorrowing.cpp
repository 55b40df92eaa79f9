// The clan closet: keeping its counts and the player's membership current, and what happens when a garment from it
// cannot be worn.
#include "Avatar/Avatar.h"
#include "Avatar/GarmentManager.h"
#include "Data/Json/GameJSONValue.h"
#include "Data/Models/Clans/ClanDataObject.h"
#include "Data/Models/Game/Feature.h"
#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/Tutorials/UserTutorialProgressTrackerDataObject.h"
#include "Data/Models/User/UserDataObject.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"
#include "Layouts/PopupScenes/Shop/ModalItemPopupScene.h"
#include "Layouts/PushedScenes/Dressing/BaseDressScene/BaseDressScene.h"
#include "Layouts/Shop/BuyItemClass.h"
#include "Layouts/Shop/GarmentIconLayout.h"
#include "Layouts/Shop/Pricing.h"
#include "Layouts/Shop/StoreData.h"
#include "Network/ActionManager.h"
#include "Network/Actions/BuyGarment.h"
#include "Network/ServerCall.h"
#include "Platform/LocalizationManager.h"
#include "Platform/UpdateHelper.h"
#include "Utilities/StringUtil.h"

#include <algorithm>
#include <optional>

namespace velloquin {
namespace {

/// Seconds, negative once it is over. Nothing without the player's or the game's data.
std::optional<std::int64_t> probationLeft()
{
    // The sum is done in 64 bits so that a join time plus the period cannot overflow. Joined at
    // 1000 with a period of 600, a server time of 1400 gives 200 and one of 1700 gives -100.
    const auto user = readModel<UserDataObject>(HudTopLayout::getCachedUserID());
    const auto game = readModel<GameDataObject>();
    if (!user || !game)
        return std::nullopt;
    return std::int64_t{user->actualClanJoinedTs} + game->clanProbationaryPeriod -
           ActionManager::singleton()->getServerTime();
}

// Needs both the player's flag and time left, so a flag that is still set after the period has run
// out no longer counts. Exactly 0 seconds left is still probation, and missing data falls back to
// -1, which is not.
bool getCurrentProbationStatus()
{
    return readField(HudTopLayout::getCachedUserID(), &UserDataObject::probationary) &&
           probationLeft().value_or(-1) >= 0;
}

// Missing data and a period that is over both give the text for 0 seconds, because the value is
// clamped before it is formatted.
std::string getTimeTillProbationEnds()
{
    const std::int64_t seconds = std::max<std::int64_t>(probationLeft().value_or(0), 0);
    return StringUtil::removeExtraWhiteSpace(StringUtil::secondsToDHMFormatted(static_cast<std::int32_t>(seconds)));
}

std::string priceText(GarmentId garmentId)
{
    return StringUtil::removeExtraWhiteSpace(listPrice(garmentId).discounted(clanBoostDiscount().value_or(0)).text());
}

} // namespace

// Membership

void BaseDressScene::enterClosets()
{
    const std::int32_t userId = HudTopLayout::getCachedUserID();
    // Both switches have to be read before adoptClan below, which asks offersBorrowing whether to
    // keep a clan name.
    clan.borrowFeature = isFeatureOn(Feature::ClanBorrow);
    clan.borrowFeatureV2 = isFeatureOn(Feature::FacebookBorrowWithClan);
    // Here and in the Facebook test, isBorrowEnabled is only ever switched on. A linked Facebook
    // account is enough even while the tutorial keeps clans locked.
    if (const auto tracker = readModel<UserTutorialProgressTrackerDataObject>(userId)) {
        clan.isBorrowLocked = tracker->lockedFeatures.clanJoin;
        if (!clan.isBorrowLocked)
            options().isBorrowEnabled = true;
    }
    if (readField(userId, &UserDetailsDataObject::facebookId) != 0)
        options().isBorrowEnabled = true;

    if (const auto user = readModel<UserDataObject>(userId)) {
        user->addObserver(this, {UserDataObject::PROPERTY_CLAN});
        adoptClan(user->clanId);
    }
}

// Undoes what enterClosets registered. The purchase callbacks capture the scene, so they are
// replaced by empty ones before it goes away.
void BaseDressScene::exitClosets()
{
    if (const auto user = readModel<UserDataObject>(HudTopLayout::getCachedUserID()))
        user->removeObserver(this);
    // Its popups may keep the purchase going after the room has closed.
    if (closet.borrowPurchase) {
        closet.borrowPurchase->setBuyCompletedCB({});
        closet.borrowPurchase->setBuyFailedCB({});
    }
}

// Brings id and followedId back together, which marks the change as handled for
// updateUsersClanStatus. The id is set first because isMember reads it when the name is chosen. A
// clan whose data cannot be read keeps the previous name, while a player without a clan gets an
// empty one.
void BaseDressScene::adoptClan(std::int32_t clanId)
{
    clan.id = clan.followedId = clanId;
    clan.onProbation = getCurrentProbationStatus();
    clan.name = clan.isMember() && clan.offersBorrowing() ? readField(clanId, &ClanDataObject::name, clan.name) : "";
}

void BaseDressScene::notify(const char*, std::int32_t, const std::vector<UpdatedProperty>& changes)
{
    // One notification can carry several properties, so each is checked by name, and a clan id
    // written again with the same value is ignored.
    for (const UpdatedProperty& change : changes) {
        std::int32_t oldId = 0;
        std::int32_t newId = 0;
        change.getOldValue(oldId);
        change.getNewValue(newId);
        if (change.name != UserDataObject::PROPERTY_CLAN || oldId == newId)
            continue;
        // The work runs later, when this scene may be gone. It therefore captures just the new id
        // and asks for the current scene when it runs.
        UpdateHelper::addPreUpdateFunc("", [newId] {
            if (BaseDressScene* scene = current())
                scene->clanChanged(newId);
        });
    }
}

// Sets id but leaves followedId alone. That difference is how updateUsersClanStatus later
// recognises the change, even if a popup delays it.
void BaseDressScene::clanChanged(std::int32_t clanId)
{
    clan.id = clanId;
    refilter();
    // Under a popup this waits until the room has the focus again.
    if (!sceneStack().currentPopup)
        updateUsersClanStatus();
}

// Compares the player's present clan with followedId and, on a difference, adopts it, deals with a
// borrowed garment that is being worn and closes the old clan's closet. It can be called
// repeatedly: once adoptClan has run, the same state returns early.
void BaseDressScene::updateUsersClanStatus()
{
    const std::int32_t userId = HudTopLayout::getCachedUserID();
    if (holdClanStatusRefresh || !clan.borrowFeature || !readModel<UserDataObject>(userId))
        return;
    const std::int32_t clanId = readField(userId, &UserDataObject::clanId);
    // These three must be worked out before adoptClan overwrites followedId.
    const bool wasMember = clan.followedId > 0;
    const bool isMember = clanId > 0;
    const bool sameClan = clanId == clan.followedId;
    // The same clan still goes on when probation has changed. With followedId 7 and clan 7, the
    // end of probation passes this test, but neither popup appears because sameClan is true.
    if ((!wasMember && !isMember) || (sameClan && getCurrentProbationStatus() == clan.onProbation))
        return;

    adoptClan(clanId);
    if (isWearingClanGarment() && wasMember && !sameClan)
        presentIneligibleClanGarment(isMember ? clanMessageTypes::ChangedClan : clanMessageTypes::LeftClan);

    // Taken before the closet is removed, because the refill below depends on what was on show. A
    // player who has just joined a first clan gets the refill too, through wasMember being false.
    const bool showedClanCloset = closet.isClanCloset();
    if (showedClanCloset)
        removeFriendsCloset();
    if (tabs.current == StyleTab::Garments && (showedClanCloset || !wasMember))
        refilter();
}

// The closet and its counts

void BaseDressScene::prepareClanCloset()
{
    if (!clan.borrowFeature || !clan.isMember())
        return;
    // The first visit in an event scene opens on the clan closet. After that, the closet is
    // rebuilt here only if it is on show and new counts are waiting.
    if (!clan.closetInitiallyLoaded && sceneKind == SceneKind::EventStyle) {
        clan.closetInitiallyLoaded = true;
        closet.borrowableCloset = ClosetState::kClanClosetMarker;
        buildClanCloset();
    } else if (closet.isClanCloset() && clan.hasPendingCounts) {
        buildClanCloset();
    }
}

// Adopts waiting counts before building, and clears the flag in the same step so that they are
// taken once. Without counts waiting, the closet is built from those it already has.
void BaseDressScene::buildClanCloset()
{
    if (!clan.borrowFeature)
        return;
    if (std::exchange(clan.hasPendingCounts, false))
        clan.closet.counts = clan.pendingCounts;
    clan.refreshTapCount = readField(&GameDataObject::clanClosetRefreshTapCount, clan.refreshTapCount);

    // The model may be missing. The closet value then stays as it was, and build is handed a null
    // model.
    const auto model = readModel<ClanDataObject>(clan.id);
    if (model)
        clan.closetValue = model->closetValue;
    clan.closet.build(model.get(), HudTopLayout::getCachedUserID(), storeData().storeGarmentIds);
}

void BaseDressScene::setClanXY(GarmentIconLayout& tile)
{
    if (!tile.hasPlacedElement("btn_info"))
        return;
    // A garment with X 2 and Y 5 reads "2/5". The text is set only when it differs, so unchanged
    // tiles are left alone.
    const std::string label =
        StringUtil::format("%d/%d", clan.closet.getClanX(tile.garmentId), clan.closet.getClanY(tile.garmentId));
    if (tile.getText("btn_info") != label)
        tile.setText("btn_info", label);
}

bool BaseDressScene::isWearingClanGarment() const
{
    return outfit.loan.isWorn() && outfit.loan.fromUserId == ClosetState::kClanClosetMarker;
}

void BaseDressScene::countClanClosetTap()
{
    ++clan.tapCount;
}

// The limit has to be exceeded, not just reached: with refreshTapCount 10, the eleventh tap asks
// the server. During a purchase the count is kept, so a later call can still ask.
void BaseDressScene::refreshClanClosetIfDue()
{
    if (sceneKind != SceneKind::EventStyle || !clan.isMember() || clan.tapCount <= clan.refreshTapCount ||
        BuyGarment::bBuying)
        return;
    clan.tapCount = 0;
    runClanAction();
}

// Asks only while the answer matters, that is, while the clan closet is on show or one of its
// garments is worn. The reply comes to clanCallback.
void BaseDressScene::runClanAction()
{
    if (!clan.borrowFeature || sceneKind != SceneKind::EventStyle || !clan.isMember() ||
        !(closet.isClanCloset() || isWearingClanGarment()))
        return;
    callServer(this, "Clan",
               {{"clan_id", clan.id},
                {"get_borrowable_closet", "true"},
                {"event_id", getSceneEventID()},
                {"operation", "getinfo"}},
               &BaseDressScene::clanCallback);
}

// Stores the counts as pending instead of changing the closet, then checks the worn garment
// against them. A failed call changes nothing, so a closet still waiting to be loaded goes on
// waiting.
void BaseDressScene::clanCallback(const GameJSONValue& data, bool success, bool)
{
    if (!success)
        return;
    if (data.HasMember("currentEventGarmentCount")) {
        // Emptied first, so garments that the new reply leaves out do not keep an old count. The
        // reply names garments by text keys, which are converted to numeric ids.
        clan.pendingCounts.clear();
        for (const auto& [id, count] : data["currentEventGarmentCount"].members())
            clan.pendingCounts[StringUtil::convert<int>(std::string(id))] = count.GetInt();
        clan.hasPendingCounts = true;
    }

    // Only a listed count of 0 means the copy is lost. A worn garment that is absent from the
    // counts is left on.
    const auto wornCount = clan.pendingCounts.find(outfit.loan.garmentId);
    const bool lostWornGarment =
        isWearingClanGarment() && wornCount != clan.pendingCounts.end() && wornCount->second == 0;
    if (lostWornGarment && BuyGarment::bBuying) {
        // No popup in the middle of a purchase: the next try-on asks again.
        clan.hasPendingCounts = false;
        // Set to the limit itself, so the next counted tap goes one over it and passes the test in
        // refreshClanClosetIfDue. With a limit of 10, that tap makes 11.
        clan.tapCount = clan.refreshTapCount;
        return;
    }

    // The flag is cleared even if the player has moved to another closet meanwhile. The closet is
    // built before the garments are listed again, so the list is made from the new counts.
    if (std::exchange(clan.needToLoadCloset, false) && closet.isClanCloset()) {
        buildClanCloset();
        relistBorrowedGarments();
    }
    if (lostWornGarment)
        presentIneligibleClanGarment(clanMessageTypes::NoCopyLeft);
}

// A garment that cannot be borrowed

/// A tap that comes from a garment's popup or from the wearing overlay puts the garment on instead.
bool BaseDressScene::mayOfferPoke() const
{
    return !sceneStack().currentPopupAs<ModalItemPopupScene>() && !overlays.wearing;
}

void BaseDressScene::activateBtnPoke()
{
    if (sceneKind == SceneKind::EventStyle)
        showPokeFriendPopup();
}

void BaseDressScene::activateBtnClanPoke()
{
    if (sceneKind == SceneKind::EventStyle)
        showPokeClanFriendPopup();
}

// Returns true when the garment was refused and a popup has been opened, and false when nothing
// here stands in the way. Probation counts only while the clan closet is on show, and it takes
// precedence over poking and over a garment that is lent out.
bool BaseDressScene::refuseClanGarment(GarmentId garmentId)
{
    const bool onProbation = closet.isClanCloset() && clan.onProbation;
    // When a poke may not be offered, a sleeping garment goes on to the lent-out test below like
    // any other.
    if (!onProbation && clan.closet.isSleeping(garmentId) && mayOfferPoke()) {
        clan.pokeGarmentId = garmentId;
        activateBtnClanPoke();
        return true;
    }
    if (!onProbation && !(closet.isClanCloset() && clan.closet.isLentOut(garmentId)))
        return false;

    // A player without a copy is offered one. An owner sees only the explanation, with a single
    // button to go on.
    if (!isBought(garmentId)) {
        presentBuyClanGarment(garmentId);
        return true;
    }
    showConfirmation({.title = localized(onProbation ? "fashion_buy_probation_title" : "fashion_buy_lent_out_title"),
                      .body = onProbation ? localized("fashion_wear_probation_ineligible", getTimeTillProbationEnds())
                                          : localized("fashion_wear_lent_ineligible"),
                      .yesLabel = localized("continue"),
                      .yesHandler = [this] { popAllPopup(); }},
                     {.removePrevious = true});
    return true;
}

void BaseDressScene::presentBuyClanGarment(GarmentId garmentId)
{
    Confirmation popup{.title =
                           localized(clan.onProbation ? "fashion_buy_probation_title" : "fashion_buy_lent_out_title")};
    // A prize has no price to offer, so its popup merely explains and closes.
    if (isPrizeOnly(garmentId)) {
        popup.body = clan.onProbation ? localized("fashion_buy_on_probation_prize", getTimeTillProbationEnds())
                                      : localized("fashion_buy_lent_out_prize");
        popup.yesLabel = localized("continue");
        popup.yesHandler = closeTopPopup;
        showConfirmation(std::move(popup), kReplacePrevious);
        return;
    }

    const std::string name = garmentName(garmentId);
    const std::string price = priceText(garmentId);
    popup.body = clan.onProbation
                     ? localized("fashion_buy_probationary_garment", getTimeTillProbationEnds(), name, price)
                     : localized("fashion_buy_lent_out_garment", name, price);
    // The id is captured because this garment was refused and is not the one held in outfit.loan.
    popup.yesHandler = [this, garmentId] { buyLentOUtClanGarment(garmentId); };
    popup.noHandler = closeTopPopup;
    popup.setSpinningWheel = true;
    presentOverGarmentsTab(std::move(popup));
}

// Handles a clan garment that is already worn, in three cases: owned, to be won only as a prize,
// or for sale. The buttons either end the loan or start a purchase. Of the reasons, only
// NoCopyLeft has its own texts; changing clan and leaving it share theirs.
void BaseDressScene::presentIneligibleClanGarment(clanMessageTypes reason)
{
    const GarmentId garmentId = outfit.loan.garmentId;
    const bool noCopyLeft = reason == clanMessageTypes::NoCopyLeft;
    const TapHandler takeOff = [this] { takeOffBorrowedClanGarment(); };

    Confirmation popup{.title = localized("fashion_buy_now_ineligible_title")};
    if (isBought(garmentId)) {
        popup.body =
            localized(noCopyLeft ? "fashion_buy_now_ineligible_owned" : "fashion_buy_now_ineligible_clanchanged");
        popup.yesHandler = [this] { wearBorrowedClanGarment(); };
        popup.noHandler = takeOff;
    } else if (isPrizeOnly(garmentId)) {
        popup.body =
            localized(noCopyLeft ? "fashion_buy_now_ineligible_prize" : "fashion_buy_now_ineligible_prize_leftclan");
        popup.yesLabel = localized("continue");
        popup.yesHandler = takeOff;
    } else {
        popup.body =
            localized(noCopyLeft ? "fashion_buy_now_ineligible_garment" : "fashion_buy_now_ineligible_garment_left",
                      garmentName(garmentId), priceText(garmentId));
        popup.yesHandler = [this] { buyBorrowedClanGarment(); };
        popup.noHandler = takeOff;
        popup.setSpinningWheel = true;
    }
    presentOverGarmentsTab(std::move(popup));
}

void BaseDressScene::presentOverGarmentsTab(Confirmation popup)
{
    showConfirmation(std::move(popup), kReplacePrevious);
    if (tabs.current != StyleTab::Garments)
        activateAllBtn();
}

// Here the garment was never put on, so a failed purchase has nothing to take off and gets an
// empty handler.
void BaseDressScene::buyLentOUtClanGarment(GarmentId garmentId)
{
    const auto onBought = [this, garmentId] {
        purchase.boughtGarments.insert(garmentId);
        checkToResetBorrowAndUnownedAfterBuy(garmentId);
        closeTopPopup();
    };
    buyInsteadOfBorrowing(garmentId, onBought, {});
}

void BaseDressScene::buyBorrowedClanGarment()
{
    // Copied now, because the purchase finishes later and the loan may have changed by then.
    const GarmentId garmentId = outfit.loan.garmentId;
    const auto onBought = [this, garmentId] {
        purchase.boughtGarments.insert(garmentId);
        checkToResetBorrowAndUnownedAfterBuy(garmentId);
        refilter();
        closeTopPopup();
    };
    // The loan is no longer allowed, so a purchase that fails takes the garment off, just as
    // declining does.
    buyInsteadOfBorrowing(garmentId, onBought, [this] { takeOffBorrowedClanGarment(); });
}

/// The player has a copy, which takes the place of the loan.
void BaseDressScene::wearBorrowedClanGarment()
{
    // The id has to be read from the loan before the loan is ended.
    purchase.boughtGarments.insert(outfit.loan.garmentId);
    outfit.loan.end();
    refilter();
    closeTopPopup();
}

void BaseDressScene::takeOffBorrowedClanGarment()
{
    // Kept in a local because the loan is ended before the avatar is touched. The player may
    // already have taken the garment off, in which case only the loan, the tab and the popup need
    // tidying.
    const GarmentId garmentId = outfit.loan.garmentId;
    outfit.loan.end();
    if (isWearing(garmentId)) {
        getAvatar()->RemoveGarment(GarmentManager::singleton()->getGarmentForID(garmentId), true);
        trackActiveGarmentIds();
        shouldShowTuckBtn();
        updateUnwornAndSeasonBar();
        updateRestrictionsIcon();
    }
    refilter();
    closeTopPopup();
}

} // namespace velloquin
