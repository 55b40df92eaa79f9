#pragma once

#include "Engine/Actions/TweenDelegate.h"
#include "UI/Widgets/Placable.h"

#include <cstdint>
#include <string>

namespace velloquin {

class GameJSONValue;

/// A group of widgets, and the home of the helpers that fade or disable a whole tree of them. Those ignore null.
class PlacableContainer : public Placable, public engine::TweenDelegate {
public:
    static constexpr int kBatchTag = 101;

    static PlacableContainer* createWithJSON(engine::Node* parent, const GameJSONValue& element,
                                             const std::string& layoutName);
    void initBatch(engine::Texture* texture);
    engine::SpriteBatchNode* getBatchNode() const { return batchNode_; }

    /// Fades one node in the way its kind needs; containers, layouts and lists pass it on.
    static void setOpacityByType(engine::Node* node, std::uint8_t opacity);
    static void setOpacityOfChildren(engine::Node* node, std::uint8_t opacity);
    static void setOpacityOfChildrenRecursive(engine::Node* node, std::uint8_t opacity);
    /// The opacity of the first picture, label or quad among the children; 255 when there is none.
    static std::uint8_t getOpacityOfChildren(engine::Node* node);

    /// Switches off every button, list and quad below the node. With `refreshLook`, buttons also look disabled.
    static void disableTouchofChildren(engine::Node* node, bool refreshLook);
    /// Undoes that. A button that its screen had disabled stays disabled.
    static void enableTouchofChildren(engine::Node* node, bool refreshLook);

    /// Understands "anim_fade" and "opacity".
    void updateTweenAction(float value, const std::string& key) override;

    void onEnter() override;
    void visit(engine::Renderer& renderer, const engine::Transform& toWorld) override;

    /// Clips the children to the container's rectangle.
    bool clipToScreenRect = false;
    bool sharesParentBatch = false;

protected:
    void attachChild(engine::Node* child) override;

private:
    void shareParentBatch();

    engine::Ref<engine::SpriteBatchNode> batchNode_;
};

} // namespace velloquin
