/*
 * Builds the home scene as one list through a chain of server requests. Clearing the list sends
 * the inbox and likes calls; the likes reply asks for the header, whose reply adds alerts,
 * stories, top looks and the location selector and then asks for the leaderboards that go below.
 * The selector feeds back into this: a change of scope reloads the leaderboards, and a new
 * position reloads the scene with sendLocation raised. requestsRunning is up while the chain runs,
 * and a location failure that arrives in that time is held until the chain ends.
 */
#include "Layouts/PushedScenes/Feed/WhatsHotLevelOne.h"

#include "Controllers/Feed/LeaderboardController.h"
#include "Data/Json/GameJSONValue.h"
#include "Data/Models/Feed/LeaderboardDataObject.h"
#include "Data/Models/Feed/StoryDataObject.h"
#include "Data/Models/Game/FeatureTogglesDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/News/EmergencyDataObject.h"
#include "Data/Models/News/LaunchPopupDataObject.h"
#include "Data/Models/News/ModernUISwitchPopupDataObject.h"
#include "Data/Models/News/NewsDataObject.h"
#include "Data/Models/User/UserDataObject.h"
#include "Engine/Base/Clock.h"
#include "Layouts/Events/EventAlertLayout.h"
#include "Layouts/Feed/AlertLayout.h"
#include "Layouts/Feed/HotLookModuleLayout.h"
#include "Layouts/Feed/LeaderboardRequest.h"
#include "Layouts/Feed/LocationSelectorLayout.h"
#include "Layouts/Feed/StoryModuleLayout.h"
#include "Layouts/Feed/WhatsHotListLayout.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Account/LayoutGenericLinkAccountAlert.h"
#include "Layouts/PopupScenes/Account/LayoutGenericLinkAccountAlertSceneData.h"
#include "Layouts/PopupScenes/Clans/ClanFrenzyUpsellPopupData.h"
#include "Layouts/PopupScenes/Feed/ArticleLevelTwoPopupSceneData.h"
#include "Layouts/PopupScenes/Feed/OneTimeLaunchPopupSceneData.h"
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"
#include "Layouts/PopupScenes/Tutorials/TourPopupData.h"
#include "Layouts/Shell/GameApplication.h"
#include "Network/ActionDataManager.h"
#include "Network/ActionManager.h"
#include "Network/ServerCall.h"
#include "Platform/Jni/Activity.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Preferences.h"
#include "Platform/Services/Advertising.h"
#include "Platform/Services/CrashReports.h"
#include "Platform/Services/LeaderboardManager.h"
#include "Platform/Services/Location.h"
#include "Platform/Services/NativeAlerts.h"
#include "Platform/UpdateHelper.h"
#include "Tutorials/GuidedFlowManager.h"
#include "Tutorials/TipMini.h"
#include "UI/Layout/PlacableLayout.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Scroll/ScrollCell.h"
#include "UI/Widgets/PlacableContainer.h"
#include "Utilities/StringUtil.h"

#include <cstdlib>
#include <set>

