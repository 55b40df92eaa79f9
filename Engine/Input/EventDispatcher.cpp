/*
 * Keeps listeners listed by node, by custom event name and by fixed priority, and turns platform
 * input into calls on them. Each dispatch walks a copied list of references and asks isListening
 * right before each call, so callbacks may change the registrations. A touch is offered once, in
 * beginTouch; those who claim it are stored in touches_ under the finger's id, and continueTouch
 * brings them its later phases. An input grab comes before all of this and cuts off touches that
 * are already down.
 */
#include "Engine/Input/EventDispatcher.h"

#include "Engine/Base/Director.h"
#include "Engine/Base/Immortal.h"
#include "Engine/Base/Log.h"
#include "Engine/Input/TextInput.h"
#include "Engine/Scene/Scene.h"

#include <algorithm>

namespace engine {

namespace {

/// Removes the listener from the list under `key`, and the list once it is empty.
template <class Map, class Key>
void eraseFrom(Map& lists, const Key& key, const EventListener* listener)
{
    const auto found = lists.find(key);
    if (found == lists.end())
        return;
    std::erase(found->second, listener);
    // removeAllListeners depends on this, as it loops until the maps are empty and takes the last
    // element of a list unchecked.
    if (found->second.empty())
        lists.erase(found);
}

/// A copy, as listeners may change the list.
template <class Map, class Key>
typename Map::mapped_type copyOf(const Map& lists, const Key& key)
{
    const auto found = lists.find(key);
    return found == lists.end() ? typename Map::mapped_type() : found->second;
}

const MultiTouchListener::Callback& callbackFor(const MultiTouchListener& listener, TouchPhase phase)
{
    switch (phase) {
    case TouchPhase::Began:
        return listener.onTouchesBegan;
    case TouchPhase::Moved:
        return listener.onTouchesMoved;
    case TouchPhase::Ended:
        return listener.onTouchesEnded;
    case TouchPhase::Cancelled:
        break;
    }
    return listener.onTouchesCancelled;
}

} // namespace

void EventDispatcher::setEnabled(bool enabled)
{
    if (enabled != enabled_)
        logDebug(enabled ? "touches on" : "touches off", "input");
    // Touches already down stay tracked. While input is off, continueTouch drops their moves and
    // reports their end as a cancel.
    enabled_ = enabled;
}

/// The callback is taken by value and the node is held, as a listener may replace the one and remove the other.
template <class Callback, class... Args>
auto EventDispatcher::call(EventListener& listener, Event& event, Callback callback, Args... args)
{
    const Ref<Node> keepAlive = listener.node_;
    event.currentTarget_ = listener.node_;
    // An empty callback yields a default result, which is false for onTouchBegan: a listener
    // without one claims nothing.
    return callback ? callback(args...) : typename Callback::result_type();
}

bool EventDispatcher::admit(EventListener* listener)
{
    if (!listener || listener->isRegistered())
        return false;
    // Incrementing first makes the first number 1, as 0 stands for not registered.
    listener->registration_ = ++registrations_;
    // Custom listeners are found by name however they were added. One added with a node is listed
    // under the node as well, so it follows the node's pauses and removal.
    if (const auto* custom = dynamic_cast<CustomListener*>(listener))
        byEventName_[custom->getEventName()].emplace_back(listener);
    return true;
}

void EventDispatcher::addListener(EventListener* listener, Node* node)
{
    if (!node || !admit(listener))
        return;
    listener->node_ = node;
    byNode_[node].emplace_back(listener);
}

void EventDispatcher::addListenerWithFixedPriority(EventListener* listener, int priority)
{
    // The order of the two tests matters: admit has to run first, so that a custom listener is
    // registered under its name before the return. Its priority is not used.
    if (!admit(listener) || dynamic_cast<CustomListener*>(listener))
        return;
    listener->fixedPriority_ = priority;
    // Equal priorities keep the order of registration: a new 0 goes into -1, 0, 5 between the 0
    // and the 5.
    const auto place =
        std::ranges::upper_bound(fixed_, priority, {}, [](const auto& each) { return each->fixedPriority_; });
    fixed_.emplace(place, listener);
}

CustomListener* EventDispatcher::addCustomEventListener(const std::string& eventName, CustomListener::Callback callback)
{
    const auto listener = make<CustomListener>(eventName, std::move(callback));
    admit(listener);
    return listener;
}

// Needs node_ as it was at registration to find the right list, so removeListener clears that
// field only afterwards.
void EventDispatcher::unlist(EventListener& listener)
{
    if (const auto* custom = dynamic_cast<CustomListener*>(&listener))
        eraseFrom(byEventName_, custom->getEventName(), &listener);
    if (listener.node_)
        eraseFrom(byNode_, listener.node_, &listener);
    else
        std::erase(fixed_, &listener);
}

void EventDispatcher::removeListener(EventListener* listener)
{
    if (!listener || !listener->isRegistered())
        return;
    // The lists may hold the last reference, and the listener is still written to after it has
    // left them.
    const Ref<EventListener> keepAlive = listener;
    unlist(*listener);
    listener->registration_ = 0;
    listener->node_ = nullptr;
}

void EventDispatcher::removeListenersForTarget(Node* node)
{
    // The sets hold bare addresses. A later node at the same address would otherwise find its
    // subtree paused or held.
    pausedSubtrees_.erase(node);
    heldSubtrees_.erase(node);
    for (const auto& listener : copyOf(byNode_, node))
        removeListener(listener);
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName)
{
    for (const auto& listener : copyOf(byEventName_, eventName))
        removeListener(listener);
}

void EventDispatcher::removeAllListeners()
{
    while (!byNode_.empty())
        removeListener(byNode_.begin()->second.back());
    while (!byEventName_.empty())
        removeListener(byEventName_.begin()->second.back());
    while (!fixed_.empty())
        removeListener(fixed_.back());
    // Fingers still down are forgotten without a cancel; their later phases find no entry and are
    // ignored until they begin again.
    touches_.clear();
    pausedSubtrees_.clear();
    heldSubtrees_.clear();
}

void EventDispatcher::pauseListenersForTarget(Node* node, bool recursive)
{
    if (!node)
        return;
    node->listenersPaused_ = true;
    if (recursive) {
        // Each node of the subtree is entered, not just the top one, so a child that is moved
        // elsewhere takes its pause along.
        pausedSubtrees_.insert(node);
        for (Node* child : node->getChildren())
            pauseListenersForTarget(child, true);
    }
}

void EventDispatcher::resumeListenersForTarget(Node* node, bool recursive)
{
    if (!node)
        return;
    node->listenersPaused_ = false;
    if (recursive) {
        pausedSubtrees_.erase(node);
        for (Node* child : node->getChildren())
            resumeListenersForTarget(child, true);
    }
}

void EventDispatcher::holdListenersBelow(const Node* node)
{
    // A set does not count: two holds on the same node end with one release.
    if (node)
        heldSubtrees_.insert(node);
}

void EventDispatcher::releaseListenersBelow(const Node* node)
{
    heldSubtrees_.erase(node);
}

bool EventDispatcher::isListening(const EventListener& listener) const
{
    if (!listener.isRegistered() || !listener.isEnabled())
        return false;
    if (!listener.node_)
        return true;
    // The node's own entry in pausedSubtrees_ is not asked here. After a plain resume of a
    // recursively paused node, that node listens again while those below it stay paused.
    if (listener.node_->listenersPaused_ || heldSubtrees_.contains(listener.node_))
        return false;
    // A node that came into a paused subtree later, or that a list resumed there, is paused with it.
    for (const Node* above = listener.node_->getParent(); above; above = above->getParent()) {
        if (pausedSubtrees_.contains(above) || heldSubtrees_.contains(above))
            return false;
    }
    return true;
}

// Walks the children from last to first, the reverse of their sorted order, with the node itself
// between those of local order zero or more and the negative ones. Children at -1, 0 and 2 give 2,
// 0, the node, -1. The second loop goes on where the first one stopped.
void EventDispatcher::collectFromTop(Node& node, Listeners& listeners) const
{
    node.sortChildren();
    const auto& children = node.getChildren();
    auto child = children.rbegin();
    for (; child != children.rend() && (*child)->getLocalZOrder() >= 0; ++child)
        collectFromTop(**child, listeners);
    if (const auto own = byNode_.find(&node); own != byNode_.end())
        listeners.insert(listeners.end(), own->second.begin(), own->second.end());
    for (; child != children.rend(); ++child)
        collectFromTop(**child, listeners);
}

EventDispatcher::Listeners EventDispatcher::inputListenersInOrder() const
{
    Listeners listeners;
    if (Scene* scene = director().getRunningScene())
        collectFromTop(*scene, listeners);
    // Being stable, the sort keeps the tree order among equals: global orders 0, 5, 0 become 5,
    // then the two zeros as they were. Fixed listeners join only afterwards, since they have no
    // node to compare.
    std::stable_sort(listeners.begin(), listeners.end(), [](const auto& first, const auto& second) {
        return first->node_->getGlobalZOrder() > second->node_->getGlobalZOrder();
    });
    // fixed_ is sorted, so one position splits it: of -2, -1, 0, 3 the first two go before the
    // scene and the others after it.
    const auto afterScene = std::ranges::find_if(fixed_, [](const auto& each) { return each->fixedPriority_ >= 0; });
    listeners.insert(listeners.begin(), fixed_.begin(), afterScene);
    listeners.insert(listeners.end(), afterScene, fixed_.end());
    return listeners;
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData)
{
    // Lives on the stack, so listeners may use the pointer only during the call. Each nested
    // dispatch has its own event and its own stopped state.
    CustomEvent event(eventName, userData);
    for (const auto& listener : copyOf(byEventName_, eventName)) {
        if (isListening(*listener) && !event.isStopped())
            call(*listener, event, static_cast<CustomListener&>(*listener).callback_, &event);
    }
}

void EventDispatcher::dispatchKey(KeyCode key, bool pressed)
{
    if (grab_) {
        grab_->grabbedKey(key, pressed);
        return;
    }
    // As on a phone, the back key closes the keyboard and does nothing else.
    if (key == KeyCode::Back && textInput().getClient()) {
        // Waits for the release. If the press ended the input, the client would be gone by the
        // time of the release, which would then reach the key listeners.
        if (!pressed)
            textInput().end();
        return;
    }
    if (!enabled_)
        return;
    Event event;
    for (const auto& candidate : inputListenersInOrder()) {
        auto* listener = dynamic_cast<KeyListener*>(candidate.get());
        if (listener && isListening(*listener) && !event.isStopped())
            call(*listener, event, pressed ? listener->onKeyPressed : listener->onKeyReleased, key, &event);
    }
}

void EventDispatcher::dispatchTouch(TouchPhase phase, Vec2 location, int touchId)
{
    // A finger that was down before the grab is lost to its listeners.
    if (grab_) {
        // The grab sees the real phase. As a cancel, the touch then ends for its claimants if it
        // was tracked, and cannot begin a new one.
        grab_->grabbedTouch(phase, location);
        phase = TouchPhase::Cancelled;
    }
    if (const auto found = touches_.find(touchId); found != touches_.end()) {
        // Copied before the erase, and because a callback may change touches_ while the touch is
        // being delivered.
        const ActiveTouch active = found->second;
        if (phase != TouchPhase::Moved)
            touches_.erase(found);
        active.touch->moveTo(location);
        // A finger that begins again without having lifted has lost its end.
        continueTouch(active, phase == TouchPhase::Began ? TouchPhase::Cancelled : phase);
    }
    if (phase == TouchPhase::Began)
        beginTouch(location, touchId);
}

void EventDispatcher::beginTouch(Vec2 location, int touchId)
{
    // Comes before the test of enabled_, so a tap outside the field closes the keyboard even while
    // input is off. The touch itself still goes on to the listeners.
    if (const TextInputClient* field = textInput().getClient(); field && !field->containsWorldPoint(location))
        textInput().end();
    // A touch that begins while input is off is never stored, so its later phases are ignored even
    // if input comes back meanwhile.
    if (!enabled_)
        return;

    ActiveTouch active{make<Touch>(location, touchId), make<Event>()};
    for (const auto& candidate : inputListenersInOrder()) {
        auto* listener = dynamic_cast<TouchListener*>(candidate.get());
        if (!listener || !isListening(*listener))
            continue;
        if (call(*listener, *active.event, listener->onTouchBegan, active.touch.get(), active.event.get())) {
            active.claimants.emplace_back(listener);
            // A claim alone does not end the search. If A claims without swallowing and B claims
            // and swallows, both follow the touch, while C and the multi-touch listeners never
            // hear of it.
            active.swallowed = listener->isSwallowTouches();
        }
        if (active.swallowed || active.event->isStopped())
            break;
    }
    tellMultiTouchListeners(active, TouchPhase::Began);
    // Stored even without claimants, as multi-touch listeners still need the later phases.
    touches_[touchId] = std::move(active);
}

void EventDispatcher::continueTouch(ActiveTouch active, TouchPhase phase)
{
    // Read once: a claimant that switches input off does not take this very event from the others.
    const bool inputOn = enabled_;
    Event& event = *active.event;
    // All phases share one event object, so a stop from the previous phase has to be undone.
    event.stopped_ = false;
    for (const auto& listener : active.claimants) {
        // Worked out anew for each claimant, so what an earlier one paused, removed or stopped
        // already counts.
        const bool reachable = inputOn && isListening(*listener) && !event.isStopped();
        const auto tell = [&](const auto& callback) { call(*listener, event, callback, active.touch.get(), &event); };
        // A claimant that cannot be reached misses moves but still gets a closing call while it is
        // registered: if it is paused before the finger lifts, the end arrives as
        // onTouchCancelled. A true cancel takes the last branch too, reachable or not.
        if (reachable && phase == TouchPhase::Moved)
            tell(listener->onTouchMoved);
        else if (reachable && phase == TouchPhase::Ended)
            tell(listener->onTouchEnded);
        else if (phase != TouchPhase::Moved && listener->isRegistered())
            tell(listener->onTouchCancelled);
    }
    if (inputOn || phase != TouchPhase::Moved)
        tellMultiTouchListeners(active, inputOn ? phase : TouchPhase::Cancelled);
}

void EventDispatcher::tellMultiTouchListeners(const ActiveTouch& active, TouchPhase phase)
{
    if (active.swallowed)
        return;
    // Fingers are dispatched one by one, so the list holds exactly one touch.
    const std::vector<Touch*> touches{active.touch};
    for (const auto& candidate : inputListenersInOrder()) {
        auto* listener = dynamic_cast<MultiTouchListener*>(candidate.get());
        if (listener && isListening(*listener) && !active.event->isStopped())
            call(*listener, *active.event, callbackFor(*listener, phase), touches, active.event.get());
    }
}

EventDispatcher& eventDispatcher()
{
    return immortal<EventDispatcher>();
}

} // namespace engine
