// The fix's room as a whole: preparing it for the event, its footer, dressing the avatar in the fix's look, each
// frame, the background and the ways out.
#include "Avatar/Avatar.h"
#include "Avatar/AvatarPlacable.h"
#include "Avatar/AvatarPlacableLayout.h"
#include "Data/Models/ModelsCache.h"
#include "Engine/Base/Clock.h"
#include "Layouts/Events/EventDataHelper.h"
#include "Layouts/Events/EventDataRestrictionHelper.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Events/FashionFixPromoPopupSceneData.h"
#include "Layouts/PopupScenes/Feed/ArticleLevelTwoPopupSceneData.h"
#include "Layouts/PushedScenes/Dressing/EventStyleSceneData.h"
#include "Layouts/PushedScenes/Events/FashionFixStyleScene/FashionFixStyleScene.h"
#include "Network/WorkQueue.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Pixlog.h"
#include "Platform/Services/BackKey.h"
#include "Platform/Services/Web.h"
#include "Platform/UpdateHelper.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"
#include "Utilities/StringUtil.h"

namespace velloquin {

using engine::Node;

namespace {

constexpr const char* kSubmitButton = "footer.btn_right";
constexpr const char* kPromotionButton = "btn_left";
constexpr const char* kBrandImage = "footer.footer_2.brand_image";
constexpr int kAnyVersion = -1;

} // namespace

REGISTER_SCENE(FashionFixStyleScene);

FashionFixStyleScene::FashionFixStyleScene()
{
    sceneKind = SceneKind::FashionFix;
    setKeypadEnabled(true);
}

FashionFixStyleScene::~FashionFixStyleScene()
{
    cancelGarmentDownloads();
    WorkQueue::getInstance()->removeWorkers(this);
    submitHandler.reset();
}

void FashionFixStyleScene::onEnter()
{
    // A fix has no bonuses to earn: the base leaves its meters out.
    options().isUnwornMeterEnabled = false;
    options().isSeasonMeterEnabled = false;
    // The event scene's own entry is passed over: a fix sets up its event itself, below.
    BaseDressScene::onEnter(); // NOLINT(bugprone-parent-virtual-call)
    if (const auto event = copyModel<EventDataObject>(getSceneEventID()))
        sceneEvent.data = *event;
    const EventDataObject& event = sceneEvent.data;

    if (PlacableScrollView* view = getScrollView()) {
        view->loadCellDelegate = {this, &FashionFixStyleScene::loadCell};
        view->unloadCellDelegate = {this, &FashionFixStyleScene::unloadCell};
    }
    setUpSubmitButton();
    setUpBrandImage();

    setChildVisible("alert_advice", false);
    // Neither advice nor the countdown to the end of entries belongs to a fix.
    setChildVisible("avatar_header", false);
    setChildVisible("alert_timer", false);
    for (const char* group : {"redo", "season", "unworn"})
        setChildVisible(group, false);
    // The fix lists its own garments, so the closet's pull-down has nothing to choose from.
    setChildVisible("filter_closet", false);
    setVisibleAndEnabled("btn_info", true);
    removeTapHandlers("btn_info");
    onTap("btn_info", TapHandler(this, &FashionFixStyleScene::activateBtnShowEventDetails));

    fixGarmentIds.assign(event.garments.begin(), event.garments.end());
    fixSkins.clear();
    for (const std::string& skin : event.skins)
        fixSkins.push_back("_" + skin);
    if (hasPlacedElement("header.txt_title"))
        setText("header.txt_title", event.judgeCriteria, Fit::Shrink);

    setUpEntryButtons();
    buildTabBar();

    UpdateHelper::addPostUpdateFunc("btnSubmit->setEnabled", [button = submission.button] {
        if (button)
            button->setEnabled(true);
    });
    setBtnTuckVisible(false);
    tabs.current = StyleTab::None;
    // The base's entry has queued the dressing of the avatar already, which runs `initializeAvatar` below.
}

/// The fix shows the footer of two buttons: the promotion, when entered, and the entry or the save.
void FashionFixStyleScene::setUpSubmitButton()
{
    for (const char* set : {"footer.btn_set_1", "footer.btn_set_nuf"}) {
        if (Node* buttons = findOptional(set)) {
            buttons->setVisible(false);
            allowTouch(buttons, false);
        }
    }
    setChildVisible("footer.btn_set_2", true);
    submission.button = findButton(kSubmitButton);
    if (!submission.button)
        return;
    submission.button->setEnabled(false);
    removeTapHandlers(kSubmitButton);
    onSwallowedTap(kSubmitButton, TapHandler(this, &FashionFixStyleScene::callRestrictionPopup));
    setLocalizedText(kSubmitButton, "save_look", Fit::Shrink, TextFlags::UpperCase);
}

void FashionFixStyleScene::setUpBrandImage()
{
    auto* logo = findOptional<DynamicButton>(kBrandImage);
    if (!logo || !StringUtil::isPresent(sceneEvent.data.brandImgUrl))
        return;
    logo->setActivateHandler({this, &FashionFixStyleScene::activateBtnBrandImage});
    // The logo fills its box, whatever size its picture has.
    logo->targetSize = logo->getContentSize();
    logo->targetFitMode = DynamicButton::TargetFit::Inside;
    logo->onImageReady = [this](DynamicButton* picture) { brandImageLoaded(picture); };
    logo->showPicture(sceneEvent.data.brandImgUrl, kAnyVersion);
}

void FashionFixStyleScene::brandImageLoaded(DynamicButton* picture)
{
    if (!picture || !picture->getParent())
        return;
    picture->setAnchorPoint({0.5f, 1.0f});
    picture->setPositionX(picture->getParent()->getContentSize().width / 4);
}

void FashionFixStyleScene::setUpEntryButtons()
{
    const EventDataObject& event = sceneEvent.data;
    if (event.isEntered != 0) {
        setVisibleAndEnabled(kPromotionButton, true);
        setLocalizedText(kPromotionButton, "promotion", Fit::Shrink, TextFlags::UpperCase);
        removeTapHandlers(kPromotionButton);
        onSwallowedTap(kPromotionButton, TapHandler(this, &FashionFixStyleScene::activatePromotion));
        return;
    }
    setVisibleAndEnabled(kPromotionButton, false);
    if (submission.button)
        setLocalizedText(kSubmitButton, event.status == "available" ? "enter" : "save_look", Fit::Shrink,
                         TextFlags::UpperCase);
}

void FashionFixStyleScene::onExit()
{
    Pixlog::logAction("Event", {{"action_item", "stop_dressing"}, {"eventid", std::to_string(getSceneEventID())}});
    EventStyle::onExit();
}

void FashionFixStyleScene::update(float dt)
{
    if (std::exchange(sceneEvent.receivedUserGarments, false)) {
        // The player's closet has arrived: the tiles show what is owned now.
        tabs.current = StyleTab::None;
        activateAllBtnPlus(nullptr);
    }
    if (showAvatarState == AvatarReveal::Due) {
        showAvatarState = AvatarReveal::Done;
        if (Avatar* avatar = getAvatar())
            avatar->setVisible(true);
    }
    // The event scene's own checks of each frame are passed over: a fix has its own, above.
    BaseDressScene::update(dt); // NOLINT(bugprone-parent-virtual-call)
}

void FashionFixStyleScene::onApplicationWillEnterForeground()
{
    // The entry may have been lost with the connections that the background closed. The server answers a repeat
    // with its first reply, so the entry is never charged twice.
    if (submitPending)
        loadEventResult();
    EventStyle::onApplicationWillEnterForeground();
    // The event scene's step gives the submit button back, which here would send a second entry behind the one on its
    // way: it waits for that entry's reply.
    if (submitPending)
        enableSubmitButton(false);
}

void FashionFixStyleScene::onApplicationDidEnterBackground()
{
    // Only the framework's step: the outfit in progress of a fix is not saved on the way out.
    PushedSceneBase::onApplicationDidEnterBackground(); // NOLINT(bugprone-parent-virtual-call)
}

// Dressing the avatar

void FashionFixStyleScene::initializeAvatar()
{
    setChildVisible("avatar_placeholder", true);
    AvatarPlacableLayout* layout = createAvatarLayout();
    // A player of the modern body is drawn only as a person; the classic body takes the fix's skins.
    if (usesPersons())
        layout->getHolder()->createAvatar(0, true);
    else
        layout->getHolder()->createAvatarWithString("random");
    loadFixScenery();

    cancelGarmentDownloads();
    outfit.downloadCount = 0;
    dressFromSavedOutfitOrStart();

    raiseAboveControls(getAvatar());
    if (const std::int32_t eventId = getSceneEventID(); eventId > 0)
        updateAdviceReady(EventDataRestrictionHelper::verifyRules(eventId, getWornGarments()),
                          EventDataRestrictionHelper::numberOfRestrictions(eventId));
    activateAllBtnPlus(nullptr);
    baseInitializeAvatar();
}

/// The event's own background and foreground; a fix without them shows none.
void FashionFixStyleScene::loadFixScenery()
{
    DynamicButton* background = avatarLayout ? avatarLayout->getBackground() : nullptr;
    DynamicButton* foreground = avatarLayout ? avatarLayout->getForeground() : nullptr;
    const EventDataObject& event = sceneEvent.data;
    if (background && StringUtil::isPresent(event.eventBackgroundImgUrl)) {
        background->clear();
        background->onImageReady = [this](DynamicButton* picture) { avatarBGLoaded(picture); };
        background->showPicture(event.eventBackgroundImgUrl, event.version);
    }
    if (foreground)
        foreground->displayFlags = DynamicButton::kShowWhenReady | DynamicButton::kHiddenWhileEmpty;
    if (foreground && StringUtil::isPresent(event.eventForegroundImgUrl)) {
        foreground->clear();
        foreground->setURLAndVersion(event.eventForegroundImgUrl, event.version);
        foreground->setMaskURL(event.eventForegroundImgMaskUrl);
        foreground->onImageReady = [this](DynamicButton* picture) { avatarFGLoaded(picture); };
        foreground->startDownload();
    }
}

/// The look that the player left, or else the fix's starting look in its first skin.
void FashionFixStyleScene::dressFromSavedOutfitOrStart()
{
    Avatar* avatar = getAvatar();
    if (!avatar)
        return;
    options().shouldUseSavedData |= options().validGarmentIds.empty();
    if (loadLocalGarmentToAvatar(false)) {
        if (outfit.downloadCount > 0 || outfit.isArriving())
            avatar->setVisible(false); // the base shows it once the downloads are in
        else
            showAvatarState = AvatarReveal::Due;
        return;
    }

    avatar->setVisible(false);
    EventDataHelper::hlpr.downloadFashionFixInitialGarments(
        getSceneEventID(),
        [this](std::set<std::int64_t> ids) {
            for (const std::int64_t id : ids)
                outfit.garmentIdsToAdd.push_back(static_cast<GarmentId>(id));
            allGarmentsDownloaded(true);
            showAvatarState = AvatarReveal::Due;
        },
        static_cast<const EventStyle*>(this));
    // A fix that offers no skins leaves the avatar's own, as does a person, whose skin is her own.
    if (!usesPersons() && !fixSkins.empty() && fixSkins.front() != avatar->getSkin())
        applyTheSkin(fixSkins.front(), true);
}

// Handlers

void FashionFixStyleScene::activateBtnBrandImage(Node*)
{
    loadUrlInWebView(sceneEvent.data.brandLinkUrl, "", false);
}

void FashionFixStyleScene::activatePromotion(Node*)
{
    if (promotionOpened)
        return;
    promotionOpened = true;
    auto promotion = engine::make<FashionFixPromoPopupSceneData>();
    promotion->eventId = getSceneEventID();
    sceneStack().pushPopup("FashionFixPromoPopup", "modal_fix", promotion, kReplacePrevious);
}

void FashionFixStyleScene::readStory(Node*)
{
    if (PopupScene* card = sceneStack().currentPopup; card && card->getObjectType() == "FashionFixStoryPopup")
        card->setChildEnabled("btn_action_1", false);
    auto story = engine::make<ArticleLevelTwoPopupSceneData>();
    story->setModuleDataId(hud().currentStoryId);
    sceneStack().pushPopup("ArticleLevelTwoPopup", "modal", story, kReplacePrevious);
}

void FashionFixStyleScene::activateBtnShowEventDetails(Node*)
{
    if (!eventOptions())
        return;
    auto card = engine::make<EventDetailsPopupData>();
    card->eventId = getSceneEventID();
    card->isSubmission = true;
    card->isViewOnly = true;
    card->secondaryButtonLabel = localized("about_voting");
    card->lookGarmentIds = getGarmentList();
    card->secondaryHandler = createSharedPtr({this, &FashionFixStyleScene::readStory});
    sceneStack().pushPopup("FashionFixStoryPopup", "event_details", card, kReplacePrevious);
}

void FashionFixStyleScene::setEnableButtons(bool enable)
{
    setChildEnabled("btn_info", enable);
    setChildEnabled(kSubmitButton, false);
    if (PlacableScrollView* view = getScrollView())
        enable ? view->enableTouchofChildren(false) : view->disableTouchofChildren(false);
    hud().setIsHudButtonsEnabled(enable);
}

void FashionFixStyleScene::activateBackBtn(Node*)
{
    sceneStack().restorePreviousScene();
}

void FashionFixStyleScene::onBackKey(engine::Event* event)
{
    // While the look is on its way the room stays.
    if (submission.button && !submission.button->isEnabled())
        return;
    if (!handleBackKey(BackKeyKind::Scene, event, this))
        return;
    activateBackBtn();
}

} // namespace velloquin
