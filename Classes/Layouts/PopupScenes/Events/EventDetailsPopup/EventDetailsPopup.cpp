// The card itself: how it opens, slides and closes, its header and the buttons that lead elsewhere.

#include "Layouts/PopupScenes/Events/EventDetailsPopup/EventDetailsPopup.h"

#include "Data/Catalogue/Catalogues.h"
#include "Data/Models/Events/EventDataObject.h"
#include "Data/Models/Game/Feature.h"
#include "Data/Models/ModelsCache.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Account/SignUpPopupSceneData.h"
#include "Layouts/PopupScenes/Events/FashionFixPromoPopupSceneData.h"
#include "Layouts/PopupScenes/Feed/ArticleLevelTwoPopupSceneData.h"
#include "Layouts/PushedScenes/Dressing/BaseDressScene/BaseDressScene.h"
#include "Layouts/Shell/GameApplication.h"
#include "Network/ActionManager.h"
#include "Network/ServerCall.h"
#include "Platform/DeviceInfo.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Services/BackKey.h"
#include "Platform/Services/Web.h"
#include "UI/Layout/LayoutHelper.h"
#include "UI/Layout/Placer.h"
#include "UI/Pictures/ScalableImageLayout.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"
#include "Utilities/StringUtil.h"

#include <algorithm>
#include <cmath>

