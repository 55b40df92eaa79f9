#pragma once

#include "Data/Models/Observable.h"
#include "Engine/Base/Ref.h"
#include "Layouts/PopupScenes/Dressing/FlyoutOverlay.h"
#include "Network/DroppedCalls.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace velloquin {

class FacebookAddFriendClass;
class GameJSONValue;
class PlacableLayout;
class ScrollCell;

/// The flyout in which the player picks a Facebook friend or a clan mate to borrow a garment from, for the event being
/// styled. The dressing room builds it, adds it to its flyout placeholder and hears of the choice through
/// `borrowItemDelegate`; it is never on the popup stack.
///
/// People come a page at a time from "GetFriendsBorrow", grouped by whether they can lend now, are snoozing or have
/// lent lately. The rows of the last page survive the overlay in class-wide members, so that the next overlay shows
/// them again without asking.
class BorrowOverlay : public FlyoutOverlay, public Observer {
public:
    /// The kinds of person in the list. The header code of a kind is its complement, -1 - kind.
    enum BorrowUserType : int {
        kClanAvailable = 0,
        kClanInactive = 1,
        kClanCooldown = 2,
        kFriendAvailable = 3,
        kFriendInactive = 4,
        kFriendCooldown = 5,
    };
    static bool isAvailable(int type) { return type == kClanAvailable || type == kFriendAvailable; }
    static bool isInactive(int type) { return type == kClanInactive || type == kFriendInactive; }
    static bool isCooldown(int type) { return type == kClanCooldown || type == kFriendCooldown; }

    /// Codes of the list's other cells, in place of a kind.
    enum CellCode : int {
        kClanCooldownHeader = -100,
        kFindClanRow = -200,
        kFacebookLoginRow = -300,
        kAddFriendRow = -400,
    };

    /// A kind, or a cell code; and the user id of a person, else 0.
    using Entry = std::pair<int, std::int64_t>;

    /// One page of the server's reply, in the order the list shows it.
    struct Page {
        std::vector<Entry> people;
        /// The end of each listed cooldown, in server seconds.
        std::map<std::int64_t, std::int64_t> cooldownEnds;
        bool hasAvailableFriend = false;
    };
    /// The page held by a reply, or nothing when it holds none of the six lists. Clan mates are left out unless
    /// `withClanMates`. Ids of 0 are skipped.
    static std::optional<Page> readPage(const GameJSONValue& reply, bool withClanMates);

    /// The person the player has picked.
    struct Choice {
        std::int32_t userId = -1;
        /// 1 for a clan mate who can lend now, 2 for a Facebook friend who can lend now, -1 for an inactive person.
        std::int32_t source = -1;
        /// The garment the overlay was opened for; -1 from the dressing room.
        std::int32_t garmentId = -1;
        std::string name = {};
        bool fromInactive = false;
        /// The player's clan for a clan mate who can lend now, else -1.
        std::int64_t clanId = -1;
    };

    /// What the dressing room knows of the player's clan and accounts.
    struct ClanInfo {
        bool userHasJoinedClan = false;
        std::string name;
        bool userHasLinkedFacebook = false;
        std::int32_t closetValue = 0;
        bool clanBorrowFeature = false;
        /// Clan mates are listed with the friends.
        bool clanBorrowFeatureV2 = false;
    };

    BorrowOverlay();
    ~BorrowOverlay() override;

    /// Empties what the overlays keep between openings: a new look, or another event's scene.
    static void clearPreservedData();

    /// Also notes the player's clan, and closes the overlay when it changes. Call it before the overlay is shown.
    void setClanData(ClanInfo info);
    /// Restores the kept rows, or asks for the first page, or first renews the Facebook login when the server asks.
    void loadInitialGarments(std::int32_t garmentId);
    void closeBorrowOverlay();
    /// Keeps the rows of the last page and the scroll position for the next overlay.
    void preserveData();

