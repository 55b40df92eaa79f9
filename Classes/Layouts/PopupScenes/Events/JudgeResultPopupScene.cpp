/*
 * Shows what the player has earned from voting, an instant event or another event, and leads on
 * from there. On entry the amounts and the mode are copied from the popup data into members, and
 * the buttons, the reward icons and the back key all go by these. The layout has room for two
 * amounts, so the icons are moved or hidden to match the ones shown.
 */
#include "Layouts/PopupScenes/Events/JudgeResultPopupScene.h"

#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Events/JudgeResultSceneData.h"
#include "Layouts/PopupScenes/Framework/GenericPopupSceneData.h"
#include "Layouts/PushedScenes/Events/JudgeLevelOne.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Services/BackKey.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/Quad.h"
#include "Utilities/StringUtil.h"

#include <cmath>
#include <utility>

namespace velloquin {

REGISTER_SCENE(JudgeResultPopupScene);

JudgeResultPopupScene::JudgeResultPopupScene()
{
    // Without this the popup would not receive the back key that onBackKey handles.
    setKeypadEnabled(true);
}

bool JudgeResultPopupScene::init()
{
    return sceneDataAs<JudgeResultSceneData>() && PopupScene::init();
}

// The boost doubles the cash, so the bonus equals the amount itself: 50 reads "50", and with the
// boost and a bonus text of "extra" it reads "50( +50 extra )".
std::string JudgeResultPopupScene::cashAmountText(int cash, bool walletBoosted)
{
    if (!walletBoosted)
        return std::to_string(cash);
    // The bonus text comes from the server, so it is added after formatting rather than pasted into the format.
    return StringUtil::format("%d( +%d ", cash, cash) + localized("localization_bonus") + " )";
}

void JudgeResultPopupScene::onEnter()
{
    const auto* data = sceneDataAs<JudgeResultSceneData>();
    if (data) {
        parseIfEmpty();
        // These members have to be filled before setUpButtons and showRewards, which read them and
        // not the popup data.
        tickets_ = data->ticketsReward;
        cash_ = data->cashReward;
        diamonds_ = data->diamondsReward;
        mode_ = data->mode;
        setUpButtons();
        showRewards();
        setText("header.txt_title", data->title, Fit::Shrink);
        setText("txt", data->body, Fit::Shrink);
        setText("txt_reward_title", data->rewardTitle, Fit::Shrink);
        if (cash_ == 0 && tickets_ == 0)
            setChildVisible("txt_reward_title", false);
        setVisibleAndEnabled("btn_pin", false);
    }
    // The base class enters last, when the panel already has its final texts and buttons.
    PopupScene::onEnter();
}

void JudgeResultPopupScene::setUpButtons()
{
    if (mode_ == JudgeResultSceneData::kVoting) {
        onTap("btn_action_1", &JudgeResultPopupScene::activateBtnClose);
        // With tickets won the button reads as an exit, otherwise as a plain confirmation. The
        // action is the same for both.
        setLocalizedText("btn_action_1", tickets_ > 0 ? "exit" : "localization_ok", Fit::Shrink);
        setChildEnabled("btn_action_1", true);
    } else {
        setVisibleAndEnabled("btn_action_1", false);
    }

    onTap("btn_action_2", &JudgeResultPopupScene::activateContinueBtn);
    setChildEnabled("btn_action_2", true);
    if (mode_ == JudgeResultSceneData::kVoting) {
        setLocalizedText("btn_action_2", "localization_vote_more", Fit::Shrink);
        setVisibleAndEnabled("btn_more", false);
        closeUpUnderButtons();
    } else if (mode_ == JudgeResultSceneData::kInstantEvent) {
        setLocalizedText("btn_action_2", "localization_back_to_events", Fit::Shrink);
    } else {
        setLocalizedText("btn_action_2", "localization_close", Fit::Shrink);
        // The first button is hidden in this variant, so the second moves to its horizontal place.
        // A hidden button still has a position to read.
        if (auto* first = find("btn_action_1"); first && hasPlacedElement("btn_action_2"))
            find("btn_action_2")->setPositionX(first->getPositionX());
    }

    if (hasPlacedElement("btn_more")) {
        setLocalizedText("btn_more", "localization_earn_cash", Fit::Shrink);
        onTap("btn_more", &JudgeResultPopupScene::activateGetMoreCashBtn);
    }
}

/// The earn-cash link, hidden in the voting variant, would leave a blank band at the foot of the panel: the panel ends
/// under the two buttons instead, keeping its top where it was, and stays centred.
void JudgeResultPopupScene::closeUpUnderButtons()
{
    // All four parts are needed for the sums below. If one is missing, the panel keeps its full
    // height.
    engine::Node* panel = findOptional("container");
    auto* background = findOptional<Quad>("bg_quad");
    engine::Node* buttons = findOptional("btn_action_2");
    engine::Node* link = findOptional("btn_more");
    if (!panel || !background || !buttons || !link)
        return;
    // The distance between the lower edges of buttons and link: with the buttons ending at 100 and
    // the link at 40, the band is 60. A link that does not reach below the buttons leaves nothing
    // to cut off.
    const float band = buttons->getBoundingBox().minY() - link->getBoundingBox().minY();
    if (band <= 0)
        return;
    // The top edge is noted before the size changes, because resizing moves it unless the
    // background is anchored at its top. If it was at 500 and then lies at 470, the background is
    // raised by 30.
    const float top = background->getBoundingBox().maxY();
    background->setSize({background->getScaledWidth(), background->getScaledHeight() - band});
    background->setPositionY(background->getPositionY() + top - background->getBoundingBox().maxY());
    // Cutting 60 off the bottom moves the middle of the panel up by 30, so the panel goes down by
    // half the band. Rounding keeps it on whole units.
    panel->setPositionY(panel->getPositionY() - std::round(band / 2));
}

// "txt_cash" is the first place and "txt_diamond" the second, whatever they hold: with tickets and
// cash, the tickets stand in "txt_cash" and the cash in "txt_diamond".
void JudgeResultPopupScene::showRewards()
{
    const std::string cash = cashAmountText(cash_, hud().isWalletBuffActive());
    // Puts one icon where another stands. If either is missing from the layout, nothing moves.
    const auto moveTo = [this](const char* icon, const char* place) {
        if (engine::Node* moved = find(icon); moved && hasPlacedElement(place))
            moved->setPosition(find(place)->getPosition());
    };

    // The pairs are tested before the single amounts, which would otherwise match first and hide
    // the second one. When all three are won, this branch takes tickets and cash, and the diamonds
    // are not shown.
    if (tickets_ > 0 && cash_ > 0) {
        setText("txt_cash", tickets_);
        setText("txt_diamond", cash);
        // The cash amount stands in the second place here, so its icon moves there and the diamond
        // icon makes room.
        moveTo("icn_cash_1", "icn_diamond");
        setChildVisible("icn_diamond", false);
    } else if (cash_ > 0 && diamonds_ > 0) {
        setText("txt_cash", cash);
        setText("txt_diamond", diamonds_);
        setChildVisible("icn_tickets_1", false);
    } else if (tickets_ > 0 && diamonds_ > 0) {
        setText("txt_cash", tickets_);
        setText("txt_diamond", diamonds_);
        setChildVisible("icn_cash_1", false);
    } else if (tickets_ > 0) {
        setText("txt_cash", tickets_);
        setChildVisible("txt_diamond", false);
        setChildVisible("icn_cash_1", false);
        setChildVisible("icn_diamond", false);
    } else if (cash_ > 0 || diamonds_ > 0) {
        // One amount alone stands in the first place, after its own icon; the rest is hidden.
        setText("txt_cash", cash_ > 0 ? cash : std::to_string(diamonds_));
        // A lone amount of cash or diamonds takes the ticket icon's place in front of the first
        // text.
        moveTo(cash_ > 0 ? "icn_cash_1" : "icn_diamond", "icn_tickets_1");
        setChildVisible(cash_ > 0 ? "icn_diamond" : "icn_cash_1", false);
        setChildVisible("icn_tickets_1", false);
        setChildVisible("txt_diamond", false);
    }
}

void JudgeResultPopupScene::activateBtnClose(engine::Node*)
{
    // The switch to the events is requested before the popup goes.
    SwitchSceneManager::switchScene(SceneType::Events);
    sceneStack().popPopup(false);
}

void JudgeResultPopupScene::activateContinueBtn(engine::Node* sender)
{
    if (auto* button = dynamic_cast<PlacableButton*>(sender))
        button->setEnabled(false);
    if (mode_ == JudgeResultSceneData::kVoting) {
        // The popup is taken off first, then the voting scene is reset for the next round. If the
        // current scene is of another type, the cast gives null and nothing is reset.
        sceneStack().popPopup(false);
        if (auto* voting = dynamic_cast<JudgeLevelOne*>(sceneStack().currentScene.get()))
            voting->resetJugdingScene();
    } else if (mode_ == JudgeResultSceneData::kInstantEvent) {
        // Takes the current scene off, whatever its name.
        sceneStack().popScene("EventPage");
        sceneStack().popPopup(false);
    } else {
        sceneStack().popPopup(false);
    }
}

void JudgeResultPopupScene::activateGetMoreCashBtn(engine::Node*)
{
    hud().resetPopupWatchCount();
    auto data = engine::make<GenericPopupSceneData>();
    data->setPopupSize(static_cast<GenericPopupSceneData::PopupHeight>(0));
    // The earning popup replaces this one, so closing it does not lead back to a result already
    // seen.
    sceneStack().pushPopup("IAPPlusEarnPopup", "generic", data, kReplacePrevious);
}

void JudgeResultPopupScene::onBackKey(engine::Event* event)
{
    // A second press while the first is still being handled is dropped. The flag is lowered again
    // at the end, on every path that raised it.
    if (std::exchange(handlingBackKey_, true))
        return;
    if (handleBackKey(BackKeyKind::Popup, event, this)) {
        // The back key does what the matching button would do: in voting it leaves for the events,
        // in the other modes it continues. The button is passed along as the sender, and a missing
        // one is harmless because the cast in activateContinueBtn accepts null.
        if (mode_ != JudgeResultSceneData::kVoting)
            activateContinueBtn(findOptional("btn_action_2"));
        else
            activateBtnClose(findOptional("btn_action_1"));
    }
    handlingBackKey_ = false;
}

} // namespace velloquin
