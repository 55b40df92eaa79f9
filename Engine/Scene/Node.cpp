#include "Engine/Scene/Node.h"

#include "Engine/Actions/ActionManager.h"
#include "Engine/Base/Director.h"
#include "Engine/Base/Log.h"
#include "Engine/Input/EventDispatcher.h"
#include "Engine/Math/Matrix4.h"
#include "Engine/Render/Renderer.h"

#include <algorithm>
#include <atomic>
#include <numbers>

namespace engine {

namespace {

constexpr const char* kUpdateKey = "Node::update";

std::atomic<int> liveNodes = 0;
std::uint64_t arrivals = 0;

std::uint8_t modulate(std::uint8_t a, std::uint8_t b)
{
    return static_cast<std::uint8_t>(a * b / 255);
}

bool isSelfOrAncestor(const Node* candidate, const Node* node)
{
    while (node && node != candidate)
        node = node->getParent();
    return node != nullptr;
}

/// The children that the loops under way hold on to, those of the innermost loop last. Each loop puts its node's
/// children on the end and takes them off again when done, so that a visit of the scene, which loops over every node's
/// children in every frame, allocates nothing once the stack has grown to the size that the tree asks for.
std::vector<Ref<Node>>& childrenInLoops()
{
    // The main thread's is never destroyed, since a static destructor may still remove nodes at exit.
    if (isMainThread()) {
        thread_local auto* const mainThreads = new std::vector<Ref<Node>>;
        return *mainThreads;
    }
    thread_local std::vector<Ref<Node>> workers;
    return workers;
}

/// Takes a loop's children off the stack, also when the loop ends in an exception. Each is released in the order of
/// the loop, as a copy of the list would release them, and its place emptied first, since a node that the release
/// deletes may run loops of its own.
class ChildrenInLoop {
public:
    explicit ChildrenInLoop(const std::vector<Node*>& children)
        : stack_(childrenInLoops()), first_(stack_.size()), end_(first_ + children.size())
    {
        stack_.insert(stack_.end(), children.begin(), children.end());
    }
    ChildrenInLoop(const ChildrenInLoop&) = delete;
    ChildrenInLoop& operator=(const ChildrenInLoop&) = delete;

    ~ChildrenInLoop()
    {
        for (std::size_t at = first_; at < end_; ++at)
            stack_[at].reset();
        stack_.resize(first_);
    }

