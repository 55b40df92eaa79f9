/*
 * Fills a scroll view with the earn rows that apply, binds their taps and keeps the video row in
 * step with the ad partners frame by frame. The scroll view has to be set before
 * initializeLayouts, which adds the rows first and binds the walls and the video afterwards,
 * because addItem is what finds their buttons. A tap on a wall or on the video locks the buttons
 * through enableButtons; a queued platform report, the offer timer or a failed search for a
 * partner unlocks them. The flags in video_ link these paths: taps, replies and reports change
 * them, and update reads them to choose what the video row shows.
 */
#include "Controllers/Store/EarnDiamondsController.h"

#include "Data/Json/GameJSONValue.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Framework/SceneType.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Layouts/HudTopLayout/BarState.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"
#include "Layouts/Store/EarnIcon.h"
#include "Network/ServerCall.h"
#include "Network/WorkQueue.h"
#include "Platform/DeviceInfo.h"
#include "Platform/Jni/Activity.h"
#include "Platform/LocalData.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Pixlog.h"
#include "Platform/Preferences.h"
#include "Platform/Services/Advertising.h"
#include "Platform/Services/Web.h"
#include "UI/Layout/LayoutHelper.h"
#include "UI/Layout/Placer.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/PlacableLabel.h"
#include "UI/Widgets/WidgetTree.h"

#include <algorithm>

