// An element of the scene graph.
#pragma once

#include "Engine/Base/Ref.h"
#include "Engine/Base/Scheduler.h"
#include "Engine/Forward.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Transform.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A node has a box (its content size) whose anchor point sits at its position in the parent, and holds a reference to
/// each child. Its actions, scheduled callbacks and touch listeners run only while it is running, that is, between
/// `onEnter` and `onExit`. Any hook may add, remove or move nodes. Main thread only.
class Node : public Object {
public:
    static constexpr int kNoTag = -1;

    Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    ~Node() override;

    /// Run by `make` and `create` right after construction.
    virtual bool init() { return true; }

    /// How many nodes exist.
    static int liveCount();

    // Geometry

    virtual void setPosition(Vec2 position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    virtual void setContentSize(Size size);
    virtual Size getContentSize() const { return contentSize_; }

    /// In fractions of the content size; (0, 0) by default. Scaling and rotation are about this point.
    void setAnchorPoint(Vec2 anchor);
    Vec2 getAnchorPoint() const { return anchor_; }
    /// When set, as it is for layers, the position places the bottom left corner whatever the anchor.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorForPosition_; }

    void setScale(float scale) { setScale(scale, scale); }
    void setScale(float x, float y);
    void setScaleX(float x) { setScale(x, scale_.y); }
    void setScaleY(float y) { setScale(scale_.x, y); }
    float getScale() const { return scale_.x; }
    float getScaleX() const { return scale_.x; }
    float getScaleY() const { return scale_.y; }

    /// Degrees, clockwise.
    void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    /// Degrees about the x, y and z axes through the anchor point, turning the node out of the screen's plane; it and
    /// its children are then seen in perspective (see `Perspective`), and touches find them where they are seen. At 90
    /// degrees about x or y nothing of it shows. Zero, the default, leaves the node flat, drawn as without it.
    void setRotation3D(Vec3 degrees);
    Vec3 getRotation3D() const { return rotation3D_; }
    bool isTurned() const { return !rotation3D_.isZero(); }

    /// The flat map to the parent, without any turn in space.
    const Transform& getNodeToParentTransform() const;
    Transform getNodeToWorldTransform() const;
    /// These follow the perspective of turned ancestors.
    Vec2 convertToWorldSpace(Vec2 point) const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    /// The content box in the parent's coordinates, and in the world's.
    Rect getBoundingBox() const;
    Rect getWorldBoundingBox() const;

    // Appearance

    /// A hidden node is not visited, but its listeners still get touches.
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    /// Whether this node and all its ancestors are visible.
    bool isVisibleInTree() const;

    virtual void setOpacity(std::uint8_t opacity);
    virtual std::uint8_t getOpacity() const { return opacity_; }
    virtual void setColor(Color3 color);
    Color3 getColor() const { return color_; }

    /// Off by default. When on, the children's displayed opacity (or colour) is multiplied by this node's.
    void setCascadeOpacityEnabled(bool cascade);
    void setCascadeColorEnabled(bool cascade);
    std::uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    Color3 getDisplayedColor() const { return displayedColor_; }

    // Identity and order

    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& getName() const { return name_; }
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }

    /// Children below zero are drawn before their parent. Among equals, the one added or reordered last is on top.
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    /// Lifts this node's own drawing and touches (not its children's) out of the tree's order.
    void setGlobalZOrder(float z) { globalZOrder_ = z; }
    float getGlobalZOrder() const { return globalZOrder_; }

    // Tree

    /// All four end in `attachChild`. A null child is ignored; one that has a parent leaves it without clean-up.
    void addChild(Node* child);
    void addChild(Node* child, int localZOrder);
    void addChild(Node* child, int localZOrder, int tag);
    void addChild(Node* child, int localZOrder, std::string name);

    /// The child gets `onExit` if this node is running, then `cleanup` if asked. Anything but a child is ignored.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true) { removeChild(getChildByTag(tag), cleanup); }
    void removeChildByName(std::string_view name, bool cleanup = true) { removeChild(getChildByName(name), cleanup); }
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    /// Changes parents without any hook being called; the node stays running or not, as it was.
    void moveToParent(Node* parent, int localZOrder);