    void activateCloseBtn(engine::Node* sender) override;
    void onApplicationWillEnterForeground() override;
    void notify(const char* kindName, std::int32_t id, const std::vector<UpdatedProperty>& changes) override;

    void parseLayout() override;
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    /// The look is a re-entry of an event. Set before anything else.
    bool isResubmit = false;
    /// Sent with every list request.
    std::int32_t eventId = 0;
    FastDelegate1<const Choice&> borrowItemDelegate;

    // What the list shows; read by tests.
    bool getReceivedInitialData() const { return receivedInitialData; }
    bool getDataLoading() const { return dataLoading; }
    const std::map<int, Entry>& getCellIndexToData() const { return cellIndexToData; }

private:
    // Opening, closing and the re-authentication.
    void didOpen() override {}
    void onBackKey(engine::Event* event) override;
    void restorePreservedData();
    void requestFirstPage();
    void reauthFacebook(engine::Node* sender = nullptr);
    void facebookLoggedIn();
    void facebookLoginFail();
    void reauthDataCallbk(const GameJSONValue& data, bool success, bool handled);
    void showMessagePopup(const std::string& text);
    void activateLoginToFacebook(engine::Node* sender);
    void activateGoToJoinClan(engine::Node* sender);
    void activateAddFriend(engine::Node* sender);

    // The list.
    bool isClanCooldownOn() const;
    void userFriendsCallback(const GameJSONValue& data, bool success, bool handled);
    void createBorrowList();
    void appendUpsellRows();
    void appendCooldownHeader();
    void appendCell(const Entry& entry, engine::Size& measured);
    void loadMoreFriends();
    void loadCell(ScrollCell* cell);
    void unloadCell(ScrollCell* cell);
    PlacableLayout* buildCell(const Entry& entry);
    PlacableLayout* createModule(std::int64_t userId, int type);
    PlacableLayout* addHeader(int code);
    std::string headerText(int code) const;
    PlacableLayout* createUpsellModule(bool facebook);
    PlacableLayout* addingAddAFriend();
    void addProfilePicAndClosetLevel(std::int64_t userId, PlacableLayout& row);
    void borrowFromAnyFriend(engine::Node* button, bool fromInactive);
    void activateBorrowFromFriend(engine::Node* button);
    void activateBorrowFromInactiveFriend(engine::Node* button);
    void setRowsTouchable(bool touchable);
    void endPageLoading();

    ClanInfo clan_;
    std::int32_t garmetId = -1;
    std::int32_t clanIdAtOpen = 0;
    bool receivedInitialData = false;
    bool dataLoading = false;
    bool availableFriends = false;
    bool shouldShowAddAFriend = false;
    bool reauthInProgress = false;
    engine::Vec2 touchStartLocation;
    engine::Ref<FacebookAddFriendClass> addFriendHelper;

    // The list's state. `borrowableList` holds the last page; the rest accumulates over the pages of one opening.
    std::vector<Entry> borrowableList;
    /// The people of every page of this opening, in list order: what the list keeps for its next opening.
    std::vector<Entry> listedPeople;
    std::map<int, Entry> cellIndexToData;
    std::map<std::int64_t, std::int64_t> cooldownStartTimeMap;
    std::string page;
    std::string lastPage;
    std::map<engine::Node*, int> buttonTypes;
    int cellCount = 0;
    int lastListedType = -1;
    engine::Size moduleSize;
    engine::Size headerSize;
    engine::Ref<PlacableLayout> cooldownHeader;
    /// Hears of a page request that a server notice on another call takes with it.
    DroppedCalls droppedPage_;

    // Kept between openings, for every overlay of the process. The people are those of every page.
    static inline std::vector<Entry> preservedBorrowableList;
    static inline std::map<int, Entry> preservedCellIndexToData;
    static inline std::map<std::int64_t, std::int64_t> preservedCooldownStartTimeMap;
    static inline std::string preservedPage;
    static inline std::string preservedLastPage;
    static inline float preservedScrollPosition = 0;
};

} // namespace velloquin
