/*
 * Shows an event's promotion as a scrolling story, with footer buttons for its link and for
 * styling a look. onEnter copies the event, sets up the buttons and requests the feature picture
 * if there is one. The list itself is built in downloadImageDone, which runs at the end of onEnter
 * when there is no picture to wait for, and otherwise once the picture has arrived or failed. Each
 * promo element then becomes the link button, the feature row or a story card. When the page is
 * opened after an entry, the styling and back buttons go and the close button leads to the events
 * scene.
 */
#include "Layouts/PopupScenes/Events/FashionFixPromoPopup.h"

#include "Data/Models/ModelsCache.h"
#include "Layouts/Feed/StoryModuleLayout.h"
#include "Layouts/Feed/StoryRows.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Layouts/PopupScenes/Events/FashionFixPromoPopupSceneData.h"
#include "Layouts/PopupScenes/Events/FashionFixStoryPopup.h"
#include "Layouts/PushedScenes/Dressing/EventStyleSceneData.h"
#include "Layouts/PushedScenes/Events/FashionFixStyleScene/FashionFixStyleScene.h"
#include "Network/WorkQueue.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Pixlog.h"
#include "Platform/Services/Web.h"
#include "UI/Pictures/ScalableImageLayout.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"

#include <algorithm>
#include <string_view>