namespace velloquin {

REGISTER_SCENE(WhatsHotLevelOne);
REGISTER_SCENE_DATA(WhatsHotLevelOneData);

namespace {

/// The stops of the slider, from the nearest to the widest, as the header's "location" names them.
constexpr const char* kLocationKeys[] = {"city", "metroname", "state_name", "country", "global"};
/// A closet worth more than this has outgrown the ticket allowance.
constexpr std::int32_t kAllowanceClosetLimit = 14999;
/// The link of the allowance alert: the inbox, where the allowance is claimed.
constexpr int kAllowanceLinkId = 5;
constexpr float kTouchDelayAfterCancel = 0.3f;
constexpr int kLocationPrecision = 12;

// The names under which changes of scope are put off to an update. The destructor removes the
// functions by the same names, so a name changed or added here has to match in both places.
constexpr const char* kSliderFunction = "WhatsHotLevelOne::locationSliderSnapUpdateCallback";
constexpr const char* kFriendsFunction = "WhatsHotLevelOne::friendSelectorToggleCallback";
constexpr const char* kClanFunction = "WhatsHotLevelOne::clanSelectorToggleCallback";

/// The crash of the run before is reported once a run, whichever scene object enters first.
bool reportedLastCrash = false;

/// Every popup of this scene takes the place of the one before, animated.
const PopupOptions kReplace = kReplacePrevious;
/// The confirmations of the location leave the popup below as it is.
const PopupOptions kOverPrevious{.removePrevious = false, .hidePrevious = true};

std::int32_t userId()
{
    return HudTopLayout::getCachedUserID();
}

std::vector<long long> int64s(const GameJSONValue& array)
{
    std::vector<long long> ids;
    for (const GameJSONValue& id : array.elements())
        ids.push_back(id.GetInt64());
    return ids;
}

// Both an empty text and the word "false" count as no text. The comparison is exact, so "False" or
// "0" would count as text.
bool isTextOn(const std::string& text)
{
    return !text.empty() && text != "false";
}

} // namespace

WhatsHotLevelOne::WhatsHotLevelOne()
{
    titleKey = localized("home");
    setKeypadEnabled(true);
    sliderIndex = loadLocationSliderIndex();
}

WhatsHotLevelOne::~WhatsHotLevelOne()
{
    // The deferred scope changes are taken out by name and the selector is detached, so that
    // neither is left behind calling into a scene that is gone.
    setKeypadEnabled(false);
    for (const char* function : {kSliderFunction, kFriendsFunction, kClanFunction})
        UpdateHelper::removeUpdateFuncByName(function);
    dropLocationSelector();
}

void WhatsHotLevelOne::onEnter()
{
    LevelOne::onEnter();
    // Reaching this scene counts as having seen the tag, so it is marked as seen and its tip taken
    // down.
    TipMini::setHasSeenTipMini("leaderboard_new_tag", true);
    TipMini::clearTipByTag("leaderboard_new_tag");
    showLaunchTimePopups();
    hud().enableCashTicketDiamondsAfterNuf();

    if (PlacableScrollView* list = getScrollView()) {
        list->setScrollDirection(PlacableScrollView::ScrollDirection::Vertical);
        list->dataClearedDelegate = {this, &WhatsHotLevelOne::clearedScrollViewData};
        // Every row of this scene is added built.
        list->loadCellDelegate = {this, &WhatsHotLevelOne::loadCell};
        // The list takes over the room of the home header: it grows by the header's scaled height
        // and its y is raised by the same amount. The position is read again after the move, so
        // the scroll start lies one more height above the new place. A header of 100 at scale 0.5
        // gives 50: a list at y 20 moves to 70, and its scroll start is set to 120.
        if (engine::Node* home = findOptional("header.home")) {
            const float height = home->getContentSize().height * home->getScaleY();
            list->setContentSize({list->getContentSize().width, list->getContentSize().height + height});
            const engine::Vec2 position = list->getAbsolutePosition();
            list->setPosition(position.x, position.y + height);
            const engine::Vec2 start = list->getAbsolutePosition();
            list->setScrollStartPosition(start.x, start.y + height);
            list->updateRefreshContainerPosY(height);
        }
    }
    // Handed to the allowance alert later. It counts the popups that are up on entry, so two open
    // popups give 3.
    depth = sceneStack().getPopupCount() + 1;

    if (!reportedLastCrash && getCrashlyticsDidLastCrash()) {
        reportedLastCrash = true;
        ActionDataManager::singleton()->logError({}, ActionDataManager::ErrorCode::GameCrashedLastSession);
    }

    // The fallback of -1 fails the test below just as 0 does, so no story opens without an id. The
    // seen mark is kept by the HUD and not by this scene, so a scene object made later does not
    // open the story again.
    const std::int32_t featureStory = readField(userId(), &UserDataObject::featureLaunchStoryId, -1);
    if (featureStory > 0 && !hud().getHasSeenFeatureLaunchStory()) {
        hud().featureLaunchStoryId = featureStory;
        auto data = engine::make<ArticleLevelTwoPopupSceneData>();
        data->setModuleDataId(featureStory);
        sceneStack().pushPopup("ArticleLevelTwoPopup", "modal", data, kReplace);
        hud().setHasSeenFeatureLaunchStory(true);
    }
    GuidedFlowManager::fireEvent("SCENE_LOADED", std::string("WhatsHotLevelOne"));
    scheduleUpdate();
}

void WhatsHotLevelOne::showLaunchTimePopups()
{
    const auto user = copyModel<UserDataObject>(userId());
    if (!user)
        return;
    // Nothing opens here: only the source and the wish to try are stored for later.
    if (!getFyberAvailable() && user->fyberUpsell) {
        setPrefsString("FyberSource", "WhatsHotLevelOne");
        setShouldTryForFyber(true);
    }
    // One number picks at most one popup. 5 to 8 are clan upsells and are cast directly to
    // PopupState, so the values of that enum must keep matching what the server sends. With the
    // feature switched off, such a number goes on to the second test instead.
    const int state = user->showPopupIndex;
    const bool isClanUpsell = state >= 5 && state <= 8;
    if (FeatureTogglesDataObject::getFeatureAvailable(Feature::FrenzyGame) && isClanUpsell) {
        auto data = engine::make<ClanFrenzyUpsellPopupData>();
        data->setPopupState(static_cast<ClanFrenzyUpsellPopupData::PopupState>(state));
        data->setPopupSize(GenericPopupSceneData::PopupHeight::Large);
        sceneStack().pushPopup("ClanFrenzyUpsellPopup", "generic", data, kReplace);
    } else if (state == LayoutGenericLinkAccountAlert::showState) {
        auto data = engine::make<LayoutGenericLinkAccountAlertSceneData>();
        data->title = localized("keychain_popup_title");
        data->setupButtonByIndex(1, localized("continue"), {}, {.showWithoutHandler = true});
        data->setPopupSize(GenericPopupSceneData::PopupHeight::Large);
        data->source = "WhatsHotLevelOne";
        sceneStack().pushPopup("LayoutGenericLinkAccountAlert", "generic", data, kReplace);
    }
}

void WhatsHotLevelOne::onExit()
{
    // The selector's callbacks and the location delegates point into this scene, so they are
    // emptied before it goes. addLocationSelector sets the selector's callbacks again when the
    // next chain builds a new one.
    if (locationSelector) {
        locationSelector->setLocationButtonCallback({});
        locationSelector->setFacebookFriendsToggleCallback({});
        locationSelector->setClanToggleCallback({});
        locationSelector->snapEndedCallback = {};
        locationSelector->setisExiting(true);
    }
    clearLocationDelegates();
    unscheduleUpdate();
    LevelOne::onExit();
}

void WhatsHotLevelOne::prepareSceneForPreservation()
{
    LevelOne::prepareSceneForPreservation();
}

void WhatsHotLevelOne::readySceneFromPreservation()
{
    LevelOne::readySceneFromPreservation();
}

void WhatsHotLevelOne::loadCell(ScrollCell*) {}

void WhatsHotLevelOne::setListScrolling(bool enabled)
{
    if (PlacableScrollView* list = getScrollView())
        list->scrollEnabled = enabled;
}

// The chain of requests

void WhatsHotLevelOne::runRequests()
{
    if (getResetSceneOnForground())
        return;
    LevelOne::runRequests();
    // Falls again when the header request fails or the leaderboards reply arrives, whichever way
    // the chain ends.
    requestsRunning = true;
    PlacableScrollView* list = getScrollView();
    if (list) {
        // Touch goes off for the rows and for the list itself, so that nothing is tapped while it
        // is rebuilt. getLeaderboardsHeaderCallback gives both back, on failure too.
        PlacableContainer::disableTouchofChildren(list, false);
        list->setIsTouchEnabled(false);
        // A clear that a reload interrupted would otherwise refuse this one.
        list->cancelClearing();
    }
    // A change already noted by locationUpdateCallback is kept, and one noted by the HUD is taken
    // over and its flag lowered, so that it is not picked up twice.
    sendLocation = sendLocation || hud().locationChanged;
    hud().locationChanged = false;
    if (locationSelector)
        locationSelector->setisExiting(true);
    // Done before the clear starts a new chain, so that replies to an earlier run do not add their
    // rows to the new list.
    killCallbacks();
    if (list) {
        // The clear is what starts the chain: the delegate is called when the rows are gone and
        // sends the first requests. Clearing from 0 leaves no row standing, unlike in the stories
        // feed, which keeps its title.
        list->dataClearedDelegate = {this, &WhatsHotLevelOne::clearedScrollViewData};
        list->clearData(0, true);
    }
}

void WhatsHotLevelOne::clearedScrollViewData()
{
    if (PlacableScrollView* list = getScrollView()) {
        list->scrollEnabled = true;
        list->setRefreshDataCallback({this, &WhatsHotLevelOne::reloadData});
    }
    // Both calls go out together, but only the likes reply carries the chain on. The inbox reply
    // may add the allowance alert, which lands at whatever end the list has when that reply comes.
    callServer(this, "GetUserInbox", {{"last_message_index", "-1"}, {"last_message_id", "-1"}},
               &WhatsHotLevelOne::checkForNewMessage);
    callServer(this, "GetUserLikes", {{"target_user_id", HudTopLayout::getCachedUserIDAsString()}, {"all", "true"}},
               &WhatsHotLevelOne::getLikesDataCallback);
}

// No cached emergency counts as over, and so does the very second of its expiry. The time compared
// is the server's, so a wrong clock on the device does not matter.
bool WhatsHotLevelOne::isEmergencyOver() const
{
    const auto emergency = readModel<EmergencyDataObject>(0);
    return !emergency || ActionManager::singleton()->getServerTime() >= emergency->expireTime;
}

void WhatsHotLevelOne::checkForNewMessage(const GameJSONValue& data, bool success, bool)
{
    if (!success)
        return;
    addAllowanceAlert(data);
    hud().refreshUserInboxCallback(data, true, false);
}

void WhatsHotLevelOne::addAllowanceAlert(const GameJSONValue& data)
{
    // The alert gives way to an emergency that is still running. The member is tested before it is
    // read, as the reply need not carry it.
    if (!data.HasMember("can_claim_allowance") || !isEmergencyOver() || !data["can_claim_allowance"].GetBool())
        return;
    // The limit itself still qualifies: a closet worth 14999 gets the alert, one worth 15000 does
    // not. The fallback of 0 lets it through as well.
    if (readField(userId(), &UserDataObject::closetValue, 0) > kAllowanceClosetLimit)
        return;
    auto* alert = engine::create<EventAlertLayout>(localized("localization_ticket_allowance"), true, depth, false, 0);
    alert->setLinkId(kAllowanceLinkId);
    alert->parseIfEmpty();
    if (PlacableScrollView* list = getScrollView())
        list->addRow(alert);
}

// Refreshes the liked sets and goes on with the header request in either case: a failed reply
// leaves the sets as they were and does not stop the home page from being built.
void WhatsHotLevelOne::getLikesDataCallback(const GameJSONValue& data, bool success, bool)
{
    if (success) {
        const std::pair<const char*, std::set<std::int64_t>*> sets[] = {
            {"UserLikes", &hud().likes.looks},
            {"UserBrandLikes", &hud().likes.brands},
            {"UserGarmentLikes", &hud().likes.garments},
        };
        for (const auto& [key, liked] : sets) {
            // A missing key keeps the set from before, while a key with an empty array empties it.
            if (!data.HasMember(key))
                continue;
            liked->clear();
            for (const long long id : int64s(data[key]))
                liked->insert(id);
        }
    }
    ActionParams params;
    // Read from storage each time, so a position has to be saved before a reload for it to be sent
    // from here.
    loadLocationData(savedLatitude, savedLongitude);
    if (sendLocation) {
        // A coordinate of exactly 0 stands for no saved position, and one of the two is enough.
        // The server is then told to forget the location instead of being sent half of one.
        if (savedLatitude == 0.0 || savedLongitude == 0.0) {
            params["un_set_location"] = "true";
        } else {
            params["latitude"] = StringUtil::convert(savedLatitude, kLocationPrecision);
            params["longitude"] = StringUtil::convert(savedLongitude, kLocationPrecision);
            params["set_location"] = "true";
        }
    }
    // Lowered as the parameters go out, so that later reloads do not send the same change again.
    sendLocation = false;
    callServer(this, "GetLeaderboardsHeader", params, &WhatsHotLevelOne::getLeaderboardsHeaderCallback);
}

void WhatsHotLevelOne::getLeaderboardsHeaderCallback(const GameJSONValue& data, bool success, bool)
{
    // Touch comes back before the result is looked at, so a failed header does not leave the list
    // dead.
    if (PlacableScrollView* list = getScrollView()) {
        list->setIsTouchEnabled(true);
        PlacableContainer::enableTouchofChildren(list, false);
    }
    if (!success) {
        // The chain ends here on failure. The flag has to fall before the held location failure is
        // told, or locationFailCallback would merely hold it again.
        requestsRunning = false;
        if (locationFailurePending)
            locationFailCallback();
        return;
    }
    if (data.HasMember("instruction_set_ids"))
        GuidedFlowManager::singleton()->proccessIncommingInstructionIds(data["instruction_set_ids"]);
    // The rows are appended in the order of these calls, so moving a call moves its row on the
    // page.
    addEmergencyAlert();
    addNewsAlert(data);
    // Popups from the reply wait until GameApplication exists and reports the first stage as
    // completed.
    if (GameApplication::getInstance() && GameApplication::getInstance()->isFirstNufCompleted())
        showServerPopups(data);
    addStories(data);
    // Has to run before addTopLooks, which builds its row from the members that are filled here.
    readTopLooks(data);
    addTopLooks(data);
    showLocationPrompt(data);
    // The selector is made and filled here but joins the list further down, after the card that
    // some builds add.
    rebuildLocationSelector(data);
    if (android_is_amazon_build())
        addGameCircleCard();
    addLocationSelector();
    // Comes last because the scope of the request is read from the selector made above, and
    // because the leaderboards belong below it.
    requestLeaderboards();
}

void WhatsHotLevelOne::addEmergencyAlert()
{
    std::string content;
    std::string link;
    {
        // The text and the link are copied out inside this block, so that the model is released
        // before the alert is built.
        const auto emergency = readModel<EmergencyDataObject>(0);
        if (!emergency || ActionManager::singleton()->getServerTime() >= emergency->expireTime)
            return;
        content = emergency->content;
        link = emergency->link;
    }
    auto* alert = engine::create<AlertLayout>(content, "alert", AlertLayout::alertTextType::SingleLine);
    alert->parseIfEmpty();
    // Without a link there is nothing to open, so the button is switched off and the alert only
    // shows its text.
    if (StringUtil::isPresent(link))
        alert->webURL = link;
    else
        alert->disableBtn();
    if (PlacableScrollView* list = getScrollView())
        list->addRow(alert);
}

void WhatsHotLevelOne::addNewsAlert(const GameJSONValue& data)
{
    // An id of -1 means that there is no news, the same as a missing member.
    if (!data.HasMember("news_data_id") || data["news_data_id"].GetInt() == -1)
        return;
    const auto news = copyModel<NewsDataObject>(data["news_data_id"].GetInt());
    if (!news)
        return;
    // Decides text and button together. A "link" or "info" item shows its link text and a "tips"
    // item its first tip; any other type, or "tips" with an empty list, shows an empty text.
    const bool hasTips = news->type == "tips" && !news->tips.empty();
    std::string text;
    if (news->type == "link" || news->type == "info")
        text = news->linkText;
    else if (hasTips)
        text = news->tips.front();
    auto* alert = engine::create<AlertLayout>(text, "alert_multi", AlertLayout::alertTextType::MultiLine);
    alert->parseIfEmpty();
    // Only a "link" item with a deep link gets a target, and only tips can be paged through, from
    // index 0, which is the text already shown. The rest, "info" included, lose their button.
    if (news->type == "link" && !news->deepLink.empty()) {
        alert->link = news->deepLink;
    } else if (hasTips) {
        alert->tipTexts = news->tips;
        alert->tipIndex = 0;
    } else {
        alert->disableBtn();
    }
    if (PlacableScrollView* list = getScrollView())
        list->addRow(alert);
}

void WhatsHotLevelOne::showServerPopups(const GameJSONValue& data)
{
    // A popup that the reply names but does not send is left out.
    if (data.HasMember("modern_ui_switch_popup_id")) {
        const int id = data["modern_ui_switch_popup_id"].GetInt();
        if (const auto popup = copyModel<ModernUISwitchPopupDataObject>(id)) {
            auto launch = engine::make<OneTimeLaunchPopupSceneData>();
            launch->setPopupType(OneTimeLaunchPopupSceneData::kModernUISwitchPopup);
            launch->setPopupId(id);
            launch->setTitle(popup->title);
            launch->setBody(popup->body);
            launch->setImage(popup->image);
            launch->setBtnText(popup->buttonText);
            launch->setPopupSize(GenericPopupSceneData::PopupHeight::Large);
            sceneStack().pushPopup("OneTimeLaunchPopup", "generic", launch, kReplace);
        }
    }
    if (data.HasMember("launch_popup_id")) {
        const int id = data["launch_popup_id"].GetInt();
        if (const auto popup = copyModel<LaunchPopupDataObject>(id)) {
            auto launch = engine::make<OneTimeLaunchPopupSceneData>();
            launch->setPopupType(OneTimeLaunchPopupSceneData::kLaunchPopup);
            launch->setPopupId(id);
            launch->setTitle(popup->title);
            launch->setBody(popup->body);
            launch->setImage(popup->image);
            launch->setBtnText(popup->buttonText);
            launch->link = popup->deepLink;
            launch->setPopupSize(GenericPopupSceneData::PopupHeight::Large);
            // Queued, where the popup above is pushed. When one reply names both, this one waits
            // its turn instead of replacing the other at once.
            sceneStack().queueNextPopup("OneTimeLaunchPopup", "generic", launch, kReplace);
        }
    }
}

void WhatsHotLevelOne::addStories(const GameJSONValue& data)
{
    PlacableScrollView* list = getScrollView();
    if (!list)
        return;
    for (const GameJSONValue& id : data["StoryData"].elements()) {
        const std::int64_t storyId = id.GetInt64();
        const auto story = copyModel<StoryDataObject>(storyId);
        // A story without an element has no card to show.
        if (!story || story->articleData.empty())
            continue;
        // Only the first element becomes a card, and its own layout name is used for it; any
        // further elements are not shown on this page.
        const StoryElementDataObject element = story->articleData.front();
        list->addRow(createLayout<StoryModuleLayout>(element, storyId, element.layout,
                                                     StoryModuleLayout::ArticleMode::Feed, false, true));
    }
}

// Takes the three inputs of the top looks from the reply. The event ids and the looks by event
// keep their old values when their member is missing, whereas the editors' choice is emptied first
// and so is gone without it.
void WhatsHotLevelOne::readTopLooks(const GameJSONValue& data)
{
    if (data.HasMember("TopLookEventIds")) {
        topLookEventIds.clear();
        for (const GameJSONValue& id : data["TopLookEventIds"].elements())
            topLookEventIds.push_back(id.GetInt());
    }
    editorsChoiceOutfitIds.clear();
    if (data.HasMember("EditorsChoiceOutfitIds"))
        editorsChoiceOutfitIds = int64s(data["EditorsChoiceOutfitIds"]);
    if (data.HasMember("TopEventToOutfitIds")) {
        topEventToOutfitIds.clear();
        // JSON member names are text, so the event id is parsed from it: "42" becomes 42, and a
        // name that does not start with a number becomes 0. If two names give the same id, the
        // first one stays.
        for (const auto& [name, looks] : data["TopEventToOutfitIds"].members())
            topEventToOutfitIds.try_emplace(std::atol(name.c_str()), int64s(looks));
    }
}

void WhatsHotLevelOne::addTopLooks(const GameJSONValue& data)
{
    const long eventId = data["EventId"].GetInt();
    PlacableScrollView* list = getScrollView();
    // Ids start at 1, so a 0 or a negative one means no event and no row.
    if (eventId < 1 || !list)
        return;
    auto* topLooks =
        engine::create<HotLookModuleLayout>(topLookEventIds, topEventToOutfitIds, eventId, editorsChoiceOutfitIds);
    // The list stands still while the filter is open, so that a drag inside the filter does not
    // move the page under it.
    topLooks->setOpenFilterHandler([this] { setListScrolling(false); });
    topLooks->setCloseFilterHandler([this] { setListScrolling(true); });
    topLooks->parseIfEmpty();
    list->addRow(topLooks, "top_looks");
}

// Both buttons lead to the handlers that the selector's own location button uses, so agreeing here
// starts the same request with the same timeout.
void WhatsHotLevelOne::showLocationPrompt(const GameJSONValue& data)
{
    const std::string prompt = data["location_prompt"].GetString();
    if (!isTextOn(prompt))
        return;
    auto tour = engine::make<TourPopupData>();
    tour->setText(localized("localization_local_leaderboards"), prompt);
    tour->setButtonLabels(localized("later"), localized("set"));
    tour->action1Delegate = {this, &WhatsHotLevelOne::locationUpdateConfirmCancel};
    tour->action2Delegate = {this, &WhatsHotLevelOne::locationUpdateConfirmOK};
    tour->disableButtonsOnAction1 = true;
    tour->action2FiresOnce = false;
    tour->setImgFilePath(PlacableLayout::appendAssetType("help_leaderboards") + ".jpg", 0);
    // A popup already up, such as the top looks' tour bubble that the same reply's list opens, keeps the screen: the
    // prompt waits under it and comes in when it closes. Pushed on top, it stood over the bubble, both at once, and
    // the bubble pointed at a filter that the prompt hid.
    if (sceneStack().currentPopup) {
        sceneStack().queueNextPopup("TourPopup", "tour", tour);
        return;
    }
    sceneStack().pushPopup("TourPopup", "tour", tour, {.removePrevious = false, .hidePrevious = false});
}

void WhatsHotLevelOne::dropLocationSelector()
{
    if (!locationSelector)
        return;
    // Told and detached while the reference still holds it; clearing the reference may destroy it.
    // A second call finds null and does nothing, so the destructor may call this after any state.
    locationSelector->setisExiting(true);
    locationSelector->removeFromParent();
    locationSelector = nullptr;
}

void WhatsHotLevelOne::rebuildLocationSelector(const GameJSONValue& data)
{
    // There is one selector at a time, so the old one leaves before the new one takes its place in
    // the member.
    dropLocationSelector();
    sliderIndex = loadLocationSliderIndex();
    locationSelector = engine::create<LocationSelectorLayout>(this);
    // A negative index is not passed on, which leaves the new selector at its own starting stop.
    if (sliderIndex >= 0)
        locationSelector->setCurrentIndex(sliderIndex);
    loadLocationData(savedLatitude, savedLongitude);
    const GameJSONValue location = data["location"];
    if (location.IsObject()) {
        std::vector<LocationSelectorLayout::Stop> stops;
        // The stops follow the order of kLocationKeys, not that of the reply, and missing ones
        // leave no gap. A reply with only "global" and "city" gives city as stop 0 and global as
        // stop 1, so a stop's index depends on what was sent.
        for (const char* key : kLocationKeys) {
            if (location.HasMember(key))
                stops.emplace_back(key, location[key].GetString());
        }
        // Places in the reply while no position is stored on the device are taken to mean that the
        // location is already shared, so the setting is switched on to match.
        if (!stops.empty() && savedLatitude == 0.0 && savedLongitude == 0.0)
            saveLocationSharingEnabled(true);
        locationSelector->setLocations(std::move(stops));
    }
    locationSelector->parseIfEmpty();
    // An empty text leaves the title that the selector has by itself; the subtitle below is
    // handled the same way.
    if (const std::string title = data["local_header_msg"].GetString(); !title.empty())
        locationSelector->setTitleText(title);
    if (const std::string subtitle = data["local_sub_msg"].GetString(); !subtitle.empty())
        locationSelector->setSubTitleText(subtitle);
}

void WhatsHotLevelOne::addGameCircleCard()
{
    PlacableScrollView* list = getScrollView();
    if (!list)
        return;
    gameCircleCard = createLayout<PlacableLayout>("affiliate");
    gameCircleCard->setLocalizedText("txt_title", "localization_amazon_circle", Fit::Shrink);
    gameCircleCard->setLocalizedText("txt_subtitle", "localization_amazon_cirlce_text", Fit::Shrink);
    gameCircleCard->setLocalizedText("btn_action", "localization_launch", Fit::Shrink);
    gameCircleCard->onTap("btn_action", {this, &WhatsHotLevelOne::androidLeaderboardLaunch});
    // The layout has two buttons, and this card uses only btn_action, so the other is hidden and
    // disabled.
    gameCircleCard->setVisibleAndEnabled("btn_action", true);
    gameCircleCard->setVisibleAndEnabled("btn_google", false);
    list->addRow(gameCircleCard);
}

void WhatsHotLevelOne::addLocationSelector()
{
    PlacableScrollView* list = getScrollView();
    if (!list || !locationSelector)
        return;
    locationSelector->setSliderEnabled(false);
    // Set on every pass, because each header reply brings a new selector and onExit empties the
    // callbacks of the old one.
    locationSelector->setLocationButtonCallback({this, &WhatsHotLevelOne::locationSetLocationButton});
    locationSelector->setFacebookFriendsToggleCallback({this, &WhatsHotLevelOne::friendSelectorToggleCallback});
    locationSelector->setClanToggleCallback({this, &WhatsHotLevelOne::clanSelectorToggleCallback});
    locationSelector->snapEndedCallback = {this, &WhatsHotLevelOne::locationSliderSnapUpdateCallback};
    // The cell, and with it the index that the selector is told, exists only once the selector has
    // been added. The index holds for this build of the list; the next one sets it anew.
    ScrollCell* cell = list->addData(locationSelector, true, {}, false, {});
    cell->setSectionHeader(true);
    locationSelector->setHeaderCellIndex(cell->index);
}

void WhatsHotLevelOne::requestLeaderboards()
{
    callServer(this, "GetLeaderboards", leaderboardScopeParameters(locationSelector.get()),
               &WhatsHotLevelOne::getLeaderboardsCallback);
}

void WhatsHotLevelOne::getLeaderboardsCallback(const GameJSONValue& data, bool success, bool)
{
    if (success) {
        if (data.HasMember("instruction_set_ids"))
            GuidedFlowManager::singleton()->proccessIncommingInstructionIds(data["instruction_set_ids"]);
        PlacableScrollView* list = getScrollView();
        for (const GameJSONValue& id : data["LeaderboardData"].elements()) {
            if (!list)
                break;
            const std::string type = readField(id.GetInt64(), &LeaderboardDataObject::type);
            // This type is not one leaderboard but a set of modules: it adds a row for each entry
            // of "Modules", so three entries give three rows. Other types are handed to the
            // controller, which is given the list to add them to.
            if (type == "shop_online_featured_items") {
                for (const GameJSONValue& module : data["Modules"].elements())
                    list->addRow(createLayout<WhatsHotListLayout>(module, data));
            } else {
                LeaderboardController::getInstance()->addLeaderboard(list, static_cast<long>(id.GetInt64()));
            }
        }
        if (data.HasMember("FilterLabel") && locationSelector)
            locationSelector->setFiteredTitleText(data["FilterLabel"].GetString());
        if (data.HasMember("show_popup_story_id") && data.HasMember("launch_popup_news_id")) {
            const int storyId = data["show_popup_story_id"].GetInt();
            const int newsId = data["launch_popup_news_id"].GetInt();
            // The popup needs both ids; 0 in either one means that there is nothing to show.
            if (storyId != 0 && newsId != 0) {
                auto article = engine::make<ArticleLevelTwoPopupSceneData>();
                article->setModuleDataId(storyId);
                article->setnewsId(newsId);
                sceneStack().pushPopup("ArticleLevelTwoPopup", "modal", article, kReplace);
            }
        }
    }
    // Reached on success and failure alike, as this is the end of the chain. The flag falls first,
    // since locationFailCallback holds the failure for as long as it is up.
    requestsRunning = false;
    if (locationFailurePending)
        locationFailCallback();
}

// Asking for the location

void WhatsHotLevelOne::locationSetLocationButton(engine::Node*)
{
    // The device is asked for nothing until the player agrees; the request itself starts in
    // locationUpdateConfirmOK.
    showConfirmation({.title = localized("location_update"),
                      .body = localized("set_location_text"),
                      .yesLabel = localized("localization_ok"),
                      .noLabel = localized("cancel"),
                      .yesHandler = {this, &WhatsHotLevelOne::locationUpdateConfirmOK},
                      .noHandler = {this, &WhatsHotLevelOne::locationUpdateConfirmCancel}},
                     kReplace);
}

void WhatsHotLevelOne::startLocationRequest()
{
    const std::int64_t now = engine::Clock::wallMicroseconds();
    // Splits the time into whole seconds and the rest: 12,345,678 microseconds become 12 and
    // 345,678. update measures the timeout from the seconds alone.
    locationRequestSeconds = now / 1'000'000;
    locationRequestMicroseconds = now % 1'000'000;
}

void WhatsHotLevelOne::clearLocationRequest()
{
    locationRequestSeconds = 0;
    locationRequestMicroseconds = 0;
}

void WhatsHotLevelOne::clearLocationDelegates()
{
    setLocationUpdateDelegate({});
    setLocationFailDelegate({});
}

void WhatsHotLevelOne::locationUpdateConfirmOK(engine::Node*)
{
    // The order matters from here on: the clock starts, the question closes, and the delegates are
    // set before the request is made, so that its answer finds them. update removes them on a
    // timeout and onExit on leaving.
    startLocationRequest();
    sceneStack().popPopup(true);
    setLocationUpdateDelegate({this, &WhatsHotLevelOne::locationUpdateCallback});
    setLocationFailDelegate({this, &WhatsHotLevelOne::locationFailCallback});
    // The selector makes the request itself when there is one; without it the service is started
    // directly, and the answer comes through the same delegates.
    if (locationSelector)
        locationSelector->doLocationUpdate();
    else
        startLocationUpdates();
    // The list stays still while the answer is awaited. An answer, a failure or cancelling the
    // timeout alert lets it scroll again.
    setListScrolling(false);
}

void WhatsHotLevelOne::locationUpdateConfirmCancel(engine::Node*)
{
    // Resetting the start time keeps update from later reporting a timeout for a request that the
    // player has turned down.
    clearLocationRequest();
    setListScrolling(true);
    sceneStack().popPopup();
    sceneStack().enableTouchAfterDelay(kTouchDelayAfterCancel);
}

void WhatsHotLevelOne::locationUpdateTimeoutConfirmRetry(engine::Node* sender)
{
    // Goes through the whole start again, because the timeout has cleared the start time and
    // removed the delegates.
    locationUpdateConfirmOK(sender);
}

void WhatsHotLevelOne::locationUpdateTimeoutConfirmCancel(engine::Node*)
{
    // The request was already cleared when it timed out, so only the list and the popup are left
    // to put right.
    setListScrolling(true);
    sceneStack().popPopup();
}

void WhatsHotLevelOne::locationUpdateCallback(double latitude, double longitude)
{
    // Stops the timeout first. The position is then saved and sendLocation raised, both before the
    // reload: the new chain loads the position from storage and sends it only if the flag is up.
    clearLocationRequest();
    savedLatitude = latitude;
    savedLongitude = longitude;
    saveLocationSharingEnabled(true);
    saveLocationData(latitude, longitude);
    sendLocation = true;
    setListScrolling(true);
    reloadScene();
}

void WhatsHotLevelOne::locationFailCallback()
{
    if (requestsRunning) {
        // Told once the leaderboards have come, so that the alert does not fall into a list being rebuilt.
        if (!locationFailurePending)
            setListScrolling(false);
        locationFailurePending = true;
        return;
    }
    setListScrolling(true);
    // Both are reset before the reload. With the failure still marked as held, the chain that
    // follows would tell it a second time at its end.
    locationFailurePending = false;
    clearLocationRequest();
    showInfoAlert(localized("error"), localized("location_service"), localized("localization_ok"));
    reloadScene();
}

void WhatsHotLevelOne::update(float dt)
{
    LevelOne::update(dt);
    if (!isLocationRequestPending())
        return;
    // The start is cut to whole seconds, so the timeout can come up to a second early, but not
    // late by more than the time between two updates.
    if (engine::Clock::wallSeconds() - locationRequestSeconds < kLocationTimeoutSeconds)
        return;
    // Cleared before the alert goes up, so that the next update does not time out the same request
    // and stack another alert on it.
    clearLocationRequest();
    if (locationSelector)
        locationSelector->setLocationSetButtonEnabled(true);
    // An answer that comes after the timeout is ignored, so it cannot reload the scene while the
    // player is choosing between retry and cancel.
    clearLocationDelegates();
    showConfirmation({.title = localized("location_timeout_title"),
                      .body = localized("location_timeout_body"),
                      .yesLabel = localized("retry"),
                      .noLabel = localized("cancel"),
                      .yesHandler = {this, &WhatsHotLevelOne::locationUpdateTimeoutConfirmRetry},
                      .noHandler = {this, &WhatsHotLevelOne::locationUpdateTimeoutConfirmCancel}},
                     kReplace);
}

// Changes of scope

void WhatsHotLevelOne::locationSliderSnapUpdateCallback(int index)
{
    // The work is put off to an update, when the selector's own call has returned. The reference
    // keeps the scene alive until then.
    const engine::Ref<WhatsHotLevelOne> self(this);
    UpdateHelper::addPreUpdateFunc(kSliderFunction, [self, index] {
        // Tested when the function runs, not when it is registered, as the player may have left
        // the home scene in between; the new stop is then not saved either.
        if (SwitchSceneManager::getSceneTypeFromName(sceneStack().currentSceneName) != SceneType::Home)
            return;
        // Snapping back to the same stop reloads nothing. Going from 1 to 3 locks the slider and
        // reloads; going from 1 to 1 only stores the 1 again.
        if (index != self->sliderIndex) {
            if (self->locationSelector)
                self->locationSelector->setSliderEnabled(false);
            self->reloadLeaderboardModules();
        }
        self->sliderIndex = index;
        saveLocationSliderIndex(index);
    });
}

void WhatsHotLevelOne::friendSelectorToggleCallback(engine::Node*)
{
    // The cached reply belongs to the old choice of friends, so it is dropped before the reload,
    // which could otherwise be answered from it.
    ActionDataManager::singleton()->removeCachedAction("GetLeaderboards");
    const engine::Ref<WhatsHotLevelOne> self(this);
    UpdateHelper::addPreUpdateFunc(kFriendsFunction, [self] { self->reloadLeaderboardModules(); });
}

void WhatsHotLevelOne::clanSelectorToggleCallback(engine::Node*)
{
    // Takes the same path as the friends toggle, dropping the cached reply first, but is
    // registered under a name of its own.
    ActionDataManager::singleton()->removeCachedAction("GetLeaderboards");
    const engine::Ref<WhatsHotLevelOne> self(this);
    UpdateHelper::addPreUpdateFunc(kClanFunction, [self] { self->reloadLeaderboardModules(); });
}

void WhatsHotLevelOne::androidLeaderboardLaunch(engine::Node*)
{
    LeaderboardManager::getInstance()->showAllLeaderboards();
}

void WhatsHotLevelOne::onBackKey(engine::Event* event)
{
    closeMenuOrLeaveGame(event);
}

} // namespace velloquin
