#include "Layouts/PopupScenes/Store/ConversionPopup.h"

#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/PopupScenes/Store/ConversionSceneData.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Services/BackKey.h"
#include "UI/Widgets/PlacableButton.h"
#include "Utilities/StringUtil.h"

#include <strings.h>

namespace velloquin {

REGISTER_SCENE(ConversionPopup);

namespace {

constexpr const char* kDiamondIcon = "icn_diamond";

void setIfPresent(PlacableLayout& popup, std::string_view path, const std::string& text)
{
    if (popup.hasPlacedElement(path))
        popup.setText(path, text, Fit::Shrink);
}

} // namespace

ConversionPopup::ConversionPopup()
{
    layoutName = "conversion";
    setKeypadEnabled(true);
}

void ConversionPopup::showTexts(PlacableLayout& popup, const ConversionSceneData& data)
{
    setIfPresent(popup, "txt_title", data.title);
    setIfPresent(popup, "txt_tip_1", data.firstTip);
    setIfPresent(popup, "txt_tip_2", data.secondTip);
    setIfPresent(popup, "txt_num_currency", data.currencyAmount.empty() ? "0" : data.currencyAmount);
}

void ConversionPopup::showIcons(PlacableLayout& popup, const ConversionSceneData& data, bool showsMissingDiamonds)
{
    if (data.iconName.empty())
        return;
    if (strcasecmp(data.iconName.c_str(), kDiamondIcon) != 0) {
        popup.setChildVisible("icn_diamond", false);
    } else {
        popup.setChildVisible("icn_diamond_small", false);
        if (!showsMissingDiamonds)
            popup.setChildVisible("txt_num_diamond", false);
    }
}

void ConversionPopup::onEnter()
{
    PopupScene::onEnter();
    const auto* data = sceneDataAs<ConversionSceneData>();
    if (!data) {
        // Departure: opened without its data (by a link or a tutorial's step, which name popups alone) the popup
        // offers nothing to buy, and its close button closes it, as the back key does: it was a blank frame whose
        // buttons were dead.
        if (hasPlacedElement("btn_action_2"))
            setChildVisible("btn_action_2", false);
        if (hasPlacedElement("btn_close")) {
            onTap("btn_close", &ConversionPopup::closePopup);
            setText("btn_close", StringUtil::getUpperString(localized("no")), Fit::Shrink);
        }
        return;
    }
    showTexts(*this, *data);
    setIfPresent(*this, "txt_num_diamond", data->diamondAmount.empty() ? "0" : data->diamondAmount);

    if (auto* action = findOptional<PlacableButton>("btn_action_2")) {
        action->setDoesSwallowTouch(true);
        if (data->buyHandler) {
            onTap("btn_action_2", &ConversionPopup::activateBtnClose);
            action->setLabel(data->actionLabel.empty() ? localized("yes") : data->actionLabel, Fit::Shrink);
        }
    }
    if (hasPlacedElement("btn_close") && data->closeHandler) {
        onTap("btn_close", data->closeHandler);
        setText("btn_close", data->closeLabel.empty() ? localized("no") : data->closeLabel, Fit::Shrink);
    }
    showIcons(*this, *data);
}

// Departure: the exit handler was the out-of-diamonds popup's alone. The cash popup calls it too, so that an opener
// whose purchase waits on this popup hears when it goes by any road (popped by the stack, or with all popups), and
// not only through its own two buttons.
void ConversionPopup::onExit()
{
    if (const auto* data = sceneDataAs<ConversionSceneData>(); data && data->exitHandler)
        data->exitHandler(nullptr);
    PopupScene::onExit();
}

void ConversionPopup::closePopup(engine::Node*)
{
    sceneStack().popPopup();
}

void ConversionPopup::activateBtnClose(engine::Node* sender)
{
    const auto* data = sceneDataAs<ConversionSceneData>();
    if (!data)
        return;
    // The handlers may replace the data's: keep this tap's.
    const TapHandler buy = data->buyHandler;
    const TapHandler second = data->secondBuyHandler;
    buy(sender);
    if (!second)
        return;
    if (auto* action = findOptional<PlacableButton>("btn_action_2")) {
        action->setLabel(localized("localization_buy"), Fit::Shrink);
        removeTapHandlers("btn_action_2");
        onTap("btn_action_2", second);
    }
}

void ConversionPopup::answerBackKey(PopupScene& popup, engine::Event* event)
{
    if (!handleBackKey(BackKeyKind::Popup, event, &popup))
        return;
    const auto* data = popup.sceneDataAs<ConversionSceneData>();
    if (data && data->closeHandler)
        data->closeHandler(data->owner);
    else if (data && data->buyHandler)
        data->buyHandler(data->owner);
    else
        // Departure: without either handler the rule asks the platform to quit the game. The popup closes as its close
        // button would instead: a popup opened without its data (by a link or a tutorial's step) quit the whole game
        // at a back key that only meant to leave it.
        sceneStack().popPopup();
}

void ConversionPopup::onBackKey(engine::Event* event)
{
    answerBackKey(*this, event);
}

} // namespace velloquin
