#include "Layouts/PopupScenes/Store/FirstIAPPopup.h"

#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PushedScenes/Dressing/BaseDressScene/BaseDressScene.h"
#include "Layouts/PushedScenes/Framework/LevelOneData.h"
#include "Layouts/Shell/GameApplication.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Preferences.h"
#include "Platform/Services/BackKey.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"

namespace velloquin {

REGISTER_SCENE(FirstIAPPopup);

namespace {

/// The rows of the message that the offer opens with, and the picture of its currency.
constexpr int kFirstInfoRow = 1;
constexpr int kLastInfoRow = 4;
/// The row that leads to the daily allowance (diamonds) or to an event (cash); shown only while the allowance can
/// be claimed.
constexpr int kAllowanceRow = 0;

} // namespace

FirstIAPPopupSceneData::~FirstIAPPopupSceneData()
{
    handlers = {};
    isCash = false;
    fallback = nullptr;
}

engine::Ref<FirstIAPPopupSceneData>
FirstIAPPopupSceneData::getDefaultDataAndShowPopup(bool isCash, bool show, engine::Ref<ConversionSceneData> fallback)
{
    const std::string currency = isCash ? "cash" : "diamonds";
    auto data = engine::make<FirstIAPPopupSceneData>();
    data->isCash = isCash;
    data->fallback = std::move(fallback);
    data->subtitle = localized("first_iap_subtitle_" + currency);
    data->description = localized("first_iap_description_" + currency);
    data->setText(localized("first_iap_title_" + currency), {}, localized("first_iap_footnote_" + currency));
    for (int row = kFirstInfoRow; row <= kLastInfoRow; ++row)
        data->rowTexts[row - 1] = localized("first_iap_info" + std::to_string(row) + "_" + currency);
    // Every row carries the same label; only the row texts tell the choices apart.
    data->buttonLabels.fill(localized("first_iap_btn_label1"));
    if (!show)
        return data;
    sceneStack().pushPopup("FirstIAPPopup", "generic", data, {});
    return nullptr;
}

std::string FirstIAPPopup::preferenceKey(bool isCash)
{
    return (isCash ? "first_iap_cash_" : "first_iap_diamonds_") + HudTopLayout::getCachedUserIDAsString();
}

bool FirstIAPPopup::shouldShowPopup(bool isCash)
{
    return !getPrefsBool(preferenceKey(isCash));
}

bool FirstIAPPopup::isStylingForEvent()
{
    const auto* scene = sceneStack().currentSceneAs<BaseDressScene>();
    return scene && scene->isEventStyleScene();
}

PlacableLayout* FirstIAPPopup::createSpacer()
{
    return createAndParseLayout("generic_spacer");
}

PlacableLayout* FirstIAPPopup::createDivider()
{
    return createAndParseLayout("generic_divider");
}

PlacableLayout* FirstIAPPopup::createButton(const std::string& rowText, const std::string& buttonLabel,
                                            const TapHandler& handler)
{
    PlacableLayout* row = createAndParseLayout("generic_btn_alt");
    row->setText("txt", rowText, Fit::Shrink);
    row->setText("btn", buttonLabel, Fit::Shrink);
    row->onTap("btn", handler);
    return row;
}

void FirstIAPPopup::onEnter()
{
    GenericPopup::onEnter();
    auto* data = sceneDataAs<FirstIAPPopupSceneData>();
    if (!data)
        return;

    // Seen once it is shown, whichever way the player leaves it.
    setPrefsBool(preferenceKey(data->isCash), true);
    const std::array<TapHandler, FirstIAPPopupSceneData::kRows> handlers = handlersOf(*data);

    PlacableScrollView* list = getScrollView();
    list->addData(createSpacer());
    list->addData(createMessage(*data));
    list->addData(createSpacer());
    for (int row = 0; row < FirstIAPPopupSceneData::kRows; ++row) {
        if (data->buttonLabels[row].empty() || !handlers[row])
            continue;
        if (row == kAllowanceRow && !hud().getCanClaimAllowance())
            continue;
        list->addData(createDivider());
        list->addData(createButton(data->rowTexts[row], data->buttonLabels[row], handlers[row]));
    }
    list->addData(createDivider());
    list->addData(createSpacer());
    resizePopupToContent();
}

void FirstIAPPopup::onExit()
{
    GenericPopup::onExit();
}

// Departure: the rule writes the defaults into the data's empty handlers. The data outlives this popup, which the stack
// builds anew from it once a popup that took its place closes (the store that a link opens over it, for one); its
// choices then called into the popup that had gone. The opener's own handlers still come first; the defaults belong to
// the popup that shows them.
std::array<TapHandler, FirstIAPPopupSceneData::kRows> FirstIAPPopup::handlersOf(const FirstIAPPopupSceneData& data)
{
    using Handler = void (FirstIAPPopup::*)(engine::Node*);
    const std::array<Handler, 4> cash{&FirstIAPPopup::gotoChallenge, &FirstIAPPopup::gotoNormalFlow,
                                      &FirstIAPPopup::gotoNormalFlow, &FirstIAPPopup::gotoEarnPopup};
    const std::array<Handler, 4> diamonds{&FirstIAPPopup::gotoDailyAllowence, &FirstIAPPopup::gotoNormalFlow,
                                          &FirstIAPPopup::gotoLimitedChallenges, &FirstIAPPopup::gotoEarnPopup};
    const auto& defaults = data.isCash ? cash : diamonds;
    std::array<TapHandler, FirstIAPPopupSceneData::kRows> handlers = data.handlers;
    // The fifth row has no default, and stays out unless an opener gives it a handler.
    for (size_t row = 0; row < defaults.size(); ++row) {
        if (!handlers[row])
            handlers[row] = TapHandler(this, defaults[row]);
    }
    return handlers;
}

PlacableLayout* FirstIAPPopup::createMessage(const FirstIAPPopupSceneData& data)
{
    PlacableLayout* message = createAndParseLayout("generic_msg_advanced");
    message->setText("txt_title", data.subtitle, Fit::Shrink);
    message->setText("txt_description", data.description, Fit::GrowHeight, TextFlags::Keep);
    // The row's own mark belongs to an entered look; here the currency's picture stands alone.
    message->setChildVisible("tick", false);
    message->setChildVisible("tick_bg", false);
    if (auto* picture = message->findOptional<DynamicButton>("img")) {
        const std::string url =
            data.isCash ? readField(&GameDataObject::outOfCashUrl) : readField(&GameDataObject::outOfDiamondsUrl);
        picture->setURLAndVersion(url, 0);
        picture->startDownload();
        picture->setIsTouchEnabled(false);
    }
    return message;
}

// Choices. Each closes the offer first.

void FirstIAPPopup::closePopup(engine::Node*)
{
    sceneStack().popPopup(true);
}

void FirstIAPPopup::gotoChallenge(engine::Node* sender)
{
    const bool dressingForEvent = isStylingForEvent();
    closePopup(sender);
    if (dressingForEvent)
        return;
    auto data = engine::make<LevelOneData>();
    data->gotoFirstAvailableEventDetails = true;
    SwitchSceneManager::switchScene(SceneType::Events, data);
}

// A new player short of money in the tutorial's own event stays in its room: the tutorial goes on there, with the
// purchase or without the piece, and on another screen, with the bars it holds, she could neither go on nor come back.
// Outside the tutorial these rows lead away as they always have.
void FirstIAPPopup::gotoDailyAllowence(engine::Node* sender)
{
    const bool tutorialRoom = isStylingForEvent() && GameApplication::isUserInTutorial();
    closePopup(sender);
    if (tutorialRoom)
        return;
    SwitchSceneManager::switchScene(SceneType::Inbox);
}

void FirstIAPPopup::gotoLimitedChallenges(engine::Node* sender)
{
    const bool tutorialRoom = isStylingForEvent() && GameApplication::isUserInTutorial();
    closePopup(sender);
    if (tutorialRoom)
        return;
    SwitchSceneManager::switchScene(SceneType::Events);
}

void FirstIAPPopup::gotoNormalFlow(engine::Node* sender)
{
    // The data goes with the popup: hold it while the next popup is pushed.
    const engine::Ref<FirstIAPPopupSceneData> data = sceneDataAs<FirstIAPPopupSceneData>();
    closePopup(sender);
    if (!data || !data->fallback)
        return;
    if (data->isCash)
        sceneStack().pushPopup("ConversionPopup", "conversion", data->fallback, {.hidePrevious = true});
    else
        sceneStack().pushPopup("ConversionOutOfDiamondsPopup", "conversion_diamonds", data->fallback,
                               {.hidePrevious = true});
}

void FirstIAPPopup::gotoEarnPopup(engine::Node* sender)
{
    closePopup(sender);
    hud().resetPopupWatchCount();
    auto data = engine::make<GenericPopupSceneData>();
    data->setPopupSize(GenericPopupSceneData::PopupHeight::Large);
    sceneStack().pushPopup("IAPPlusEarnPopup", "generic", data, kReplacePrevious);
}

void FirstIAPPopup::onBackKey(engine::Event* event)
{
    // The offer stays until the player picks a way or closes it; the key is taken and does nothing else.
    handleBackKey(BackKeyKind::Popup, event, this);
}

} // namespace velloquin
