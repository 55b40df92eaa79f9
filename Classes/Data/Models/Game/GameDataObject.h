#pragma once

#include "Data/Models/DataObject.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace velloquin {

/// The server's configuration of the game. Screens fall back on values of their own while it is missing.
class GameDataObject final : public Model<GameDataObject> {
public:
    static constexpr std::string_view kKind = "GameData";
    static constexpr std::int64_t kFixedId = 0;

    ~GameDataObject() override;

    void init(const GameJSONValue& json, bool isNew) override;

    /// What follows an init on the main thread: the guided flows hear that their texts are there.
    void dispatchEvents();

    // Rewards, allowance and closet progression. All intervals and durations are seconds.
    std::int32_t judgeCashReward = 0;
    std::int32_t judgeTicketsReward = 0;
    std::int32_t allowanceTickets = 0;
    std::int32_t allowanceCash = 0;
    std::int32_t allowanceInterval = 0;
    bool closetLevelBonusFlag = false;
    std::int32_t closetLevelBonusAmount = 0;
    std::int32_t nextClosetOffset = 0;
    std::int32_t bonusTicketCap = 0;
    std::int32_t diamondsToBonusItem = 0;

    // Look scoring.
    std::int32_t newItemsBonusDivisorConstant = 0;
    float newItemsBonusCap = 0;
    float seasonPercentBonusCap = 0;
    std::int32_t borrowedNewItemsBonusCap = 0;
    std::int32_t borrowedSeasonBonusCap = 0;
    std::int32_t isNewGarmentConstant = 0;
    std::int32_t starRating10Max = 0;
    std::int32_t starRating15Max = 0;
    std::int32_t starRating20Max = 0;
    std::int32_t starRating25Max = 0;
    std::int32_t starRating30Max = 0;
    std::int32_t starRating35Max = 0;
    std::int32_t starRating40Max = 0;
    std::int32_t starRating45Max = 0;
    std::int32_t starRating50Max = 0;

    // Seasons.
    std::string currentSeason;
    std::int32_t currentYear = 0;
    std::string transitionSeason;
    std::int32_t transitionYear = 0;

    // The runway rally.
    float frenzyAnimDuration = 0;
    float frenzyAnimScaleDuration = 0;
    float frenzyAnimFlipDuration = 0;
    float frenzyAnimFadeDuration = 0;
    float frenzyAnimAutoCloseDuration = 0;
    std::string mysteryPieceImage;
    std::int32_t rallyStoryId = -1;

    // Clans and chat.
    bool socialFeaturesEnabled = false;    ///< "socail_features_enabled"
    bool socialChatConnectEnabled = false; ///< "socail_chat_connect_enabled"
    std::string chatServerHost;
    std::int32_t chatServerPort = 0;
    std::int32_t chatCharacterLimit = 0;
    std::int32_t chatHistoryMaxMessages = 200;
    std::int32_t clanNameCharacterLimit = 0;
    std::int32_t clanDescCharacterLimit = 0;
    bool clanNameInLeaderboards = false;
    bool adviceEnabled = false;
    std::int32_t clanClosetRefreshTapCount = 5;
    std::int32_t clanProbationaryPeriod = 0;
    std::int32_t clanBorrowDailyThreshold = 0;
    std::string clanBorrowOffCooldownTime;
    std::string fashionHouseImg;
    std::int32_t fashionHouseMinimumJoinLevel = -1;
    std::int32_t fashionHouseMinimumCreateLevel = -1;
    std::int32_t fashionHouseStoryId = 0;
    std::int32_t fhBoostDiscountPercentage = 0;
    std::int32_t fhBoostDurationSeconds = 0;

    // Network, memory and client behaviour.
    std::int32_t apiConnectTimeout = 30;
    std::int32_t apiReadTimeout = 30;
    float memoryCapPercent = 0.25f;          ///< The share of the device's memory for garment pieces.
    std::int32_t inactivityTimeLimit = 1800; ///< After this long in the background a reload is offered; 0 means never.
    bool isrenderedAvatarAvailable = true;
    bool tourFlag = false;
    bool tuckingEnabled = false;
    bool unlockHairMakeupEnabled = false;
    bool achievementsEnabled = false;
    std::int32_t garmentFilterCount = 20;
    std::int32_t maxFavoriteHair = 0;
    std::int32_t maxFavoriteMakeup = 0;
    std::int32_t maxFavoriteModernMakeup = 0;
    std::string luxeOnlyMakeupNames;
    std::int32_t skinVersion = 0;
    std::vector<std::int32_t> resultsFilterPriority;
    std::int32_t tourEventDuration = 0;
    std::string hudMessage;

    // Store and promotions.
    float oneTimeOfferDiscountPercent = 0;
    std::int32_t lowCurrencyThreshold = 0;
    std::int32_t lowCurrencyInterval = 0;
    std::string lowCurrencyText;
    std::string outOfCashUrl;
    std::string outOfDiamondsUrl;
    std::string eventSubmitTickUrl;
    std::string prizeDiamondsBg;
    std::string prizeImageCash;
    std::string prizeImageDiamondOne;
    std::string prizeImageDiamondMany;
    std::string prizeImageGarment;
    std::string prizeImageTicket;
    std::string perfectLookUrl;
    std::int32_t timeGapForEmailPromotions = 192600;
    std::string emailPromotionBgUrl;
    std::int32_t emailPromotionVersion = 0;
    std::string emailPermissionsPopupHeader;
    std::string emailPermissionsPopupText;
    std::string emailPermissionsPopupButton;
    std::string emailPermissionsPopupKeyId;

    // Images and stories.
    std::string defaultBackgroundUrl;
    std::int32_t defaultBackgroundVersion = 0;
    std::string topLookBgAspectPhone;
    std::string topLookBgAspectTablet;
    std::int32_t version = 0; ///< Of the two top-look backgrounds.
    std::string hairAccessoryBgUrl;
    std::string hairAccessoryCreditUrl;
    std::int32_t styleScoreStoryId = 0;
    std::int32_t travelScoreStoryId = 0;
    std::int32_t likeStoryId = 0;
    std::int32_t friendStoryId = 0;
    std::int32_t seasonScoreStoryId = 0;
    std::int32_t lendsStoryId = 0;

    bool shouldLogLatency = false;
    /// What a garment's price counts for in the unworn bonus, by its user filter type. A missing type counts 1.
    std::map<std::string, float> unwornBonusMultipliers;

private:
    std::span<const ModelField> fields() const override;
};

} // namespace velloquin
