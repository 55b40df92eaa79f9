#pragma once

#include "Layouts/Framework/SceneDataBase.h"

#include <cstdint>

namespace velloquin {

/// What a tab scene is opened with.
class LevelOneData : public Cloneable<LevelOneData> {
public:
    void parseJson(const GameJSONValue& json) override;

    // Switches with which tutorials pare a scene down.
    bool getTourPopupEnabled() const { return TourPopupEnabled; }
    void setTourPopupEnabled(bool on) { TourPopupEnabled = on; }
    bool getIsEventAlertsEnabled() const { return IsEventAlertsEnabled; }
    void setIsEventAlertsEnabled(bool on) { IsEventAlertsEnabled = on; }
    bool getLoadMoreButtonEnabled() const { return LoadMoreButtonEnabled; }
    void setLoadMoreButtonEnabled(bool on) { LoadMoreButtonEnabled = on; }
    bool getShowNufModule() const { return ShowNufModule; }
    void setShowNufModule(bool on) { ShowNufModule = on; }
    bool getIsSectionHeadersEnabled() const { return IsSectionHeadersEnabled; }
    void setIsSectionHeadersEnabled(bool on) { IsSectionHeadersEnabled = on; }
    bool getIsAutoCloseEnabled() const { return IsAutoCloseEnabled; }
    void setIsAutoCloseEnabled(bool on) { IsAutoCloseEnabled = on; }
    bool getEnableSeriesModule() const { return EnableSeriesModule; }
    void setEnableSeriesModule(bool on) { EnableSeriesModule = on; }
    bool getIsVoteOptionsEnabled() const { return IsVoteOptionsEnabled; }
    void setIsVoteOptionsEnabled(bool on) { IsVoteOptionsEnabled = on; }
    bool getIsVoteSkipEnabled() const { return IsVoteSkipEnabled; }
    void setIsVoteSkipEnabled(bool on) { IsVoteSkipEnabled = on; }

    /// The tab to open on. The scene writes the chosen tab back, so going back returns to it.
    int filterMode = 0;
    /// An event or story to scroll to or open.
    std::int64_t gotoId = -1;
    bool gotoFirstAvailableEventDetails = false;

private:
    bool TourPopupEnabled = true;
    bool IsEventAlertsEnabled = true;
    bool LoadMoreButtonEnabled = true;
    bool ShowNufModule = false;
    bool IsSectionHeadersEnabled = true;
    bool IsAutoCloseEnabled = true;
    bool EnableSeriesModule = true;
    bool IsVoteOptionsEnabled = true;
    bool IsVoteSkipEnabled = true;
};

} // namespace velloquin
