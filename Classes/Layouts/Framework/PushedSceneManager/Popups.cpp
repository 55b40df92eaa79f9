#include "Chat/ChatClient.h"
#include "Engine/Base/Scheduler.h"
#include "Engine/Input/EventDispatcher.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Text/EditBox.h"
#include "Layouts/Framework/FrameworkHost.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Platform/Preferences.h"
#include "Platform/Services/CrashReports.h"
#include "Tutorials/GuidedFlowManager.h"
#include "UI/Layout/PlacableLayout.h"
#include "UI/MainScene.h"

#include <algorithm>
#include <utility>

namespace velloquin {

using engine::Node;
using engine::Ref;
using engine::scheduler;

namespace {

/// Remembered so that a crash report can say what was on screen.
constexpr const char* kPopupNameKey = "psm_popup_name";
constexpr const char* kTipPopup = "GenericTipPopup";

/// The entry under the top one, of a stack that holds two or more.
template <class Stack>
auto& belowTop(Stack& stack)
{
    return stack[stack.size() - 2];
}

/// A popup that has left the stack may still slide out for a while. Its buttons must not start anything then: what
/// they open would outlive it and call back into it.
void stopTouches(PopupScene* leaving)
{
    engine::eventDispatcher().pauseListenersForTarget(leaving, true);
}

/// Departure: a text entry is the platform's own field, which stands over every view of the game and does not fade
/// with its popup. Only some popups put theirs away as their own close starts (the house's form); closed by
/// another hand (every popup at once for a link, a server's instruction, the hub's reload), a popup kept its entry,
/// and the keyboard if it was up, over the screen the player went back to for as long as it slid out. So the stack
/// hides a popup's entries, which ends their editing, as the popup leaves the stack or is replaced, whoever closes
/// it; it never comes back as the same instance.
void putAwayTextEntries(PopupScene* leaving)
{
    PlacableLayout::runForEachChild(leaving, [](Node* node) {
        if (auto* entry = dynamic_cast<engine::EditBox*>(node))
            entry->setVisible(false);
    });
}

/// What the stage keeps of a popup that has left the stack, or been replaced, answers nothing any more.
void quietLeaving(PopupScene* leaving)
{
    if (leaving)
        leaving->markLeftStack();
    stopTouches(leaving);
    putAwayTextEntries(leaving);
}

/// Departure: a replaced popup stays on the stage until the next frame, and then while it slides out; but it is built
/// anew from its entry should it come back, so what it and its rows still wait for is over as it is replaced, not
/// once it has left the stage. Left to come, a reply or a call scheduled before opened what outlived it: the bundle's
/// conversion popup, whose buttons called into the freed bundle, over the garment page that a garment of the bundle
/// had opened. A closed popup keeps its replies while it slides out (the advice thread still sends the answer that
/// came meanwhile) and loses them with the stage.
void endReplaced(PopupScene& replaced)
{
    quietLeaving(&replaced);
    replaced.endPendingWork();
}

/// Invisible nodes take touches (the tutorial tip's backdrop, the tap areas over pictures rely on it), so hiding a
/// popup alone left its buttons working: under an overlay, which takes touches only in its own box, a tap beside the
/// overlay pressed a button of the hidden popup that the player could not see. A hidden popup therefore hears no
/// touch until it is shown again, beyond the mere hiding asked for; the hold leaves the pauses of its own lists as
/// they are.
void hideBeneath(PopupScene& covered)
{
    engine::eventDispatcher().holdListenersBelow(&covered);
    covered.prepareHideSelfForOtherPopup();
}

void showAgain(PopupScene& uncovered)
{
    engine::eventDispatcher().releaseListenersBelow(&uncovered);
    uncovered.prepareShowSelfFromOtherPopup();
}

PushedSceneManager::PopupData describePopup(const std::string& name, const std::string& layoutName,
                                            const Ref<SceneDataBase>& data)
{
    return {.name = name, .layoutName = layoutName, .sceneData = data, .needsChat = data && data->needsChat()};
}

} // namespace

PopupScene* PushedSceneManager::pushPopup(const std::string& name, const std::string& layoutName,
                                          Ref<SceneDataBase> data, const PopupOptions& options)
{
    FrameworkHudHost::current().setIsHudVisible(false);
    PopupData entry = describePopup(name, layoutName, data);
    entry.enterTransition = options.enterTransition;
    PopupScene* popup = pushPopup(std::move(entry), options);
    if (!currentPopup)
        FrameworkHudHost::current().setIsHudVisible(true);
    return popup;
}

PopupScene* PushedSceneManager::pushPopup(PopupData entry, const PopupOptions& options)
{
    GuidedFlowManager::fireEvent("WILL_LOAD_POPUP", entry.name);
    if (std::exchange(skipNextPopup, false))
        return nullptr;
    if (entry.name == kTipPopup && isCurrentPopup(kTipPopup))
        popPopup(true);

    engine::Layer* layer = MainScene::gameLayer();
    const Ref<PopupScene> popup = layer ? createPopup(entry) : nullptr;
    if (!popup)
        return nullptr;
    adoptPopupSource(options.source);
    setPrefsString(kPopupNameKey, entry.name);
    popup->enterTransitionPending |= static_cast<bool>(entry.enterTransition);
    popup->animateTransition = options.animate;
    coverPreviousPopup(options);

    entry.instance = popup;
    entry.hidden = false;
    entry.exitTransition = {};
    popupStack_.push_back(entry);
    touchEnabled(false);
    currentPopup = popup;

    GuidedFlowManager::fireEvent("POPUP_LOADING", entry.name);
    layer->addChild(popup, kPopupZOrder, kPopupTag);
    popup->postOnEnter();
    return popup;
}

Ref<PopupScene> PushedSceneManager::createPopup(const PopupData& entry)
{
    const Ref<PushedSceneBase> screen = getClassInstance(entry.name);
    auto* popup = dynamic_cast<PopupScene*>(screen.get());
    if (popup && !popup->standsOnPopupStack()) {
        popup->decrementOverlayCount(); // It never enters the stage, where it would have left the count itself.
        return nullptr;
    }
    if (!popup || !initScreen(*popup, {entry.name, entry.layoutName, entry.sceneData}))
        return nullptr;
    leaveBreadcrumb(entry.name);
    return popup;
}

void PushedSceneManager::coverPreviousPopup(const PopupOptions& options)
{
    setPreviousPopup();
    if (previousPopup)
        previousPopup->popupLostFocus();
    if (currentScene)
        currentScene->sceneLostFocus();

    PopupData* covered = findEntry(currentPopup);
    if (covered && options.removePrevious) {
        replacedPopups_.push_back(currentPopup);
        endReplaced(*currentPopup);
        scheduler().scheduleOnce(this, &PushedSceneManager::removePreviousScene);
    } else if (covered && options.hidePrevious) {
        covered->hidden = true;
        hideBeneath(*currentPopup);
    }
}

void PushedSceneManager::setPreviousPopup()
{
    if (currentPopup || popupStack_.empty())
        previousPopup = currentPopup;
    else
        previousPopup = popupStack_.back().instance;
}

PopupScene* PushedSceneManager::queueNextPopup(const std::string& name, const std::string& layoutName,
                                               Ref<SceneDataBase> data, const PopupOptions& options)
{
    if (popupStack_.empty()) {
        PopupOptions now = options;
        now.enterTransition = {}; // A queued popup plays its own entrance, whenever it comes.
        return pushPopup(name, layoutName, std::move(data), now);
    }
    popupStack_.insert(popupStack_.end() - 1, describePopup(name, layoutName, data));
    return nullptr;
}

void PushedSceneManager::reloadPopup(Ref<SceneDataBase> data, bool animate)
{
    if (popupStack_.empty())
        return;
    PopupData entry = popupStack_.back();
    if (data)
        entry.sceneData = std::move(data);
    else if (entry.sceneData)
        entry.sceneData = entry.sceneData->clone();

    reloadingPopup = true;
    popPopup(true);
    const bool reloaded = pushPopup(std::move(entry), {.animate = animate});
    reloadingPopup = false;
    if (!reloaded) {
        restorePreviousPopup();
        handFocusBack();
    }
}

void PushedSceneManager::popPopup(bool immediate)
{
    if (!MainScene::gameLayer() || !currentPopup)
        return;
    touchEnabled(false);
    if (immediate) {
        removePopup();
        return;
    }
    // Departure: put off to the next frame, the pop took whatever was on top by then. The events hub, reloading on a
    // return from the background, closes its event card so; when the frame that ran the pop also ended the card's
    // entrance, the tip that a tutorial pushed over the card on hearing of it went in the card's place, and the card
    // stayed. So the pop closes the popup that was on top when it was asked for, beneath others or not, and nothing
    // once that one has gone.
    if (std::ranges::find(popsAskedFor_, currentPopup) == popsAskedFor_.end())
        popsAskedFor_.push_back(currentPopup);
    scheduler().scheduleOnce(this, &PushedSceneManager::removeAskedPopups);
}

void PushedSceneManager::removeAskedPopups(float)
{
    scheduler().unschedule(this, &PushedSceneManager::removeAskedPopups);
    for (const Ref<PopupScene>& popup : std::exchange(popsAskedFor_, {})) {
        if (popup == currentPopup)
            removePopup();
        else
            removeCoveredPopup(popup);
    }
}

void PushedSceneManager::removeCoveredPopup(const PopupScene* popup)
{
    const auto entry =
        std::ranges::find_if(popupStack_, [&](const PopupData& each) { return popup && each.instance == popup; });
    if (entry == popupStack_.end())
        return; // It has gone already.
    PopupData covered = std::move(*entry);
    popupStack_.erase(entry);
    std::erase(replacedPopups_, covered.instance);
    // As every popup but the top when all close: it goes without an exit, beneath the popup that stays on top.
    covered.exitTransition = {};
    queueForRemoval(std::move(covered));
    // The pop switched touch off for a change of the top that does not come.
    enableTouchAfterDelay();
}

bool PushedSceneManager::popPopupByName(const std::string& name, bool immediate)
{
    const bool found = std::ranges::any_of(popupStack_, [&](const PopupData& entry) { return entry.name == name; });
    if (found)
        popPopup(immediate);
    return found;
}

void PushedSceneManager::removePopup(float)
{
    if (!MainScene::gameLayer() || !currentPopup)
        return;
    // Closed now, it answers the pops put off to the next frame that were asked for it.
    std::erase(popsAskedFor_, currentPopup);
    if (popsAskedFor_.empty())
        scheduler().unschedule(this, &PushedSceneManager::removeAskedPopups);
    restoreSavedSource();
    currentPopup = nullptr;
    if (!popupStack_.empty()) {
        queueForRemoval(std::move(popupStack_.back()));
        popupStack_.pop_back();
    }
    setPrefsString(kPopupNameKey, "");

    if (!reloadingPopup) {
        restorePreviousPopup();
        handFocusBack();
    } else if (!popupStack_.empty()) {
        touchEnabled(true);
    }
    FrameworkHudHost::current().setIsHudVisible(true);
}

void PushedSceneManager::restorePreviousPopup()
{
    // An entry that cannot come back gives way to the one beneath it.
    while (!currentPopup && !popupStack_.empty()) {
        PopupData top = popupStack_.back();
        if (top.needsChat && !ChatClient::getInstance()->isConnected()) {
            popupStack_.pop_back();
            takeOffLayer(top.instance);
        } else if (top.destroyed()) {
            popupStack_.pop_back();
            pushPopup(std::move(top), {});
        } else if (std::erase(replacedPopups_, top.instance) > 0) {
            // Departure: replaced, and the popup over it closed within the frame. It has ended its work, so it is
            // built anew, as it would have been a frame later, where it came back as it stood.
            popupStack_.pop_back();
            takeOffLayer(std::exchange(top.instance, nullptr));
            pushPopup(std::move(top), {});
        } else {
            currentPopup = top.instance;
            if (top.hidden)
                showAgain(*top.instance);
        }
    }
}

void PushedSceneManager::handFocusBack()
{
    if (const Ref<PopupScene> popup = currentPopup)
        popup->popupRegainedFocus();
    else if (const Ref<PushedSceneBase> scene = currentScene)
        scene->sceneRegainedFocus();
    else
        enableTouchAfterDelay(); // The loading and welcome screens are not on the stack.
}

void PushedSceneManager::popAllPopup(bool keepChat, bool immediate)
{
    keepChatPopups = keepChat;
    FrameworkHudHost::current().setIsHudVisible(true);
    if (immediate)
        removeAllPopup();
    else
        scheduler().scheduleOnce(this, &PushedSceneManager::removeAllPopup);
}

void PushedSceneManager::removeAllPopup(float)
{
    scheduler().unschedule(this, &PushedSceneManager::removeAllPopup);
    if (!MainScene::gameLayer() || !currentPopup)
        return;
    restoreSavedSource();

    const Ref<PopupScene> top = std::exchange(currentPopup, nullptr);
    std::vector<PopupData> entries = std::exchange(popupStack_, {});
    const auto kept = std::find_if(entries.rbegin(), entries.rend(), std::mem_fn(&PopupData::needsChat));
    if (keepChatPopups && kept != entries.rend()) {
        keepChatPopups = false;
        popupStack_.push_back(std::move(*kept));
        entries.erase(std::next(kept).base());
    }
    for (PopupData& entry : entries) {
        if (entry.instance != top)
            entry.exitTransition = {};
        else if (!entry.exitTransition)
            takeOffLayer(top);
        queueForRemoval(std::move(entry));
    }
    setPrefsString(kPopupNameKey, "");

    restorePreviousPopup();
    if (const Ref<PushedSceneBase> scene = currentScene)
        scene->sceneRegainedFocus();
    else
        enableTouchAfterDelay();
}

void PushedSceneManager::removePreviousScene(float)
{
    for (const Ref<PopupScene>& popup : std::exchange(replacedPopups_, {})) {
        PopupData* entry = findEntry(popup);
        if (!entry || popup == currentPopup)
            continue; // It, or the popup that replaced it, has been closed meanwhile.
        entry->instance = nullptr;
        stopTouches(popup);
        if (previousPopup == popup)
            previousPopup = nullptr;
        if (const TransitionFunc exitTransition = std::exchange(entry->exitTransition, {}))
            exitTransition(*popup, {this, &PushedSceneManager::popupDataRemoveFunc});
        else
            takeOffLayer(popup);
    }
}

void PushedSceneManager::queueForRemoval(PopupData entry)
{
    quietLeaving(entry.instance);
    // Departure: the previous popup is let go of as it leaves the stack, not only once it is off the stage. Taken from
    // beneath the popup that came over it by a pop put off to the next frame, it stayed the previous popup while it
    // waited for the stage, and the store's thanks, closing, told it of the purchase: it closed the popup that stood
    // beneath in its place, the store that the pack had replaced.
    if (entry.instance && previousPopup == entry.instance)
        previousPopup = nullptr;
    removalList_.push_back(std::move(entry));
    if (!scheduler().isScheduled(this, &PushedSceneManager::update))
        scheduler().scheduleOnce(this, &PushedSceneManager::update);
}

void PushedSceneManager::update(float)
{
    for (const PopupData& entry : std::exchange(removalList_, {})) {
        if (entry.exitTransition && entry.instance && entry.instance->isRunning()) {
            deadList_.push_back(entry);
            entry.exitTransition(*entry.instance, {this, &PushedSceneManager::popupDataDeadlistFunc});
        } else {
            takeOffLayer(entry.instance);
            runPopupRemovedCallback();
            GuidedFlowManager::fireEvent("REMOVE_POPUP", entry.name);
        }
    }
}

void PushedSceneManager::popupDataRemoveFunc(Node* node, Transition)
{
    takeOffLayer(getParentPopup(node));
}

void PushedSceneManager::popupDataDeadlistFunc(Node* node, Transition)
{
    const PopupScene* popup = getParentPopup(node);
    const auto dead = std::ranges::find_if(deadList_, [&](const PopupData& entry) { return entry.instance == popup; });
    if (dead == deadList_.end())
        return;
    const PopupData entry = std::move(*dead);
    deadList_.erase(dead);
    takeOffLayer(entry.instance);
    GuidedFlowManager::fireEvent("REMOVE_POPUP", entry.name);
    if (deadList_.empty())
        runPopupRemovedCallback();
}

void PushedSceneManager::takeOffLayer(Ref<PopupScene> popup)
{
    if (!popup)
        return;
    if (previousPopup == popup)
        previousPopup = nullptr;
    popup->removeFromParent();
}

void PushedSceneManager::runPopupRemovedCallback()
{
    if (const auto callback = std::exchange(popupRemovedCallback, {}))
        callback();
}

PopupScene* PushedSceneManager::pushPopupToLayer(const std::string& name, const std::string& layoutName,
                                                 Ref<SceneDataBase> data, bool animate, const std::string& layerName)
{
    engine::Layer* layer = MainScene::singleton()->getLayerByName(layerName);
    const Ref<PopupScene> popup = layer ? createPopup(describePopup(name, layoutName, data)) : nullptr;
    if (!popup)
        return nullptr;
    popup->enterTransitionPending = animate;
    popup->animateTransition = animate;
    touchEnabled(false);
    layer->addChild(popup, kPopupZOrder, kPopupTag);
    popup->parseIfEmpty();
    popup->postOnEnter();
    return popup;
}

void PushedSceneManager::popPopupFromLayer(PushedSceneBase* popup, const std::string& layerName)
{
    engine::Layer* layer = MainScene::singleton()->getLayerByName(layerName);
    if (!popup || !layer)
        return;
    // The popup may be closing itself from one of its own handlers.
    Ref<PushedSceneBase>(popup).autorelease();
    layer->removeChild(popup);
    // Its entrance, whose end would have switched touch back on, may not have finished.
    enableTouchAfterDelay();
}

PushedSceneManager::PopupData* PushedSceneManager::findEntry(const PushedSceneBase* popup)
{
    for (PopupData& entry : popupStack_) {
        if (popup && entry.instance.get() == popup)
            return &entry;
    }
    return nullptr;
}

PopupScene* PushedSceneManager::getPopupByName(const std::string& name) const
{
    const auto entry = std::ranges::find(popupStack_, name, &PopupData::name);
    return entry == popupStack_.end() ? nullptr : entry->instance.get();
}

bool PushedSceneManager::isOnStack(const PopupScene* popup) const
{
    return popup && std::ranges::any_of(popupStack_, [&](const PopupData& entry) { return entry.instance == popup; });
}

bool PushedSceneManager::isLeaving(const PopupScene* popup) const
{
    const auto holds = [popup](const PopupData& entry) { return entry.instance == popup; };
    return popup && (std::ranges::any_of(removalList_, holds) || std::ranges::any_of(deadList_, holds));
}

std::string PushedSceneManager::getPreviousPopupName() const
{
    return popupStack_.size() < 2 ? std::string() : belowTop(popupStack_).name;
}

bool PushedSceneManager::isLookModalHidden() const
{
    return !popupStack_.empty() && (popupStack_.size() == 1 ? popupStack_.front() : belowTop(popupStack_)).hidden;
}

PopupScene* PushedSceneManager::getParentPopup(Node* node)
{
    auto* popup = dynamic_cast<PopupScene*>(node);
    return popup || !node ? popup : node->findAncestor<PopupScene>();
}

void PushedSceneManager::setCurrentPopupEnterTransitionFunc(TransitionFunc transition)
{
    if (!popupStack_.empty())
        popupStack_.back().enterTransition = std::move(transition);
}

void PushedSceneManager::setCurrentPopupExitTransitionFunc(TransitionFunc transition)
{
    if (!popupStack_.empty())
        popupStack_.back().exitTransition = std::move(transition);
}

void PushedSceneManager::setPreviousPopupEnterTransitionFunc(TransitionFunc transition)
{
    if (popupStack_.size() >= 2)
        belowTop(popupStack_).enterTransition = std::move(transition);
}

void PushedSceneManager::setPopupEnterTransitionFunc(const PushedSceneBase* popup, TransitionFunc transition)
{
    if (PopupData* entry = findEntry(popup))
        entry->enterTransition = std::move(transition);
}

void PushedSceneManager::setPopupExitTransitionFunc(const PushedSceneBase* popup, TransitionFunc transition)
{
    if (PopupData* entry = findEntry(popup))
        entry->exitTransition = std::move(transition);
}

TransitionFunc PushedSceneManager::getPopupEnterTransitionFunc(const PushedSceneBase* popup)
{
    const PopupData* entry = findEntry(popup);
    return entry ? entry->enterTransition : TransitionFunc();
}

TransitionFunc PushedSceneManager::getCurrentPopupEnterTransitionFunc() const
{
    return popupStack_.empty() ? TransitionFunc() : popupStack_.back().enterTransition;
}

void PushedSceneManager::runCurrentPopupEnterTransitionFunc(const TransitionCallback& done)
{
    if (popupStack_.empty() || popupStack_.back().destroyed())
        return;
    PopupData& top = popupStack_.back();
    if (const TransitionFunc transition = std::exchange(top.enterTransition, {}))
        transition(*top.instance, done);
}

} // namespace velloquin
