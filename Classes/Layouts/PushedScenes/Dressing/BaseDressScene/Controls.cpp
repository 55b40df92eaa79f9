// The buttons at the avatar's feet, and the look of the submit button.
#include "Avatar/Avatar.h"
#include "Engine/Actions/Actions.h"
#include "Engine/Base/Log.h"
#include "Layouts/Events/EventDataRestrictionHelper.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PushedScenes/Dressing/BaseDressScene/BaseDressScene.h"
#include "Network/WorkQueue.h"
#include "Platform/LocalizationManager.h"
#include "UI/Animation/AnimationManager.h"
#include "UI/Widgets/PlacableButton.h"

namespace velloquin {

using engine::Node;

namespace {

// How long the tuck button stays disabled after a tap.
constexpr float kTuckLockSeconds = 0.1f;
// How long undo or redo ignores further taps once a step has been carried out.
constexpr float kHistoryLockSeconds = 0.25f;

/// What slides beside the label of a submit button that is ready.
constexpr const char* kReadyArrow = "\uE015";
constexpr int kReadyArrowOffset = 5;
constexpr engine::Color4 kReadyGreen{84, 185, 108, 255};

void runAfter(Node& node, float seconds, std::function<void()> work)
{
    namespace actions = engine::actions;
    node.runAction(actions::sequence({actions::delay(seconds), actions::call(std::move(work))}));
}

/// A tutorial's submit button carries its hint until the outfit is ready.
void showHintOrReady(PlacableButton& button, const std::string& hintKey, bool ready)
{
    using engine::colors::kGrey;
    if (ready) {
        button.setLabel(localized("txt_im_ready"), Fit::Shrink, TextFlags::UpperCase);
        button.showDisabledState();
        button.enableTutorialState(true, kReadyArrow, kReadyArrowOffset, kGrey, PlacableButton::kDisabled, kGrey);
    } else {
        button.setLabel(localized(hintKey), Fit::Shrink);
        button.showNormalState();
        button.enableTutorialState(false);
    }
}

} // namespace

// Wires the buttons for either of two layouts: the plain one names each button directly, the other
// nests it in a panel with its own labels and icons. All three buttons start hidden and disabled
// until the avatar's state calls for them.
void BaseDressScene::setUpOutfitControls()
{
    const bool plain = presentation.useNewFilterLayout;
    const auto bind = [this](const char* path, void (BaseDressScene::*handler)(Node*)) {
        onSwallowedTap(path, handler);
        setVisibleAndEnabled(path, false);
        return findButton(path);
    };
    controls.tuckBtn = bind(plain ? "options.tuck" : "options.tuck.btn", &BaseDressScene::activateBtnToggleTuck);
    controls.undoBtn = bind(plain ? "options.btn_undo" : "options.undo.btn", &BaseDressScene::activateBtnUndo);
    controls.redoBtn = bind(plain ? "options.btn_redo" : "options.redo.btn", &BaseDressScene::activateBtnRedo);
    // The room works without them, but a layout that lacks them has lost the history.
    if (!controls.undoBtn || !controls.redoBtn)
        engine::logError("BaseDressScene: the layout " + layoutName + " has no undo or redo button");
    labelTuckButton(controls.btnTuckToggle);

    if (plain) {
        setLocalizedText("options.btn_undo", "undo", Fit::Shrink, TextFlags::UpperCase);
        setLocalizedText("options.btn_redo", "redo", Fit::Shrink, TextFlags::UpperCase);
    } else {
        controls.undoPanel = find("options.undo");
        controls.redoPanel = find("options.redo");
        // The undo panel has two label groups. setRedoShown shows txt_1 while redo is hidden and
        // txt_2 while it is out, which is why txt_2 starts hidden below and txt_1 does not.
        for (const std::string group : {"options.undo.txt_1", "options.undo.txt_2", "options.redo"}) {
            const bool redo = group == "options.redo";
            setLocalizedText(group + ".txt_label", redo ? "redo" : "undo", Fit::Shrink, TextFlags::UpperCase);
            setGlyph(group + ".txt_icn", redo ? "arrow_right" : "arrow_left");
        }
        for (const char* group : {"options.tuck", "options.undo", "options.undo.txt_2", "options.redo"})
            setChildVisible(group, false);
        // A room without a history keeps the panels out of the way of the avatar.
        if (!options().isUndoBtnEnabled) {
            allowTouch(controls.undoPanel.get(), false);
            allowTouch(controls.redoPanel.get(), false);
        }
    }
    // Recorded before any slide has moved the control, so that showRedoBtn can return it to its
    // proper place.
    if (const Node* redo = redoControl())
        controls.redoHome = redo->getPosition();
    // The meters show once a scene with an event has filled them.
    setChildVisible("unworn", false);
    setChildVisible("season", false);
}

// Tuck

void BaseDressScene::labelTuckButton(bool tucked)
{
    const char* label = presentation.useNewFilterLayout ? "options.tuck" : "options.tuck.txt_label";
    setLocalizedText(label, tucked ? "untuck" : "tuck", Fit::Shrink, TextFlags::UpperCase);
    if (!presentation.useNewFilterLayout)
        setGlyph("options.tuck.txt_icn", tucked ? "cancel" : "tick");
}

// Tucking needs an upper base, a lower outer garment and the avatar's consent. The hiding branch
// runs only for a visible button, so the tuck is not reset again on each call.
void BaseDressScene::shouldShowTuckBtn()
{
    const Avatar* avatar = getAvatar();
    if (!avatar)
        return;
    if (avatar->wearingSlot(kSlotUpperBase) && avatar->wearingSlot(kSlotLowerOuter) && avatar->canTuck())
        setBtnTuckVisible(true);
    else if (controls.tuckBtn && controls.tuckBtn->isVisible())
        setBtnTuckVisible(false);
}

// Hiding the button also untucks the avatar and clears the toggle, so no outfit stays tucked
// without a button to undo it. Showing it keeps the current toggle.
void BaseDressScene::setBtnTuckVisible(bool visible)
{
    if (!controls.tuckBtn)
        return;
    controls.tuckBtn->setVisibleAndEnabled(visible);
    setChildVisible("tuck", visible);
    if (!visible) {
        labelTuckButton(false);
        if (Avatar* avatar = getAvatar())
            avatar->setTuck(false, true);
        controls.btnTuckToggle = false;
        controls.tuckBtn->setToggled(false);
    } else if (presentation.useNewFilterLayout) {
        controls.tuckBtn->showActiveState();
    } else {
        controls.tuckBtn->setToggled(controls.btnTuckToggle);
    }
}

void BaseDressScene::setTuckInBtn(bool tuck)
{
    // Stored before shouldShowTuckBtn runs, since that may copy the toggle to the button, or clear
    // it again if the outfit cannot be tucked.
    controls.btnTuckToggle = tuck;
    labelTuckButton(tuck);
    if (Avatar* avatar = getAvatar())
        avatar->setTuck(tuck, true);
    shouldShowTuckBtn();
}

void BaseDressScene::activateBtnToggleTuck(Node*)
{
    Avatar* avatar = getAvatar();
    if (!avatar || !controls.tuckBtn)
        return;
    controls.btnTuckToggle = !controls.btnTuckToggle;
    // Stays disabled until delayButton runs, so quick taps cannot each add a step to the history.
    controls.tuckBtn->setEnabled(false);
    labelTuckButton(controls.btnTuckToggle);
    // A new step ends any redo, so the redo button leaves. This is asked before the save, while
    // the old history is still in place.
    if (avatar->canRedo())
        slideOutEffect();
    // The loan is saved with the step, because preformUndo hands the same three fields to the
    // avatar's undo.
    avatar->saveToHistory(outfit.loan.garmentId, outfit.loan.fromUserId, outfit.loan.userType);
    avatar->setTuck(controls.btnTuckToggle, true);
    setUndoVisible(avatar->canUndo());
    saveGarmentsInFileWorkOrder();
    runAfter(*this, kTuckLockSeconds, [this] { delayButton(); });
}

void BaseDressScene::delayButton()
{
    // The button may have been hidden during the delay, and then it must stay disabled.
    if (controls.tuckBtn->isVisible())
        controls.tuckBtn->setEnabled(true);
}

// Undo and redo

void BaseDressScene::activateBtnUndo(Node*)
{
    const Avatar* avatar = getAvatar();
    // The lock is taken last, so a tap refused by an earlier test does not leave it set. A second
    // tap finds it already true and is dropped.
    if (getIsSubmitting() || !avatar || !avatar->canUndo() || std::exchange(controls.lockCanUndo, true))
        return;
    // Nothing to redo yet means that this undo creates the first such step, so the redo button
    // comes out now.
    if (!avatar->canRedo())
        showRedoBtn();
    postWork(this, "undo_worker", &BaseDressScene::preformUndo);
}

void BaseDressScene::activateBtnRedo(Node*)
{
    const Avatar* avatar = getAvatar();
    // As with undo, the lock is the last test, and it is held until preformRedo's timer releases
    // it.
    if (avatar && avatar->canRedo() && !std::exchange(controls.lockCanRedo, true))
        postWork(this, "redo_worker", &BaseDressScene::preformRedo);
}

void BaseDressScene::preformUndo()
{
    if (Avatar* avatar = getAvatar()) {
        avatar->undo(outfit.loan.garmentId, outfit.loan.fromUserId, outfit.loan.userType);
        followHistory(*avatar);
    }
    // Outside the avatar test, so the lock is released even when there was no avatar to undo.
    runAfter(*this, kHistoryLockSeconds, [this] { controls.lockCanUndo = false; });
}

void BaseDressScene::preformRedo()
{
    if (Avatar* avatar = getAvatar()) {
        avatar->redo();
        // Asked after the redo. Following two undos, the first redo leaves a step and the button
        // stays; the second leaves none and the button slides out.
        if (!avatar->canRedo())
            slideOutEffect();
        followHistory(*avatar);
    }
    runAfter(*this, kHistoryLockSeconds, [this] { controls.lockCanRedo = false; });
}

/// The avatar has dressed itself from its history; the room catches up. A redo can bring back another person as
/// well as an undo can, so both bring the person icons in step, lest the tab mark a person the avatar no longer is.
void BaseDressScene::followHistory(const Avatar& avatar)
{
    const auto& history = avatar.getGarmentHistory();
    trackActiveGarmentIds();
    // A negative position turns into a huge unsigned number, so this one comparison rejects both
    // ends of the range.
    if (const auto step = static_cast<std::size_t>(avatar.getHistoryIter()); step < history.size())
        outfit.garmentIdsToAdd = history[step].garmentIds;

    updateIsUnownedBorrowed();
    updateGarmentSelectedStates();
    checkIsDecentButtonStates();
    activateStyleAlert(false, true);
    // Takes the tuck from the avatar, which the history has just changed, so that button and label
    // agree with it.
    setTuckInBtn(avatar.isTucked());
    updateUnwornAndSeasonBar();
    updateRestrictionsIcon();
    updateIfMakeupTab();
    trackActiveSkins();
    trackActivePerson();
    // Saved last, after the garments, skins and person have all been brought in step.
    saveGarmentsInFileWorkOrder();
}

void BaseDressScene::setUndoVisible(bool visible)
{
    if (!options().isUndoBtnEnabled)
        return;
    if (controls.undoBtn)
        controls.undoBtn->setVisibleAndEnabled(visible);
    if (controls.undoPanel)
        controls.undoPanel->setVisible(visible);
}

bool BaseDressScene::getUndoBtnShouldBeVisible()
{
    using Override = OutfitControls::Override;
    // An override answers one call only: reading it resets it to None, and the next call goes by
    // the avatar again.
    if (const Override answer = std::exchange(controls.undoVisibilityOverride, Override::None);
        answer != Override::None)
        return answer == Override::Visible;
    const Avatar* avatar = getAvatar();
    // Redo counts as well. With every step undone nothing is left to undo, but the redo control
    // sits with this button and is still needed.
    return avatar && (avatar->canUndo() || avatar->canRedo());
}

/// What slides out from behind the undo button.
Node* BaseDressScene::redoControl() const
{
    return controls.redoPanel ? controls.redoPanel.get() : controls.redoBtn.get();
}

void BaseDressScene::showRedoBtn()
{
    if (!controls.redoBtn || !options().isUndoBtnEnabled)
        return;
    // An interrupted slide may have left the control partway, so it is stopped and the control put
    // back before the new slide starts.
    stopRedoSlide();
    redoControl()->setPosition(controls.redoHome);
    setRedoShown(true);
    // In the layout with panels, the button takes no taps while it slides in; inAnimationFinished
    // enables it.
    if (controls.redoPanel)
        controls.redoBtn->setEnabled(false);
    slideRedo("undo_slide_in", &BaseDressScene::inAnimationFinished);
}

void BaseDressScene::inAnimationFinished()
{
    controls.redoBtn->setEnabled(true);
}

void BaseDressScene::slideOutEffect()
{
    if (!controls.redoBtn || !redoControl()->isVisible())
        return;
    // An undo tapped during the slide could call showRedoBtn and bring back the control that is
    // leaving, so undo is locked until outAnimationFinished.
    controls.lockCanUndo = true;
    stopRedoSlide();
    slideRedo("undo_slide_out", &BaseDressScene::outAnimationFinished);
}

void BaseDressScene::outAnimationFinished()
{
    setRedoShown(false);
    controls.lockCanUndo = false;
}

// Keeps the redo button, its panel, the undo labels and the undo toggle in step. Callers must have
// checked that the redo button exists.
void BaseDressScene::setRedoShown(bool shown)
{
    controls.redoBtn->setVisibleAndEnabled(shown);
    if (controls.redoPanel) {
        controls.redoPanel->setVisible(shown);
        setChildVisible("options.undo.txt_1", !shown);
        setChildVisible("options.undo.txt_2", shown);
    }
    if (controls.undoBtn && controls.undoBtn->isVisible()) {
        controls.undoBtn->setToggled(shown);
        controls.undoBtn->showNormalState();
    }
}

void BaseDressScene::slideRedo(const std::string& label, void (BaseDressScene::*finished)())
{
    controls.redoSlide = AnimationManager::getInstance()->createWithJSONFileName(
        "animation_undo", [this, finished](VQAnimation*) { (this->*finished)(); });
    if (controls.redoSlide)
        controls.redoSlide->setAnimActor(redoControl());
    // If the animation is missing or will not play, the end is reported at once. Otherwise a slide
    // out would leave the redo control showing and its lock on undo waiting for an end that never
    // comes.
    if (!controls.redoSlide || !controls.redoSlide->playAnimationLabel(label))
        (this->*finished)();
}

void BaseDressScene::stopRedoSlide()
{
    if (const auto slide = std::exchange(controls.redoSlide, nullptr))
        AnimationManager::getInstance()->killAnimation(slide);
}

// The submit button

void BaseDressScene::checkIsDecentButtonStates()
{
    const std::string& hintKey = options().textHintUntilDressed;
    const Avatar* avatar = getAvatar();
    PlacableButton* button = submission.button;
    if (sceneKind == SceneKind::CreateLook || !button || !avatar ||
        (hintKey.empty() && !options().showGreenSubmitBtnWhenDecent))
        return;

    using Rules = EventDataRestrictionHelper;
    // Ready means decent and meeting every restriction of the event: 3 rules met out of 3 is
    // ready, 2 out of 3 is not.
    const bool ready =
        avatar->getGarmentMissingToBeDecent().empty() &&
        Rules::verifyRules(getSceneEventID(), getWornGarments()) == Rules::numberOfRestrictions(getSceneEventID());
    // The hint takes precedence, so the green look appears only in rooms without one.
    if (!hintKey.empty()) {
        button->setLockActiveModeUntilTouchEnded(ready);
        showHintOrReady(*button, hintKey, ready);
    } else if (ready) {
        button->enableTutorialState(true, kReadyArrow, kReadyArrowOffset, kReadyGreen, PlacableButton::kNormal,
                                    engine::colors::kWhite);
    } else {
        button->enableTutorialState(false);
    }
}

// Updates the hint as a garment is added, judging by decency alone. The event's restrictions are
// weighed in checkIsDecentButtonStates.
void BaseDressScene::onAddGarmentHandler(Garment*)
{
    const Avatar* avatar = getAvatar();
    if (avatar && submission.button && !options().textHintUntilDressed.empty())
        showHintOrReady(*submission.button, options().textHintUntilDressed,
                        avatar->getGarmentMissingToBeDecent().empty());
}

} // namespace velloquin
