#pragma once

#include "Layouts/Framework/SceneDataBase.h"

#include <cstdint>
#include <memory>
#include <string>

namespace velloquin {

/// What an event's card is opened with: to read about the event, to enter it, or to submit a look.
class EventDetailsPopupData : public SceneDataBase {
public:
    /// The opener holds its handlers; see PlacableLayout::createSharedPtr.
    using WeakHandler = std::weak_ptr<TapHandler>;
    using ConfirmHandler = Delegate<void(engine::Node*, EventDetailsPopupData*)>;

    std::int64_t eventId = 0;

    // The look in progress
    int seasonBonusCap = 0;
    int unwornBonusCap = 0;
    int seasonBonus = 0;
    int unwornBonus = 0;
    /// Picks the unworn garments that are worth suggesting.
    int unwornBonusFactor = 0;
    std::string seasonName;
    std::string borrowedItemText;
    /// Separated by commas.
    std::string lookGarmentIds;
    std::string skinName;

    /// The card shows the look's bonuses against their caps, in place of the event's rules and prizes.
    bool isSubmission = false;
    /// The card does not offer to enter.
    bool isViewOnly = false;
    std::string primaryButtonLabel;
    std::string secondaryButtonLabel;
    bool requireAllRequirements = false;
    /// The requirements are behind a link.
    bool hasHiddenRequirements = false;
    bool closetValueWarningShown = false;
    bool storyFlag = false;
    bool prefetchEntryData = false;
    bool refreshClanCloset = false;
    bool garmentsNotClickable = false;

    // The alert that a submission opens with
    bool showIncompleteLookAlert = false;
    bool showRequirementNotMetAlert = false;
    bool showUnpurchasedGarmentAlert = false;
    bool showLowTicketsAlert = false;
    std::int32_t unpurchasedGarmentId = -1;

    WeakHandler buyGarmentHandler;
    WeakHandler removeGarmentHandler;
    WeakHandler requirementHandler;
    std::weak_ptr<ConfirmHandler> confirmHandler;
    WeakHandler secondaryHandler;
    WeakHandler closeHandler;
};

} // namespace velloquin
