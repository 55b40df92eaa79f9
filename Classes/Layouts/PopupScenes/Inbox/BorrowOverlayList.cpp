// The borrow overlay's list: who can lend, a page at a time, grouped under headers, with the rows that invite the
// player to link Facebook, find a clan or invite a friend. Once the list fills its view, rows are built as they come
// into view and emptied as they leave it.
#include "Data/Json/GameJSONValue.h"
#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/Profiles/UserFacebookProfileDataObject.h"
#include "Data/Models/Profiles/UserProfileDataObject.h"
#include "Data/Models/Tutorials/UserTutorialProgressTrackerDataObject.h"
#include "Data/Models/User/UserDataObject.h"
#include "Layouts/Dressing/StyleListHeader.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Inbox/BorrowOverlay.h"
#include "Layouts/Profiles/ProfilePicLayout.h"
#include "Network/ActionManager.h"
#include "Network/ServerCall.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Pixlog.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Scroll/ScrollCell.h"
#include "UI/Widgets/PlacableButton.h"
#include "Utilities/StringUtil.h"

#include <algorithm>

namespace velloquin {

using engine::Node;

namespace {

// Inactive and cooling-down people share the second layout. The third serves the Facebook,
// find-a-clan and invite rows alike, which differ only in texts, pictures and tap handler.
constexpr const char* kAvailableLayout = "style_borrow_item";
constexpr const char* kUnavailableLayout = "style_borrow_item_unavailable";
constexpr const char* kUpsellLayout = "style_borrow_item_add";

/// The six lists of a reply, in the order in which the list shows them.
struct ReplyList {
    const char* key;
    int type;
    bool isClan;
};
// The order here is the order on screen: readPage walks this table to fill a page, and
// createBorrowList starts a new header wherever the type changes.
constexpr ReplyList kReplyLists[] = {
    {"AvailableClanUsers", BorrowOverlay::kClanAvailable, true},
    {"AvailableUsers", BorrowOverlay::kFriendAvailable, false},
    {"InactiveClanUsers", BorrowOverlay::kClanInactive, true},
    {"InactiveUsers", BorrowOverlay::kFriendInactive, false},
    {"CooldownClanUsers", BorrowOverlay::kClanCooldown, true},
    {"CooldownUsers", BorrowOverlay::kFriendCooldown, false},
};

// Headers and people share one code field, so a header takes the negative mirror of its type: type
// 0 gives -1, type 5 gives -6. The shift by one keeps type 0 apart from its header. Being
// constexpr, it can also label the cases of headerText.
constexpr int headerCodeOf(int type)
{
    return -1 - type;
}

std::int64_t serverTime()
{
    return ActionManager::singleton()->getServerTime();
}

struct NameAndValue {
    std::string name;
    std::int32_t seasonalClosetValue = 0;
};

/// Of the person's Facebook profile, or of any profile when `anyProfile`; nothing when none is cached.
std::optional<NameAndValue> nameAndValue(std::int64_t userId, bool anyProfile)
{
    // The Facebook profile wins when both kinds are cached; the other kind is tried only after it
    // is missing.
    if (const auto friendProfile = readModel<UserFacebookProfileDataObject>(userId))
        return NameAndValue{friendProfile->userName, friendProfile->userSeasonalClosetValue};
    if (anyProfile) {
        if (const auto profile = readModel<UserProfileDataObject>(userId))
            return NameAndValue{profile->userName, profile->userSeasonalClosetValue};
    }
    return std::nullopt;
}

} // namespace

// Turns a reply into people in display order, plus the cooldown ends by user id. It touches no
// member, so a reply that is turned down leaves the list as it was.
std::optional<BorrowOverlay::Page> BorrowOverlay::readPage(const GameJSONValue& reply, bool withClanMates)
{
    // A reply with none of the six keys is no page at all, while one with a key but nobody under
    // it is a valid empty page. The test runs before clan lists are left out, so a reply with clan
    // lists alone still counts as a page.
    if (std::ranges::none_of(kReplyLists, [&](const ReplyList& list) { return reply.HasMember(list.key); }))
        return std::nullopt;

    Page page;
    for (const ReplyList& list : kReplyLists) {
        if (list.isClan && !withClanMates)
            continue;
        const GameJSONValue people = reply[list.key];
        if (isCooldown(list.type)) {
            // The members in the order in which the reply holds them: decimal ids, and when each cooldown ends.
            for (const GameJSONMember& member : people.members()) {
                const auto id = StringUtil::convert<std::int64_t>(member.name);
                // Dropping an end of 0 along with an id of 0 means that each person listed as
                // cooling down has an end time for createModule to count down to.
                if (id == 0 || member.value.GetInt64() == 0)
                    continue;
                page.cooldownEnds[id] = member.value.GetInt64();
                page.people.emplace_back(list.type, id);
            }
            continue;
        }
        for (const GameJSONValue& person : people.elements()) {
            if (const std::int64_t id = person.GetInt64(); id != 0) {
                page.people.emplace_back(list.type, id);
                // Clan mates don't count here: the flag decides whether a linked player is to be
                // nudged to add a friend.
                page.hasAvailableFriend |= list.type == kFriendAvailable;
            }
        }
    }
    return page;
}

// False for a resubmit whatever the stored time, and false when the user isn't cached. The
// comparison is strict, so the cooldown is over in the very second it ends.
bool BorrowOverlay::isClanCooldownOn() const
{
    if (isResubmit)
        return false;
    const auto user = readModel<UserDataObject>(HudTopLayout::getCachedUserID());
    return user && serverTime() < user->clanBorrowOffCooldownTime;
}

void BorrowOverlay::userFriendsCallback(const GameJSONValue& data, bool success, bool)
{
    if (getisSceneCurrentlyPreserved())
        return;
    // Only an informing notice of the server fails to here, and the player has read it. Left as it is, a page
    // request, like a reply without people, would keep the rows untouchable for good.
    const std::optional<Page> received =
        success ? readPage(data, clan_.clanBorrowFeatureV2 && !isClanCooldownOn()) : std::nullopt;
    if (!received) {
        endPageLoading();
        return;
    }

    // This list holds the newest page alone, because createBorrowList appends whatever is in it;
    // listedPeople gathers the people of every page received.
    borrowableList = received->people;
    listedPeople.insert(listedPeople.end(), borrowableList.begin(), borrowableList.end());
    // Despite the map's name, its values are the times at which cooldowns end. A later page
    // overwrites the end of a person already known.
    for (const auto& [id, end] : received->cooldownEnds)
        cooldownStartTimeMap[id] = end;
    availableFriends |= received->hasAvailableFriend;
    // Both markers keep their last value when a reply omits them. The one for the page is sent
    // back by loadMoreFriends to ask for what follows.
    if (data.HasMember("lastPage"))
        lastPage = data["lastPage"].GetString();
    if (data.HasMember("page"))
        page = data["page"].GetString();
    createBorrowList();
}

// Appends the newest page to the list and never rebuilds what is there. The first call also puts
// the upsell rows and the clan cooldown header on top, so those can't appear twice.
void BorrowOverlay::createBorrowList()
{
    PlacableScrollView* list = getScrollView();
    if (!list)
        return;
    // A reply to loadMoreFriends ends the loading state here; on the first reply no page request
    // is out and the step is skipped.
    if (dataLoading) {
        list->dataLoaded();
        dataLoading = false;
        setRowsTouchable(true);
    }
    if (!receivedInitialData) {
        appendUpsellRows();
        appendCooldownHeader();
    }

    for (const auto& [type, id] : borrowableList) {
        // The last type outlives the call, so a group that runs over a page break gets one header.
        // If page one ends with available friends and page two starts with them, page two's first
        // row follows without a header.
        if (type != lastListedType) {
            lastListedType = type;
            // The id is that of the first person under the header; buildCell ignores it for header
            // codes.
            appendCell({headerCodeOf(type), id}, headerSize);
        }
        appendCell({type, id}, moduleSize);
    }

    // The invite row closes the list on the last page, or after an empty page if Facebook is
    // linked. A player without the link has the login row from appendUpsellRows instead.
    if (lastPage == "true" || (borrowableList.empty() && clan_.userHasLinkedFacebook)) {
        list->addData(addingAddAFriend(), true);
        cellIndexToData[cellCount++] = {kAddFriendRow, 0};
    }

    list->scrollEnabled = true;
    list->dataLoaded();
    receivedInitialData = true;
}

/// A built header or person, or an empty cell of the size measured so far once the list fills its view. The first
/// one built gives `measured` its size.
void BorrowOverlay::appendCell(const Entry& entry, engine::Size& measured)
{
    // The list is used unchecked here, so callers must have made sure that it exists, as
    // createBorrowList does.
    PlacableScrollView* list = getScrollView();
    if (list->isRowFull()) {
        list->addPlaceholder(measured);
    } else {
        PlacableLayout* row = buildCell(entry);
        list->addData(row, true, row ? engine::Size() : measured);
        if (row && measured.height == 0)
            measured = row->getContentSize();
    }
    // The entry is stored for placeholders too, as loadCell later builds the content from it. The
    // counter must go up once for each cell added, or the keys drift from the cells' own indexes
    // and rows show the wrong person.
    cellIndexToData[cellCount++] = entry;
}

void BorrowOverlay::appendUpsellRows()
{
    PlacableScrollView* list = getScrollView();
    // A player who can't join a clan yet, because the tutorial still locks it, isn't invited to
    // find one.
    if (!clan_.userHasJoinedClan &&
        !readField(HudTopLayout::getCachedUserID(), &UserTutorialProgressTrackerDataObject::lockedFeatures).clanJoin) {
        list->addData(createUpsellModule(false), true);
        cellIndexToData[cellCount++] = {kFindClanRow, 0};
    }
    if (!clan_.userHasLinkedFacebook) {
        list->addData(createUpsellModule(true), true);
        // Reached only with Facebook linked, so a player sees either the login row or, lacking
        // friends who can lend, gets this flag set.
        cellIndexToData[cellCount++] = {kFacebookLoginRow, 0};
    } else if (!availableFriends) {
        shouldShowAddAFriend = true;
    }
}

/// While the player has borrowed from the clan as often as a day allows, a pinned header says for how long.
void BorrowOverlay::appendCooldownHeader()
{
    const bool inClan = readField(HudTopLayout::getCachedUserID(), &UserDataObject::clanId) >= 1;
    if (!clan_.clanBorrowFeatureV2 || isResubmit || !isClanCooldownOn() || !inClan)
        return;
    // The member keeps hold of the header, which buildCell hands out again for its code instead of
    // making a new one.
    cooldownHeader = addHeader(kClanCooldownHeader);
    cooldownHeader->setisExiting(false);
    ScrollCell* cell = getScrollView()->addData(cooldownHeader, true);
    cell->setSectionHeader(true);
    // The counter moves on without an entry being stored. That keeps later indexes right and makes
    // loadCell and unloadCell pass this cell by.
    ++cellCount;
}

void BorrowOverlay::loadMoreFriends()
{
    PlacableScrollView* list = getScrollView();
    // With nothing further to fetch, the list still has to be told that loading is over. Only
    // players with Facebook linked get more than the first page.
    if (lastPage == "true" || !clan_.userHasLinkedFacebook) {
        if (list)
            list->dataLoaded();
        return;
    }
    // One page request at a time: a second would send the same page marker and list the same
    // people twice.
    if (dataLoading)
        return;
    // Rows stay untouchable until the page arrives, through createBorrowList, or fails, through
    // endPageLoading. Each way out of a request has to pass through one of the two.
    setRowsTouchable(false);
    dataLoading = true;
    // Departure: a server notice on another call takes the request with it, and no return from the background follows
    // to ask again: the rows stayed untouchable and the list asked for no further page for as long as it was open.
    // The page ends as a failed one, and the next scroll to the end asks again. The return's drop is its hook's.
    droppedPage_.listenForNotice(this, "GetFriendsBorrow", [this] { endPageLoading(); });
    callServer(this, "GetFriendsBorrow", {{"page", page}, {"event_id", eventId}}, &BorrowOverlay::userFriendsCallback);
}

void BorrowOverlay::endPageLoading()
{
    // The guard makes this harmless when no page request is out, as when a first reply fails.
    if (!dataLoading)
        return;
    dataLoading = false;
    if (PlacableScrollView* list = getScrollView())
        list->dataLoaded();
    setRowsTouchable(true);
}

void BorrowOverlay::setRowsTouchable(bool touchable)
{
    if (PlacableScrollView* list = getScrollView())
        touchable ? list->enableTouchofChildren(false) : list->disableTouchofChildren(false);
}

// The cells

void BorrowOverlay::loadCell(ScrollCell* cell)
{
    const auto entry = cellIndexToData.find(cell->index);
    // A cell that already has content is left alone, so repeated calls don't stack a second row in
    // it.
    if (cell->getChildrenCount() > 0 || entry == cellIndexToData.end())
        return;
    if (Node* content = buildCell(entry->second))
        cell->loadCellData(content);
}

void BorrowOverlay::unloadCell(ScrollCell* cell)
{
    // The pinned header has no entry, so it keeps its content.
    if (cell->getChildrenCount() > 0 && cellIndexToData.contains(cell->index))
        cell->removeAllChildren(true);
}

// Codes fall into three groups: the people types, the special rows with names of their own, and -1
// to -6 for group headers. Anything else gives null, which loadCell takes as nothing to show.
PlacableLayout* BorrowOverlay::buildCell(const Entry& entry)
{
    const auto [code, userId] = entry;
    if (code >= kClanAvailable && code <= kFriendCooldown)
        return createModule(userId, code);
    switch (code) {
    case kClanCooldownHeader:
        return cooldownHeader.get();
    case kFindClanRow:
        return createUpsellModule(false);
    case kFacebookLoginRow:
        return createUpsellModule(true);
    case kAddFriendRow:
        return addingAddAFriend();
    default:
        return code <= -1 && code >= -6 ? addHeader(code) : nullptr;
    }
}

PlacableLayout* BorrowOverlay::addHeader(int code)
{
    auto* header = createLayout<StyleListHeader>(headerText(code));
    // The first header built sets the size that later header placeholders take, so that they hold
    // the right space before they have content.
    if (headerSize.height == 0)
        headerSize = header->getContentSize();
    return header;
}

std::string BorrowOverlay::headerText(int code) const
{
    switch (code) {
    case headerCodeOf(kClanAvailable): {
        const std::int32_t threshold = readField(&GameDataObject::clanBorrowDailyThreshold);
        const std::int32_t count = readField(HudTopLayout::getCachedUserID(), &UserDataObject::clanBorrowCount);
        // Shows the borrows left out of the daily number: with a threshold of 5 and a count of 3
        // it passes 2 and 5. A count of 7 passes 0, not -2.
        return localized("fh_borrow_header", std::max(0, threshold - count), threshold);
    }
    case headerCodeOf(kClanInactive):
        return localized("borrow_snoozing_clan");
    case headerCodeOf(kClanCooldown):
        return localized("borrow_locked_clan");
    case headerCodeOf(kFriendAvailable):
        return localized("borrow_available_friends");
    case headerCodeOf(kFriendInactive):
        return localized("borrow_snoozing_friends");
    case headerCodeOf(kFriendCooldown):
        return localized("borrow_locked_friends");
    case kClanCooldownHeader: {
        const std::int64_t end = readField(HudTopLayout::getCachedUserID(), &UserDataObject::clanBorrowOffCooldownTime);
        // The time left is worked out once, as the header is built; the text doesn't count down by
        // itself.
        const auto remaining = static_cast<std::int32_t>(end - serverTime());
        return localized("clan_borrow_off_cooldown_time",
                         StringUtil::secondsToDHMFormatted(remaining, false, false, false));
    }
    default:
        return {};
    }
}

PlacableLayout* BorrowOverlay::createModule(std::int64_t userId, int type)
{
    auto* row = createLayout<PlacableLayout>(isAvailable(type) ? kAvailableLayout : kUnavailableLayout);

    if (isCooldown(type)) {
        row->setChildEnabled("btn", false);
        if (auto* button = row->findButton("btn"))
            button->setIsTouchEnabled(false);
    } else {
        if (auto* button = row->findButton("btn")) {
            // The tag carries the user id to the tap handlers, which read it back in
            // borrowFromAnyFriend. It is an int, so ids have to fit in one.
            button->setTag(static_cast<int>(userId));
            // The tag has no room for the type, so the handlers look it up by the button's
            // address.
            buttonTypes[button] = type;
        }
        row->onSwallowedTap("btn", isAvailable(type)
                                       ? TapHandler(this, &BorrowOverlay::activateBorrowFromFriend)
                                       : TapHandler(this, &BorrowOverlay::activateBorrowFromInactiveFriend));
    }

    std::string season;
    if (const auto game = readModel<GameDataObject>())
        season = game->currentSeason + " " + std::to_string(game->currentYear);
    // Only people who can lend now may take their name from a profile other than Facebook's. For
    // the rest, no cached Facebook profile means an empty title.
    const std::optional<NameAndValue> person = nameAndValue(userId, isAvailable(type));

    row->setChildVisible("clan_img", false);
    addProfilePicAndClosetLevel(userId, *row);
    row->setText("txt_title", person ? person->name : std::string(), Fit::Shrink);
    if (isCooldown(type)) {
        // With an end of 5000 and a last server time of 1400, the row shows 3600 seconds,
        // formatted as days, hours and minutes.
        const auto remaining =
            static_cast<std::int32_t>(cooldownStartTimeMap[userId] - ActionManager::singleton()->getLastServerTime());
        row->setText("txt_subtitle",
                     localized("borrow_timer", StringUtil::secondsToDHMFormatted(remaining, false, false, false)));
        row->setChildVisible("txt_btn", false);
        row->setChildVisible("inactive", false);
        row->setGlyph("txt", "clock");
    } else if (person) {
        row->setText("txt_subtitle", HudTopLayout::getFontSymbol("hanger") + " " + season + " $" +
                                         StringUtil::formatBMK(person->seasonalClosetValue) + "  ");
    } else {
        row->setText("txt_subtitle", "");
    }
    return row;
}

void BorrowOverlay::addProfilePicAndClosetLevel(std::int64_t userId, PlacableLayout& row)
{
    Node* frame = row.find("profile_img");
    if (!frame)
        return;
    auto* picture = createLayout<ProfilePicLayout>(static_cast<std::int32_t>(userId), frame);
    picture->useFacebookProfile = true;
    frame->addChild(picture);
}

PlacableLayout* BorrowOverlay::createUpsellModule(bool facebook)
{
    auto* row = createLayout<PlacableLayout>(kUpsellLayout);
    // All five parts are needed; if the layout lacks one, no row is made and the caller gets null.
    for (const char* part : {"txt_title", "txt_subtitle", "btn", "img_fcb", "img_clan"}) {
        if (!row->hasPlacedElement(part))
            return nullptr;
    }
    row->setChildEnabled("btn", true);
    row->onSwallowedTap("btn", facebook ? TapHandler(this, &BorrowOverlay::activateLoginToFacebook)
                                        : TapHandler(this, &BorrowOverlay::activateGoToJoinClan));
    row->setLocalizedText("txt_title", facebook ? "style_fb_join_title" : "clan_find_title", Fit::Shrink);
    row->setLocalizedText("txt_subtitle", facebook ? "style_fb_join_subtitle" : "style_fh_join_subtitle", Fit::Shrink);
    row->setChildVisible("img_fcb", facebook);
    row->setChildVisible("img_clan", !facebook);
    return row;
}

PlacableLayout* BorrowOverlay::addingAddAFriend()
{
    // The request for an invite row is met once this row is built, whether for the end of the list
    // or for a cell coming back into view.
    shouldShowAddAFriend = false;
    auto* row = createLayout<PlacableLayout>(kUpsellLayout);
    row->setChildEnabled("btn", true);
    row->onSwallowedTap("btn", TapHandler(this, &BorrowOverlay::activateAddFriend));
    row->setChildVisible("img_fcb", true);
    row->setChildVisible("img_clan", false);
    row->setLocalizedText("txt_title", "style_borrow_add_title", Fit::Shrink);
    row->setLocalizedText("txt_subtitle", "style_borrow_add_subtitle", Fit::Shrink);
    return row;
}

// Choosing

void BorrowOverlay::borrowFromAnyFriend(Node* button, bool fromInactive)
{
    if (!borrowItemDelegate || !button)
        return;
    Choice choice{.userId = button->getTag(), .garmentId = garmetId, .fromInactive = fromInactive};
    // Taps and scrolling stop before the choice is handed on, so a second tap can't choose another
    // person meanwhile.
    setRowsTouchable(false);
    if (PlacableScrollView* list = getScrollView())
        list->scrollEnabled = false;
    choice.name = readField(choice.userId, &UserFacebookProfileDataObject::userName);

    const auto type = buttonTypes.find(button);
    // The source is 1 for an available clan mate, with the clan id noted at opening, and 2 for an
    // available friend. An inactive person matches neither and keeps the defaults of Choice.
    if (type != buttonTypes.end() && type->second == kClanAvailable) {
        choice.source = 1;
        choice.clanId = clanIdAtOpen;
    } else if (type != buttonTypes.end() && type->second == kFriendAvailable) {
        choice.source = 2;
    }
    preserveData();
    borrowItemDelegate(choice);
}

void BorrowOverlay::activateBorrowFromFriend(Node* button)
{
    // Type and id are read before the choice is handed on, so the log entry doesn't need the
    // button once the delegate has run.
    const auto type = buttonTypes.find(button);
    const bool isClanMate = type != buttonTypes.end() && type->second == kClanAvailable;
    const std::int32_t userId = button ? button->getTag() : 0;
    borrowFromAnyFriend(button, false);
    Pixlog::logAction("Event", {{"action_item", "select_friend"},
                                {"target_user_id", std::to_string(userId)},
                                {"source", isClanMate ? "fashion_house" : "facebook"}});
}

void BorrowOverlay::activateBorrowFromInactiveFriend(Node* button)
{
    borrowFromAnyFriend(button, true);
}

} // namespace velloquin