    std::size_t size() const { return end_ - first_; }
    /// Loops inside this one may move the stack, but never what it points at.
    Node& operator[](std::size_t at) const { return *stack_[first_ + at]; }

private:
    std::vector<Ref<Node>>& stack_;
    const std::size_t first_;
    const std::size_t end_;
};

/// Calls the function on each of the present children that is still a child when its turn comes.
template <class Function>
void forEachChild(Node& parent, Function function)
{
    if (parent.getChildren().empty())
        return;
    const Ref<Node> keepAlive = &parent;
    const ChildrenInLoop children(parent.getChildren());
    for (std::size_t at = 0; at < children.size(); ++at) {
        Node& child = children[at];
        if (child.getParent() == &parent)
            function(child);
    }
}

/// A scheduled callback may remove its own node.
Scheduler::Callback keepingAlive(Node* node, Scheduler::Callback callback)
{
    if (!callback)
        return nullptr;
    return [node, callback = std::move(callback)](float dt) {
        const Ref<Node> keepAlive = node;
        callback(dt);
    };
}

} // namespace

Node::Node()
{
    ++liveNodes;
}

Node::~Node()
{
    // Only a node that is deleted outright, rather than released, can still have a parent.
    if (parent_)
        std::erase(parent_->children_, this);
    stopAllActions();
    unscheduleAllCallbacks();
    eventDispatcher().removeListenersForTarget(this);
    const std::vector<Node*> children = std::exchange(children_, {});
    for (Node* child : children)
        child->parent_ = nullptr;
    for (const Node* child : children)
        child->release();
    --liveNodes;
}

int Node::liveCount()
{
    return liveNodes;
}

void Node::setPosition(Vec2 position)
{
    position_ = position;
    transformDirty_ = true;
}

void Node::setContentSize(Size size)
{
    contentSize_ = size;
    transformDirty_ = true;
}

void Node::setAnchorPoint(Vec2 anchor)
{
    anchor_ = anchor;
    transformDirty_ = true;
}

void Node::setIgnoreAnchorPointForPosition(bool ignore)
{
    ignoreAnchorForPosition_ = ignore;
    transformDirty_ = true;
}

void Node::setScale(float x, float y)
{
    scale_ = {x, y};
    transformDirty_ = true;
}

void Node::setRotation(float degrees)
{
    rotation_ = degrees;
    transformDirty_ = true;
}

void Node::setRotation3D(Vec3 degrees)
{
    rotation3D_ = degrees;
}

const Transform& Node::getNodeToParentTransform() const
{
    if (!transformDirty_)
        return transform_;
    const Size size = getContentSize();
    const Vec2 pivot{anchor_.x * size.width, anchor_.y * size.height};
    const Vec2 place = ignoreAnchorForPosition_ ? position_ + pivot : position_;
    const float angle = -rotation_ * std::numbers::pi_v<float> / 180;
    const float cosine = std::cos(angle);
    const float sine = std::sin(angle);
    transform_ = Transform{cosine * scale_.x, sine * scale_.x, -sine * scale_.y, cosine * scale_.y, place.x, place.y} *
                 Transform::translation(-pivot);
    transformDirty_ = false;
    return transform_;
}

Transform Node::getNodeToWorldTransform() const
{
    return parent_ ? parent_->getNodeToWorldTransform() * getNodeToParentTransform() : getNodeToParentTransform();
}

/// The turn goes between the flat placement in the parent and the node's own scale and rotation, about the anchor.
Matrix4 Node::getNodeToParent3D() const
{
    const Transform& flat = getNodeToParentTransform();
    if (!isTurned())
        return Matrix4::fromTransform(flat);
    const Size size = getContentSize();
    const Vec2 pivot{anchor_.x * size.width, anchor_.y * size.height};
    const Vec2 place = flat.apply(pivot);
    const Transform own = Transform::translation(-place) * flat;
    return Matrix4::translation({place.x, place.y, 0}) * Matrix4::rotation(rotation3D_) * Matrix4::fromTransform(own);
}

bool Node::getNodeToWorld3D(Matrix4& result) const
{
    bool turned = isTurned();
    Matrix4 toWorld = getNodeToParent3D();
    for (const Node* ancestor = parent_; ancestor; ancestor = ancestor->parent_) {
        turned = turned || ancestor->isTurned();
        toWorld = ancestor->getNodeToParent3D() * toWorld;
    }
    if (turned)
        result = toWorld;
    return turned;
}

Vec2 Node::convertToWorldSpace(Vec2 point) const
{
    Matrix4 toWorld;
    if (!getNodeToWorld3D(toWorld))
        return getNodeToWorldTransform().apply(point);
    // A point seen edge on, or behind the eye, is nowhere: far away.
    return Perspective(director().getWinSize()).projectFromPlane(toWorld, point).value_or(Vec2(1e9f, 1e9f));
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const
{
    Matrix4 toWorld;
    if (!getNodeToWorld3D(toWorld))
        return getNodeToWorldTransform().inverse().apply(worldPoint);
    return Perspective(director().getWinSize()).unprojectToPlane(toWorld, worldPoint).value_or(Vec2(1e9f, 1e9f));
}

Rect Node::getBoundingBox() const
{
    return getNodeToParentTransform().apply(Rect({}, getContentSize()));
}

Rect Node::getWorldBoundingBox() const
{
    Matrix4 toWorld;
    const Rect box({}, getContentSize());
    if (!getNodeToWorld3D(toWorld))
        return getNodeToWorldTransform().apply(box);
    const Perspective perspective(director().getWinSize());
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool any = false;
    for (const Vec2 corner :
         {box.origin, Vec2(box.maxX(), box.minY()), Vec2(box.minX(), box.maxY()), Vec2(box.maxX(), box.maxY())}) {
        const auto seen = perspective.projectFromPlane(toWorld, corner);
        if (!seen)
            return {};
        minX = any ? std::min(minX, seen->x) : seen->x;
        maxX = any ? std::max(maxX, seen->x) : seen->x;
        minY = any ? std::min(minY, seen->y) : seen->y;
        maxY = any ? std::max(maxY, seen->y) : seen->y;
        any = true;
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

bool Node::isVisibleInTree() const
{
    return visible_ && (!parent_ || parent_->isVisibleInTree());
}

void Node::setOpacity(std::uint8_t opacity)
{
    opacity_ = opacity;
    refreshDisplayedColor();
}

void Node::setColor(Color3 color)
{
    color_ = color;
    refreshDisplayedColor();
}

void Node::setCascadeOpacityEnabled(bool cascade)
{
    if (std::exchange(cascadeOpacity_, cascade) == cascade)
        return;
    for (Node* child : children_)
        child->refreshDisplayedColor();
}

void Node::setCascadeColorEnabled(bool cascade)
{
    if (std::exchange(cascadeColor_, cascade) == cascade)
        return;
    for (Node* child : children_)
        child->refreshDisplayedColor();
}

void Node::refreshDisplayedColor()
{
    const Color3 tint = parent_ && parent_->cascadeColor_ ? parent_->displayedColor_ : colors::kWhite;
    displayedColor_ = {modulate(color_.r, tint.r), modulate(color_.g, tint.g), modulate(color_.b, tint.b)};
    displayedOpacity_ = parent_ && parent_->cascadeOpacity_ ? modulate(opacity_, parent_->displayedOpacity_) : opacity_;
    updateColor();
    if (cascadeOpacity_ || cascadeColor_) {
        for (Node* child : children_)
            child->refreshDisplayedColor();
    }
}

void Node::setLocalZOrder(int z)
{
    if (std::exchange(localZOrder_, z) == z || !parent_)
        return;
    arrival_ = ++arrivals;
    parent_->childrenUnsorted_ = true;
}

void Node::addChild(Node* child)
{
    if (!child)
        return;
    if (isSelfOrAncestor(child, this)) {
        logError("a node cannot be its own descendant: " + child->name_);
        return;
    }
    const Ref<Node> keepAlive = child;
    child->removeFromParent(false);
    attachChild(child);
}

void Node::addChild(Node* child, int localZOrder)
{
    if (child)
        child->setLocalZOrder(localZOrder);
    addChild(child);
}

void Node::addChild(Node* child, int localZOrder, int tag)
{
    if (child)
        child->setTag(tag);
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, std::string name)
{
    if (child)
        child->setName(std::move(name));
    addChild(child, localZOrder);
}

void Node::attachChild(Node* child)
{
    child->moveToParent(this, child->localZOrder_);
    if (running_)
        child->onEnter();
}

void Node::moveToParent(Node* parent, int localZOrder)
{
    if (!parent || isSelfOrAncestor(this, parent))
        return;
    if (parent_)
        std::erase(parent_->children_, this);
    else
        retain();
    parent_ = parent;
    localZOrder_ = localZOrder;
    arrival_ = ++arrivals;
    parent->children_.push_back(this);
    parent->childrenUnsorted_ = true;

    const bool wasTinted = displayedOpacity_ != opacity_ || displayedColor_ != color_;
    if (wasTinted || parent->cascadeOpacity_ || parent->cascadeColor_)
        refreshDisplayedColor();
}

void Node::removeChild(Node* child, bool cleanup)
{
    if (!child || child->parent_ != this)
        return;
    const Ref<Node> keepSelf = this;
    const Ref<Node> keepChild = child;
    // The hooks still see the parent, but a hook that removes the child once more must not start them over.
    if (!std::exchange(child->leaving_, true)) {
        if (running_)
            child->onExit();
        if (cleanup)
            child->cleanup();
        child->leaving_ = false;
    }
    if (child->parent_ != this)
        return;
    // A child is in the list once, so the search ends at it: a list of thousands of cells is emptied from its front,
    // and a search through the whole list for each of them made that quadratic.
    if (const auto found = std::ranges::find(children_, child); found != children_.end())
        children_.erase(found);
    child->parent_ = nullptr;
    child->release();
}

void Node::removeAllChildren(bool cleanup)
{
    forEachChild(*this, [&](Node& child) { Node::removeChild(&child, cleanup); });
}

void Node::removeFromParent(bool cleanup)
{
    if (parent_)
        parent_->removeChild(this, cleanup);
}

std::vector<Ref<Node>> Node::copyChildren() const
{
    return {children_.begin(), children_.end()};
}

Node* Node::getChildByTag(int tag) const
{
    const auto found = std::ranges::find(children_, tag, &Node::tag_);
    return found == children_.end() || tag == kNoTag ? nullptr : *found;
}

Node* Node::getChildByName(std::string_view name) const
{
    const auto found = std::ranges::find(children_, name, &Node::name_);
    return found == children_.end() || name.empty() ? nullptr : *found;
}

void Node::sortChildren()
{
    if (std::exchange(childrenUnsorted_, false))
        std::ranges::sort(children_, {},
                          [](const Node* child) { return std::pair(child->localZOrder_, child->arrival_); });
}

void Node::onEnter()
{
    running_ = true;
    resume();
    forEachChild(*this, [this](Node& child) {
        if (running_)
            child.onEnter();
    });
}

void Node::onExit()
{
    running_ = false;
    pause();
    forEachChild(*this, [](Node& child) { child.onExit(); });
}

void Node::cleanup()
{
    stopAllActions();
    unscheduleAllCallbacks();
    forEachChild(*this, [](Node& child) { child.cleanup(); });
}

void Node::pause()
{
    paused_ = true;
    scheduler().pauseTarget(this);
    actionManager().pauseTarget(this);
    listenersPaused_ = true;
}

void Node::resume()
{
    paused_ = false;
    scheduler().resumeTarget(this);
    actionManager().resumeTarget(this);
    listenersPaused_ = false;
}

void Node::visit(Renderer& renderer, const Transform& parentToWorld)
{
    if (!visible_)
        return;
    if (!isTurned()) {
        visitChildren(renderer, parentToWorld * getNodeToParentTransform());
        return;
    }
    // A turned node and everything in it are drawn in its own plane, which the renderer carries into space.
    renderer.pushPlane(Matrix4::fromTransform(parentToWorld) * getNodeToParent3D());
    visitChildren(renderer, {});
    renderer.popPlane();
}

void Node::visitChildren(Renderer& renderer, const Transform& nodeToWorld)
{
    sortChildren();
    bool drawn = false;
    const Ref<Node> keepAlive = this;
    forEachChild(*this, [&](Node& child) {
        if (child.localZOrder_ >= 0 && !std::exchange(drawn, true))
            draw(renderer, nodeToWorld);
        if (child.parent_ == this)
            child.visit(renderer, nodeToWorld);
    });
    if (!drawn)
        draw(renderer, nodeToWorld);
}

void Node::draw(Renderer&, const Transform&) {}

Action* Node::runAction(Action* action)
{
    actionManager().addAction(action, this, !running_ || paused_);
    return action;
}

void Node::stopAction(Action* action)
{
    if (action && action->getTarget() == this)
        actionManager().removeAction(action);
}

void Node::stopActionByTag(int tag)
{
    actionManager().removeActionByTag(tag, this);
}

void Node::stopAllActions()
{
    actionManager().removeAllActionsFromTarget(this);
}

Action* Node::getActionByTag(int tag) const
{
    return actionManager().getActionByTag(tag, this);
}

int Node::getNumberOfRunningActions() const
{
    return actionManager().getNumberOfRunningActionsInTarget(this);
}

void Node::update(float) {}

void Node::scheduleUpdate()
{
    schedule(kUpdateKey, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate()
{
    unschedule(kUpdateKey);
}

void Node::schedule(ScheduleKey key, Scheduler::Callback callback, float interval, float delay)
{
    scheduler().schedule(this, key, keepingAlive(this, std::move(callback)), interval, delay);
    if (!running_ || paused_)
        scheduler().pause(this, key);
}

void Node::scheduleOnce(ScheduleKey key, Scheduler::Callback callback, float delay)
{
    scheduler().scheduleOnce(this, key, keepingAlive(this, std::move(callback)), delay);
    if (!running_ || paused_)
        scheduler().pause(this, key);
}

void Node::unschedule(const ScheduleKey& key)
{
    scheduler().unschedule(this, key);
}

void Node::unscheduleAllCallbacks()
{
    scheduler().unscheduleAllForTarget(this);
}

bool Node::isScheduled(const ScheduleKey& key) const
{
    return scheduler().isScheduled(this, key);
}

} // namespace engine
