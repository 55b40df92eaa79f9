// The flyouts that slide in over the list.
#include "Avatar/Avatar.h"
#include "Engine/Base/Director.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Dressing/StyleAdviceOverlayLayout.h"
#include "Layouts/PopupScenes/Dressing/WearingOverlay.h"
#include "Layouts/PopupScenes/Filters/RefineHairAndMakeupOverlay.h"
#include "Layouts/PushedScenes/Dressing/BaseDressScene/BaseDressScene.h"
#include "Tutorials/GuidedFlowManager.h"
#include "UI/Layout/Placer.h"

namespace velloquin {

using engine::Node;

// The y of the lower edge of the bars, measured from the bottom of the window. A window of 1000
// with a HUD of 100 and bars of 60 and 40 gives 800. A bar that the layout lacks takes nothing
// off.
float BaseDressScene::calculateFlyoutY() const
{
    float top = Placer::winHeight - hud().getContentSize().height;
    for (const char* name : {"subheader", "filter_header_placeholder"}) {
        if (const Node* bar = findOptional(name))
            top -= bar->getContentSize().height;
    }
    return top;
}

// The height equals the y from calculateFlyoutY, which is all the room between y 0 and the bars.
engine::Size BaseDressScene::calculateFlyoutSize() const
{
    return {getChildSize("flyout_placeholder").width, calculateFlyoutY()};
}

void BaseDressScene::presentFlyout(PlacableLayout* overlay)
{
    Node* placeholder = find("flyout_placeholder");
    if (!placeholder)
        return;
    // The placeholder is measured anew at each opening, because the bars above it can come and go
    // with the filters.
    const engine::Size size = calculateFlyoutSize();
    placeholder->setContentSize(size);
    placeholder->setPositionY(calculateFlyoutY());

    overlay->layoutName = "style_flyout";
    overlay->parseIfEmpty();
    overlay->setContentSize(size);
    overlay->setAnchorPoint(engine::kAnchorBottomLeft);
    overlay->setPosition(0, 0);
    placeholder->addChild(overlay);
}

void BaseDressScene::onOverlayOpeningClosing(bool opening)
{
    if (opening)
        activateStyleAlert(false, true);
    else
        checkAndSetStyleAlert();
    // The borrow alert is touched only while it is on show, so closing a flyout does not bring up
    // one that was not there.
    if (isBorrowAlertVisible())
        activateBorrowStyleAlert(!opening, false);
}

void BaseDressScene::safeActivateShareTextArea(bool active)
{
    // The advice flyout is looked up by its type below the placeholder, and one that is already
    // closing is left alone, so that no text field is made for a flyout on its way out.
    auto* advice = getChildOfType<StyleAdviceOverlayLayout>(findOptional("flyout_placeholder"));
    if (!advice || advice->getAmClosing())
        return;
    if (active)
        advice->createRecreateTextView();
    else
        advice->destroyTextViewWithPreservation();
}

void BaseDressScene::closeStyleAdviceOverlay(Node* sender)
{
    if (const auto advice = overlays.styleAdvice)
        advice->activateBtnClose(sender);
}

void BaseDressScene::setHairAndMakeupOverlay(RefineHairAndMakeupOverlay* overlay)
{
    overlays.hairAndMakeup = overlay;
}

void BaseDressScene::closeWearingOverlay(Node*)
{
    // The local copy holds the overlay during the call, since its closeDelegate resets
    // overlays.wearing.
    if (const auto wearing = overlays.wearing)
        wearing->closeWearingOverlay();
}

void BaseDressScene::activateWearingFilter(Node*)
{
    if (!checkIfAvatarLoaded() || !options().isWearingOverlayEnabled)
        return;
    if (flyoutButtonsHeld())
        return;

    // Read before the two closing calls, which may clear what it looks at. With another flyout
    // open, this tap closes that one and opens nothing; the next tap can open the wearing overlay.
    const bool anotherIsOpen = isBorrowOverlayOpen() || overlays.styleAdvice;
    closeBorrowOverlay();
    closeStyleAdviceOverlay();
    onOverlayOpeningClosing(true);
    if (!anotherIsOpen)
        openWearingOverlay();
}

// More than a test: an open wearing overlay is closed here, which makes its button a toggle. True
// tells the caller that the tap is used up or must be ignored.
bool BaseDressScene::flyoutButtonsHeld()
{
    if (overlays.wearing) {
        overlays.lockWearingOverlayButton = false;
        closeWearingOverlay();
        return true;
    }
    return overlays.lockWearingOverlayButton || (overlays.styleAdvice && overlays.styleAdvice->isBusy());
}

void BaseDressScene::openWearingOverlay()
{
    // Holds further taps from here until the overlay calls unlockDelegate, so a quick second tap
    // does not get as far as closing or reopening it.
    overlays.lockWearingOverlayButton = true;
    const Loan& entered = outfit.resubmission.loan;
    // The reference is to the wearingLoan copy, so filling in the kind of lender below leaves
    // outfit.loan as it was. If garment 50 from user 7 has kind -1 and the entered look had the
    // same loan with kind 2, the copy gets 2 and the loan itself keeps -1.
    Loan& loan = outfit.wearingLoan = outfit.loan;
    if (isResubmit() && loan.userType == -1 && loan.garmentId == entered.garmentId &&
        loan.fromUserId == entered.fromUserId)
        loan.userType = entered.userType;

    overlays.wearing = engine::make<WearingOverlay>(*this, wornClothes());
    overlays.wearing->unlockDelegate = [this] { overlays.lockWearingOverlayButton = false; };
    // Runs when the overlay has closed. The member is reset before the alerts are brought back, so
    // anything that checks for an open wearing overlay from there finds none.
    overlays.wearing->closeDelegate = [this] {
        outfit.wearingLoan = {};
        overlays.wearing.reset();
        onOverlayOpeningClosing(false);
    };
    presentFlyout(overlays.wearing);
    GuidedFlowManager::fireEvent("OPEN_WEARING_OVERLAY", "*");
}

} // namespace velloquin