namespace velloquin {

using engine::Node;

REGISTER_SCENE(EventDetailsPopup);

namespace {

constexpr const char* kAnimationFile = "animation_event";
/// A card closed this close to the end of the dressing scene's countdown goes at once, so that the scene's time-up
/// dialog does not meet the card's exit.
constexpr std::int64_t kCountdownGraceSeconds = 5;
constexpr float kSwipeDistance = 100;

} // namespace

EventDetailsPopup::EventDetailsPopup()
{
    layoutName = "event_details";
    setKeypadEnabled(true);
    enterAnimations = {{"container", {kAnimationFile, "event_details_slide_in"}},
                       {"dim", {kAnimationFile, "chat_fade_in"}}};
    exitAnimations = {{"container", {kAnimationFile, "event_details_slide_out"}},
                      {"dim", {kAnimationFile, "chat_fade_out"}}};
}

EventDetailsPopup::~EventDetailsPopup()
{
    setKeypadEnabled(false);
}

bool EventDetailsPopup::isTour(const EventDataObject& event)
{
    return event.eventQue == "tour";
}

std::optional<EventDataObject> EventDetailsPopup::event() const
{
    return copyModel<EventDataObject>(eventId_);
}

void EventDetailsPopup::onEnter()
{
    PopupScene::onEnter();
    parseIfEmpty();
    setUseNewPrizeLayout(isFeatureOn(Feature::NewPrizeLayout));
    setShowGarmentEntryPrizes(isFeatureOn(Feature::EntryPrizeGarmentsDisplay));
    if (data())
        eventId_ = data()->eventId;

    addTitles();
    onTap("btn_close", &EventDetailsPopup::onActivateClose);
    setupScrollView();
    addEventDetails();
    startPreloads();
}

void EventDetailsPopup::onExit()
{
    for (ArticleImage& image : articleImages_)
        image.layout->cancelImageReadyCallback();
    listenForFailedEntry(false);
    PopupScene::onExit();
}

void EventDetailsPopup::postOnEnter()
{
    PopupScene::postOnEnter();
    if (Node* dim = findOptional("dim")) {
        const float height = std::max(dim->getContentSize().height, 1.0f);
        dim->setScaleY(2 * Placer::winHeight / height);
        dim->setAnchorPoint({0.5f, 0.5f});
        dim->setPosition({Placer::winWidth / 2, Placer::winHeight / 2});
    }
}

void EventDetailsPopup::actionSequenceFinished(Node* node, Transition transition)
{
    if (transition == Transition::In) {
        enterAnimations.clear();
        // The slide has brought the card back from its offset; without its animation nothing else would.
        if (Node* container = findOptional("container"); container && containerRestX_)
            container->setPositionX(*containerRestX_);
        if (data() && data()->isSubmission)
            finishSubmissionCard();
        checkClosetValue();
    }
    PopupScene::actionSequenceFinished(node, transition);
}

void EventDetailsPopup::setupScrollView()
{
    fitCardToWindow();
    PlacableScrollView* view = list();
    if (!view)
        return;
    view->setScrollDirection(PlacableScrollView::ScrollDirection::Vertical);
    if (Placer::scaleFacX > 1 && Placer::scaleFacY > 1) {
        const float height =
            Placer::winHeight - getChildSize("header").height - getChildSize("footer").height * Placer::scaleFacX;
        view->setContentSize({view->getContentSize().width, height});
    }
}

/// The placer keeps a popup to the stage's height; the card is a sheet from the top of the window to its bottom, with
/// the header on top, the footer at the foot and the list between; an alert stands on the footer and the list ends
/// above it, so that its rows stay in view: an alert about a requirement sends the player to the requirement's row.
void EventDetailsPopup::fitCardToWindow()
{
    setPositionY(0);
    const float height = Placer::winHeight;
    const float headerHeight = getChildSize("header").height;
    const float footerHeight = getChildSize("footer").height;
    spanBetween(findOptional("dim"), height, 0);
    spanBetween(findOptional("btn_hit"), height, 0);
    spanBetween(findOptional("container"), height, 0);
    spanBetween(findOptional("container.bg"), height, 0);
    if (Node* header = findOptional("header"))
        header->setPositionY(height);
    if (Node* footer = findOptional("footer"))
        footer->setPositionY(footerHeight);
    spanBetween(findOptional("content"), height - headerHeight, footerHeight);
    placeAlertPanel();
}

/// The alert stands at the foot of the list, on the footer: the rows at the list's head, the requirements that an
/// alert names among them, stay in view above it on every screen, where a panel in the window's middle covered them
/// on a tablet. Only the parts that the alert shows count, so that a panel without buttons sits on the footer too.
void EventDetailsPopup::placeAlertPanel()
{
    Node* alert = findOptional("alert_container");
    Node* footer = findOptional("container.footer");
    Node* parent = alert ? alert->getParent() : nullptr;
    if (!parent || !footer)
        return;
    const std::optional<AlertSpan> panel = shownAlertSpan();
    if (!panel)
        return;
    const float footerTop = footer->getWorldBoundingBox().maxY();
    const float shift = parent->convertToNodeSpace({0, footerTop}).y - parent->convertToNodeSpace({0, panel->bottom}).y;
    alert->setPositionY(alert->getPositionY() + shift);
    // The layout shows the panel until the card's state hides it, which comes after the card's first fit to the
    // window: only a panel that the card has put up ends the list, where the card of an open event on a tablet ended
    // it halfway down for a panel that it then hid, and its prizes were cut off under nothing.
    if (alertShowing && alert->isVisible())
        endListAboveAlert();
}

/// Only the parts of the panel that show count: its header's paper and its footer, either of which may be hidden.
std::optional<EventDetailsPopup::AlertSpan> EventDetailsPopup::shownAlertSpan()
{
    std::optional<AlertSpan> span;
    for (const char* part : {"alert_container.header_content.bg", "alert_container.footer"}) {
        Node* node = findOptional(part);
        if (!node || !node->isVisible())
            continue;
        const engine::Rect box = node->getWorldBoundingBox();
        if (!span)
            span = AlertSpan{box.minY(), box.maxY()};
        span->bottom = std::min(span->bottom, box.minY());
        span->top = std::max(span->top, box.maxY());
    }
    return span;
}

/// The list ends where the alert's panel begins: the rows that the panel would cover, the bonuses under the
/// requirements on a tablet, scroll up into view above it instead of lying under it.
void EventDetailsPopup::endListAboveAlert()
{
    PlacableScrollView* view = list();
    Node* parent = view ? view->getParent() : nullptr;
    if (!parent)
        return;
    const std::optional<AlertSpan> panel = shownAlertSpan();
    if (!panel)
        return;
    const engine::Rect box = view->getBoundingBox();
    const float panelTop = parent->convertToNodeSpace({0, panel->top}).y;
    const float shrinkage = panelTop - box.minY();
    // Negative where the panel has lost its buttons since, and stands lower on the footer.
    if (std::abs(shrinkage) < 0.5f || shrinkage >= box.size.height)
        return;
    // The list keeps its top, and shows its first rows there.
    const float height = box.size.height - shrinkage;
    view->setContentSize({box.size.width, height});
    view->setPositionY(view->getPositionY() + shrinkage * (1 - view->getAnchorPoint().y));
    view->setScrollStartPosition(view->getContentLayer()->getPositionX(), height);
}

void EventDetailsPopup::addRow(PlacableLayout* row, bool anchorTopLeft)
{
    if (!row || !list())
        return;
    if (anchorTopLeft)
        row->setAnchorPoint({0, 1});
    list()->addData(row);
}

// The header

void EventDetailsPopup::addTitles()
{
    const auto event = this->event();
    if (!event)
        return;
    setText("container.header.txt_title", event->moduleHeaderTitle, Fit::Shrink);
    const std::string subtitle = DeviceInfo::isDevicePhone() ? "txt_subtitle" : "txt_optional";
    setText(subtitle, event->moduleHeader1, Fit::Shrink);
    setChildVisible(subtitle, StringUtil::isPresent(event->moduleHeader1));
}

void EventDetailsPopup::scaleCloseButton()
{
    if (Node* hit = findOptional("btn_hit")) {
        const float height = std::max(hit->getContentSize().height, 1.0f);
        hit->setScaleY(Placer::winHeight / height);
        hit->setVisible(false);
        onTap("btn_hit", &EventDetailsPopup::onActivateClose);
    }
}

// The stack closes only its top popup. A card with something over it, such as a panel that leaves the card's
// backdrop within reach, would take that popup away in its place and then refuse every later close. So the card
// closes only while it is on top, and stays closable until it does.
//
// The close handler runs at once, while a normal pop still waits for the next frame with the card on top: a handler
// that pushed or popped a popup itself would meet the card there, and the pending pop would take its popup instead.
// The openers' handlers only put their own screen back.
void EventDetailsPopup::onActivateClose(Node*)
{
    if (isLeaving || closing_ || sceneStack().currentPopup.get() != this)
        return;
    closing_ = true;
    bool closeAtOnce = false;
    if (BaseDressScene* scene = BaseDressScene::current(); scene && scene->isEventStyleScene()) {
        const Node* timer = scene->findOptional("alert_timer");
        // The countdown of the dressing scene runs to the end of the entries.
        const std::int64_t end = scene->getSceneEventData().entryEndDate;
        const std::int64_t left = end - ActionManager::singleton()->getServerTime();
        closeAtOnce = timer && timer->isVisible() && left <= kCountdownGraceSeconds;
    }
    if (!closeAtOnce)
        sceneStack().setCurrentPopupExitTransitionFunc(&PopupScene::transitionPopOut);
    sceneStack().popPopup(closeAtOnce);
    if (const auto onClose = data() ? data()->closeHandler.lock() : nullptr)
        (*onClose)(nullptr);
}

void EventDetailsPopup::onBackKey(engine::Event* event)
{
    if (!GameApplication::isUserInTutorial() && handleBackKey(BackKeyKind::Popup, event, this))
        onActivateClose();
}

void EventDetailsPopup::onSwipe(float distance, SwipeDirection direction)
{
    if (direction == SwipeDirection::Right && distance > kSwipeDistance && !isLeaving)
        onActivateClose();
}

void EventDetailsPopup::updateTweenAction(float value, const std::string& key)
{
    if (key == "positionX") {
        if (Node* container = findOptional("container"))
            container->setPositionX(value);
        return;
    }
    PopupScene::updateTweenAction(value, key);
}

void EventDetailsPopup::offsetContainer()
{
    if (Node* container = findOptional("container")) {
        if (!containerRestX_)
            containerRestX_ = container->getPositionX();
        container->setPositionX(*containerRestX_ + container->getContentSize().width);
    }
}

void EventDetailsPopup::transitionSlideContainerLeft(const TransitionCallback& done)
{
    transitionSlide(getAnimationMainContainer(), SlideType::OutToLeft, done);
}

void EventDetailsPopup::transitionSlideContainerRight(const TransitionCallback& done)
{
    setChildVisible("dim", true);
    transitionSlide(getAnimationMainContainer(), SlideType::OutToRight, done);
}

void EventDetailsPopup::disableFooterBg()
{
    setChildVisible("txt_warning", false);
    setChildVisible("div2", false);
}

void EventDetailsPopup::enableFooterBg()
{
    setChildVisible("txt_warning", true);
    setChildVisible("div2", true);
}

void EventDetailsPopup::setIsSubmitting(bool submitting)
{
    if (PlacableScrollView* view = list())
        submitting ? view->disableTouchofChildren(false) : view->enableTouchofChildren(false);
}

void EventDetailsPopup::enableSubmitButton(bool enabled)
{
    setChildEnabled("btn_action_1", enabled);
}

bool EventDetailsPopup::isGarmentInEventSeason(std::int64_t garmentId) const
{
    const auto event = this->event();
    const auto id = static_cast<std::int32_t>(garmentId);
    const auto garments = readGarments(id);
    if (!event || !garments)
        return false;
    const std::string collection(garments->getCollection(id));
    const std::int32_t year = garments->getYear(id);
    return (collection == event->collection && year == event->year) ||
           (collection == event->secondaryCollection && year == event->secondaryYear);
}

std::string EventDetailsPopup::getTimeLeftInfoText(const EventDataObject* event)
{
    if (!event)
        return {};
    const std::int64_t end = event->status == "vote" ? event->votingEndDate : event->entryEndDate;
    if (event->entryEndDate == 0)
        return {};
    const std::int64_t left = std::max<std::int64_t>(end - ActionManager::singleton()->getLastServerTime(), 0);
    return StringUtil::secondsToDHMFormatted(static_cast<std::int32_t>(left), true, true);
}

// The buttons that lead elsewhere

void EventDetailsPopup::defaultActionHandler(Node* sender)
{
    if (isLeaving)
        return;
    const auto found = buttonHandlers.find(sender);
    if (found == buttonHandlers.end())
        return;
    if (const auto handler = found->second.lock())
        (*handler)(sender);
}

void EventDetailsPopup::bindButton(const std::string& path, const WeakHandler& handler)
{
    auto* button = findButton(path);
    if (!button)
        return;
    removeTapHandlers(path);
    buttonHandlers[button] = handler;
    onSwallowedTap(path, &EventDetailsPopup::defaultActionHandler);
}

void EventDetailsPopup::bindRowButton(PlacableLayout& row, const std::string& path, const WeakHandler& handler)
{
    auto* button = row.findButton(path);
    if (!button || handler.expired())
        return;
    buttonHandlers[button] = handler;
    row.onSwallowedTap(path, {this, &EventDetailsPopup::defaultActionHandler});
}

void EventDetailsPopup::activateAboutButton(Node* sender)
{
    if (isLeaving)
        return;
    if (auto* button = dynamic_cast<PlacableButton*>(sender)) {
        button->setEnabled(false);
        aboutButtonDisabled_ = button;
    }
    if (hud().isMenuOpen())
        hud().settingsBtnPressed(nullptr);
    auto article = engine::make<ArticleLevelTwoPopupSceneData>();
    article->setModuleDataId(hud().facts.gameVotingStoryId);
    sceneStack().pushPopup("ArticleLevelTwoPopup", "modal", article);
}

void EventDetailsPopup::activateWebpageBtn(Node* sender)
{
    if (isLeaving)
        return;
    if (auto* button = dynamic_cast<PlacableButton*>(sender)) {
        button->setEnabled(false);
        webPageButtonDisabled_ = true;
    }
    if (const auto event = this->event())
        loadUrlInWebView(event->subWebpageLink, localized("website"), false);
}

void EventDetailsPopup::activateEmailSignup(Node*)
{
    if (isLeaving)
        return;
    const auto event = this->event();
    if (!event)
        return;
    if (event->subEmailSubscribeLink.empty()) {
        loadUrlInWebView(event->subWebpageLink2, localized("website"), false);
        return;
    }
    auto signUp = engine::make<SignUpPopupSceneData>();
    signUp->mode = SignUpPopupSceneData::Mode::Newsletter;
    signUp->eventId = eventId_;
    sceneStack().pushPopup("SignUpPopupScene", "signup", signUp, kReplacePrevious);
}

void EventDetailsPopup::activatePromoScene(Node*)
{
    auto promo = engine::make<FashionFixPromoPopupSceneData>();
    promo->eventId = static_cast<std::int32_t>(eventId_);
    sceneStack().pushPopup("FashionFixPromoPopup", "modal_fix", promo, kReplacePrevious);
}

void EventDetailsPopup::popupRegainedFocus()
{
    PopupScene::popupRegainedFocus();
    if (std::exchange(webPageButtonDisabled_, false))
        setChildEnabled("btn_action_2", true);
    // Left off, the voting card would have no button at all once the article closes.
    if (const engine::Ref<PlacableButton> about = std::exchange(aboutButtonDisabled_, nullptr))
        about->setEnabled(true);
}

} // namespace velloquin
