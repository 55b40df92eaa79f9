#pragma once

#include "Data/Models/DataObject.h"

#include <cstdint>
#include <string>
#include <vector>

namespace velloquin {

/// The player's own state, cached under the user id. It tells its observers which properties a reply changed.
class UserDataObject final : public Model<UserDataObject> {
public:
    static constexpr std::string_view kKind = "UserData";

    // The properties that observers can watch.
    static constexpr const char* PROPERTY_CASH = "cash";
    static constexpr const char* PROPERTY_DIAMONDS = "diamonds";
    static constexpr const char* PROPERTY_TOKENS = "hair_accessory_credits";
    static constexpr const char* PROPERTY_TICKETS = "tickets";
    static constexpr const char* PROPERTY_CLOSET_VALUE = "closet_value";
    static constexpr const char* PROPERTY_CLOSET_LEVEL = "closet_level";
    static constexpr const char* PROPERTY_STYLE_STARS = "style_stars";
    static constexpr const char* PROPERTY_PROFILE_URL = "profile_url";
    static constexpr const char* PROPERTY_USERNAME = "user_name";
    static constexpr const char* PROPERTY_FH_BOOST_TS = "fh_boost_expires";
    static constexpr const char* PROPERTY_CLAN = "clan_id";

    enum VisitedScreens : std::int32_t {
        kVisitedInbox = 1,
        kVisitedFeatured = 2,
        kVisitedRatedLooks = 4,
        kVisitedEvents = 8,
        kVisitedShop = 16,
        kVisitedProfile = 32,
        kVisitedDressing = 64,
        kVisitedFreeDressing = 128,
        kVisitedVoting = 256,
        kVisitedFashionFix = 512,
        kVisitedClanUltra = 1024,
        kVisitedEventsUltra = 2048,
        kVisitedProfileUltra = 4096,
        kVisitedClanStart = 8192,
        kVisitedClanSearch = 16384,
    };

    /// One button of the account popup.
    struct buttonOrdering {
        std::string type;
        std::string text;
        std::string link;
        bool isSurvey = false;
        bool flag = false;
        std::int32_t diamonds = 0;
    };

    /// The in-app purchase that is on sale.
    struct saleDataStruct {
        std::int32_t timeStarted = 0;
        std::int32_t timeEnding = 0;
        std::int32_t diamonds = 0;
        std::string originalProductId;
        std::string newProductId;
        std::string title;
        std::string subTitle;
        std::string saleBody;
        std::string imgBgUrl;

        void clear() { *this = {}; }
    };

    ~UserDataObject() override;

    void init(const GameJSONValue& json, bool isNew) override;

    /// What follows an init on the main thread: the clan tab's "new" tip goes once the player is in a clan.
    void dispatchEvents();

    std::int32_t getUserFrenzyBoardId() const { return currentUserFrenzyBoardId; }
    std::int32_t getFrenzyBoardId() const { return currentFrenzyBoardId; }

    /// A few fields as text, under names of their own such as "closetValue"; an error text for any other name.
    std::string getValueByName(std::string_view name) const;
    using DataObject::getValueByName;

    std::string typeId;
    std::string userName;
    std::string profileUrl;
    std::int32_t profileVersion = 0;

    std::int32_t cash = 0;
    std::int32_t diamonds = 0;
    std::int32_t tickets = 0;
    std::int32_t ticketCap = 0;
    bool ticketCapped = false;
    std::int32_t hairAccessoryCredits = 0;
    std::int32_t closetValue = 0;
    std::int32_t closetLevel = 0;
    std::int32_t currentTier = 0;
    std::int32_t styleRating = 0;
    float styleStars = 0;
    float careerStars = 0;
    bool multiplePersonsEnabled = false;
    std::int32_t visitedScreen = 0; ///< A set of VisitedScreens.
    std::int32_t isw = 0;

    // The new-user flow.
    std::int32_t nufCompleted = 0;
    bool usNufCompleted = false;
    std::int32_t usNufState = 0;
    std::int32_t newNufState = 0;
    std::int32_t currentNuVersion = 0;
    bool nufPack = false;
    std::int32_t packLeft = 0;
    std::int32_t installLinkEvent = 0;
    std::string installTime;

    // Bonuses and promotions. Times are server seconds.
    std::int32_t walletBuffExpireTs = 0;
    std::int32_t buff1Expiration = 0;
    std::int32_t ticketBuff = 0;
    bool videoEligible = false;
    bool videoUpsell = false;
    bool fyberUpsell = false;
    std::int32_t videoViewCount = 0;
    std::vector<std::string> videoOrder;
    std::string getMoreCashPromoButtonText;
    std::string getMoreCashPromoButtonLink;
    std::string earnPromoTitle;
    std::string earnPromoSubtitle;
    std::string earnPromoBg;
    std::string earnPromoButtonText;
    std::string earnPromoButtonLink;
    std::int32_t earnPromoImageVersion = 0;
    std::string hudMessage;
    std::int32_t showPopupIndex = 0;

    // The clan and its rally.
    std::int32_t clanId = 0; ///< 0 or less without a clan.
    std::int32_t pendingClanId = 0;
    std::int32_t clanJoinedTs = 0;
    std::int32_t actualClanJoinedTs = 0;
    std::int32_t fhBoostExpires = 0; ///< When the clan boost ends, or 0.
    bool probationary = false;
    bool probationaryFreeJoinUsed = false;
    bool hasFhBoostFreeJoin = false;
    std::int32_t clanBorrowCount = 0;
    std::int32_t clanBorrowOffCooldownTime = 0;
    std::int32_t frenzyCollectedTime = 0;
    std::int32_t lastActiveFrenzy = 0;
    std::int32_t currentUserFrenzyBoardId = 0;
    std::int32_t currentFrenzyBoardId = 0;

    bool requireFacebookReauth = false;
    std::vector<std::string> previousMakeup;
    std::vector<std::int32_t> previousHair;
    std::vector<std::string> tags;
    bool isClassicUi = false;
    bool isClassicLayout = false;
    bool isClassicStyle = false;
    std::int32_t styleScreenVersion = 0;

    std::string language = "en";
    bool levelUpRewards = true;
    std::int32_t currentNufStep = -1;
    std::int32_t featureLaunchStoryId = -1; ///< The first value received stays for the run.
    std::vector<buttonOrdering> buttonOrderingList;
    saleDataStruct saleData;
    bool isSaleActive = false; ///< Not read from the model: the HUD sets it.

private:
    std::span<const ModelField> fields() const override;

    std::vector<UpdatedProperty> findChanges(const GameJSONValue& json) const;
    void readFieldsWithOwnRules(const GameJSONValue& json);
    void reportToCrashLog() const;
};

} // namespace velloquin
