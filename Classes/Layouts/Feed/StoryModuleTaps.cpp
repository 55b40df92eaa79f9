// What the taps on a story card open.

#include "Data/Models/Events/EventDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Layouts/Feed/StoryModuleLayout.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Events/EventDetailsPopupData.h"
#include "Layouts/PopupScenes/Events/Results/EventResultsData.h"
#include "Layouts/PopupScenes/Feed/ArticleLevelTwoPopupSceneData.h"
#include "Layouts/PopupScenes/Framework/GenericPopupSceneData.h"
#include "Layouts/PushedScenes/Framework/LevelTwo.h"
#include "Layouts/PushedScenes/Framework/LevelTwoData.h"
#include "Layouts/Shell/DeepLinkManager.h"
#include "Network/ServerCall.h"
#include "Platform/Jni/Activity.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Pixlog.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/UIHost.h"

#include <cstdlib>

namespace velloquin {

namespace {

/// The status pair of the "click_event" pixel; none for the statuses that it does not name.
std::optional<std::string> pixelStatus(const std::string& status)
{
    // The comparisons are exact and case-sensitive. A status outside these five, such as
    // "completed" or "results_viewed", yields no value, and the caller then leaves the pair out of
    // the pixel instead of sending an empty one.
    if (status == "available")
        return "live";
    if (status == "entered")
        return "entered";
    if (status == "vote")
        return "in_voting";
    if (status == "results")
        return "results_are_in";
    if (status == "hidden")
        return "hidden";
    return std::nullopt;
}

// Only an event card uses this test, to choose the results popup. "Result" with its capital is a
// separate spelling from "results", so both have to be listed.
bool isFinishedStatus(const std::string& status)
{
    return status == "Result" || status == "results_viewed" || status == "completed" || status == "results";
}

// Both parts are needed: the flag alone would give the details popup a requirements link with no
// address to open.
bool hasHiddenRequirements(const EventDataObject& event)
{
    return event.restrictionHidden && !event.restrictionUrl.empty();
}

} // namespace

// The method is const while the callback needs a mutable target, hence the cast. The reply is
// ignored by the empty handler below, so a tap goes on without waiting for the server.
void StoryModuleLayout::sendTopClick() const
{
    callServer(this, "HomepageTopClick", {{"story_id", std::to_string(getObjectDataId())}},
               ServerCallback(const_cast<StoryModuleLayout*>(this), &StoryModuleLayout::homepageTopClickCallback));
}

void StoryModuleLayout::homepageTopClickCallback(const GameJSONValue&, bool, bool) {}

void StoryModuleLayout::activateDynamicButton(Node* sender)
{
    // The owning scene takes over the whole tap: no click is reported and no popup is pushed from
    // here. The card's article mode picks which of the three tab actions runs.
    if (ownerScene) {
        switch (articleMode_) {
        case ArticleMode::Feed:
            ownerScene->tabActionOne(sender);
            break;
        case ArticleMode::WithShopPage:
            ownerScene->tabActionTwo(sender);
            break;
        case ArticleMode::WithoutShopPage:
            ownerScene->tabActionThree(sender);
            break;
        }
        return;
    }
    // A card under an open popup ignores the tap, so a second tap cannot stack or replace what the
    // first one opened.
    if (sceneStack().getPopupCount() > 0)
        return;
    // A pull to refresh of the list that holds the card: from the release until its cells are cleared.
    Node* holder = getParent() && getParent()->getParent() ? getParent()->getParent()->getParent() : nullptr;
    // The list is looked for exactly three parents above the card. With a shorter parent chain, or
    // another type of node there, the cast gives null and the tap goes through.
    if (auto* list = dynamic_cast<PlacableScrollView*>(holder);
        list && (list->isRefreshRequested() || list->isClearing()))
        return;

    if (!eventCard_)
        sendTopClick();
    openEventFromPicture(cardEventId());
}

// The order of the checks decides what opens: nothing for a hidden event, then the details popup,
// then the results, and the article popup for all that is left. An event that is not cached skips
// the pixel too and ends at the article popup.
void StoryModuleLayout::openEventFromPicture(std::int64_t eventId)
{
    std::optional<EventDataObject> event;
    if (const auto cached = readModel<EventDataObject>(eventId))
        event = *cached;

    if (event) {
        PixelPairs pairs{{"action_item", "click_event"}};
        // For example, an event in "vote" sends event_status "in_voting", while one in "completed"
        // sends the pixel without that pair.
        if (const auto status = pixelStatus(event->status))
            pairs.add({"event_status", *status});
        pairs.add({"event_type", event->eventQue});
        pairs.add({"eventid", std::to_string(event->id)});
        Pixlog::logAction("Event", pairs);
        // The tap on a hidden event is still logged above; it just opens nothing.
        if (event->status == "hidden")
            return;
    }

    // A fashion fix takes the details branch whatever its status, hidden aside. One that is
    // "completed" therefore opens its own popup and never reaches the results branch below.
    const bool isFix = event && event->eventQue == "fashion_fix";
    if (event && (event->status == "vote" || event->status == "available" || event->status == "entered" || isFix)) {
        auto data = engine::make<EventDetailsPopupData>();
        data->eventId = event->id;
        if (hasHiddenRequirements(*event)) {
            data->hasHiddenRequirements = true;
            // The requirement rows of the details run this handler: it is the link to the requirements.
            data->requirementHandler = createSharedPtr(TapHandler(this, &StoryModuleLayout::loadHiddenRequirementsUrl));
        }
        data->isDailyEvent = dailyEvent;
        // True only for an ordinary event that is "available" or "entered"; an event in voting and
        // a fashion fix go without the prefetch.
        data->prefetchEntryData = !isFix && event->status != "vote";
        sceneStack().pushPopup(isFix ? "FashionFixStoryPopup" : "EventDetailsPopup", "event_details", data,
                               kReplacePrevious);
        return;
    }
    // A story card whose event is finished fails the first test and falls through to the article
    // popup; only event cards lead to the results.
    if (eventCard_ && event && event->id > 0 && isFinishedStatus(event->status)) {
        auto data = engine::make<EventResultsData>();
        data->eventId = event->id;
        data->resultsUserId = UIHost::current().cachedUserId();
        // A finished event's card opens the results as lists only.
        data->resultsMode = static_cast<int>(EventResultsData::Mode::ListsOnly);
        sceneStack().pushPopup("EventResults", "modal", data, kReplacePrevious);
        return;
    }
    auto data = engine::make<ArticleLevelTwoPopupSceneData>();
    // An event card has no story to name, so its data goes out without a module id.
    if (!eventCard_)
        data->setModuleDataId(static_cast<int>(element_.storyId));
    sceneStack().pushPopup("ArticleLevelTwoPopup", "modal", data, kReplacePrevious);
}

void StoryModuleLayout::activateLinkButton(Node*)
{
    // The target is read according to the kind: an address for Website, a story id in text for
    // Story. The scene switches for the feed and the shop do not use it.
    switch (linkKind_) {
    case LinkKind::Website: {
        Pixlog::logAction("Event",
                          {{"story_id", std::to_string(getObjectDataId())}, {"action_item", "StoryLinkClick"}});
        std::string url = linkTarget_;
        // A target that does not begin with "http" gets the scheme put in front; one that begins
        // with "https" passes the test and stays as it is.
        if (url.compare(0, 4, "http") != 0)
            url = "http://" + url;
        sendTopClick();
        android_loadUrlInWebView(url, localized("website"), "", "");
        break;
    }
    case LinkKind::Story: {
        const bool onArticle =
            SwitchSceneManager::getSceneTypeFromName(sceneStack().currentSceneName) == SceneType::Article;
        // Neither an article page nor an open popup may start another article. The check comes
        // before the click report, so an ignored tap is not counted.
        if (onArticle || sceneStack().getPopupCount() > 0)
            return;
        const auto story = readModel<StoryDataObject>(std::atol(linkTarget_.c_str()));
        if (!story)
            return; // The article scene cannot open without its story.
        auto data = engine::make<LevelTwoData>();
        data->story = *story;
        // The story's own content picks the opening tab: article data wins, then event data, and
        // the card's mode counts only when both are empty. With no article data and event data
        // "42", the event tab opens, even if the mode is WithShopPage.
        data->currentTab = !story->articleData.empty() ? 0
                           : !story->eventData.empty() ? LevelTwoData::kEventTab
                                                       : static_cast<int>(articleMode_);
        sendTopClick();
        SwitchSceneManager::switchScene(SceneType::Article, data);
        break;
    }
    case LinkKind::FashionFeed:
        sendTopClick();
        SwitchSceneManager::switchScene(SceneType::Stories);
        break;
    case LinkKind::ShopOnline:
        sendTopClick();
        SwitchSceneManager::switchScene(SceneType::Deals);
        break;
    case LinkKind::DeepLink:
        // The link comes from the element itself, not from the link target, and this kind reports
        // no top click.
        DeepLinkManager::singleton()->pushDeepLink(element_.deepLink, true);
        break;
    case LinkKind::EmailPromo: {
        auto data = engine::make<GenericPopupSceneData>();
        data->setPopupSize(GenericPopupSceneData::PopupHeight::Large);
        // The watch count is reset before the popup is pushed. The HUD may be absent, and the
        // popup opens all the same.
        if (HudTopLayout* hud = HudTopLayout::getInstance())
            hud->setPopupWatchCount(0);
        sceneStack().pushPopup("IAPPlusEarnPopup", "generic", data);
        break;
    }
    }
}

void StoryModuleLayout::activateVideoButton(Node*)
{
    if (!videoId_.empty())
        android_loadYouTubeVideo(videoId_);
}

void StoryModuleLayout::photoCreditUrlHandler(Node*)
{
    std::string url = story_.photoCreditUrl;
    std::string title = story_.photoCreditText;
    // An event card takes both address and title from its event, even when they are empty, so the
    // story's credit never shows through. If the event is not cached, the story's values stay.
    if (const auto event = readModel<EventDataObject>(eventId_); event && eventCard_) {
        url = event->photoCreditUrl;
        title = event->photoCreditText;
    }
    if (!url.empty())
        android_loadUrlInWebView(url, title, "", "");
}

std::int64_t StoryModuleLayout::cardEventId() const
{
    // The story keeps its event id as text. Empty or non-numeric text converts to 0, and the
    // callers look that id up in the cache like any other.
    return eventCard_ ? eventId_ : std::atol(story_.eventData.c_str());
}

// Handed to the details popup as its requirement handler, so it runs later than the tap on the
// card. It reads the event from the cache again, and does nothing if the event is gone or has no
// address.
void StoryModuleLayout::loadHiddenRequirementsUrl(Node*)
{
    // A story's card opens the details of the event that its story is about, whose requirements these are.
    std::string url;
    if (const auto event = readModel<EventDataObject>(cardEventId()))
        url = event->restrictionUrl;
    if (!url.empty())
        android_loadUrlInWebView(url, localized("event_requirements"), "", "");
}

} // namespace velloquin
