#include "Layouts/PopupScenes/Store/DiamondExchangePopup.h"

#include "Data/Json/GameJSONValue.h"
#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"
#include "Layouts/PopupScenes/Store/DiamondExchangePopupSceneData.h"
#include "Network/ServerCall.h"
#include "Platform/DeviceInfo.h"
#include "Platform/LocalizationManager.h"
#include "Tutorials/GuidedFlowManager.h"
#include "UI/Layout/LayoutHelper.h"
#include "UI/Layout/Placer.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"
#include "Utilities/StringUtil.h"

namespace velloquin {

REGISTER_SCENE(DiamondExchangePopup);

namespace {

const std::vector<IAPPlusEarnPopup::moduleData>& packagesOf(const DiamondExchangePopup& popup)
{
    static const std::vector<IAPPlusEarnPopup::moduleData> none;
    const auto* data = popup.sceneDataAs<DiamondExchangePopupSceneData>();
    return data ? data->getSubModuleData() : none;
}

} // namespace

void DiamondExchangePopup::onEnter()
{
    parseIfEmpty();
    if (auto* data = sceneDataAs<DiamondExchangePopupSceneData>())
        data->setupButtonByIndex(1, StringUtil::getUpperString(localized("cancel")),
                                 {this, &DiamondExchangePopup::activateBtnClose});
    GenericPopup::onEnter();
    createModules();
}

void DiamondExchangePopup::addFixedSpacer()
{
    const float height = static_cast<float>(DeviceInfo::isDevicePhone() ? 20 : 40) * Placer::getMinScale();
    getScrollView()->addData(
        LayoutHelper::getInstance()->addGenericSpacer(true, height, getScrollView()->getContentSize().width));
}

void DiamondExchangePopup::createModules()
{
    PlacableScrollView* list = getScrollView();
    const auto& packages = packagesOf(*this);
    for (size_t index = 0; index < packages.size(); ++index) {
        const IAPPlusEarnPopup::moduleData& package = packages[index];
        PlacableLayout* row = createAndParseLayout("iap_item_2");
        // Two to a line: a fixed spacer before the first package and every second one after it.
        if (index % 2 == 0)
            addFixedSpacer();
        list->addData(LayoutHelper::getInstance()->addGenericSpacer(false, row->getContentSize().height, 0));
        list->addData(row);

        if (row->hasPlacedElement("txt_title"))
            row->setText("txt_title", package.getTitle(), Fit::Shrink);
        for (const char* hidden : {"txt_subtitle", "txt_price_alt", "txt_message"}) {
            if (row->hasPlacedElement(hidden))
                row->setChildVisible(hidden, false);
        }
        if (row->hasPlacedElement("txt_price"))
            row->setText("txt_price", package.getDescText2(), Fit::Shrink);
        if (row->hasPlacedElement("txt_optional"))
            row->setText("txt_optional", package.getDescText3(), Fit::Shrink);
        if (auto* button = row->findOptional<PlacableButton>("btn")) {
            button->setTag(static_cast<int>(index));
            row->onTap("btn", {this, &DiamondExchangePopup::activatePackage});
        }
        if (auto* picture = row->findOptional<DynamicButton>("img")) {
            picture->setURLAndVersion(package.getImage(), package.getVersion());
            picture->startDownload();
        }
    }
    addFixedSpacer();
    resizePopupToContent();
}

void DiamondExchangePopup::activateBtnClose(engine::Node* sender)
{
    GenericPopup::activateBtnClose(sender);
}

// Converting

void DiamondExchangePopup::activatePackage(engine::Node* sender)
{
    if (pendingRequest_ || !sender)
        return;
    packageIndex_ = sender->getTag();
    showConvertConfirmation();
}

void DiamondExchangePopup::showConvertConfirmation()
{
    const auto& packages = packagesOf(*this);
    if (packageIndex_ < 0 || packageIndex_ >= static_cast<int>(packages.size()))
        return;
    enableButtons(false);
    showConfirmation({.title = localized("confirm_purchase_title"),
                      .body = packages[packageIndex_].getDescText1(),
                      .yesLabel = localized("localization_purchase_ok"),
                      .noLabel = localized("cancel"),
                      .yesHandler = {this, &DiamondExchangePopup::convertYes},
                      .noHandler = {this, &DiamondExchangePopup::convertNo}});
}

void DiamondExchangePopup::convertNo(engine::Node*)
{
    sceneStack().popPopup();
    enableButtons(true);
}

void DiamondExchangePopup::convertYes(engine::Node*)
{
    sceneStack().popPopup(true);
    makeConvertCall();
}

void DiamondExchangePopup::closeConfirmation(engine::Node*)
{
    sceneStack().popPopup();
    enableButtons(true);
}

void DiamondExchangePopup::makeConvertCall()
{
    const auto& packages = packagesOf(*this);
    if (pendingRequest_ || packageIndex_ < 0 || packageIndex_ >= static_cast<int>(packages.size())) {
        enableButtons(true);
        return;
    }
    pendingRequest_ = true;
    enableButtons(false);
    droppedCalls_.listen(this, [this](const std::string& action) {
        if (action == "ConvertDiamonds")
            conversionDropped();
    });
    callServer(this, "ConvertDiamonds", {{"package_name", packages[packageIndex_].getProductName()}},
               &DiamondExchangePopup::convertCallbackHandler);
}

void DiamondExchangePopup::convertCallbackHandler(const GameJSONValue& data, bool success, bool handled)
{
    droppedCalls_.stop();
    packageIndex_ = -1;
    pendingRequest_ = false;
    if (!success && data.HasMember("instruction_set_ids")) {
        sceneStack().popAllPopup(false, true);
        GuidedFlowManager::singleton()->proccessIncommingInstructionIds(data["instruction_set_ids"]);
        return;
    }
    // A refusal that the server's notice has told already: its dialog would say nothing, the reply having no words
    // of its own, and the packages wait behind it.
    if (!success && handled) {
        enableButtons(true);
        return;
    }
    // Departure: closed by another hand while the conversion was out (every popup at once, for a link or a server's
    // instruction), the exchange may still be sliding out when the reply comes. The conversion counts, but no dialog
    // says how it went: it came up over where the player had been taken, and its button called into the freed exchange.
    if (!sceneStack().isOnStack(this))
        return;
    showConfirmation({.title = data["title"].GetString(),
                      .body = data["message"].GetString(),
                      .yesLabel = localized("ok"),
                      .yesHandler = {this, &DiamondExchangePopup::closeConfirmation},
                      .centerText = true,
                      .bodyFitType = Fit::Shrink,
                      .bodyHorizontalAlignment = engine::TextHAlignment::Center});
}

void DiamondExchangePopup::enableButtons(bool enabled)
{
    if (PlacableScrollView* list = getScrollView()) {
        if (enabled)
            list->enableTouchofChildren(true);
        else
            list->disableTouchofChildren(true);
    }
    GenericPopup::enableButtons(enabled);
}

// No reply will come, as after a return from the background that dropped it: the conversion is over, and the packages
// answer again.
void DiamondExchangePopup::conversionDropped()
{
    droppedCalls_.stop();
    packageIndex_ = -1;
    pendingRequest_ = false;
    enableButtons(true);
}

void DiamondExchangePopup::onApplicationWillEnterForeground()
{
    // Departure: a conversion that the background cut short is not sent again. The server may have made it before
    // its reply was lost, and would then have exchanged the player's diamonds twice; a dropped conversion gives the
    // packages back instead (conversionDropped), and one that is still on its way is answered as usual.
}

} // namespace velloquin
