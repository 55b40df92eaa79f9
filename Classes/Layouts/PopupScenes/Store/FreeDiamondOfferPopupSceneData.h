#pragma once

#include "Layouts/PopupScenes/Framework/GenericPopupSceneData.h"

namespace velloquin {

class ModuleLineItemDataObject;

/// What the offer of free diamonds for a video opens with: where the player is in the day's videos.
class FreeDiamondOfferPopupSceneData : public GenericPopupSceneData {
public:
    enum states : int {
        FirstOffer = 0,
        /// Another video may be watched.
        AnotherVideo = 1,
        /// Enough videos; the server suggests the store's other ways to earn.
        OtherWaysToEarn = 2,
        DailyLimitReached = 3,
    };

    virtual const ModuleLineItemDataObject* getModuleLineDataObject() const { return moduleLineItem_; }
    virtual void setModuleLineDataObject(const ModuleLineItemDataObject* item) { moduleLineItem_ = item; }

    int offerState = FirstOffer;
    /// Made after a completed video while videos are still allowed: a partner then reporting no video means that
    /// none can be offered.
    bool refreshed = false;

private:
    /// Not owned; the popup never reads it.
    const ModuleLineItemDataObject* moduleLineItem_ = nullptr;
};

} // namespace velloquin
