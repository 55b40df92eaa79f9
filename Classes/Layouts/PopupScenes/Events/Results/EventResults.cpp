#include "Layouts/PopupScenes/Events/Results/EventResults.h"

#include "Avatar/Avatar.h"
#include "Avatar/AvatarPlacable.h"
#include "Avatar/AvatarPlacableLayout.h"
#include "Avatar/GarmentDownloadManager.h"
#include "Data/Catalogue/Catalogues.h"
#include "Data/Json/GameJSONDocument.h"
#include "Data/Models/Events/EventDataObject.h"
#include "Data/Models/Game/FeatureTogglesDataObject.h"
#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/Profiles/UserProfileDataObject.h"
#include "Data/Models/User/UserDataObject.h"
#include "Layouts/Events/Results/EventShareLayout.h"
#include "Layouts/Events/Results/FriendsResultLayout.h"
#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Hud/NotificationManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Chat/LookMessageSceneData.h"
#include "Layouts/PopupScenes/Events/EventDetailsPopupData.h"
#include "Layouts/PopupScenes/Events/Results/EventResultSharePopup.h"
#include "Layouts/PopupScenes/Events/Results/EventResultsData.h"
#include "Layouts/PopupScenes/Events/Results/ResultPrizes.h"
#include "Layouts/PopupScenes/Inbox/ModularPopupData.h"
#include "Layouts/PopupScenes/Store/OneTimeOfferPopupData.h"
#include "Layouts/Shop/Details/LookChatShare.h"
#include "Network/WorkQueue.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Services/BackKey.h"
#include "UI/Layout/LayoutHelper.h"
#include "UI/Layout/Placer.h"
#include "UI/Layout/WhileAlive.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/RatingLayout.h"
#include "UI/Widgets/TabbedLayout.h"
#include "Utilities/StringUtil.h"

#include <algorithm>
#include <set>

