#pragma once

#include "Data/Models/DataObject.h"
#include "Data/Models/Events/EventRestriction.h"
#include "Data/Models/Feed/StoryElementDataObject.h"
#include "Data/Models/GarmentBitSet.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace velloquin {

/// One styling event, with the player's progress in it. Scenes that outlive a refresh keep a copy.
class EventDataObject final : public Model<EventDataObject> {
public:
    static constexpr std::string_view kKind = "EventData";

    using eventIndividualData = RestrictionCondition;
    using eventRestitctionFilterData = EventRestriction;

    struct EntryPrize {
        std::int32_t cash = 0;
        std::int32_t diamonds = 0;
        std::vector<std::int32_t> garments;
    };

    /// The values of each prize kind, such as "garment".
    using PrizesByKind = std::map<std::string, std::vector<std::string>>;

    void init(const GameJSONValue& json, bool isNew) override;

    std::int32_t getPrizeCash() const;
    std::int32_t getPrizeDiamonds() const;
    /// The id of the first garment won at a rating of 4, or "".
    std::string getPrizeItem() const;
    /// The text of a restriction, hidden ones too, or "".
    std::string getFilterIDToText(std::int32_t filterId) const;

    std::string eventType; ///< "instant" marks an instant event.
    std::string eventQue;  ///< "tour", "fashion_fix" or "nuf"; anything else is a regular event.
    std::string typeId;
    std::string status; ///< "available", "featured", "entered", "vote", "completed", "coming_soon", "results", ...
    std::string statusText;
    bool available = false;
    bool isDaily = false;
    bool isFrenzy = false;
    std::int32_t nufEventId = 0;
    std::int32_t version = 0;
    std::string difficulty;

    // Dates are Unix seconds.
    std::int32_t entryStartDate = 0;
    std::int32_t entryEndDate = 0;
    std::int32_t votingStartDate = 0;
    std::int32_t votingEndDate = 0;
    std::int32_t comingSoonDate = 0;
    std::int32_t recurringHours = 0;
    std::int32_t recurringOffsetVersion = 0;

    std::int32_t ticketCost = 0;
    std::int32_t prizeTickets = 0;
    std::int32_t bonusCash = 0;
    float lookRatingPrizeThreshold = 0;
    float lookRatingSeedThreshold = 0;
    bool styleRatingEligible = false;
    std::int32_t styleRatingMaxGain = 0;

    // The player's progress.
    std::int32_t isEntered = 0;
    std::int64_t enteredOutfit = 0;
    float stars = 0;
    float previousStars = 0;
    std::int32_t enteredUserCount = 0;
    double starsNeededToWin = 0;
    double eventStars = 0;
    double starsBefore = 0;
    bool hairUnlocked = false;
    bool makeupUnlocked = false;

    // Theme, rules and dressing.
    std::string collection;
    std::int32_t year = 0;
    std::string secondaryCollection;
    std::int32_t secondaryYear = 0;
    std::string rule1;
    std::string rule2;
    std::string rule3;
    std::string rule4;
    std::string rule5;
    std::string judgeCriteria;
    std::string votingCriteria;
    std::int32_t minClosetValue = 0;
    std::int32_t personId = 0;
    std::vector<std::int32_t> possiblePersonIds;
    std::int32_t faceId = 0;
    std::int32_t skinVersion = 0;
    std::vector<std::string> skins;
    std::vector<std::string> previousModernMakeup;
    bool canBurnUnworn = false;
    std::int32_t garmentPackId = 0;
    std::vector<std::int32_t> garments;
    std::set<std::int32_t> initialGarmentsList;

    // Presentation and sharing.
    std::string imgUrl;
    std::string fullImgUrl; ///< Read from the key "e", which takes the place of "full_img_url".
    std::string feedImgUrl;
    std::string postSubmissionImgUrl;
    std::string eventBackgroundImgUrl;
    std::string eventForegroundImgUrl;
    std::string eventForegroundImgMaskUrl;
    std::string brandImgUrl;
    std::string brandLinkUrl;
    std::string moduleHeaderTitle;
    std::string moduleHeaderText;
    std::string moduleHeader1;
    std::string moduleExpansionTitle;
    std::string moduleExpansionText;
    std::string tagLabel;
    std::string subWebpageLink;
    std::string subWebpageLinkButtonText;
    std::string subWebpageLink2;
    std::string subWebpageLinkButtonText2;
    std::string subEmailSubscribeName;
    std::string subEmailSubscribeLink;
    std::string photoCreditText;
    std::string photoCreditUrl;
    std::string defaultViralFacebookPostText;
    std::string defaultViralEmailPostText;
    std::string defaultViralTwitterPostText;
    std::string defaultViralPostText;
    std::string defaultViralMessagePostText;

    std::vector<StoryElementDataObject> articleData;
    std::vector<StoryElementDataObject> promoData;
    bool hasPromo = false; ///< Stays set once a reply has carried a promo element.

    std::int32_t social = 0; ///< 0 turns borrowing off; 1 and 2 turn it on.
    std::int32_t neededUserCount = 0;

    EntryPrize entryPrize;
    TextMap entryPrizes;                       ///< Every member of "entry_prizes", as text.
    std::map<float, PrizesByKind> scorePrizes; ///< By the rating that wins them.

    std::vector<EventRestriction> restrictionFilters;
    std::map<std::int32_t, std::string> restrictionTexts; ///< By filter id.
    bool restrictionHidden = false;
    std::string restrictionUrl;
    std::map<std::int32_t, GarmentBitSet> garmentRestrictions; ///< The garments that satisfy each rule, by its id.

private:
    std::span<const ModelField> fields() const override;

    void readEntryPrizes(const GameJSONValue& prizes);
    void readScorePrizes(const GameJSONValue& prizes);
    void readRestrictionFilters(const GameJSONValue& filters);
};

} // namespace velloquin
