/*
 * Creates the one shared top bar on first use and takes it through entering, leaving, resizing and
 * teardown. Entering a scene parses the layout if needed, then runs setUpBar, which positions the
 * bar, binds its buttons and refreshes what it shows. A change of size throws the children away
 * and goes through parsing and setup again, so setup has to bear being repeated.
 */
#include "Layouts/HudTopLayout/HudTopLayout.h"

#include "Layouts/Account/SettingsLayout/SettingsLayout.h"
#include "Layouts/Hud/HudBottomLayout.h"
#include "Layouts/HudTopLayout/HudTopLayout3.h"
#include "Network/WorkQueue.h"
#include "Tutorials/GuidedFlowManager.h"
#include "Tutorials/GuidedFlowUtil.h"
#include "UI/Layout/Placer.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/WidgetTree.h"

namespace velloquin {
namespace {

// At 60 frames a second, the chat is polled on about every fourth frame.
constexpr float kChatTickSeconds = 1.0F / 15;

} // namespace

HudTopLayout* HudTopLayout::hudTopLayout = nullptr;

HudTopLayout::HudTopLayout()
    : PlacableLayout("hud"), chatTimer_([this](float dt) { chatClientUpdate(dt); }, kChatTickSeconds)
{
    listenForBackKey();
}

HudTopLayout::~HudTopLayout()
{
    removeUserDataObserver();
    removeMenu();
    // The count is static and outlives the bar; without this reset, setUpBar would write the old
    // number into the next bar's badge.
    SettingsLayout::alertCount = 0;
}

HudTopLayout* HudTopLayout::getInstance()
{
    if (!hudTopLayout) {
        // Stored before init runs, so that a call to hud() from within init finds this object and
        // does not build a second one.
        hudTopLayout = new HudTopLayout3;
        hudTopLayout->init();
    }
    return hudTopLayout;
}

void HudTopLayout::teardown()
{
    if (hudTopLayout) {
        // The release below gives up one reference only. Should a scene still hold the bar, the
        // destructor waits, so the callbacks and the observer are stopped here.
        hudTopLayout->unscheduleAllCallbacks();
        hudTopLayout->removeUserDataObserver();
        hudTopLayout->killCallbacks();
        std::exchange(hudTopLayout, nullptr)->release();
    }
    HudBottomLayout::teardown();
    resetSharedSession();
    forgetSelectedLanguage();
}

void HudTopLayout::parseLayout()
{
    parsing_ = true;
    PlacableLayout::parseLayout();
    parsing_ = false;
}

void HudTopLayout::setContentSize(engine::Size size)
{
    if (size == getContentSize())
        return;
    PlacableLayout::setContentSize(size);
    // A size set during parsing is only stored, since parsing again from here would recurse.
    if (parsing_ || !getPlacer())
        return;

    removeAllChildren();
    parseLayout();
    // Off screen, the new children wait for onEnter to set them up.
    if (isRunning())
        setUpBar();
}

void HudTopLayout::onEnter()
{
    parseIfEmpty();
    setUpBar();
    PlacableLayout::onEnter();
}

void HudTopLayout::setUpBar()
{
    if (const engine::Node* line = find("txt"))
        currency_.lineY = line->getPositionY();
    showChatAlert(false, 0, false);
    setUpCommonWidgets();
    setText("menu.notify.txt", SettingsLayout::alertCount);
    updateAlertTxt();
}

// The modern bar has neither the menu nor the chat button, since the bottom bar leads to both.
void HudTopLayout::setUpCommonWidgets()
{
    setAnchorPoint(engine::kAnchorBottomLeft);
    // The anchor is the lower left corner: in a window 1000 high, a bar of 120 sits at 880 and its
    // top edge meets the window's.
    setPosition(0, Placer::winHeight - getContentSize().height);

    if (hasPlacedElement("menu")) {
        setGlyph("menu.btn", "menu");
        onTap("menu.btn", &HudTopLayout::settingsBtnPressed);
        setChildVisible("menu.notify", false);
    }
    if (hasPlacedElement("chat")) {
        setGlyph("chat.btn", "people");
        onTap("chat.btn", &HudTopLayout::chatBtnPressed);
        setChildEnabled("chat.btn", false);
        if (!isChatEnabled())
            setChildVisible("chat", false);
    }
    if (PlacableButton* back = findButton("btn_back")) {
        back->setActivateHandler({this, &HudTopLayout::backBtnActivated});
        back->setDisabledSpinningWheel();
    }
    onTap("btn", &HudTopLayout::activateBtnDiamonds);
    setGlyph("btn_help", "help");
    onTap("btn_help", &HudTopLayout::activateHelpBtn);

    // Once the closet has an id, entering further scenes does not ask for it again.
    if (wardrobe.garmentDataId == Wardrobe::kNotFetched)
        getLatestUserGarments();
    showBackBtn(false);
    updateHUDItems();
    refreshUserInbox();
    showDiamondAlert(false);
}

void HudTopLayout::onExit()
{
    abortSlide();
    removeMenu();
    removeUserDataObserver();
    PlacableLayout::onExit();
}

void HudTopLayout::updateAllTextures()
{
    postWork(this, "android_hud_texture_update_worker", &HudTopLayout::updateTexture);
}

void HudTopLayout::updateTexture()
{
    updateAllTexturesOnNode(this);
}

void HudTopLayout::setIsHudVisible(bool visible)
{
    const std::string text = visible ? "true" : "false";
    // Written before the event fires, so that whatever the event starts reads the new value.
    if (auto* variables = GuidedFlowManager::getUtil())
        variables->sessionData()["isHudVisible"] = text;
    GuidedFlowManager::fireEvent("HUD_VISIBLE", text);
}

} // namespace velloquin