    Node* getParent() const { return parent_; }
    /// In order of addition, until a visit or `sortChildren` puts them in drawing order.
    const std::vector<Node*>& getChildren() const { return children_; }
    /// For loops that add or remove children.
    std::vector<Ref<Node>> copyChildren() const;
    int getChildrenCount() const { return static_cast<int>(children_.size()); }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(std::string_view name) const;
    void sortChildren();

    /// The nearest ancestor that is a T.
    template <class T>
    T* findAncestor() const
    {
        for (Node* ancestor = parent_; ancestor; ancestor = ancestor->parent_) {
            if (auto* match = dynamic_cast<T*>(ancestor))
                return match;
        }
        return nullptr;
    }

    // Life cycle. The base versions pass the call on to the children, and may be called twice or by hand.

    virtual void onEnter();
    virtual void onExit();
    /// Stops all actions and scheduled callbacks.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    /// Pauses or resumes this node's actions, scheduled callbacks and listeners, as exit and enter do. Actions and
    /// callbacks added while the node is paused start paused, until `resume` or the next `onEnter`.
    void pause();
    void resume();

    // Drawing

    /// Called every frame on each child of a visible node, also when the child is hidden. The base version draws the
    /// node and visits its children if it is visible.
    virtual void visit(Renderer& renderer, const Transform& parentToWorld);
    /// Queues the node's own content.
    virtual void draw(Renderer& renderer, const Transform& nodeToWorld);

    // Actions (see Engine/Actions/Actions.h)

    /// Starts the action from its beginning, also one that has run before, and answers it.
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActions();
    Action* getActionByTag(int tag) const;
    int getNumberOfRunningActions() const;

    // Scheduling (see Scheduler)

    /// Called every frame after `scheduleUpdate`.
    virtual void update(float dt);
    void scheduleUpdate();
    void unscheduleUpdate();

    void schedule(ScheduleKey key, Scheduler::Callback callback, float interval = 0, float delay = 0);
    void scheduleOnce(ScheduleKey key, Scheduler::Callback callback, float delay = 0);

    template <class T>
    void schedule(void (T::*method)(float), float interval = 0, float delay = 0)
    {
        schedule(method, bindToSelf(method), interval, delay);
    }

    template <class T>
    void scheduleOnce(void (T::*method)(float), float delay = 0)
    {
        scheduleOnce(method, bindToSelf(method), delay);
    }

    void unschedule(const ScheduleKey& key);
    /// Includes the per-frame update.
    void unscheduleAllCallbacks();
    bool isScheduled(const ScheduleKey& key) const;

protected:
    /// The hook behind every `addChild`. The child is not null and already has its z-order, tag and name.
    virtual void attachChild(Node* child);
    /// Called when the displayed colour or opacity has been set.
    virtual void updateColor() {}
    /// For a subclass that works out its own content size, when that has changed.
    void invalidateTransform() { transformDirty_ = true; }

private:
    friend class EventDispatcher;

    template <class T>
    Scheduler::Callback bindToSelf(void (T::*method)(float))
    {
        return [self = dynamic_cast<T*>(this), method](float dt) { (self->*method)(dt); };
    }

    void refreshDisplayedColor();
    /// The map of this node's plane into space, with every turn from the root down; null when nothing is turned.
    bool getNodeToWorld3D(Matrix4& result) const;
    Matrix4 getNodeToParent3D() const;
    void visitChildren(Renderer& renderer, const Transform& nodeToWorld);

    Vec2 position_;
    Vec2 anchor_;
    Vec2 scale_{1, 1};
    Size contentSize_;
    float rotation_ = 0;
    Vec3 rotation3D_;
    mutable Transform transform_;
    mutable bool transformDirty_ = true;
    bool ignoreAnchorForPosition_ = false;

    bool visible_ = true;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;
    std::uint8_t opacity_ = 255;
    std::uint8_t displayedOpacity_ = 255;
    Color3 color_ = colors::kWhite;
    Color3 displayedColor_ = colors::kWhite;

    bool running_ = false;
    bool leaving_ = false;
    bool listenersPaused_ = true;
    bool paused_ = false;
    bool childrenUnsorted_ = false;
    int tag_ = kNoTag;
    int localZOrder_ = 0;
    float globalZOrder_ = 0;
    std::uint64_t arrival_ = 0;
    std::string name_;
    void* userData_ = nullptr;
    Node* parent_ = nullptr;
    /// Each is retained. Plain pointers, so that loops over `getChildren` can cast them.
    std::vector<Node*> children_;
};

} // namespace engine
