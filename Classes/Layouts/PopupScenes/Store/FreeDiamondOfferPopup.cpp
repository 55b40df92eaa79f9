#include "Layouts/PopupScenes/Store/FreeDiamondOfferPopup.h"

#include "Data/Json/GameJSONValue.h"
#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Framework/ButtonSets.h"
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"
#include "Layouts/PopupScenes/Store/FreeDiamondOfferPopupSceneData.h"
#include "Network/ServerCall.h"
#include "Network/WorkQueue.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Pixlog.h"
#include "Platform/Services/Advertising.h"
#include "Platform/Services/BackKey.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"

namespace velloquin {

REGISTER_SCENE(FreeDiamondOfferPopup);

namespace {

using State = FreeDiamondOfferPopupSceneData::states;

constexpr const char* kSource = "FreeDiamondOfferPopup";
/// The server's suggestion, once the player has watched enough, to try the store's other ways to earn.
constexpr const char* kOtherWaysToEarn = "get_cash_and_diamonds";
/// The footer while another video may be watched: "no thanks", then "watch".
constexpr int kTwoButtons = 2;
constexpr int kNoThanksButton = 1;
constexpr int kWatchButton = 2;

std::string availability()
{
    return getFyberAvailable() ? "1" : "0";
}

void logEvent(const PixelPairs& pairs)
{
    Pixlog::logAction("Event", pairs);
}

struct MessageTexts {
    const char* title;
    const char* description;
};

MessageTexts messageTexts(int state)
{
    switch (state) {
    case State::FirstOffer:
        return {"earn_free_diamonds", "watch_video_earn"};
    case State::AnotherVideo:
        return {"earn_free_diamonds", "watch_video_earn_more"};
    case State::OtherWaysToEarn:
        return {"offer_complete", "checkout_earn_cash_and_diamonds"};
    default:
        return {"offer_complete", "video_daily_limit"};
    }
}

} // namespace

FreeDiamondOfferPopup::FreeDiamondOfferPopup()
{
    // The offer comes and goes without the popup animation.
    enterAnimations.clear();
    exitAnimations.clear();
}

FreeDiamondOfferPopup::~FreeDiamondOfferPopup() = default;

int FreeDiamondOfferPopup::offerState() const
{
    const auto* data = sceneDataAs<FreeDiamondOfferPopupSceneData>();
    return data ? data->offerState : State::FirstOffer;
}

void FreeDiamondOfferPopup::onEnter()
{
    defineButtons();
    GenericPopup::onEnter();
    if (!sceneDataAs<FreeDiamondOfferPopupSceneData>())
        return;
    addMessage();
    onTap("header.btn", &FreeDiamondOfferPopup::activateNoThanks);
    resizePopupToContent();
}

void FreeDiamondOfferPopup::onExit()
{
    droppedInbox_.stop();
    GenericPopup::onExit();
}

void FreeDiamondOfferPopup::defineButtons()
{
    auto* data = sceneDataAs<FreeDiamondOfferPopupSceneData>();
    if (!data)
        return;
    data->setPopupSize(GenericPopupSceneData::PopupHeight::Medium);
    const FooterButtonOptions options{.disableAllOnTap = true};
    if (data->offerState <= State::AnotherVideo) {
        data->setupButtonByIndex(kNoThanksButton, localized("no_thanks"),
                                 {this, &FreeDiamondOfferPopup::activateNoThanks}, options);
        data->setupButtonByIndex(kWatchButton, localized("watch_videos"),
                                 {this, &FreeDiamondOfferPopup::activateWatchVideo}, options);
    } else {
        data->setupButtonByIndex(1, localized("continue"), {this, &FreeDiamondOfferPopup::activateContinue}, options);
    }
}

void FreeDiamondOfferPopup::addMessage()
{
    const int state = offerState();
    PlacableLayout* message = createAndParseLayout("generic_msg_advanced");
    // The row's own mark belongs to an entered look; here the prize picture stands alone.
    message->setChildVisible("tick", false);
    message->setChildVisible("tick_bg", false);
    if (auto* picture = message->findOptional<DynamicButton>("img")) {
        picture->setURLAndVersion(readField(&GameDataObject::prizeDiamondsBg), DynamicButton::kNoVersion);
        picture->startDownload();
    }
    const auto [title, description] = messageTexts(state);
    message->setLocalizedText("txt_title", title, Fit::Shrink);
    if (state <= State::AnotherVideo)
        message->setLocalizedText("txt_description", description, Fit::Shrink);
    else
        message->setLocalizedText("txt_description", description, Fit::GrowHeight, TextFlags::Keep);

    if (state != State::FirstOffer)
        isAdLoaded(getFyberAvailable());

    PlacableScrollView* list = getScrollView();
    list->addData(message);
    if (state >= State::DailyLimitReached) {
        createSpacer();
        PlacableLayout* note = createAndParseLayout("generic_msg");
        note->setLocalizedText("txt_message", "more_in_24", Fit::Shrink);
        list->addData(note);
    }
}

void FreeDiamondOfferPopup::createSpacer()
{
    getScrollView()->addData(createAndParseLayout("generic_spacer"));
}

// The buttons

void FreeDiamondOfferPopup::activateWatchVideo(engine::Node*)
{
    if (!getFyberAvailable()) {
        onAdUnavailable();
        return;
    }
    logEvent({{"action_item", "upsell_video_ad"}, {"status", "adsAvailable"}});
    logEvent({{"action_item", "VID_WATCH_BUTTON_clicked"}, {"status", availability()}, {"source", kSource}});
    isAdLoaded(false);
    playFyberAd();
    hud().incrementPopupWatchCount();
}

void FreeDiamondOfferPopup::activateNoThanks(engine::Node*)
{
    logEvent({{"action_item", "VID_UPSELL_trigger_popup_closed"},
              {"status", availability()},
              {"amount", std::to_string(hud().getPopupVideoWatchCount())}});
    SwitchSceneManager::switchScene(SceneType::Events);
}

void FreeDiamondOfferPopup::activateContinue(engine::Node*)
{
    SwitchSceneManager::switchScene(SceneType::Events);
}

void FreeDiamondOfferPopup::onBackKey(engine::Event* event)
{
    if (handleBackKey(BackKeyKind::Popup, event, this))
        activateNoThanks(nullptr);
}

// What the activity reports

std::string FreeDiamondOfferPopup::videoSourceName() const
{
    return kSource;
}

void FreeDiamondOfferPopup::isAdLoaded(bool loaded)
{
    videoLoaded_ = loaded;
    postWork(this, "is_ad_loaded", &FreeDiamondOfferPopup::handleIsAdLoaded);
}

void FreeDiamondOfferPopup::onAdUnavailable()
{
    logEvent({{"action_item", "upsell_video_ad"}, {"status", "adsNotAvailable"}});
    postWork(this, "on_ad_unavailable", &FreeDiamondOfferPopup::handleOnAdUnavailable);
}

void FreeDiamondOfferPopup::fyberResponse(bool available)
{
    const auto* data = sceneDataAs<FreeDiamondOfferPopupSceneData>();
    if (available)
        isAdLoaded(true);
    else if (data && data->refreshed)
        onAdUnavailable();
    // Before any video was watched, a report of none changes nothing.
}

void FreeDiamondOfferPopup::updatePopup()
{
    postWork(this, "update_popup", &FreeDiamondOfferPopup::handleUpdatePopup);
}

void FreeDiamondOfferPopup::showCancelOfferPopup()
{
    postWork(this, "show_cancel_offer_popup", &FreeDiamondOfferPopup::handleShowCancelOfferPopup);
}

// On the main thread

void FreeDiamondOfferPopup::handleIsAdLoaded()
{
    setChildEnabled(button_sets::buttonPath(kTwoButtons, kNoThanksButton), true);
    const std::string watch = button_sets::buttonPath(kTwoButtons, kWatchButton);
    if (videoLoaded_) {
        logEvent({{"action_item", "VID_WATCH_BUTTON_render"},
                  {"state", "available"},
                  {"status", availability()},
                  {"source", kSource}});
        videoLoaded_ = false;
        setText(watch, localized("watch_videos"), Fit::Shrink, TextFlags::UpperCase);
        setChildEnabled(watch, true);
    } else {
        setText(watch, localized("loading"), Fit::Shrink, TextFlags::UpperCase);
        logEvent({{"action_item", "VID_WATCH_BUTTON_render"},
                  {"state", "pending"},
                  {"source", kSource},
                  {"status", availability()}});
        setChildEnabled(watch, false);
    }
}

void FreeDiamondOfferPopup::handleOnAdUnavailable()
{
    // The dialog replaces the offer; its handler lives in the dialog's own data, so it needs nothing that the
    // replacement removes.
    showConfirmation({.title = localized("ads_unavailable"),
                      .body = localized("video_ads_not_available"),
                      .yesLabel = localized("localization_ok"),
                      .yesHandler = [](engine::Node*) { SwitchSceneManager::switchScene(SceneType::Events); }},
                     kReplacePrevious);
}

void FreeDiamondOfferPopup::handleShowCancelOfferPopup()
{
    showConfirmation({.title = localized("video_failed_header"),
                      .body = localized("video_did_not_complete_offer"),
                      .yesLabel = localized("localization_close"),
                      .yesHandler =
                          [](engine::Node*) {
                              logEvent({{"action_item", "VID_UPSELL_trigger_popup_closed"},
                                        {"status", availability()},
                                        {"amount", std::to_string(hud().getPopupVideoWatchCount())}});
                              SwitchSceneManager::switchScene(SceneType::Events);
                          }},
                     kReplacePrevious);
}

void FreeDiamondOfferPopup::handleUpdatePopup()
{
    droppedInbox_.listen(this, [this](const std::string& action) {
        if (action != "GetUserInbox")
            return;
        droppedInbox_.stop();
        postWork(this, "inbox_dropped", &FreeDiamondOfferPopup::handleInboxDropped);
    });
    callServer(this, "GetUserInbox", {}, &FreeDiamondOfferPopup::inboxCB);
}

// Not among the popup's own steps. An inbox call that the request layer gives up on, as the return from the background
// does with the calls still on their way, never answers: without this the watch button, on "loading" since the video
// began, would wait for it for good. The lost reply is taken as a failed one, which the offer does not tell apart
// from a good one: a fresh offer from the player's cached data, whose watch button comes back once a video is ready.
// It runs as a work order of its own, as the fresh offer takes this popup's place. Another screen's inbox call may be
// dropped while this one is still answered, as the check after a return empties the queue of the requests not yet
// sent: that drop is not this popup's, whose reply alone tells whether another video may be watched today, and the
// popup does not hear of it.
void FreeDiamondOfferPopup::handleInboxDropped()
{
    inboxCB(GameJSONValue(), false, false);
}

void FreeDiamondOfferPopup::inboxCB(const GameJSONValue& data, bool, bool)
{
    droppedInbox_.stop();
    // The reply's models are in the cache already; success is not asked.
    const bool eligible = readField(HudTopLayout::getCachedUserID(), &UserDataObject::videoEligible, false);
    auto offer = engine::make<FreeDiamondOfferPopupSceneData>();
    offer->setText(localized("free_diamond_offer"));
    if (eligible) {
        const bool otherWays = data["upsell_popup"].GetString() == kOtherWaysToEarn;
        offer->offerState = otherWays ? State::OtherWaysToEarn : State::AnotherVideo;
        offer->refreshed = true;
        logEvent(
            {{"action_item", "VID_UPSELL_trigger_popup_shown"}, {"status", availability()}, {"state", "available"}});
    } else {
        logEvent({{"action_item", "upsell_video_ad"}, {"state", "overCap"}});
        logEvent({{"action_item", "VID_UPSELL_trigger_popup_shown"}, {"status", availability()}, {"state", "at cap"}});
        offer->offerState = State::DailyLimitReached;
    }
    sceneStack().pushPopup("FreeDiamondOfferPopup", "generic", offer, {.removePrevious = true});
}

} // namespace velloquin
