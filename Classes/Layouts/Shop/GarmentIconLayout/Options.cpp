// The button that a selected tile shows in the dressing room: buy or reset, then confirm, then the owned note.

#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserGarmentsDataObject.h"
#include "Engine/Input/EventDispatcher.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/Shop/BuyItemClass.h"
#include "Layouts/Shop/GarmentIconLayout.h"
#include "Layouts/Shop/GarmentTileHost.h"
#include "Layouts/Shop/Pricing.h"
#include "Layouts/Shop/StoreData.h"
#include "Network/Actions/BuyGarment.h"
#include "Network/ServerCall.h"
#include "Platform/LocalizationManager.h"
#include "Tutorials/GuidedFlowManager.h"
#include "UI/Animation/AnimationManager.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/PlacableContainer.h"
#include "Utilities/StringUtil.h"

#include <utility>

namespace velloquin {
namespace {

constexpr const char* kAnimationFile = "animation_button_confirm";
constexpr const char* kActionButton = "options.btn_container.btn_action";
constexpr const char* kButtonGroup = "options.btn_container";
constexpr const char* kPriceGroup = "options.btn_container.price";
constexpr const char* kOwnedNote = "options.owned";
constexpr std::uint8_t kOpaque = 255;

} // namespace

// A restricted tile ignores selection altogether, so the cover set by setRestrictionIcon() stays.
// Only a plain dressing room tile gets the option button; the others just change their grey.
void GarmentIconLayout::toggleSelected(bool selected)
{
    if (breaksRestriction)
        return;
    if (isDressingRoomTile && !useAltLayout && accessoryHairCombo == -1) {
        if (selected) {
            // The states must be worked out before showCurrentButtonStates() reads them.
            setButtonStates(hud().wardrobe.garmentDataId);
            initializeShopStyleStates();
        }
        showCurrentButtonStates(selected);
    }
    showSelectionGrey(selected);
}

// Rebuilds the set from nothing, so each early return leaves no button. A garment not owned offers
// Buy, an owned one that has been worn and is not borrowable offers ResetUnworn, and the set never
// holds both.
void GarmentIconLayout::setButtonStates(std::int64_t userId)
{
    buttonStates.clear();
    isBorrowed = resetUnworn = isOwned = false;
    if (hideOptionButtons)
        return;
    if (const auto closet = readModel<UserGarmentsDataObject>(useFakeData ? 0 : userId))
        isOwned = closet->checkIsOwned(garmentId);
    else
        return;

    isBorrowed = isBorrowable && isBorrowedItem();
    // Fake data reads the closet of user 0 for ownership but offers no button.
    if (useFakeData)
        return;
    if (!isOwned) {
        buttonStates.insert(ButtonState::Buy);
        GuidedFlowManager::fireEvent("BUY_BUTTON_ENABLED", static_cast<engine::Node*>(actionButton()));
        // Borrowing goes before buying: a garment that can be borrowed now loses its Buy state
        // again.
        if (isBorrowable && canBorrowNow())
            buttonStates.clear();
    } else if (!isBorrowable && !isUnwornIn(userId)) {
        buttonStates.insert(ButtonState::ResetUnworn);
        resetUnworn = true;
    }
}

bool GarmentIconLayout::isBorrowedItem() const
{
    const GarmentTileHost* room = GarmentTileHost::current();
    return room && room->isCurrentlyBorrowed(garmentId);
}

void GarmentIconLayout::initializeShopStyleStates()
{
    infoButtonShown = false;
    if (!hasPlacedElement("btn_info") || hideOptionButtons)
        return;
    setVisibleAndEnabled("btn_info", isInfoEnabled);
    // The old handler goes first, since this runs on each selection and one tap would otherwise
    // reach several handlers.
    removeTapHandlers("btn_info");
    onSwallowedTap("btn_info", &GarmentIconLayout::activateModalButton);
    if (!isClanBorrowable)
        setGlyph("btn_info", "info");
    infoButtonShown = isInfoEnabled;
}

void GarmentIconLayout::checkShopItemAsOwned()
{
    if (!hasPlacedElement("btn_info") || !isInfoEnabled)
        return;
    setVisibleAndEnabled("btn_info", true);
    if (!isClanBorrowable)
        setGlyph("btn_info", "tick");
}

void GarmentIconLayout::setInfoButtonAvailable(bool available)
{
    // The check keeps the end of a purchase from revealing an info button that this tile has
    // switched off.
    if (isInfoEnabled)
        showIfPlaced("btn_info", available);
}

void GarmentIconLayout::removeOverlayButtonHandlers()
{
    for (const char* path : {"btn_set_1.btn_1", "btn_set_2.btn_1", "btn_set_2.btn_2", "btn_set_3.btn_1",
                             "btn_set_3.btn_2", "btn_set_3.btn_3"}) {
        if (auto* button = findOptional<PlacableButton>(path)) {
            // Besides losing their handlers, the buttons stop swallowing touches, so a tap can
            // reach what lies beneath. Tiles without these sets are passed over.
            button->setDoesSwallowTouch(false);
            button->removeAllActivateHandlers();
        }
    }
}

void GarmentIconLayout::showCurrentButtonStates(bool selected)
{
    removeOverlayButtonHandlers();
    updateAlertTagState(selected);
    if (GarmentTileHost* room = GarmentTileHost::current(); room && selected)
        room->garmentTileSelected();

    const bool offersButton = selected && !buttonStates.empty();
    showIfPlaced("options", offersButton);
    // Disarmed even when nothing is offered, so a hidden button keeps no handler from an earlier
    // selection.
    disarmActionButton();
    if (!offersButton || !actionButton())
        return;

    // The pose is saved once, before this method lets the button be tapped, and
    // setEnabledBuyResetButton() returns to it. Saving it again later could record a button that a
    // slide has moved. If the animation cannot be made, the next selection tries again.
    if (!restingPose_) {
        restingPose_ = AnimationManager::getInstance()->createWithJSONFileName(kAnimationFile);
        if (restingPose_) {
            restingPose_->setAnimActor(actionButton());
            restingPose_->saveActorProperties();
        }
    }
    // The slide of an earlier tap must not turn the fresh button into a confirm button.
    stopButtonAnimation();
    // Undoes what a finished purchase leaves behind: playAnimation() hides the price,
    // animationOutFinished() hides the group and shows the owned note.
    setChildVisible(kButtonGroup, true);
    setChildVisible(kPriceGroup, true);
    PlacableContainer::setOpacityOfChildren(find(kPriceGroup), kOpaque);
    setChildVisible(kOwnedNote, false);
    setEnabledBuyResetButton(true);
}

PlacableButton* GarmentIconLayout::actionButton() const
{
    return findOptional<PlacableButton>(kActionButton);
}

// Used wherever a tap must not count, such as during a slide or while a purchase runs. The button
// stays visible; arming it again takes a new handler and a new setEnabled(true).
void GarmentIconLayout::disarmActionButton()
{
    if (PlacableButton* button = actionButton()) {
        button->removeAllActivateHandlers();
        button->setEnabled(false);
    }
}

void GarmentIconLayout::setEnabledBuyResetButton(bool enabled)
{
    // Clearing both flags is what lets the first tap count again, so each way back to the resting
    // button has to come through here.
    resetTapped = buyTapped = false;
    PlacableButton* button = actionButton();
    if (!button)
        return;
    button->removeAllActivateHandlers();
    button->removeDisabledSpinningWheel();
    button->setVisible(true);
    button->setEnabled(enabled);
    if (restingPose_)
        restingPose_->restoreActorProperties();
    if (!buttonStates.empty())
        armActionButton();
}

// Needs an existing button and a non-empty set, both of which setEnabledBuyResetButton() checks.
// With Buy absent, the state can only be ResetUnworn.
void GarmentIconLayout::armActionButton()
{
    const bool buys = buttonStates.contains(ButtonState::Buy);
    setLocalizedText(kActionButton, buys ? "garment_buy" : "reset_unworn", buys ? Fit::None : Fit::Shrink);
    // The filter panel lists the "unworn" text as a value among others, so its table keeps it in title case.
    setLocalizedText("options.owned.txt_owned", buys ? "owned" : "unworn", Fit::None, TextFlags::UpperCase);
    onSwallowedTap(kActionButton,
                   buys ? &GarmentIconLayout::activateBuyGarment : &GarmentIconLayout::activateResetGarment);
    actionButton()->setTag(kActionButtonTag);
}

void GarmentIconLayout::setEnabledAllShopButtons(bool enabled)
{
    // Goes through the room so that the other tiles follow as well; outside a room it does
    // nothing.
    if (GarmentTileHost* room = GarmentTileHost::current()) {
        room->setEnabledAllShopButtons(enabled);
        room->setEnableAllWearingButtons(enabled);
    }
}

void GarmentIconLayout::activateBuyGarment(engine::Node*)
{
    if (buyTapped || isBuying)
        return;
    // Without a saved pose the button could not be put back after a slide, so no confirm step is
    // started.
    if (!restingPose_) {
        setEnabledAllShopButtons(false);
        return GuidedFlowManager::fireEvent("BUTTON_ENABLE", std::string("*"));
    }
    if (isPrizeOnly(garmentId)) {
        // Set before the dialog opens, so further taps do nothing until setEnabledBuyResetButton()
        // clears the flag.
        buyTapped = true;
        return BuyItemClass::showPrizeOnlyDialog();
    }

    // A purchasable reward keeps its listed amount and changes only the currency, and the clan
    // discount is then taken from that price.
    Price price = listPrice(garmentId);
    if (storeData().isPurchasableReward(garmentId))
        price.currency = PriceCurrency::Diamonds;
    if (const auto discount = clanBoostDiscount())
        price = price.discounted(*discount);
    slideToConfirm(price.text());
    // Set after the slide has begun, because slideToConfirm() puts this button back at rest on its
    // way and that clears the flag.
    buyTapped = true;
    GuidedFlowManager::fireEvent("GARMENT_BUY_ACTIVE", std::string("*"));
}

void GarmentIconLayout::activateResetGarment(engine::Node*)
{
    if (resetTapped)
        return;
    // A reset shows the plain listed amount with the cash symbol; the clan discount and the reward
    // currency of activateBuyGarment() play no part.
    slideToConfirm(HudTopLayout::getFontSymbol("cash") + StringUtil::FormatWithCommas(listPrice(garmentId).amount));
    resetTapped = true;
}

void GarmentIconLayout::slideToConfirm(const std::string& priceText)
{
    // This comes first, since it also puts this tile's button back at rest.
    setEnabledAllShopButtons(false);
    setText("options.btn_container.price.txt_option_price", priceText);
    setLocalizedText(kActionButton, "confirm");
    // No tap counts while the button slides, so a quick double tap cannot buy.
    // animationInFinished() arms the button for the second tap.
    disarmActionButton();
    setChildVisible(kOwnedNote, false);
    playButtonAnimation(actionButton(), "item_button_confirm_slide_in", &GarmentIconLayout::animationInFinished);
}

// Runs one animation at a time and then calls finished. The steps of a purchase are chained
// through that call.
void GarmentIconLayout::playButtonAnimation(engine::Node* actor, const char* label,
                                            void (GarmentIconLayout::*finished)())
{
    stopButtonAnimation();
    if (!actor)
        return;
    buttonAnimation = AnimationManager::getInstance()->createWithJSONFileName(
        kAnimationFile, [this, finished](VQAnimation*) { (this->*finished)(); });
    if (buttonAnimation)
        buttonAnimation->setAnimActor(actor);
    // When the animation is missing or the label does not play, the next step runs at once, so the
    // chain does not stall.
    if (!buttonAnimation || !buttonAnimation->playAnimationLabel(label))
        (this->*finished)();
}

void GarmentIconLayout::stopButtonAnimation()
{
    // The member is emptied before the kill, so a call that came back here during it would find
    // nothing to stop.
    if (const auto animation = std::exchange(buttonAnimation, nullptr); animation && animation->isPlaying())
        AnimationManager::getInstance()->killAnimation(animation);
}

void GarmentIconLayout::animationInFinished()
{
    PlacableButton* button = actionButton();
    if (!button)
        return;
    button->setLabel(localized("confirm"));
    button->removeAllActivateHandlers();
    button->setEnabled(true);
    button->setDisabledSpinningWheel();
    // From here a tap means consent: it goes to buyYesHandler(), where the first tap only showed
    // the price.
    onTap(kActionButton, &GarmentIconLayout::buyYesHandler);
}

void GarmentIconLayout::buyYesHandler(engine::Node* sender)
{
    // Either flag stops a second purchase, whether it was begun by this tile or elsewhere.
    if (BuyGarment::bBuying || isBuying)
        return;
    // ownsPurchase_ records that this tile raised isBuying, so that endPurchase() lowers it only
    // for its own purchase.
    isBuying = ownsPurchase_ = true;
    setInfoButtonAvailable(false);
    disarmActionButton();

    // Buying and resetting share this path, and resetUnworn tells them apart.
    purchase = engine::make<BuyItemClass>(
        garmentId, eventId, resetUnworn, [this] { purchaseCompleted(); }, [this] { purchaseFailed(); });
    purchase->setHandedOverCB([this] { purchaseHandedOver(); });
    // Listening starts before the purchase does, so a call dropped straight away is still noticed.
    listenForDroppedPurchase();
    purchase->buyYesHandler(sender);
}

// A purchase whose call the request layer gives up on calls neither of its callbacks back, and the tile's flag would
// keep every tile and the room's try-on waiting for good. Only the drop of this purchase's own call ends it: another
// screen's purchase that fails or goes, or a failed attempt of this one that is tried again, leaves it to its own
// reply. A return from the background rebuilds the room or the list, which asks for the closet again, and the flag
// alone is cleared; a server notice on another call asks nothing afterwards, and the tile gives the buttons back as
// after a failed purchase.
void GarmentIconLayout::listenForDroppedPurchase()
{
    droppedPurchase_.stop();
    droppedPurchase_.listen(purchase.get(), [this](const DroppedCall& call) {
        if (call.action != "BuyGarment")
            return;
        if (call.cause == DropCause::Notice)
            purchaseHandedOver();
        else
            endPurchase();
    });
}

void GarmentIconLayout::endPurchase()
{
    // The exchange makes a second call harmless: a late handover after a finished purchase cannot
    // lower a flag that another purchase has raised since.
    if (std::exchange(ownsPurchase_, false))
        isBuying = false;
    droppedPurchase_.stop();
}

void GarmentIconLayout::purchaseCompleted()
{
    // The host may rebuild its list in the callback.
    const engine::Ref<GarmentIconLayout> held = this;
    // A copy is called because the host may set the tile up anew in the callback, and that empties
    // BoughtGarmentCB while it is running.
    if (const auto callback = BoughtGarmentCB)
        callback(garmentId);
    playAnimation();
}

void GarmentIconLayout::purchaseFailed()
{
    const engine::Ref<GarmentIconLayout> held = this;
    if (const auto callback = FailedGarmentCB)
        callback();
    // The host hears of the failure first, and then the buttons come back.
    purchaseHandedOver();
}

/// Whatever becomes of the popup that follows, buying must not stay locked.
void GarmentIconLayout::purchaseHandedOver()
{
    setInfoButtonAvailable(true);
    // The purchase ends before any button is enabled, since a tap while isBuying is still set
    // would be ignored.
    endPurchase();
    setEnabledAllShopButtons(true);
    // Done for this tile directly as well, since the call above has no effect without a room.
    setEnabledBuyResetButton(true);
}

// Begins the chain after a success: the button slides out, the owned note goes through its two
// fades, and animationOwnedFinished() sets the tile up again.
void GarmentIconLayout::playAnimation()
{
    endPurchase();
    showIfPlaced(kOwnedNote, true);
    PlacableContainer::setOpacityOfChildren(findOptional(kOwnedNote), kOpaque);
    showIfPlaced(kPriceGroup, false);
    disarmActionButton();
    playButtonAnimation(actionButton(), "event_details_slide_out", &GarmentIconLayout::animationOutFinished);
}

void GarmentIconLayout::animationOutFinished()
{
    disarmActionButton();
    // The owned note lies outside this group, so it can stay visible while the button and price
    // disappear.
    setChildVisible(kButtonGroup, false);
    setChildVisible(kOwnedNote, true);
    playButtonAnimation(find(kOwnedNote), "item_button_confirm_fade", &GarmentIconLayout::animationConfirmFadeFinished);
}

void GarmentIconLayout::animationConfirmFadeFinished()
{
    disarmActionButton();
    playButtonAnimation(find(kOwnedNote), "item_button_owned_fade", &GarmentIconLayout::animationOwnedFinished);
}

void GarmentIconLayout::animationOwnedFinished()
{
    setInfoButtonAvailable(true);
    disarmActionButton();
    setChildVisible(kActionButton, false);
    setChildVisible("options", false);
    // Ownership is read again, so a garment just bought no longer offers Buy. If the new set is
    // empty, the options stay hidden; otherwise showCurrentButtonStates() opens them with the new
    // button.
    setButtonStates(hud().wardrobe.garmentDataId);
    initializeShopStyleStates();
    showCurrentButtonStates(true);
}

} // namespace velloquin
