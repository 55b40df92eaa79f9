#pragma once

#include "Utilities/Installable.h"

#include <cstdint>
#include <string>

namespace velloquin {

/// What the models and catalogues ask of the application, its session and the tutorials. The shell installs an
/// implementation; the defaults describe a game in which nothing listens.
class DataHost : public Installable<DataHost> {
public:
    // Called on a reply's worker thread, under the model cache's write lock: these must not read the cache.

    /// The "country" of the user-data reply.
    virtual std::string playerCountry() const { return {}; }
    virtual void setCurrentSeason(const std::string& /*season*/) {}
    /// The new-user flow's two events, from the tutorial's model.
    virtual void setNufEventIds(std::int32_t /*first*/, std::int32_t /*second*/) {}
    virtual bool getUseOldLoginFlow() const { return false; }
    virtual void setUseOldLoginFlow(bool /*useOld*/) {}

    // Called on the main thread.

    virtual int getUserAvatarVersion() const { return 2; }
    /// A catalogue could not be obtained.
    virtual void connectionError() {}

    virtual bool getShouldSeeTipMini(const std::string& /*tag*/) const { return false; }
    virtual bool getHasSeenTipMini(const std::string& /*tag*/) const { return false; }
    virtual void setHasSeenTipMini(const std::string& /*tag*/, bool /*seen*/) {}
    virtual void clearTipByTag(const std::string& /*tag*/) {}

    virtual void setServerNufState(std::int32_t /*state*/) {}
    virtual void fireGuidedFlowEvent(const std::string& /*event*/, std::int64_t /*value*/) {}
    /// The downloaded texts are there, so queued guided flows may start.
    virtual void setHasLocalizationData() {}
};

} // namespace velloquin
