/*
 * Builds the mannequin in steps: setUpAvatar makes the host and its figure, downloadGarments asks
 * for the pieces, garmentDownloaded counts them in, and addAvatar dresses the figure and releases
 * the panel, the share button and the request for other looks. A return to the foreground enters
 * this chain again, at addAvatar if the downloads were already asked for and otherwise at the
 * start. The tuck control keeps two states apart: tuckOffered_ tells whether it may be used,
 * tucked_ which way it is set.
 */
#include "Avatar/Avatar.h"
#include "Avatar/AvatarPlacable.h"
#include "Avatar/AvatarPlacableLayout.h"
#include "Avatar/GarmentDownloadManager.h"
#include "Avatar/GarmentManager.h"
#include "Data/Catalogue/Catalogues.h"
#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Shop/ModalItemPopupScene.h"
#include "Layouts/Shop/Details/Mannequin.h"
#include "Layouts/Shop/Details/ModalHeaderLayout.h"
#include "Layouts/Shop/Details/ModalItemInfoLayout.h"
#include "Layouts/Shop/StoreData.h"
#include "Network/WorkQueue.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/ProgressBar.h"

#include <algorithm>

namespace velloquin {
namespace {

constexpr const char* kTuckButton = "options.tuck.btn";
constexpr const char* kClassicSkin = "_light_olive";

const GarmentManager::SavedOutfit& savedOutfit()
{
    return GarmentManager::singleton()->savedOutfit;
}

} // namespace

Avatar* ModalItemPopupScene::avatar() const
{
    // Null until setUpAvatar has made the host.
    return avatarHost_ ? avatarHost_->getAvatar() : nullptr;
}

void ModalItemPopupScene::setUpAvatar()
{
    // Both the end of the entrance and a return to the foreground lead here; the second call finds
    // the host and does nothing. The panel is missing when the page was opened without data.
    if (avatarHost_ || !panel_)
        return;
    createAvatarHost();
    panel_->setAvatarLayout(avatarHost_);
    AvatarPlacable* holder = avatarHost_->getHolder();
    if (HudTopLayout::getUserAvatarVersion() == HudTopLayout::kModernVersion) {
        // Set before createAvatar, so a figure that is ready at once still finds its callback. The
        // other kind of figure is not waited for: its downloads start straight away.
        holder->avatarReadyCallback = {this, &ModalItemPopupScene::downloadGarments};
        holder->createAvatar(0, false);
    } else {
        holder->createAvatarWithString(kClassicSkin);
        downloadGarments();
    }
}

void ModalItemPopupScene::downloadGarments()
{
    // Hidden before the downloads start, so the figure is not seen without the garment.
    avatar()->setVisible(false);
    panel_->setChildVisible("alert.alert_prize", storeData().isPurchasableReward(garmentId_));
    panel_->setChildVisible("alert.alert_owned", false);
    addCard(ModalHeaderLayout::createWithTitle("localization_popular_outfits"));

    std::vector<std::int32_t> wanted{garmentId_};
    const std::int32_t setItem = garmentValue(garmentId_, &GarmentDataManager::getSetItem);
    // A garment can name another as its set item, which is then fetched as well and asked for
    // first: garment 12 with set item 30 gives {30, 12}. If it names itself or an invalid index,
    // the list is just {12}.
    if (setItem != garmentId_ && readGarments()->isValidIndex(setItem))
        wanted.insert(wanted.begin(), setItem);

    // A garment that is on the device answers inside its request, so all are counted before the first is asked for.
    awaitedDownloads_ = static_cast<int>(wanted.size());
    // Goes before the requests: with every garment on the device, the last answer falls inside the
    // loop and already posts the dressing and removes the wheel.
    avatarHost_->getAvatarButton()->addSpinningWheel();
    for (const std::int32_t id : wanted)
        GarmentDownloadManager::getInstance()->createDownloadRequest(id, GarmentDownloadManager::kUsualPriority, this,
                                                                     {this, &ModalItemPopupScene::garmentDownloaded});
    avatarRequested_ = true;
}

void ModalItemPopupScene::garmentDownloaded()
{
    // With two garments the first answer leaves 1 and returns; the second reaches 0 and goes on.
    if (--awaitedDownloads_ != 0)
        return;
    avatarHost_->getAvatarButton()->removeSpinningWheel();
    postWork(this, "downloadPerson", &ModalItemPopupScene::addAvatar, kWorkPriority);
}

// Runs after the downloads and again after a return to the foreground, so its steps must bear
// repeating.
void ModalItemPopupScene::addAvatar()
{
    showDefaultScenery();
    avatarHost_->getBackground()->startDownload();
    Garment* garment = GarmentManager::singleton()->getGarmentForID(garmentId_);
    // Without the garment just the scenery appears; the panel stays locked and sharing stays off
    // until a later run finds it.
    if (!garment)
        return;

    dressMannequin(*avatarHost_, *garment);
    if (savedOutfit().active)
        showBonusMeters();
    // The exchange lets the first run alone ask for the looks; a repeat would add the same cards
    // again.
    if (!std::exchange(relatedOutfitsRequested_, true))
        postWork(this, "load_related_outfit", &ModalItemPopupScene::loadRelatedOutfits, kWorkPriority);

    panel_->setLinkLocked(false);
    panel_->setWaitingToBeReady(false);
    setChildEnabled(kShareButton, true);
}

void ModalItemPopupScene::showBonusMeters()
{
    setChildVisible("bonus", true);
    if (!readModel<GameDataObject>())
        return;
    const auto divisor = static_cast<float>(readField(&GameDataObject::newItemsBonusDivisorConstant));
    const float unwornCap = readField(&GameDataObject::newItemsBonusCap);
    const float seasonCap = readField(&GameDataObject::seasonPercentBonusCap);
    const auto worn = avatar()->getGarmentsNoDefaults();
    const std::vector<Garment*> look(worn.begin(), worn.end());
    const std::int32_t eventId = savedOutfit().eventId;

    showMeter("unworn", hud().calculateBonusNum(divisor, unwornCap, look, eventId, garmentId_), unwornCap);
    showMeter("season", hud().calculateSeasonNum(seasonCap, look, eventId, garmentId_), seasonCap);
}

void ModalItemPopupScene::showMeter(const std::string& name, float value, float cap)
{
    // A value of 15 against a cap of 20 fills 0.75 of the bar; 25 against 20 is cut to 1 and the
    // label changes to the maximum. A cap of 0 gives an empty bar instead of a division by zero.
    const float fill = cap > 0 ? std::min(value / cap, 1.0f) : 0;
    if (auto* bar = find<ProgressBar>("meter_" + name + ".bar")) {
        // Taken from the background, so that a full bar is as wide as its track.
        bar->progressWidth = getChildSize("meter_" + name + ".bg").width;
        bar->currentProgress = fill;
    }
    setLocalizedText("txt_bonus_" + name, fill >= 1 ? "localization_max" : "localization_" + name, Fit::Shrink,
                     TextFlags::UpperCase);
}

void ModalItemPopupScene::onApplicationWillEnterForeground()
{
    postWork(this, "enterForegroundWorker", &ModalItemPopupScene::enterForegroundWorker, kWorkPriority);
}

void ModalItemPopupScene::enterForegroundWorker()
{
    if (!avatarRequested_)
        return setUpAvatar();
    // The downloads are not asked for twice; the figure is dressed with what is there by now.
    postWork(this, "addAvatar", &ModalItemPopupScene::addAvatar, kWorkPriority);
    panel_->cancelBuyCallback();
}

void ModalItemPopupScene::setUpTuckControl()
{
    // A layout without the tuck button ends the setup here.
    if (!onSwallowedTap(kTuckButton, &ModalItemPopupScene::activateTuck))
        return;
    // Starts as the outfit being styled is worn; with no active outfit it starts untucked.
    tucked_ = savedOutfit().active && savedOutfit().tucked;
    showTuckState();
    setChildToggled(kTuckButton, true);
    setChildVisible(kTuckButton, false);
    setBtnTuckVisible(false);
}

void ModalItemPopupScene::showTuckState()
{
    // Label and icon name what a tap will do, not the present state: a tucked top reads "untuck".
    setLocalizedText("tuck.txt_label", tucked_ ? "untuck" : "tuck", Fit::Shrink, TextFlags::UpperCase);
    setGlyph("tuck.txt_icn", tucked_ ? "cancel" : "tick");
}

void ModalItemPopupScene::shouldShowTuckBtn()
{
    // Callers need not wait for the figure: without one the control stays as it is.
    if (!avatar())
        return;
    for (DynamicButton* picture :
         {avatarHost_->getAvatarButton(), avatarHost_->getBackground(), avatarHost_->getForeground()})
        picture->setIsTouchEnabled(false);
    setBtnTuckVisible(canTuckMannequin(*avatar()));
}

void ModalItemPopupScene::setBtnTuckVisible(bool visible)
{
    // The button node was hidden in setUpTuckControl and stays so; here it is just switched on or
    // off for taps, while the pill, label and icon are what the player sees.
    setChildEnabled(kTuckButton, visible);
    for (const char* part : {"tuck.pill", "tuck.txt_label", "tuck.txt_icn"})
        setChildVisible(part, visible);
    tuckOffered_ = visible;
}

void ModalItemPopupScene::activateTuck()
{
    constexpr float kPauseSeconds = 0.1f;
    tucked_ = !tucked_;
    // Off while the figure changes; enableButtons brings it back after a tenth of a second.
    setChildEnabled(kTuckButton, false);
    showTuckState();
    avatar()->setTuck(tucked_, true);
    enableButtonsAfter(kPauseSeconds);
}

void ModalItemPopupScene::enableButtonsAfter(float seconds)
{
    scheduleOnce(&ModalItemPopupScene::enableButtons, seconds);
}

void ModalItemPopupScene::enableButtons(float)
{
    // The pauses after a tuck and after a share both end here. The tuck button follows
    // tuckOffered_, so sharing a garment that cannot be tucked does not switch it on.
    setChildEnabled(kTuckButton, tuckOffered_);
    setChildEnabled(kShareButton, true);
}

} // namespace velloquin
