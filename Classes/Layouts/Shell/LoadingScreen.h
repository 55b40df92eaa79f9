#pragma once

#include "UI/Layout/PlacableLayout.h"

#include <optional>

namespace velloquin {

/// What the two loading screens share: the cover picture, a bar that follows the application's progress, a status
/// line, and a retry button that shows after a minute.
class LoadingScreen : public PlacableLayout {
public:
    /// An empty status leaves the line as it is.
    virtual void updateLoadingBar(const std::string& status);
    void setRetryBtnVisible(bool shown);

    void onEnter() override;
    void update(float dt) override;
    void updateTweenAction(float value, const std::string& key) override;

    FastDelegate0 retryDelegate;

protected:
    static constexpr const char* kStatusLabel = "footer.progress.txt_status";

    LoadingScreen(std::string layout, std::string retryButton);

    virtual bool isNewInstall() const { return false; }
    virtual void loadingRetryBtnActivate();
    void labelRetryButton();

private:
    std::string retryButton_;
    /// The load units that the bar last set out for.
    int lastBarValue_ = 0;
    /// In seconds since the epoch, until the retry button has been shown.
    std::optional<std::int64_t> startTime_;
};

} // namespace velloquin
