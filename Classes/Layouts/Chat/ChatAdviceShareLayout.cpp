/*
 * Builds the chat's card for one request for advice from the cached model, and fetches the model
 * when it is absent. Entering the stage runs initializeLayout; without the model it asks the
 * server, and a successful reply posts initializeLayout again, until the card stands or the
 * attempts are used up. cardLayout tells the two states apart: while it is null, the next entry
 * tries again, and refreshLayout has nothing to write. Once built, the card's taps open the advice
 * popup, and the wheel over the picture goes when the image arrives or the row leaves.
 */
#include "Layouts/Chat/ChatAdviceShareLayout.h"

#include "Data/Json/GameJSONValue.h"
#include "Data/Models/Events/EventDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/Profiles/AdviceDataObject.h"
#include "Layouts/Chat/ChatRowPictures.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Chat/ModalAdvicePopupSceneData.h"
#include "Network/ServerCall.h"
#include "Network/WorkQueue.h"
#include "Platform/LocalizationManager.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/PlacableContainer.h"
#include "UI/Widgets/PlacableLabel.h"
#include "UI/Widgets/SpinningWheelLayout.h"

namespace velloquin {

namespace {

constexpr const char* kInitializingAdvice = "initializing_advice";
/// Up to this many answers the card asks for more, with its alert.
constexpr int kCountedAdvices = 2;

// Values copied out of the advice, so that the hold on the model ends with the inner block, before
// any part of the card is built.
struct AdviceCard {
    std::string firstUrl;
    int count = 0;
    std::int32_t askerId = 0;
    std::string eventName;
};

} // namespace

ChatAdviceShareLayout::ChatAdviceShareLayout(const std::string& layout, long advice, std::string& asker)
    : PlacableLayout(layout), adviceId(static_cast<std::int32_t>(advice)), askerName(asker)
{}

void ChatAdviceShareLayout::parseLayout()
{
    PlacableLayout::parseLayout();
}

void ChatAdviceShareLayout::onEnter()
{
    parseIfEmpty();
    // A row that comes back with its card keeps it; only one that was not built yet tries again.
    if (!cardLayout)
        initializeLayout();
    PlacableLayout::onEnter();
}

void ChatAdviceShareLayout::onExit()
{
    removeLoadingImage();
    PlacableLayout::onExit();
}

void ChatAdviceShareLayout::initializeLayout()
{
    AdviceCard card;
    {
        const auto advice = readModel<AdviceDataObject>(adviceId);
        if (!advice) {
            // Five requests at most: a sixth run without the model returns without asking. The
            // count belongs to the row and is not reset when it enters again.
            if (fetchAttempts < kMaxAdviceFetches) {
                ++fetchAttempts;
                checkForAction();
            }
            return;
        }
        // A request may have no pictures, and front() on an empty list is undefined.
        card.firstUrl = advice->urls.empty() ? std::string() : advice->urls.front();
        card.count = advice->numOfAdvices;
        card.askerId = advice->userId;
        card.eventName = readField(advice->eventId, &EventDataObject::moduleHeaderTitle);
    }
    // Without the place for it no card is made, and cardLayout stays as it was.
    engine::Node* content = findOptional("content");
    if (!content)
        return;
    // Takes a card from an earlier run away first, or the two would lie over each other.
    if (cardLayout)
        cardLayout->removeFromParent();
    cardLayout = engine::create<PlacableLayout>("chat_advice");
    // Set before the parse, so that the card is not laid out to the size of the screen.
    cardLayout->stretchToScreen = false;
    cardLayout->parseLayout();
    content->addChild(cardLayout);
    PlacableLayout& layout = *cardLayout;

    if (auto* container = layout.findOptional<PlacableContainer>("avatar_container")) {
        container->clipToScreenRect = true;
        if (!loadingImage) {
            loadingImage = SpinningWheelLayout::create(container->getContentSize(), SpinningWheelLayout::kWidgetScale);
            if (loadingImage)
                container->addChild(loadingImage, 1000);
        }
    }
    layout.setText("txt_event_title", card.eventName, Fit::Shrink);
    layout.setText("txt_advice_title", localized("chat_advice_share_title", askerName), Fit::Shrink);
    showAdviceCount(layout, card.count);
    if (auto* picture = layout.findOptional<DynamicButton>("avatar_placeholder")) {
        chat_rows::startPictureDownload(picture, card.firstUrl, {.avatarPicture = true, .fill = true, .noMargin = true},
                                        {this, &ChatAdviceShareLayout::imageLoaded});
        // The wheel in the container already shows the wait, so the picture gives up its own.
        picture->removeSpinningWheel();
    }
    if (auto* button = layout.findOptional<PlacableButton>("btn_advice")) {
        button->setActivateHandler({this, &ChatAdviceShareLayout::activateModalAdvicePopup});
        button->setSwallowTouches(true);
        // The one who asked gets the label for reading the answers, everyone else the one for
        // giving advice. Both open the same popup.
        const bool asker = card.askerId == HudTopLayout::getCachedUserID();
        button->setLabel(localized(asker ? "view_advice" : "give_advice"), Fit::Shrink);
    }
    // A second touch area with the same action as the labelled button.
    if (auto* button = layout.findOptional<PlacableSprite>("btn")) {
        button->setActivateHandler({this, &ChatAdviceShareLayout::activateModalAdvicePopup});
        button->setSwallowTouches(true);
    }
}

void ChatAdviceShareLayout::showAdviceCount(PlacableLayout& card, int count)
{
    // With 2 answers the card shows the count and the alert; with 3 it changes to the other text
    // and the alert goes. The number is handed to both texts.
    const bool many = count > kCountedAdvices;
    if (card.findOptional<PlacableLabel>("txt_advice_num")) {
        card.setText("txt_advice_num",
                     localized(many ? "chat_advice_received_max" : "chat_advice_received_count", count), Fit::Shrink);
    }
    if (card.hasPlacedElement("icn_alert"))
        card.setChildVisible("icn_alert", !many);
}

void ChatAdviceShareLayout::refreshLayout()
{
    // A row without its card needs no refresh, since the build writes the count that the model
    // holds then.
    if (!cardLayout || !cardLayout->getPlacer())
        return;
    // The count as the first build writes it: the label and the alert of the card, the text formatted with the
    // number in both cases.
    showAdviceCount(*cardLayout, readField(adviceId, &AdviceDataObject::numOfAdvices));
}

void ChatAdviceShareLayout::checkForAction(float)
{
    // Drops a call that is still scheduled, so that it does not ask a second time after this one.
    unscheduleAllCallbacks();
    callServer(this, "Advice", {{"advice_id", std::to_string(adviceId)}, {"operation", "get"}},
               &ChatAdviceShareLayout::getAdviceCB);
}

void ChatAdviceShareLayout::getAdviceCB(const GameJSONValue&, bool success, bool)
{
    // A failed reply ends the chain here; the next attempt comes when the row enters again without
    // a card.
    if (success)
        postWork(this, kInitializingAdvice, &ChatAdviceShareLayout::initializeLayout);
}

void ChatAdviceShareLayout::activateModalAdvicePopup(engine::Node*)
{
    auto data = engine::make<ModalAdvicePopupSceneData>();
    data->adviceId = adviceId;
    data->askerName = askerName;
    sceneStack().pushPopup(
        "ModalAdvicePopupScene", "modal_advice", data,
        {.removePrevious = false, .hidePrevious = false, .source = NavigationSource::ChatAdviceShareToModalAdvice});
}

void ChatAdviceShareLayout::imageLoaded(DynamicButton* button)
{
    // Comes before the check of the button, so the wheel goes even when no button is passed.
    removeLoadingImage();
    if (button)
        button->revealOnNextFrame();
}

void ChatAdviceShareLayout::removeLoadingImage()
{
    // The image's arrival and onExit both lead here, in either order, so the second call must find
    // nothing to do.
    if (!loadingImage)
        return;
    loadingImage->removeFromParent();
    loadingImage = nullptr;
}

} // namespace velloquin
