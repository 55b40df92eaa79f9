#include "Layouts/PopupScenes/Tutorials/NufGiftPopup.h"

#include "Data/Json/GameJSONValue.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/Tutorials/TutorialDataObject.h"
#include "Data/Models/Tutorials/UserTutorialProgressTrackerDataObject.h"
#include "Data/Models/User/UserDataObject.h"
#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Hud/NotificationManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Tutorials/NufGiftPopupSceneData.h"
#include "Layouts/PopupScenes/Tutorials/NufPopupParts.h"
#include "Layouts/Shell/GameApplication.h"
#include "Network/GameConstants.h"
#include "Network/ServerCall.h"
#include "Platform/DeviceInfo.h"
#include "Platform/LocalizationManager.h"
#include "Tutorials/GuidedFlowManager.h"
#include "UI/Layout/Placer.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Scroll/PlacableScrollView.h"

namespace velloquin {

using Reward = NotificationData::Reward;

REGISTER_SCENE(NufGiftPopup);

namespace {

constexpr float kPhoneSpacer = 30;
constexpr float kTabletSpacer = 60;
constexpr const char* kGiftPicture = "/_misc/nuf_gift.png";

} // namespace

NufGiftPopup::NufGiftPopup()
{
    setKeypadEnabled(true);
}

NufGiftPopup::~NufGiftPopup()
{
    droppedCalls_.stop();
    setKeypadEnabled(false);
}

bool NufGiftPopup::init()
{
    return sceneDataAs<NufGiftPopupSceneData>() && GenericPopup::init();
}

NufGiftPopupSceneData& NufGiftPopup::giftData() const
{
    return *sceneDataAs<NufGiftPopupSceneData>();
}

std::string NufGiftPopup::amountsText(std::int32_t cash, std::int32_t diamonds)
{
    // The blank after each glyph is a no-break space, so that a glyph never ends a line without its amount.
    constexpr const char* kNoBreakSpace = "\u00A0";
    return HudTopLayout::getFontSymbol("cash") + kNoBreakSpace + std::to_string(cash) + " and " +
           HudTopLayout::getFontSymbol("diamond") + kNoBreakSpace + std::to_string(diamonds);
}

void NufGiftPopup::onEnter()
{
    NufGiftPopupSceneData& data = giftData();
    nuf_popup_parts::defineButtons(data, {data.getBtnText1(), data.getBtnText2(), data.getBtnText3()},
                                   {TapHandler(this, &NufGiftPopup::btn1Handler),
                                    TapHandler(this, &NufGiftPopup::btn2Handler),
                                    TapHandler(this, &NufGiftPopup::btn3Handler)},
                                   {.disableAllOnTap = true});
    parseIfEmpty();
    GenericPopup::onEnter();

    addRow(createGenericImgAlt());
    readStartingAmounts();
    // The text comes from the server: the checked formatter takes it, with the amounts as its one argument.
    addRow(createMessage(localized(data.getText(), amountsText(startingCash, startingDiamonds))));
    const float width = getScrollView() ? getScrollView()->getContentSize().width : 0;
    addRow(
        createBaseSpacer(width, (DeviceInfo::isDevicePhone() ? kPhoneSpacer : kTabletSpacer) * Placer::getMinScale()));
    setCloseButtonEnabled(false);
    resizePopupToContent();
}

void NufGiftPopup::readStartingAmounts()
{
    const auto tracker = readModel<UserTutorialProgressTrackerDataObject>(HudTopLayout::getCachedUserID());
    if (!tracker)
        return;
    if (const auto tutorial = readModel<TutorialDataObject>(tracker->tutorialId)) {
        startingCash = tutorial->startingCash;
        startingDiamonds = tutorial->startingDiamonds;
    }
}

PlacableLayout* NufGiftPopup::createGenericImgAlt()
{
    giftLayout = createAndParseLayout("generic_img_alt");
    loadGift();
    return giftLayout;
}

void NufGiftPopup::loadGift()
{
    if (auto* picture = giftLayout ? giftLayout->findOptional<DynamicButton>("img") : nullptr)
        nuf_popup_parts::loadPicture(*picture, GameConstants::getInstance()->contentBase() + kGiftPicture,
                                     {this, &NufGiftPopup::imageLoaded});
}

void NufGiftPopup::imageLoaded(DynamicButton* button)
{
    button->revealOnNextFrame();
    giftImageLoaded = true;
}

void NufGiftPopup::onApplicationWillEnterForeground()
{
    auto* picture = giftLayout ? giftLayout->findOptional<DynamicButton>("img") : nullptr;
    if (giftImageLoaded || !picture)
        return;
    picture->clear(false);
    loadGift();
}

void NufGiftPopup::closePopup(Node*)
{
    sceneStack().popPopup(true);
}

void NufGiftPopup::btn1Handler(Node* node)
{
    // One claim at a time: the back key still acts while a tapped claim is out, and a second one ran the flow's
    // actions of the button twice, which may move the tutorial on by two steps, and asked the server again.
    if (claimOut_)
        return;
    const engine::Ref<NufGiftPopup> keepAlive(this);
    // The flow hears of the claim once. A claim taken again, after one that the server refused or that the request
    // layer gave up on, sends "FinalizeUser" alone: the flow's actions of the button ran with the first, and running
    // them again would move its data and steps on a second time, so that the tutorial would count two claims.
    if (!std::exchange(flowToldOfClaim_, true))
        giftData().getBtn1Delegate()(node);
    finalizeUser(node);
}

void NufGiftPopup::btn2Handler(Node* node)
{
    const engine::Ref<NufGiftPopup> keepAlive(this);
    const TapHandler flow = giftData().getBtn2Delegate();
    closePopup();
    flow(node);
}

void NufGiftPopup::btn3Handler(Node* node)
{
    const engine::Ref<NufGiftPopup> keepAlive(this);
    const TapHandler flow = giftData().getBtn3Delegate();
    closePopup();
    flow(node);
}

void NufGiftPopup::onBackKey(engine::Event*)
{
    if (claimOut_ || std::exchange(backKeyUsed_, true))
        return;
    // As a tap on the first button does, so that no tap claims again while this claim is out.
    enableButtons(false);
    btn1Handler(nullptr);
}

void NufGiftPopup::finalizeUser(Node*)
{
    // The wallet as it stands before the gift, which the reply's models replace before its callback runs.
    const std::int32_t userId = HudTopLayout::getCachedUserID();
    walletBeforeGift_ = {.cash = readField(userId, &UserDataObject::cash),
                         .diamonds = readField(userId, &UserDataObject::diamonds)};
    claimOut_ = true;
    listenForADroppedClaim();
    callServer(this, "FinalizeUser", {}, &NufGiftPopup::finalizeUserCallback);
}

// Not among the popup's own steps. A claim that the request layer gives up on, as the return from the background does
// with the calls still on their way, never answers: without this the claim's buttons, off since the claim went out,
// would wait for it for good. The popup then takes the claim again as it did before.
void NufGiftPopup::listenForADroppedClaim()
{
    droppedCalls_.listen(this, [this](const std::string& action) {
        if (action == "FinalizeUser" && std::exchange(claimOut_, false))
            enableButtons(true);
    });
}

void NufGiftPopup::finalizeUserCallback(const GameJSONValue& data, bool success, bool)
{
    claimOut_ = false;
    if (success && data.HasMember("instruction_set_ids"))
        GuidedFlowManager::singleton()->proccessIncommingInstructionIds(data["instruction_set_ids"]);
    GameApplication::getInstance()->setNewUserInstall(false);

    NotificationManager& banners = *NotificationManager::getInstance();
    banners.clearPendingNotifications();
    if (!banners.getLockPause())
        banners.setPaused(false);
    // A refused finalization gives nothing: no reward banners, and the buttons come back for another try.
    if (!success) {
        enableButtons(true);
        return;
    }
    showRewardBanners();
    closePopup();
}

void NufGiftPopup::showRewardBanners() const
{
    NotificationManager::Batch batch;
    // The sentence goes into the banner's title: a reward banner shows its title and no second line, so a title
    // left empty, with the sentence as the message, would show a blank banner.
    // The diamonds' banner takes the plural title, as the top bar's own banners do: with the singular one it read
    // "Your diamonds has gone up".
    // Each banner counts from the wallet before the gift, where a count from nought said "was 0" of a wallet that
    // the bar had shown holding the player's money; the gain shown is the starting amount all the same.
    const auto banner = [](Reward reward, const char* currency, std::int32_t before, std::int32_t amount) {
        const char* titleKey =
            reward == Reward::Diamonds ? "notification_layout_title_reward" : "notification_layout_title_reward_has";
        return NotificationData{.title = localized(titleKey, localized(currency)),
                                .type = NotificationData::Type::Reward,
                                .oldValue = before,
                                .newValue = before + amount,
                                .reward = reward};
    };
    if (startingCash != 0)
        batch.push(banner(Reward::Cash, "cash", walletBeforeGift_.cash, startingCash));
    if (startingDiamonds != 0)
        batch.push(banner(Reward::Diamonds, "diamonds", walletBeforeGift_.diamonds, startingDiamonds));
    if (!batch.empty())
        NotificationManager::getInstance()->showNotification(std::move(batch));
}

} // namespace velloquin