namespace velloquin {
namespace {

/// Row types of the earn section.
enum EarnRow : std::int32_t {
    // These values are compared directly with StoreModuleData::getType(), so they have to stay
    // equal to the types that the row data carries. A type outside the list still gets a row, but
    // no tap handler.
    kHeader = 8,
    kVideo = 9,
    kTapjoy = 10,
    kPromotion = 11,
    kOtherPromotion = 12,
    kLinkedPromotion = 13,
    kSurvey = 14,
    kSuperSonic = 15,
};

// In seconds, the unit of the dt that update adds up.
constexpr float kOfferTimeout = 15;
constexpr const char* kSource = "EarnDiamondsController";

void logEvent(PixelPairs pairs)
{
    Pixlog::logAction("Event", pairs);
}

std::string flag(bool on)
{
    return on ? "1" : "0";
}

std::string fyberStatus()
{
    return flag(getFyberAvailable());
}

// The gap after each row, scaled with the screen: at a minimum scale of 0.5 it is 20 * 0.5 = 10 on
// a phone and 40 * 0.5 = 20 on other devices.
float fixedSpacerHeight()
{
    return static_cast<float>(DeviceInfo::isDevicePhone() ? 20 : 40) * Placer::getMinScale();
}

// Without a top bar the promotion counts as off, so the Tapjoy row is left out.
bool isPromoOn()
{
    HudTopLayout* bar = HudTopLayout::getInstance();
    return bar && bar->facts.promo;
}

/// The button of the list's dialogs, which needs nothing of the list: a dialog may outlive it. A reply that comes while
/// the store pops out opens its dialog over whatever is on top then, and the store takes the list with it when it has
/// gone.
void closeDialog(engine::Node* sender)
{
    // Disabled before the pop, so that a second tap on the same button cannot pop another popup.
    if (auto* button = dynamic_cast<PlacableButton*>(sender))
        button->setEnabled(false);
    sceneStack().popPopup(true);
}

} // namespace

EarnDiamondsController::EarnDiamondsController()
{
    // Starts the per-frame update, which drives both the offer timer and the video row.
    scheduleUpdate();
}

EarnDiamondsController::~EarnDiamondsController()
{
    killCallbacks();
    unscheduleUpdate();
}

// Server calls, queued work and the dropped-call listener all lead back to this object, so they
// have to go before it does. The destructor relies on this.
void EarnDiamondsController::killCallbacks()
{
    cancelServerCalls(this);
    WorkQueue::getInstance()->removeWorkers(this);
    droppedInbox_.stop();
}

// Building the list

bool EarnDiamondsController::actionButtonConditional(const StoreModuleData& row)
{
    // Decides whether a row is added at all. The Tapjoy row needs the promotion, and the two plain
    // promotions need a link to open; a linked promotion falls under the default and is added even
    // when its link is empty.
    switch (row.getType()) {
    case kTapjoy:
        return isPromoOn();
    case kPromotion:
    case kOtherPromotion:
        return !row.getLink().empty();
    default:
        return true;
    }
}

void EarnDiamondsController::initializeLayouts(std::vector<StoreModuleData>& rows)
{
    rows_ = rows;
    // Forgets the widgets of an earlier fill. A row type that is absent this time then leaves its
    // button null, which the binding steps below and enableButtons test for.
    offerWallButton_ = surveyButton_ = superSonicButton_ = videoButton_ = nullptr;
    videoRow_ = nullptr;
    videoAlert_ = nullptr;
    if (!getFyberAvailable()) {
        // The source is stored before the flag is raised, so the name is already in place for
        // whoever acts on the flag.
        setPrefsString(kFyberSourceKey, kSource);
        setShouldTryForFyber(true);
    }
    logEvent({{"action_item", "Get_Cash_Diamonds"}});

    const std::int32_t userId = HudTopLayout::getCachedUserID();
    {
        // Only the two flags are copied out, and the model is let go before any row is built.
        // Without a model the method ends here and the list stays empty.
        const auto user = readModel<UserDataObject>(userId);
        if (!user) {
            logEvent({{"action_item", "Error"}, {"event_type", localized("User Data Model Null in Earn Popup")}});
            return;
        }
        video_.eligible = user->videoEligible;
        video_.upsell = user->videoUpsell;
    }
    PixelPairs opened{{"action_item", "VID_GCD_opened"},
                      {"video_number", std::to_string(HudTopLayout::getInstance()->getDailyUserVideoCount())}};
    if (!video_.eligible)
        opened.add({"state", "at cap"});
    opened.add({"status", fyberStatus()});
    logEvent(opened);

    // The rows have to be added before anything below runs: addItem sets the wall buttons, and
    // addVideoRow sets the video button that readPartnerOrder binds.
    for (const StoreModuleData& row : rows_) {
        if (actionButtonConditional(row))
            addItem(row);
    }

    // Only the walls that have a row are bound.
    if (surveyButton_)
        surveyButton_->setActivateHandler({this, &EarnDiamondsController::onPeanutLabSurvey});
    if (superSonicButton_)
        superSonicButton_->setActivateHandler({this, &EarnDiamondsController::onSuperSonic});

    std::vector<std::string> order;
    {
        // Read afresh, since the first model was released above. If it is gone by now, the rows
        // stay, but the partner order is not read and the menu alert is not cleared.
        const auto user = readModel<UserDataObject>(userId);
        if (!user)
            return;
        order = user->videoOrder;
    }
    logEvent({{"action_item", "VAD_GetCash_popup_seen"}, {"video_available", flag(video_.eligible)}});
    readPartnerOrder(order);
    // The offer wall's tap is bound only while the promotion is on, the same condition under which
    // actionButtonConditional lets its row in.
    if (isPromoOn() && offerWallButton_)
        offerWallButton_->setActivateHandler({this, &EarnDiamondsController::onCompleteOffers});
    HudTopLayout::getInstance()->setAlert(kMenuEarnCurrency, false);
}

void EarnDiamondsController::addItem(const StoreModuleData& data)
{
    auto row = engine::make<EarnIcon>();
    row->parseLayout();
    // A row layout may lack the button, so each use below tests it.
    auto* button = row->findOptional<PlacableButton>("btn");
    if (button)
        button->setDoesSwallowTouch(true);

    row->setEnabled(data.getEnabled());
    if (row->hasPlacedElement("txt_alert")) {
        row->setText("txt_alert", HudTopLayout::getFontSymbol("alert"));
        row->setChildVisible("txt_alert", data.getAlert());
    }
    row->setTitle(data.getTitle());
    row->setSubTitle(data.getSubTitle());
    if (!data.getImage().empty()) {
        if (auto* picture = row->findOptional<DynamicButton>("img"))
            picture->setURLAndVersion(data.getImage(), data.getVersion());
    }

    // The wall types only store their button here and initializeLayouts binds it later. Header and
    // promotion rows need no later access, so they are bound at once.
    switch (data.getType()) {
    case kHeader:
        if (button)
            button->setActivateHandler({this, &EarnDiamondsController::onHeaderBtn});
        break;
    case kVideo:
        addVideoRow(*row, data);
        break;
    case kTapjoy:
        offerWallButton_ = button;
        break;
    case kPromotion:
    case kOtherPromotion:
        row->setLink(data.getLink());
        if (button)
            button->setActivateHandler({this, &EarnDiamondsController::onPromo});
        break;
    case kLinkedPromotion:
        row->setLink(data.getLink());
        // Unlike the plain promotions, a linked one gets its tap handler only if its data is
        // enabled; otherwise the row is shown without one.
        if (button && data.getEnabled())
            button->setActivateHandler({this, &EarnDiamondsController::onPromo});
        break;
    case kSurvey:
        surveyButton_ = button;
        break;
    case kSuperSonic:
        superSonicButton_ = button;
        break;
    default:
        break;
    }

    LayoutHelper& spacers = *LayoutHelper::getInstance();
    // A row goes in between two spacers: the one before it takes the row's own height, the one
    // after it the fixed gap and the full width of the scroll view.
    scrollView_->addData(spacers.addGenericSpacer(false, row->getContentSize().height, 0));
    scrollView_->addData(row.get());
    scrollView_->addData(spacers.addGenericSpacer(true, fixedSpacerHeight(), scrollView_->getContentSize().width));
}

void EarnDiamondsController::addVideoRow(EarnIcon& row, const StoreModuleData& data)
{
    // Row and button are kept together, so code that has tested videoButton_ may use videoRow_
    // without a test of its own.
    videoRow_ = &row;
    videoButton_ = row.findOptional<PlacableButton>("btn");
    row.setTitle(localized("watch_videos"));
    row.setSubTitle(data.getSubTitle());
    // An alert that the row data asks for stays as addItem set it. videoAlert_ remains null in
    // that case, which keeps updateAlertLabel from hiding the label on a later frame.
    if (data.getAlert())
        return;
    videoAlert_ = row.findOptional<PlacableLabel>("txt_alert");
    if (videoAlert_ && data.getEnabled() && isRecordOfVideoEmpty())
        videoAlert_->setVisible(video_.upsell);
}

// Taps

void EarnDiamondsController::onHeaderBtn(engine::Node* sender)
{
    logEvent({{"action_item", "On_Earn_Header"}, {"website", ""}});
    if (auto* button = dynamic_cast<PlacableButton*>(sender))
        button->setEnabled(false);
    SwitchSceneManager::switchScene(SceneType::Deals, nullptr);
}

void EarnDiamondsController::onPromo(engine::Node* sender)
{
    EarnIcon* row = nullptr;
    // The sender is the button inside the row, so the search climbs the parents until it meets the
    // EarnIcon that holds the link. A sender outside such a row opens nothing.
    for (engine::Node* node = sender; node && !row; node = node->getParent())
        row = dynamic_cast<EarnIcon*>(node);
    if (!row)
        return;
    logEvent({{"action_item", "onPromo/Survey"}, {"website", row->getLink()}});
    loadUrlInWebView(row->getLink(), localized("website"), false);
}

void EarnDiamondsController::onCompleteOffers(engine::Node*)
{
    enableButtons(false, false);
    logEvent({{"action_item", "OAD_offer_triggered"}, {"ad_partner", "tapjoy"}});
    setTapJoyUserID(std::to_string(HudTopLayout::getCachedUserID()));
    tapjoyShowOfferwall();
    // Starts from zero at each tap. If cancelTimer has not come within 15 seconds,
    // advanceOfferTimer tells the player and unlocks the buttons.
    offerTimer_ = {.running = true, .elapsed = 0};
}

void EarnDiamondsController::onSuperSonic(engine::Node*)
{
    // No timer runs for this wall: the buttons stay locked until a report from the platform
    // unlocks them.
    enableButtons(false, false);
    logEvent({{"action_item", "OAD_offer_triggered"}, {"ad_partner", "supersonic"}});
    showSuperSonic();
}

void EarnDiamondsController::onPeanutLabSurvey(engine::Node*)
{
    enableButtons(false, false);
    callServer(Owner(this), "Click", {{"type", "peanut_labs"}});
    logEvent({{"action_item", "SAD_offer_triggered"}, {"ad_partner", "peanutLabSurvey"}});
    openPeanutLabsSurvey();
}

void EarnDiamondsController::popPopup(engine::Node* sender)
{
    closeDialog(sender);
}

// Takes the video flags from the cached user model. Without a model it returns false and leaves
// the flags as they were, and callers then skip their pixel.
bool EarnDiamondsController::rereadUserData()
{
    const auto user = readModel<UserDataObject>(HudTopLayout::getCachedUserID());
    if (!user)
        return false;
    video_.eligible = user->videoEligible;
    video_.upsell = user->videoUpsell;
    return true;
}

void EarnDiamondsController::enableButtons(bool enable, bool logSeen)
{
    // Locking also pauses the partner walk, which would otherwise enable the video button again on
    // the next frame. Unlocking resumes it, so a video button enabled here is disabled again by
    // the next update if the player is not eligible.
    video_.walkPaused = !enable;
    for (PlacableButton* button :
         {videoButton_.get(), offerWallButton_.get(), superSonicButton_.get(), surveyButton_.get()}) {
        if (button)
            button->setEnabled(enable);
    }
    if (logSeen && rereadUserData())
        logEvent({{"action_item", "video_popup_seen"}, {"video_available", flag(video_.eligible)}});
}

// Every frame

void EarnDiamondsController::update(float dt)
{
    advanceOfferTimer(dt);
    // A list without a video row has nothing to walk for; the test also covers the uses of
    // videoButton_ and videoRow_ inside the call.
    if (videoButton_)
        updateVideoRow();
    updateAlertLabel();
}

void EarnDiamondsController::advanceOfferTimer(float dt)
{
    if (!offerTimer_.running)
        return;
    // The time is added and tested in the same frame: 14.99 plus 0.02 gives 15.01 and ends the
    // wait at once. The timer is reset before the dialog, so it fires once for each start.
    if (offerTimer_.elapsed < kOfferTimeout)
        offerTimer_.elapsed += dt;
    if (offerTimer_.elapsed >= kOfferTimeout) {
        offerTimer_ = {};
        enableAllButtons();
    }
}

void EarnDiamondsController::enableAllButtons()
{
    showDialog(localized("tapjoy_error"), localized("offers_are_currently_unavailable"),
               localized("localization_close"));
    enableButtons(true, false);
}

void EarnDiamondsController::updateVideoRow()
{
    // An eligible player's row follows the partners until one is ready, which pauses the walk. For
    // a player who is not eligible, the checking flag separates a video on its way from none to be
    // had.
    if (video_.eligible) {
        if (!video_.walkPaused)
            showVideoAvailability();
        return;
    }
    videoButton_->setEnabled(false);
    if (video_.checking) {
        videoRow_->setTitle(localized("cheking_for_video"));
        checkAndSendVideoRenderPixLog(Pending);
    } else {
        videoRow_->setTitle(localized("video_unavailable"));
        videoRow_->setEnabled(false);
        checkAndSendVideoRenderPixLog(NotAvailable);
    }
}

void EarnDiamondsController::updateAlertLabel()
{
    // Runs only while no watched video is on record, so the label that onWatchVideos hides is not
    // shown again once that record is saved.
    if (videoAlert_ && video_.eligible && isRecordOfVideoEmpty())
        videoAlert_->setVisible(video_.upsell);
}

bool EarnDiamondsController::isRecordOfVideoEmpty() const
{
    const std::uint64_t saves = localDataSaves();
    const std::int32_t userId = HudTopLayout::getCachedUserID();
    // The file is read only if the save counter or the player differs from the last read. With the
    // counter still at 7 for the same player, each frame gets the stored answer; a save that makes
    // it 8 causes one new read.
    if (!videoRecord_.read || videoRecord_.saves != saves || videoRecord_.userId != userId)
        videoRecord_ = {true, saves, userId, loadLocalData("videoFile", "videoKey", true).empty()};
    return videoRecord_.empty;
}

void EarnDiamondsController::cancelTimer()
{
    // Keeps the time-out from showing its error dialog; it does not unlock the buttons itself.
    offerTimer_ = {};
}

// The partners of the videos

void EarnDiamondsController::readPartnerOrder(const std::vector<std::string>& order)
{
    const bool amazon = android_is_amazon_build();
    // Names beyond the slots are dropped: of five names an Amazon build keeps four and other
    // builds three. A shorter list leaves the remaining positions as they are, and an empty one
    // ends a walk.
    const size_t count = std::min<size_t>(order.size(), partnerSlots());
    for (size_t position = 0; position < count; ++position) {
        const std::string& name = order[position];
        video_.order[position] = name;
        // A partner counts only on its own kind of build. Listing hypermx also marks its ad as
        // available, so it passes isAmazonPartnerReady for as long as that mark stands.
        if (amazon && name == "hypermx") {
            video_.hyprListed = true;
            setHyprAdAvailable(true);
        } else if (amazon && name == "adcolony") {
            video_.adColonyListed = true;
        } else if (!amazon && name == "fyber") {
            video_.fyberListed = true;
        }
    }
    // Has to follow the loop, because the walk behind the pixel reads the order and the listed
    // flags set there.
    if (amazon)
        showAdPriorityPixlog(video_.order[0]);
    else
        showAdPriorityPixlogForNonAmazon(video_.order[0]);
    if (video_.eligible && videoButton_) {
        videoButton_->setActivateHandler({this, &EarnDiamondsController::onWatchVideos});
        // The row begins disabled. The walk in update enables it once a partner is ready, so the
        // player cannot tap before there is a video to play.
        videoButton_->setEnabled(false);
        videoRow_->setTitle(localized("video_unavailable"));
        videoRow_->setEnabled(false);
    }
}

int EarnDiamondsController::partnerSlots() const
{
    return android_is_amazon_build() ? kPartnerSlots : kPartnerSlots - 1;
}

// Being listed by the server and having an ad are both required; any other name is never ready,
// and the walk passes over it.
bool EarnDiamondsController::isAmazonPartnerReady(const std::string& name) const
{
    if (name == "hypermx")
        return getHyprAdAvailable() && video_.hyprListed;
    if (name == "adcolony")
        return getAdAvailable() && video_.adColonyListed;
    return false;
}

bool EarnDiamondsController::isNonAmazonPartnerReady(const std::string& name) const
{
    return name == "fyber" && getFyberAvailable() && video_.fyberListed;
}

EarnDiamondsController::PartnerWalk EarnDiamondsController::walkFrom(const std::string& name, int slots,
                                                                     PartnerTest isReady) const
{
    if (name.empty())
        return {PartnerWalk::EmptyName};
    // The search covers only the slots in use. With the order a, fyber, b and three slots, a walk
    // from a finds position 0 not ready and ends as Ready at position 1 if fyber has an ad; if
    // not, b is tried and the outcome is LastNotReady.
    const auto first = std::find(video_.order.begin(), video_.order.begin() + slots, name);
    if (first == video_.order.begin() + slots)
        return {PartnerWalk::NotListed};
    // Each step goes on with the name at the next position. Walked by position, so that a name listed twice, which
    // would be found again at its first position, cannot send the walk round in a circle.
    for (int position = static_cast<int>(first - video_.order.begin()); position < slots; ++position) {
        const std::string& partner = video_.order[position];
        if (partner.empty())
            return {PartnerWalk::EmptyName};
        if ((this->*isReady)(partner))
            return {PartnerWalk::Ready, position};
    }
    return {PartnerWalk::LastNotReady};
}

void EarnDiamondsController::enableVideoButton()
{
    if (!videoButton_)
        return;
    videoButton_->setEnabled(true);
    videoRow_->setTitle(localized("watch_videos"));
    videoRow_->setEnabled(true);
    // Ends the per-frame walk, so the row stays enabled until enableButtons(true, ...) resumes it.
    // A partner that loses its ad meanwhile is noticed at the tap, where the play walk tests
    // again.
    video_.walkPaused = true;
}

void EarnDiamondsController::showAdPriority(const std::string& name)
{
    const PartnerWalk walk = walkFrom(name, kPartnerSlots, &EarnDiamondsController::isAmazonPartnerReady);
    if (walk.outcome == PartnerWalk::Ready)
        enableVideoButton();
    else
        disableVideoButton();
}

// An empty name leaves the row as it is and sends no pixel here, whereas showAdPriority treats
// every outcome but Ready as unavailable.
void EarnDiamondsController::showAdPriorityForNonAmazon(const std::string& name)
{
    const PartnerWalk walk = walkFrom(name, kPartnerSlots - 1, &EarnDiamondsController::isNonAmazonPartnerReady);
    switch (walk.outcome) {
    case PartnerWalk::Ready:
        enableVideoButton();
        checkAndSendVideoRenderPixLog(Available);
        break;
    case PartnerWalk::EmptyName:
        break;
    case PartnerWalk::NotListed:
    case PartnerWalk::LastNotReady:
        disableVideoButton();
        break;
    }
}

void EarnDiamondsController::sendPartnerPixel(const PartnerWalk& walk)
{
    // Only Ready carries a usable position; for the other outcomes it is -1 and must not index the
    // order.
    switch (walk.outcome) {
    case PartnerWalk::Ready:
        logEvent({{"action_item", "VAD_button_rendered_available"}, {"ad_partner", video_.order[walk.position]}});
        break;
    case PartnerWalk::EmptyName:
        break;
    case PartnerWalk::NotListed:
    case PartnerWalk::LastNotReady:
        logEvent({{"action_item", "VAD_button_rendered_not_available"}});
        break;
    }
}

void EarnDiamondsController::showAdPriorityPixlog(const std::string& name)
{
    sendPartnerPixel(walkFrom(name, kPartnerSlots, &EarnDiamondsController::isAmazonPartnerReady));
}

void EarnDiamondsController::showAdPriorityPixlogForNonAmazon(const std::string& name)
{
    sendPartnerPixel(walkFrom(name, kPartnerSlots - 1, &EarnDiamondsController::isNonAmazonPartnerReady));
}

void EarnDiamondsController::runAdPriority(const std::string& name)
{
    const PartnerWalk walk = walkFrom(name, kPartnerSlots, &EarnDiamondsController::isAmazonPartnerReady);
    if (walk.outcome != PartnerWalk::Ready)
        return videosAreNotAvailable();
    // Ready on this build means hypermx or adcolony, so the else branch is the adcolony video.
    if (video_.order[walk.position] == "hypermx")
        hyprRunRequest();
    else
        triggerVideo("");
}

void EarnDiamondsController::runAdPriorityForNonAmazon(const std::string& name)
{
    const PartnerWalk walk = walkFrom(name, kPartnerSlots - 1, &EarnDiamondsController::isNonAmazonPartnerReady);
    if (walk.outcome != PartnerWalk::Ready)
        return videosAreNotAvailable();
    // No test of the name is needed: fyber is the one partner that can be ready on this build.
    playFyberAd();
}

void EarnDiamondsController::showVideoAvailability()
{
    if (android_is_amazon_build())
        showAdPriority(video_.order[0]);
    else
        showAdPriorityForNonAmazon(video_.order[0]);
}

// Leaves the walk running, unlike enableVideoButton, so the row comes back on the first frame that
// finds a partner ready.
void EarnDiamondsController::disableVideoButton()
{
    if (!videoButton_)
        return;
    videoButton_->setEnabled(false);
    videoRow_->setTitle(localized("video_unavailable"));
    videoRow_->setEnabled(false);
    checkAndSendVideoRenderPixLog(NotAvailable);
}

void EarnDiamondsController::videosAreNotAvailable()
{
    // Undoes the checking state that onWatchVideos set just before its play walk. Without this the
    // row would go on saying that it looks for a video.
    video_.checking = false;
    enableButtons(true, false);
    showDialog(localized("ads_unavailable"), localized("video_ads_not_available"), localized("localization_ok"));
}

void EarnDiamondsController::checkAndSendVideoRenderPixLog(AdAvailabilityStatus status)
{
    // The video row asks this on many frames; comparing with the last status sends one pixel per
    // change instead of one per frame.
    if (status == previousStatus_)
        return;
    previousStatus_ = status;
    // NotAvailable has two texts: an eligible player for whom no partner is ready gives "not
    // available", a player who may not watch now gives "at cap".
    const char* state = status == Available ? "available"
                        : status == Pending ? "pending"
                        : video_.eligible   ? "not available"
                                            : "at cap";
    logEvent(
        {{"action_item", "VID_WATCH_BUTTON_render"}, {"state", state}, {"source", kSource}, {"status", fyberStatus()}});
}

void EarnDiamondsController::onWatchVideos(engine::Node*)
{
    // Saved at the tap, before any partner is asked, so the upsell alert counts as used even if no
    // video can be played.
    saveLocalData("videoData", "videoKey", "videoFile", true);
    HudTopLayout* bar = HudTopLayout::getInstance();
    bar->clearVideoUpsell();
    bar->setAlert(kMenuEarnCurrency, false);
    if (videoAlert_)
        videoAlert_->setVisible(false);

    // The three flags move the row to its checking state until a report or reply clears checking.
    // They have to be set before the play walk below, because a walk without a ready partner
    // clears checking within the same call.
    video_.eligible = false;
    video_.upsell = false;
    video_.checking = true;
    enableButtons(false, false);

    logEvent({{"action_item", "VAD_video_requested"}});
    logEvent({{"action_item", "VID_GCD_video_watch_clicked"}, {"status", fyberStatus()}});
    logEvent({{"action_item", "VID_VIDEO_initiated"}});
    logEvent({{"action_item", "VID_WATCH_BUTTON_clicked"},
              {"source", kSource},
              {"video_number", std::to_string(bar->getDailyUserVideoCount())},
              {"status", fyberStatus()}});
    bar->incrementPopupWatchCount();
    if (android_is_amazon_build())
        runAdPriority(video_.order[0]);
    else
        runAdPriorityForNonAmazon(video_.order[0]);
}

// What the platform reports

void EarnDiamondsController::updateTapjoyUserData()
{
    // The three wall reports share one handler and differ only in the name of their work order.
    // The handler runs later from the queue, and killCallbacks removes it if the list goes first.
    postWork(this, "update_tapjoy_user_data", &EarnDiamondsController::handleUpdateTapjoyUserData);
}

void EarnDiamondsController::updateSuperSonicUserData()
{
    postWork(this, "update_superSonic_user_data", &EarnDiamondsController::handleUpdateTapjoyUserData);
}

void EarnDiamondsController::updatePeanutLabSurveyUserData()
{
    postWork(this, "update_peanutLabSurvey_user_data", &EarnDiamondsController::handleUpdateTapjoyUserData);
}

void EarnDiamondsController::updateUserData()
{
    postWork(this, "update_user_data", &EarnDiamondsController::handleUpdateUserData);
}

void EarnDiamondsController::onAdError()
{
    // Cleared at once rather than in the work order, so the row stops showing the checking title
    // without waiting for the queue.
    video_.checking = false;
    postWork(this, "on_ad_error", &EarnDiamondsController::handleOnAdError);
}

void EarnDiamondsController::userCanceledOffer()
{
    video_.checking = false;
    if (rereadUserData())
        logEvent({{"action_item", "video_popup_seen"}, {"video_available", flag(video_.eligible)}});
    postWork(this, "show_cancel_offer_popup", &EarnDiamondsController::showCancelOfferPopup);
}

void EarnDiamondsController::handleUpdateTapjoyUserData()
{
    // The reply's models reach the cache by themselves.
    callServer(Owner(this), "GetUserInbox", {}, ServerCallback([](const GameJSONValue&, bool, bool) {}));
    // Unlocks without waiting for the inbox reply, whose callback does nothing.
    enableButtons(true, false);
}

void EarnDiamondsController::handleUpdateUserData()
{
    askInboxAfterVideo();
    enableButtons(true, false);
}

// Not among the list's own steps: the inbox call after a video is asked again when the request layer gives up on it,
// as the return from the background does with the calls still on their way. That reply alone tells of the video: it
// brings the thanks and the player's data that the server changed for it. Without it no dialog followed the video, and
// the list kept the data from before it, whose row offered another video past the day's cap. Only the list's own call
// is heard of, and it goes again in a work order, once the request layer has finished giving up.
void EarnDiamondsController::askInboxAfterVideo()
{
    // The listener is set before the call goes out, so the call cannot be dropped unheard.
    droppedInbox_.listen(this, [this](const std::string& action) {
        if (action != "GetUserInbox")
            return;
        // Stopped before the work order is queued, so a further dropped call cannot queue a second
        // one; askInboxAfterVideo listens anew when it runs.
        droppedInbox_.stop();
        postWork(this, "ask_inbox_again", &EarnDiamondsController::askInboxAfterVideo);
    });
    callServer(this, "GetUserInbox", {}, &EarnDiamondsController::inboxCB);
}

void EarnDiamondsController::inboxCB(const GameJSONValue& data, bool success, bool handled)
{
    droppedInbox_.stop();
    video_.checking = false;
    // The flags are read again only if the reply brought user data. This comes before the test for
    // success, so a failure below can still override what was read.
    if (data.HasMember("UserData") && rereadUserData())
        logEvent({{"action_item", "VAD_GetCash_popup_seen"}, {"video_available", flag(video_.eligible)}});
    if (success) {
        showDialog(localized("video_success_header"), localized("video_success_body"), localized("localization_close"));
        return;
    }
    // After a failure no further video is offered, whatever the reread gave; the next frame shows
    // the row as unavailable.
    video_.eligible = false;
    video_.upsell = false;
    // A failure that the server's notice has told already is not told again.
    if (!handled)
        showDialog(localized("video_failed_header"), localized("video_failed_body"), localized("localization_close"));
}

void EarnDiamondsController::handleOnAdError()
{
    showVideoAvailability();
    enableButtons(true, false);
    // Set last, since the walk and the unlocking above may have enabled the video button. From the
    // next frame updateVideoRow takes its branch for players who are not eligible and disables the
    // row.
    video_.eligible = false;
}

void EarnDiamondsController::showCancelOfferPopup()
{
    // The buttons are unlocked before the dialog opens, because closeDialog knows nothing of the
    // list and could not unlock them when the player closes it.
    enableButtons(true, false);
    showDialog(localized("video_failed_header"), localized("video_did_not_complete_offer"),
               localized("localization_close"));
}

void EarnDiamondsController::showDialog(const std::string& title, const std::string& body, const std::string& button)
{
    showConfirmation({.title = title, .body = body, .yesLabel = button, .yesHandler = &closeDialog},
                     {.hidePrevious = true});
}

void EarnDiamondsController::onApplicationWillEnterForeground()
{
    logEvent({{"action_item", "VID_GCD_refresh"}, {"status", fyberStatus()}});
    updateAllTexturesOnNode(scrollView_);
}

} // namespace velloquin