namespace velloquin {

using engine::Node;

REGISTER_SCENE(EventResults);

namespace {

constexpr int kAvatarVisiblePriority = 5;
constexpr int kDressAvatarPriority = 10;
constexpr int kGarmentDownloadType = 5;

bool usesRenderedLooks()
{
    return readField(&GameDataObject::isrenderedAvatarAvailable, false);
}

} // namespace

EventResults::EventResults()
{
    setModalWithFooter(false);
    setKeypadEnabled(true);
}

EventResults::~EventResults()
{
    setKeypadEnabled(false);
    GarmentDownloadManager::getInstance()->cancelDownloads(this);
    if (shareCard_)
        shareCard_->ownerIsGone();
    steps_.clear();
}

bool EventResults::init()
{
    return data() && ModalPopupScene::init();
}

EventResultsData* EventResults::data() const
{
    return sceneDataAs<EventResultsData>();
}

// Entry

void EventResults::onEnter()
{
    setCloseButtonEnabled(data()->getCloseButtonEnabled());
    title = readField(data()->eventId, &EventDataObject::moduleHeaderTitle);
    if (const auto toggles = readModel<FeatureTogglesDataObject>())
        setUseNewPrizeLayout(toggles->isFeatureAvailable(Feature::NewPrizeLayout));
    ModalPopupScene::onEnter();
    historyCount_ = sceneStack().getPopupCount();
    if (entered_)
        return;
    buildOnce();
}

void EventResults::buildOnce()
{
    Node* container = getMainContainer();
    content_ = engine::make<PlacableLayout>("event_results");
    content_->parseLayout();
    container->addChild(content_);
    content_->setContentSize(container->getContentSize());
    content_->setPosition({0, 0});
    resultsList_ = content_->findOptional<PlacableScrollView>("container.content_results");
    if (!eventHasTabBar()) {
        // The page's parts are placed under the band of the tabs. An event that has no tabs leaves that band empty,
        // and it stood as a blank strip of paper between the header and the result: it takes no height then, so
        // the look and its list begin right under the header.
        if (Node* tabs = content_->findOptional("tab_container"))
            tabs->setContentSize({tabs->getContentSize().width, 0});
    }
    layOutPage();

    if (data()->friendResult) {
        friendPage_ =
            engine::make<FriendsResultLayout>(resultsList_.get(), content_.get(), getPlacer(), data()->friendOutfitId,
                                              data()->friendPageFlag, data()->oldTopLook);
        content_->addChild(friendPage_);
        // The friend's page has no prizes or tour figures of the player's to show over its look.
        for (const char* part : {"container.prize", "container.campaign", "container.txt_campaign_title"})
            content_->setChildVisible(part, false);
        friendPage_->initialize();
    } else {
        content_->setChildEnabled("btn_set_2.btn_2", false);
        createModulesSetup();
    }
    if (!data()->friendResult || data()->oldTopLook)
        setupTabBar();
    entered_ = true;
}

void EventResults::createModulesSetup()
{
    if (const auto look = copyModel<UserOutfitDataObject>(data()->messageData["outfit_id"].GetInt64()))
        look_ = *look;
    prizeCount_ = 0;
    ownerId_ = data()->resultsUserId ? data()->resultsUserId : StringUtil::convert<std::int64_t>(look_.userId);

    if (data()->resultsMode == static_cast<int>(EventResultsData::Mode::OwnResults)) {
        placeOwnResultParts();
        addLookPicture();
        setupEventElements();
        setupButtons();
    } else {
        showListsOnly();
    }
    createModules();
    if (PlacableScrollView* lists = content_->getScrollView()) {
        lists->setIsTouchEnabled(false);
        lists->loadCellDelegate = {this, &EventResults::loadCell};
        lists->unloadCellDelegate = {this, &EventResults::unloadCell};
    }
}

/// The page in the content layout: the tabs on top, the footer at the foot, the look and its list side by side
/// between them, and the lists of top looks in the same place.
void EventResults::layOutPage()
{
    const engine::Size page = content_->getContentSize();
    const float tabsHeight = content_->getChildSize("tab_container").height;
    const float footerHeight = content_->getChildSize("footer").height;
    placeBox(content_->findOptional("bg_page"), 0, page.height, page.width, page.height);
    placeBox(content_->findOptional("tab_container"), 0, page.height, page.width, tabsHeight);
    placeBox(content_->findOptional("footer"), 0, footerHeight, page.width, footerHeight);
    placeBox(content_->findOptional("container"), 0, page.height, page.width, page.height);
    const float top = page.height - tabsHeight;
    const float height = top - footerHeight;
    placeBox(content_->findOptional("content"), 0, top, page.width, height);
    placeBox(content_->findOptional("container.avatar_placeholder"), 0, top, page.width / 2, height);
    placeBox(content_->findOptional("container.seam"), page.width / 2 - 1, top, 2, height);
    placeBox(resultsList_.get(), page.width / 2, top, page.width / 2, height);

    // Over the look: the result's title at its top, the prize strip and the tour's figures at its foot.
    for (const char* part : {"container.txt_campaign_title"}) {
        if (Node* node = content_->findOptional(part))
            placeBox(node, node->getPositionX() - node->getAnchorPoint().x * node->getContentSize().width,
                     top - content_->getChildSize("container.txt_campaign_title").height, node->getContentSize().width,
                     node->getContentSize().height);
    }
    for (const char* part : {"container.prize", "container.campaign"}) {
        if (Node* node = content_->findOptional(part)) {
            const engine::Size size = node->getContentSize();
            placeBox(node, node->getPositionX() - node->getAnchorPoint().x * size.width, footerHeight + size.height,
                     size.width, size.height);
        }
    }
}

/// The look and its list share the page between the tabs and the footer.
void EventResults::placeOwnResultParts()
{
    Node* footer = content_->findOptional("footer");
    const float footerHeight = footer ? std::max(Placer::getMinScale(), 1.0f) * footer->getContentSize().height : 0;
    const float tabsHeight = content_->getChildSize("tab_container").height;
    const float headerHeight = getChildSize("header").height;
    const float height = Placer::winHeight - footerHeight - tabsHeight - headerHeight;
    const float top = content_->getContentSize().height - tabsHeight;
    placeBox(content_->findOptional("container.avatar_placeholder"), 0, top,
             content_->getChildSize("container.avatar_placeholder").width, height);
    for (PlacableScrollView* list : {resultsList_.get(), content_->getScrollView()}) {
        if (!list)
            continue;
        placeBox(list, list->getPositionX() - list->getAnchorPoint().x * list->getContentSize().width, top,
                 list->getContentSize().width, height);
        list->setScrollDirection(PlacableScrollView::ScrollDirection::Vertical);
    }
}

void EventResults::showListsOnly()
{
    if (resultsList_)
        resultsList_->setIsTouchEnabled(false);
    showHideContentContainer(false);
    data()->listTabActive = 1;
    const float footerHeight = content_->getChildSize("footer").height;
    content_->setChildVisible("footer", false);
    const float tabsHeight = content_->getChildSize("tab_container").height;
    if (PlacableScrollView* lists = content_->getScrollView()) {
        // The lists take the footer's place.
        const float top = content_->getContentSize().height - tabsHeight;
        placeBox(lists, 0, top, lists->getContentSize().width, lists->getContentSize().height + footerHeight);
        lists->setScrollDirection(PlacableScrollView::ScrollDirection::Vertical);
    }
    setChildVisible("btn_info", true);
    setChildEnabled("btn_info", true);
    onTap("btn_info", [this] { activateEventInfo(); });
}

void EventResults::activateEventInfo()
{
    const auto details = engine::make<EventDetailsPopupData>();
    details->eventId = data()->eventId;
    details->isViewOnly = true;
    sceneStack().pushPopup("EventDetailsPopup", "event_details", details);
}

// The look

/// The look and its scenery fill the placeholder between the result's title at its top and the prize strip or the
/// tour's figures at its foot, which stand on the page's paper: spread over the whole placeholder, the figure ran
/// under the title, and its shoes under the strip's words. A fashion fix shows neither, and its look fills it all.
void EventResults::addLookPicture()
{
    Node* placeholder = content_->find("container.avatar_placeholder");
    if (!placeholder)
        return;
    const engine::Size place = placeholder->getContentSize();
    // In the placeholder's own space, from where layOutPage has put them.
    const auto heightIn = [placeholder](float worldY) { return placeholder->convertToNodeSpace({0, worldY}).y; };
    float titleBand = 0;
    float footBand = 0;
    if (!isFashionFix_) {
        if (Node* title = content_->findOptional("container.txt_campaign_title"))
            titleBand = std::max(place.height - heightIn(title->getWorldBoundingBox().minY()), 0.0f);
        for (const char* part : {"container.prize", "container.campaign"}) {
            if (Node* node = content_->findOptional(part))
                footBand = std::max(footBand, heightIn(node->getWorldBoundingBox().maxY()));
        }
    }
    const auto lookArea = engine::make<Node>();
    lookArea->setContentSize({place.width, std::max(place.height - titleBand - footBand, 0.0f)});
    lookArea->setPosition(0, footBand);
    placeholder->addChild(lookArea);
    avatarHost_ = engine::make<AvatarPlacableLayout>("avatar");
    lookArea->addChild(avatarHost_);
    avatarHost_->parseLayout();
    if (usesRenderedLooks()) {
        downloadRenderedLook();
    } else {
        dressLiveAvatar();
    }
}

void EventResults::downloadRenderedLook()
{
    if (look_.avatarUrl.empty() || !avatarHost_)
        return;
    avatarHost_->removeAndCleanupAvatar();
    DynamicButton* picture = avatarHost_->getAvatarButton();
    picture->displayFlags = PictureOptions::kHiddenWhileEmpty | PictureOptions::kShowWhenReady;
    picture->clear();
    picture->isAvatarImage = true;
    picture->setDefaultImageDownloadFolder("outfit", "default");
    picture->onImageReady = {this, &EventResults::renderedLookLoaded};
    picture->showPicture(look_.avatarUrl, DynamicButton::kNoVersion);
}

void EventResults::renderedLookLoaded(DynamicButton*)
{
    setDidDownloadAvatar(true);
    postWork(this, "avatarVisibleWorker", &EventResults::showAvatar, kAvatarVisiblePriority);
}

void EventResults::dressLiveAvatar()
{
    avatarHost_->getHolder()->createAvatar(0, true);
    if (Avatar* avatar = avatarHost_->getAvatar())
        avatar->setVisible(false);
    garmentIds_ = look_.garments;
    garmentsArrived_ = 0;
    // Only the garments that the catalogue knows are asked for, and only those are waited for: waiting for every id of
    // the look left the figure undressed and the share button spinning for good whenever the look held a garment that
    // this catalogue lacks, which the dressing skips anyway. A garment named twice is one download, told once.
    const std::set<std::int32_t> known = knownGarments(garmentIds_);
    garmentsRequested_ = static_cast<int>(known.size());
    if (known.empty()) {
        postWork(this, "dress_avatar_event_results", &EventResults::dressAvatar, kDressAvatarPriority);
        return;
    }
    for (const std::int32_t id : known)
        GarmentDownloadManager::getInstance()->createDownloadRequest(id, kGarmentDownloadType, this,
                                                                     {this, &EventResults::garmentArrived});
}

void EventResults::garmentArrived(int)
{
    ++garmentsArrived_;
    if (garmentsArrived_ == garmentsRequested_)
        postWork(this, "dress_avatar_event_results", &EventResults::dressAvatar, kDressAvatarPriority);
}

void EventResults::dressAvatar()
{
    Avatar* avatar = avatarHost_ ? avatarHost_->getAvatar() : nullptr;
    if (!avatar)
        return;
    avatar->wearKnownGarments(garmentIds_);
    avatar->setTuck(look_.isTucked, true);
    postWork(this, "avatarVisibleWorker", &EventResults::showAvatar, kAvatarVisiblePriority);
}

void EventResults::showAvatar()
{
    if (!avatarHost_)
        return;
    if (Avatar* avatar = avatarHost_->getAvatar())
        avatar->setVisible(true);
    avatarHost_->getAvatarButton()->revealOnNextFrame();
    avatarHost_->getForeground()->revealOnNextFrame();
    // The look may show again (on the return from the background) while a card is still being made.
    content_->setChildEnabled("btn_set_2.btn_2", !shareCard_);
}

void EventResults::showScenery(const EventDataObject& event)
{
    if (!avatarHost_)
        return;
    DynamicButton* background = avatarHost_->getBackground();
    background->onImageReady = [this](DynamicButton*) { backgroundLoaded_ = true; };
    background->showPicture(event.eventBackgroundImgUrl, event.version);
    if (StringUtil::isPresent(event.eventForegroundImgUrl)) {
        DynamicButton* foreground = avatarHost_->getForeground();
        foreground->displayFlags = PictureOptions::kHiddenWhileEmpty | PictureOptions::kShowWhenReady;
        foreground->setURLAndVersion(event.eventForegroundImgUrl, event.version);
        foreground->setMaskURL(event.eventForegroundImgMaskUrl);
        foreground->startDownload();
    }
}

// Lifecycle

void EventResults::actionSequenceFinished(Node* node, Transition transition)
{
    ModalPopupScene::actionSequenceFinished(node, transition);
}

void EventResults::onBackKey(engine::Event* event)
{
    // Any key that is released counts as the back key, as it always has here.
    if (handlingKey_)
        return;
    handlingKey_ = true;
    if (handleBackKey(BackKeyKind::Popup, event, this))
        onCloseBtnPressed(nullptr);
    handlingKey_ = false;
}

void EventResults::popupRegainedFocus()
{
    if (!data()->getCloseButtonEnabled())
        return;
    if (friendPage_) {
        friendPage_->popupRegainedFocus();
    } else if (rating_) {
        rating_->resetStars();
        rating_->setStars(look_.lookRating, false);
    }
    ModalPopupScene::popupRegainedFocus();
}

void EventResults::onApplicationWillEnterForeground()
{
    stopAllActions();
    endDroppedLoadMore();
    NotificationManager* notifications = NotificationManager::getInstance();
    if (messageReadFired_ && !data()->getCloseButtonEnabled() && notifications->getShowLevelUpPopup()) {
        const auto toggles = readModel<FeatureTogglesDataObject>();
        if (toggles && toggles->isFeatureAvailable(Feature::LevelUpRewards)) {
            auto levelUp = engine::make<ModularPopupData>();
            levelUp->layoutData = parseJson(PlacableLayout::getJSONdata("module_level_up_banner"));
            sceneStack().pushPopup("ModularLevelUpPopup", "generic", levelUp, kReplacePrevious);
        } else {
            notifications->setShowLevelUpPopup(false);
            sceneStack().pushPopup("LevelUpPopupScene", "level", {}, {.hidePrevious = true});
        }
        return;
    }
    if (friendPage_) {
        friendPage_->onApplicationWillEnterForeground();
        return;
    }
    if (data()->resultsMode != static_cast<int>(EventResultsData::Mode::OwnResults))
        return;
    if (!getDidDownloadAvatar() && usesRenderedLooks())
        downloadRenderedLook();
    if (!backgroundLoaded_) {
        if (const auto event = copyModel<EventDataObject>(data()->eventId))
            showScenery(*event);
    }
    replayReveal();
}

void EventResults::onExit()
{
    friendPage_ = nullptr;
    NotificationManager* notifications = NotificationManager::getInstance();
    if (!notifications->getLockPause())
        notifications->setPaused(false);
    const engine::Ref<EventResultsData> kept(data());
    // Departure: a screen replaced by the popup over it (a top look opened from a card of the lists that was made
    // again as its cell came back into view) leaves the stage too, and the share or rate question came up in place of
    // the look. What follows the close waits for the close: the screen built anew when that popup closes runs it then.
    const bool returns = comesBack();
    ModalPopupScene::onExit();
    if (kept && !returns)
        afterExit();
}

bool EventResults::comesBack() const
{
    return std::ranges::any_of(sceneStack().getPopupStack(), [this](const PushedSceneManager::PopupData& entry) {
        return entry.sceneData && entry.sceneData.get() == data();
    });
}

void EventResults::afterExit()
{
    const auto action = static_cast<EventResultsData::AfterClose>(data()->afterCloseAction);
    if (action == EventResultsData::AfterClose::SharePopup) {
        EventResultSharePopup::createAndShow(look_.id, data()->eventId);
    } else if (action == EventResultsData::AfterClose::RateAppPopup) {
        RateMePrompt& prompt = hud().facts.rateMe;
        const bool isOwnResults = data()->resultsMode == static_cast<int>(EventResultsData::Mode::OwnResults);
        if (prompt.wanted && prompt.countdown == 0 && isOwnResults && data()->getEnableRateAppPopup()) {
            prompt.wanted = false;
            hud().ratePopupClicked(0);
            sceneStack().pushPopup("RateAppPopup", "rate", {}, kReplacePrevious);
        }
    }
}

// Buttons

void EventResults::setupButtons()
{
    for (const char* set : {"btn_set_1", "btn_set_3"})
        content_->setVisibleAndEnabled(set, false);
    content_->setChildVisible("btn_set_2", true);
    if (data()->getShareEnabled()) {
        content_->setLocalizedText("btn_set_2.btn_2", "share", Fit::Shrink, TextFlags::UpperCase);
        content_->onSwallowedTap("btn_set_2.btn_2", [this] { activateShare(); });
        if (auto* share = content_->findOptional<PlacableButton>("btn_set_2.btn_2"))
            share->setDisabledSpinningWheel();
    } else {
        content_->setVisibleAndEnabled("btn_set_2.btn_2", false);
    }

    content_->setLocalizedText("btn_set_2.btn_1", "share_chat", Fit::Shrink, TextFlags::UpperCase);
    const bool canShareInChat = isChatOpenToPlayer() && data()->getPostEnabled();
    if (canShareInChat)
        content_->onSwallowedTap("btn_set_2.btn_1", [this] { activateShareChat(); });
    else
        content_->setVisibleAndEnabled("btn_set_2.btn_1", false);
}

void EventResults::activateShare()
{
    // One card at a time: a tap of a working button starts one, and its end enables the button again. The screen
    // tells the card it holds when it goes, so a second card started beside the first would leave that one untold,
    // and it would call this screen after it had gone. The card is handed its end through this screen's life all the
    // same, so that no card ever reaches a screen that has gone.
    if (shareCard_)
        return;
    shareStarted_ = true;
    content_->setChildEnabled("btn_set_2.btn_2", false);
    shareCard_ = EventShareLayout::create(look_.id, data()->eventId,
                                          whileAlive(*this, FastDelegate0(this, &EventResults::shareFinished)));
}

void EventResults::shareFinished()
{
    shareCard_ = nullptr;
    if (content_)
        content_->setChildEnabled("btn_set_2.btn_2", true);
}

void EventResults::shareSheetClosed()
{
    shareStarted_ = false;
}

void EventResults::activateShareChat()
{
    const std::int32_t playerId = HudTopLayout::getCachedUserID();
    const auto player = copyModel<UserDataObject>(playerId);
    const auto owner = copyModel<UserProfileDataObject>(ownerId_);
    if (!player || !owner || look_.miniShareAvatarUrl.empty())
        return;
    if (player->clanId < 1)
        return inviteToJoinClan();
    const auto share = engine::make<LookMessageSceneData>();
    ChatMessage& message = share->message;
    message.msgType = ChatMessage::Type::LookShare;
    message.isEventResultShare = true;
    message.senderUserId = static_cast<std::int32_t>(ownerId_);
    message.senderUsername = player->userName;
    message.lookShareAvatarURL = look_.miniShareAvatarUrl;
    message.lookEventName = look_.label;
    message.lookUsername = owner->userName;
    message.lookUserPhoto = owner->userPhoto;
    message.lookUserPhotoVersion = owner->userPhotoVersion;
    message.lookClan = owner->clanProfileName;
    message.lookRating = look_.lookRating;
    message.lookUserID = static_cast<std::int32_t>(ownerId_);
    message.lookID = look_.id;
    message.closetLevel = owner->closetLevel;
    message.senderClosetLevel = player->closetLevel;
    sceneStack().pushPopup("LookMessagePopup", "chat_look_edit", share);
}

// Closing

void EventResults::onCloseBtnPressed(Node* sender)
{
    if (shareCard_) {
        shareCard_->ownerIsGone();
        shareCard_ = nullptr;
    }
    if (offerMissedPrize())
        return;
    ModalPopupScene::onCloseBtnPressed(sender);
}

bool EventResults::offerMissedPrize()
{
    const auto event = copyModel<EventDataObject>(data()->eventId);
    const auto missed = makeMissedPrizeOffer(*data(), event ? &*event : nullptr);
    if (!missed)
        return false;
    const auto offer = engine::make<OneTimeOfferPopupData>();
    offer->event = *event;
    offer->cost = missed->cost;
    offer->canAfford = missed->canAfford;
    sceneStack().pushPopup("OneTimeOfferPopup", "offer", offer,
                           {.hidePrevious = true, .source = NavigationSource::EventResultsToOneTimeOffer});
    return true;
}

} // namespace velloquin