namespace velloquin {

REGISTER_SCENE(FashionFixPromoPopup);

namespace {

constexpr const char* kLinkButton = "btn_action_1";
constexpr const char* kStyleButton = "btn_action_2";
constexpr int kAnyVersion = -1;
// Used twice: onEnter looks for this layout to request the picture, and downloadImageDone looks
// for it to place the picture among the other rows.
constexpr const char* kFeatureLayout = "story_img_feature";

/// The element as the list shows it: a caption of the event's own story.
StoryElementDataObject asCaption(const StoryElementDataObject& element, std::int64_t eventId)
{
    // The event's element is const and stays as it is; only the copy is changed.
    StoryElementDataObject copy = element;
    copy.storyId = static_cast<std::int32_t>(eventId);
    copy.isCaption = true;
    return copy;
}

// Tells gotoStyle whether the scene under the popup is already one where the event's look is
// dressed. The names are compared whole with what getObjectType returns.
bool isEventDressingScene(std::string_view name)
{
    return name == "EventStyle" || name == "EventStyleUltra" || name == "FashionFixStyleScene";
}

/// Whether the promotion has a link for the footer's link button (see addLink).
bool offersLink(const EventDataObject& event)
{
    // This has to agree with the layouts that downloadImageDone sends to addLink and with
    // addLink's own test for empty elements. Otherwise the footer could be dropped although there
    // is a link to show in it.
    return std::any_of(event.promoData.begin(), event.promoData.end(), [](const StoryElementDataObject& element) {
        return (element.layout == "game_link" || element.layout == "story_link") && !element.elements.empty();
    });
}

std::string currentSceneName()
{
    const PushedSceneBase* scene = sceneStack().currentScene;
    // With no current scene the name is empty and matches none of the dressing scenes, so
    // gotoStyle switches scenes instead of popping.
    return scene ? scene->getObjectType() : std::string();
}

} // namespace

FashionFixPromoPopup::FashionFixPromoPopup()
{
    setKeypadEnabled(true);
}

FashionFixPromoPopupSceneData* FashionFixPromoPopup::getSceneData() const
{
    return sceneDataAs<FashionFixPromoPopupSceneData>();
}

void FashionFixPromoPopup::onEnter()
{
    const FashionFixPromoPopupSceneData* data = getSceneData();
    // Without scene data there is no event to show, so the page opens with the base class's setup
    // alone.
    if (!data) {
        FashionFixBasePopup::onEnter();
        return;
    }
    // After an entry a promotion without a link offers nothing in the footer, which would stand as an empty white
    // band under the page on a tablet. It goes, and the list reaches the bottom of the window.
    if (data->openedAfterEntry) {
        // The footer is decided before the base class's onEnter, because that is where the page is
        // fitted between header and footer and the list takes its size. If the event is not found,
        // the footer stays.
        const auto promoted = copyModel<EventDataObject>(data->eventId);
        setFooterDropped(promoted && !offersLink(*promoted));
    }
    FashionFixBasePopup::onEnter();
    // Kept as a member because downloadImageDone needs it later, possibly long after onEnter has
    // returned.
    event = copyModel<EventDataObject>(data->eventId);
    if (!event)
        return;

    setText("txt_title", event->moduleHeaderTitle, Fit::Shrink);

    bool downloading = false;
    for (const StoryElementDataObject& element : event->promoData) {
        if (element.layout != kFeatureLayout)
            continue;
        // An entry without a type is ignored, and one without a url counts as having an empty
        // link. The website may be listed before or after the picture, since the tap on the
        // picture is only attached in addFeatureImage.
        for (const TextMap& entry : element.elements) {
            const auto type = entry.find("type");
            const auto url = entry.find("url");
            const std::string link = url == entry.end() ? std::string() : url->second;
            if (type == entry.end())
                continue;
            if (type->second == "website") {
                websiteUrl = link;
            } else if (type->second == "picture" && !link.empty()) {
                // A picture that fails counts as arrived, so that the list is built without it.
                featureImage =
                    ScalableImageLayout::create(link, kAnyVersion, {this, &FashionFixPromoPopup::downloadImageDone},
                                                {this, &FashionFixPromoPopup::downloadImageDone});
                downloading = true;
            }
        }
    }

    // The link button starts hidden, and addLink shows it once a usable link turns up. This must
    // come before the call to downloadImageDone at the end, or it would hide the button again.
    setVisibleAndEnabled(kLinkButton, false);
    setVisibleAndEnabled("btn_action_3", false);
    if (data->openedAfterEntry) {
        setVisibleAndEnabled(kStyleButton, false);
    } else {
        setVisibleAndEnabled(kStyleButton, true);
        setLocalizedText(kStyleButton, "localization_fix_style", Fit::Shrink, TextFlags::UpperCase);
        onTap(kStyleButton, &FashionFixPromoPopup::gotoStyle);
    }

    // The base class has already bound this button to a plain pop. That handler is removed first,
    // so that btnClose alone decides where closing leads.
    removeTapHandlers("btn_close");
    onSwallowedTap("btn_close", &FashionFixPromoPopup::btnClose);
    if (data->openedAfterEntry) {
        // The base class offers the back button when the page covers another popup; after an entry
        // it is hidden in that case too.
        if (PlacableButton* back = findButton("btn_back")) {
            back->setVisibleAndEnabled(false);
            back->setIsTouchEnabled(false);
        }
    }
    // The full page has already set its footer at the bottom of the window on every device, so the footer's parent
    // is not moved up to its own height on phones: here that parent is the page itself.
    if (!downloading)
        downloadImageDone();
}

void FashionFixPromoPopup::onExit()
{
    // A picture still on its way must not call back into a popup that has left the screen.
    if (featureImage)
        featureImage->cancelImageReadyCallback();
    // The fix's room offers its promotion again once this one has gone.
    if (auto* fix = dynamic_cast<FashionFixStyleScene*>(sceneStack().currentScene.get()))
        fix->promotionClosed();
    PopupScene::onExit();
}

void FashionFixPromoPopup::actionSequenceFinished(engine::Node* node, Transition transition)
{
    FashionFixBasePopup::actionSequenceFinished(node, transition);
}

// Builds the list, whether the picture arrived, failed or was never requested. It does nothing
// when the list, the scene data or the event is missing.
void FashionFixPromoPopup::downloadImageDone()
{
    WorkQueue::getInstance()->removeWorkers(this);
    PlacableScrollView* list = getScrollView();
    const FashionFixPromoPopupSceneData* data = getSceneData();
    if (!list || !data || !event)
        return;
    list->clearData(0, true);

    // The confirmation stands above the promotion, and it needs both an entered event and a
    // message to show.
    if (event->isEntered != 0 && !data->message.empty()) {
        PlacableLayout* confirmation = createAndParseLayout("story_item");
        confirmation->setText("txt", data->message, Fit::GrowHeight);
        list->addRow(confirmation);
    }
    for (const StoryElementDataObject& original : event->promoData) {
        const StoryElementDataObject element = asCaption(original, event->id);
        // A link adds no row to the list; it fills the button in the footer.
        if (element.layout == "game_link" || element.layout == "story_link")
            addLink(element);
        else if (element.layout == kFeatureLayout)
            addFeatureImage();
        else
            addStoryCard(element);
    }
}

void FashionFixPromoPopup::addLink(const StoryElementDataObject& element)
{
    PlacableButton* button = findOptional<PlacableButton>(kLinkButton);
    if (!button || element.elements.empty())
        return;
    // The label is kept as well as shown, because gotoPromo and onImageClicked pass it on with
    // their addresses. An element without text gets "Link".
    promoLinkLabel = element.text.empty() ? "Link" : element.text;
    // Only the first entry supplies the address; if it has no url, the address is empty.
    const auto url = element.elements.front().find("url");
    promoLinkUrl = url == element.elements.front().end() ? std::string() : url->second;
    button->setLabel(promoLinkLabel, Fit::Shrink, TextFlags::UpperCase);
    onSwallowedTap(kLinkButton, &FashionFixPromoPopup::gotoPromo);
    button->setVisibleAndEnabled(true);
}

void FashionFixPromoPopup::addFeatureImage()
{
    PlacableScrollView* list = getScrollView();
    // A picture that failed to arrive leaves no row.
    PlacableButton* picture = featureImage ? featureImage->getImage() : nullptr;
    if (!list || !picture)
        return;
    // The picture is placed across the list's width. The last argument tells whether it has a
    // website to open, which is also the condition for the tap handler below.
    list->addRow(placeFeaturePicture(*featureImage, list->getContentSize().width, !websiteUrl.empty()));
    if (!websiteUrl.empty()) {
        picture->setActivateHandler({this, &FashionFixPromoPopup::onImageClicked});
        picture->setDoesSwallowTouch(true);
    }
    // Once placed, the picture is let go here. A second feature element then finds none and adds
    // no row, and onExit has nothing left to cancel.
    featureImage = nullptr;
}

void FashionFixPromoPopup::addStoryCard(const StoryElementDataObject& element)
{
    PlacableScrollView* list = getScrollView();
    auto* card =
        createLayout<StoryModuleLayout>(element, element.layout, StoryModuleLayout::ArticleMode::WithShopPage, true);
    // In a list 1000 wide, a card 600 wide is placed at (1000 - 600) / 2 = 200. A card wider than
    // the list is placed at 0, so its left edge stays in view.
    list->addRow(card);
    // A card is as wide as a page's column, and the list spans the screen: the card stands in its middle.
    card->setPositionX(std::max(0.0f, (list->getContentSize().width - card->getContentSize().width) / 2));
    list->addRow(createLayout<StorySpaceLayout>("story_spacer"));
}

void FashionFixPromoPopup::onImageClicked(engine::Node*)
{
    loadUrlInWebView(websiteUrl, promoLinkLabel, false);
}

void FashionFixPromoPopup::gotoPromo(engine::Node*)
{
    loadUrlInWebView(promoLinkUrl, promoLinkLabel, false);
}

// Takes the player to the scene where the look is styled. If that scene already lies under the
// popup, popping is enough and the dressing in progress is kept; otherwise the start is logged and
// the scene is switched. useEventScene chooses between the event's dressing scene and the fix's
// own.
void FashionFixPromoPopup::gotoStyle(engine::Node* sender)
{
    const FashionFixPromoPopupSceneData* data = getSceneData();
    if (!data || data->openedAfterEntry)
        return;
    const std::int32_t eventId = data->eventId;
    const std::string scene = currentSceneName();
    if (data->useEventScene) {
        if (isEventDressingScene(scene)) {
            sceneStack().popPopup();
        } else {
            Pixlog::logAction("Event", {{"action_item", "start_dressing"}, {"eventid", std::to_string(eventId)}});
            SwitchSceneManager::switchScene(SceneType::EventStyle, SwitchSceneManager::getEventStyleSceneData(eventId));
        }
    } else if (scene == "FashionFixStyleScene") {
        sceneStack().popPopup();
    } else {
        auto fix = engine::make<FashionFixStyleSceneData>();
        fix->eventId = eventId;
        Pixlog::logAction("Event", {{"action_item", "start_dressing"}, {"eventid", std::to_string(eventId)}});
        SwitchSceneManager::switchScene(SceneType::FashionFix, fix);
    }
    // Removing the handlers keeps a second tap on the same button from starting the scene again.
    // The cast gives null for a null sender, which is then skipped.
    if (auto* button = dynamic_cast<PlacableSprite*>(sender))
        button->removeAllActivateHandlers();
}

// After an entry, closing goes to the events scene and clears the whole stack of popups, including
// any beneath this one. Otherwise only this popup goes and what it covered shows again.
void FashionFixPromoPopup::btnClose(engine::Node*)
{
    const FashionFixPromoPopupSceneData* data = getSceneData();
    if (data && data->openedAfterEntry) {
        SwitchSceneManager::switchScene(SceneType::Events);
        sceneStack().popAllPopup();
    } else {
        sceneStack().popPopup();
    }
}

} // namespace velloquin
