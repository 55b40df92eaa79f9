#pragma once

#include "Engine/Scene/Node.h"
#include "Layouts/PopupScenes/Store/StoreModuleData.h"
#include "Network/DroppedCalls.h"
#include "Platform/ScreenListeners.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace velloquin {

class EarnIcon;
class GameJSONValue;
class PlacableButton;
class PlacableLabel;
class PlacableScrollView;

/// The earn rows of the premium store: a rewarded video, the offer walls, surveys, web promotions and the partners'
/// deals. It locks the rows while an outside wall is open, gives the Tapjoy wall 15 seconds to report back, plays a
/// video from the first ready partner of the server's order, and turns the platform's reports into work orders on
/// the main thread.
class EarnDiamondsController : public engine::Node, public EarnDiamondsListener {
public:
    enum AdAvailabilityStatus : int { kNotReported = 0, Available = 1, Pending = 2, NotAvailable = 3 };

    EarnDiamondsController();
    ~EarnDiamondsController() override;

    virtual AdAvailabilityStatus getPreviousAdAvailability() const { return previousStatus_; }
    virtual void setPreviousAdAvailability(AdAvailabilityStatus status) { previousStatus_ = status; }
    virtual PlacableScrollView* getScrollView() const { return scrollView_; }
    virtual void setScrollView(PlacableScrollView* view) { scrollView_ = view; }

    void initializeLayouts(std::vector<StoreModuleData>& rows);
    static bool actionButtonConditional(const StoreModuleData& row);
    void addItem(const StoreModuleData& row);

    void onHeaderBtn(engine::Node* sender);
    void onPromo(engine::Node* sender);
    void onCompleteOffers(engine::Node* sender);
    void onSuperSonic(engine::Node* sender);
    void onPeanutLabSurvey(engine::Node* sender);
    void onWatchVideos(engine::Node* sender);
    void popPopup(engine::Node* sender);

    void enableButtons(bool enable, bool logSeen);
    void onApplicationWillEnterForeground();
    void killCallbacks();
    void update(float dt) override;

    // What the platform reports, for the store on top; each queues a work order.
    void cancelTimer() override;
    void updateTapjoyUserData() override;
    void updateSuperSonicUserData() override;
    void updatePeanutLabSurveyUserData() override;
    void updateUserData() override;
    void onAdError() override;
    void userCanceledOffer() override;

    void inboxCB(const GameJSONValue& data, bool success, bool handled);

    bool isOfferTimerRunning() const { return offerTimer_.running; }
    float getOfferTimerElapsed() const { return offerTimer_.elapsed; }
    bool getVideoEligible() const { return video_.eligible; }

private:
    static constexpr int kPartnerSlots = 4;

    struct OfferTimer {
        bool running = false;
        float elapsed = 0;
    };

    struct VideoState {
        bool eligible = false;
        bool upsell = false;
        bool checking = false;
        bool walkPaused = false;
        std::array<std::string, kPartnerSlots> order;
        bool hyprListed = false;
        bool adColonyListed = false;
        bool fyberListed = false;
    };

    /// What the per-user record of the last watched video held when it was last read: the list asks every frame, and
    /// the file is read again only after a save or for another player.
    struct VideoRecordRead {
        bool read = false;
        std::uint64_t saves = 0;
        std::int32_t userId = 0;
        bool empty = true;
    };

    void readPartnerOrder(const std::vector<std::string>& order);
    void addVideoRow(EarnIcon& row, const StoreModuleData& data);
    void advanceOfferTimer(float dt);
    void enableAllButtons();
    void updateVideoRow();
    void updateAlertLabel();
    bool isRecordOfVideoEmpty() const;
    bool rereadUserData();

    /// How a walk along the partner order ended: at the position of a ready partner, at an empty name, at a name
    /// that no position holds, or with the last position not ready.
    struct PartnerWalk {
        enum Outcome { Ready, EmptyName, NotListed, LastNotReady } outcome;
        int position = -1;
    };
    using PartnerTest = bool (EarnDiamondsController::*)(const std::string&) const;

    int partnerSlots() const;
    bool isAmazonPartnerReady(const std::string& name) const;
    bool isNonAmazonPartnerReady(const std::string& name) const;
    /// The walk shared by the availability, pixel and play walks of both kinds of build, over the first `slots`
    /// positions of the order.
    PartnerWalk walkFrom(const std::string& name, int slots, PartnerTest isReady) const;
    void showVideoAvailability();
    void showAdPriority(const std::string& name);
    void showAdPriorityForNonAmazon(const std::string& name);
    void sendPartnerPixel(const PartnerWalk& walk);
    void showAdPriorityPixlog(const std::string& name);
    void showAdPriorityPixlogForNonAmazon(const std::string& name);
    void runAdPriority(const std::string& name);
    void runAdPriorityForNonAmazon(const std::string& name);
    void enableVideoButton();
    void disableVideoButton();
    void videosAreNotAvailable();
    void checkAndSendVideoRenderPixLog(AdAvailabilityStatus status);

    void handleUpdateTapjoyUserData();
    void handleUpdateUserData();
    void askInboxAfterVideo();
    void handleOnAdError();
    void showCancelOfferPopup();
    void showDialog(const std::string& title, const std::string& body, const std::string& button);

    std::vector<StoreModuleData> rows_;
    PlacableScrollView* scrollView_ = nullptr;
    OfferTimer offerTimer_;
    engine::Ref<PlacableButton> offerWallButton_;
    engine::Ref<PlacableButton> surveyButton_;
    engine::Ref<PlacableButton> superSonicButton_;
    engine::Ref<EarnIcon> videoRow_;
    engine::Ref<PlacableButton> videoButton_;
    engine::Ref<PlacableLabel> videoAlert_;
    VideoState video_;
    mutable VideoRecordRead videoRecord_;
    AdAvailabilityStatus previousStatus_ = kNotReported;
    /// Hears of the inbox call after a video when the request layer gives up on it.
    DroppedCalls droppedInbox_;
};

} // namespace velloquin
