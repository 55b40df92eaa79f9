#pragma once

#include <string>

/// A scene or popup that waits for an answer from the platform derives from one of these. Nothing is registered: the
/// answer goes, on the main thread, to whichever screen is on top when it comes.
namespace velloquin {

/// A popup or scene whose share buttons stay off while the platform's share sheet is open.
class ShareSheetListener {
public:
    virtual ~ShareSheetListener() = default;
    virtual void shareSheetClosed() = 0;
};

/// Whatever sends the player to an offer wall and then waits for the reward: the out-of-diamonds popup, for one.
class OfferWallListener {
public:
    virtual ~OfferWallListener() = default;
    virtual void updateTapjoyUserData() = 0;
    virtual void updateSuperSonicUserData() = 0;
    virtual void cancelTimer() = 0;
};

/// The controller of the store's earn tab.
class EarnDiamondsListener : public OfferWallListener {
public:
    virtual void userCanceledOffer() = 0;
    virtual void updateUserData() = 0;
    virtual void updatePeanutLabSurveyUserData() = 0;
    virtual void onAdError() = 0;
};

/// The store popup that has an earn tab.
class EarnPopupListener {
public:
    virtual ~EarnPopupListener() = default;
    /// Null until the tab is built.
    virtual EarnDiamondsListener* getEarnDiamondsController() = 0;
};

/// The popup that offers diamonds for watching a video.
class FreeDiamondOfferListener {
public:
    virtual ~FreeDiamondOfferListener() = default;
    virtual void fyberResponse(bool available) = 0;
    virtual void showCancelOfferPopup() = 0;
    virtual void updatePopup() = 0;
    virtual void onAdUnavailable() = 0;
    /// What the videos that it starts are counted as, in the preference of the videos' source.
    virtual std::string videoSourceName() const = 0;
};

} // namespace velloquin
