#pragma once

#include "Layouts/Framework/SceneDataBase.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace velloquin {

/// What an event's card is opened with: to read about the event, to enter it, or to submit a look. The opener sets it
/// all before it pushes the card.
class EventDetailsPopupData : public SceneDataBase {
public:
    /// The opener's layout holds its handlers (PlacableLayout::createSharedPtr); one whose owner is gone is absent.
    using WeakHandler = std::weak_ptr<TapHandler>;
    using ConfirmHandler = Delegate<void(engine::Node*, EventDetailsPopupData*)>;

    // The look in progress. The bonuses are fractions of a rating, so they are kept as such.
    float seasonBonusCap = 0;
    float unwornBonusCap = 0;
    float unwornBonus = 0;
    /// Picks the unworn garments that are worth suggesting: their price is at least this much per missing point.
    int unwornBonusFactor = 0;
    float seasonBonus = 0;
    std::string seasonName;
    /// The text of "localization_none" when nothing is borrowed.
    std::string borrowedItemText;
    /// Separated by commas.
    std::string lookGarmentIds;
    /// Carried for the cards that derive from this one.
    std::string skinName;
    std::string primaryButtonLabel;
    std::string secondaryButtonLabel;

    /// The card is a dressing scene's last step before the look is entered.
    bool isSubmission = false;
    /// The confirm button is withheld while a requirement is unmet.
    bool requireAllRequirements = false;
    bool unusedFlag = false;
    /// The low-closet-value dialog has been shown for this card.
    bool closetValueWarningShown = false;
    /// The requirements are behind a link.
    bool hasHiddenRequirements = false;
    /// The card shows a daily event.
    bool isDailyEvent = false;
    /// The card does not offer to enter.
    bool isViewOnly = false;
    bool storyFlag = false;
    /// Entering fetches the event's garment rules and the clan's closet before the entry button may open the room.
    bool prefetchEntryData = false;
    /// Entering refreshes the clan's closet without waiting for it.
    bool refreshClanCloset = false;
    bool garmentsNotClickable = false;

    // The alert that a submission opens with, the first that is set.
    bool showIncompleteLookAlert = false;
    bool showRequirementNotMetAlert = false;
    bool showUnpurchasedGarmentAlert = false;
    bool showLowTicketsAlert = false;
    /// "buy" of the unpurchased-garment alert.
    WeakHandler buyGarmentHandler;
    /// "remove" of the unpurchased-garment alert, and "vote" of the low-tickets alert.
    WeakHandler removeGarmentHandler;
    std::int32_t unpurchasedGarmentId = -1;
    std::string unusedText1;
    std::string unusedText2;

    /// The arrow or cart of a requirement, and the arrow of the requirements' text; the node's tag is the
    /// requirement's id. With the requirements behind a link, it opens the link.
    WeakHandler requirementHandler;
    std::weak_ptr<ConfirmHandler> confirmHandler;
    WeakHandler secondaryHandler;
    /// Called with no node when the card closes.
    WeakHandler closeHandler;

    std::int32_t eventId = 0;
    // The dressing scene's borrowing, carried for it.
    std::int32_t borrowedFriendId = -1;
    std::int32_t borrowedGarmentId = -1;
    std::int32_t borrowedClanId = -1;

    /// The (at most two) cheapest unworn garments that would raise the unworn bonus, and the others, cheapest first.
    std::vector<std::int64_t> unwornSuggestions;
    std::vector<std::int64_t> unwornCandidates;
    /// The submission shows the row that suggests them.
    bool showBurnUnwornItem = false;
};

} // namespace velloquin
