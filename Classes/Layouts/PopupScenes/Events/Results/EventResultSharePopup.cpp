/*
 * Puts up a popup with a preview of a look's share card, and makes a second card of the same look
 * when the player taps share. The static entry point packs the look and event ids into scene data,
 * which the other methods read back through data(). One flag blocks both buttons from the tap
 * until the card reports its end or the share sheet closes. The second card is held until it
 * reports back or the popup goes, and in the latter case it is told that its owner is gone.
 */
#include "Layouts/PopupScenes/Events/Results/EventResultSharePopup.h"

#include "Layouts/Events/Results/EventShareLayout.h"
#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Platform/LocalizationManager.h"
#include "UI/Layout/WhileAlive.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "Utilities/StringUtil.h"

namespace velloquin {

using engine::Node;

REGISTER_SCENE(EventResultSharePopup);
REGISTER_SCENE_DATA(EventResultSharePopupSceneData);

void EventResultSharePopup::createAndShow(std::int64_t lookId, std::int64_t eventId)
{
    if (sceneStack().currentPopupAs<EventResultSharePopup>())
        return;
    const auto data = engine::make<EventResultSharePopupSceneData>();
    data->lookId = lookId;
    data->eventId = eventId;
    data->title = localized("share_your_look");
    data->setPopupSize(GenericPopupSceneData::PopupHeight::Large);
    sceneStack().pushPopup("EventResultSharePopup", "generic", data, kReplacePrevious);
}

EventResultSharePopup::EventResultSharePopup()
{
    setKeypadEnabled(true);
}

EventResultSharePopup::~EventResultSharePopup()
{
    setKeypadEnabled(false);
    if (sharing_)
        sharing_->ownerIsGone();
}

bool EventResultSharePopup::init()
{
    // Refusing to start without scene data is what lets the methods below use data() without a
    // check.
    return data() && GenericPopup::init();
}

EventResultSharePopupSceneData* EventResultSharePopup::data() const
{
    return sceneDataAs<EventResultSharePopupSceneData>();
}

void EventResultSharePopup::onEnter()
{
    data()->setupButtonByIndex(1, StringUtil::getUpperString(localized("no_thanks")), [this] { activateNoThanks(); });
    data()->setupButtonByIndex(2, StringUtil::getUpperString(localized("share")), [this] { shareHandler(); });
    parseIfEmpty();
    GenericPopup::onEnter();
    addPreview();
    addRow(createSpacer());
    addRow(createMessage("event_result_share_body"));
    resizePopupToContent();
}

void EventResultSharePopup::onExit()
{
    if (sharing_) {
        sharing_->ownerIsGone();
        sharing_ = nullptr;
    }
    GenericPopup::onExit();
}

void EventResultSharePopup::addPreview()
{
    auto* frame = PlacableLayout::createAndParseLayout("share_preview");
    Node* content = frame->findOptional("content");
    preview_ = EventShareLayout::create(data()->lookId, data()->eventId);
    if (content && preview_) {
        preview_->parseIfEmpty();
        const engine::Size box = content->getContentSize();
        const engine::Size card = preview_->getContentSize();
        // Fits the card to the box's width and centres what is left in height: a 600 by 400 card
        // in a 300 by 300 box gets scale 0.5 and sits 50 up. A card of zero width keeps scale 1,
        // which avoids a division by zero.
        const float scale = card.width > 0 ? box.width / card.width : 1;
        preview_->setAnchorPoint({0, 0});
        preview_->setScale(scale);
        preview_->setPosition({(box.width - card.width * scale) / 2, (box.height - card.height * scale) / 2});
        content->addChild(preview_);
    }
    addRow(frame);
}

void EventResultSharePopup::activateNoThanks()
{
    if (shareRunning_)
        return;
    sceneStack().popPopup();
}

void EventResultSharePopup::shareHandler()
{
    // The platform clears the running flag whenever a share sheet closes, which may be another screen's while this
    // popup's card is still being made; a second card would leave the first one untold when the popup goes.
    if (shareRunning_ || sharing_)
        return;
    shareRunning_ = true;
    // Drops the card as well as the flag, since shareHandler refuses a new share while either is
    // set.
    const FastDelegate0 finished = [this] {
        sharing_ = nullptr;
        shareCallback();
    };
    sharing_ = EventShareLayout::create(data()->lookId, data()->eventId, whileAlive(*this, finished));
}

void EventResultSharePopup::onBackKey(engine::Event*) {}

} // namespace velloquin
