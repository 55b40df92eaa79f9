#pragma once

#include "Engine/Math/Geometry.h"

#include <map>
#include <string>

namespace engine {
class Node;
}

namespace velloquin {

class PlacableLayout;

/// What every widget has, whether it is a plain node or a sprite: its name, its layout and free-form tags.
class PlacableBaseInterface {
public:
    virtual ~PlacableBaseInterface() = default;

    virtual void setParentLayout(PlacableLayout* layout) { parentLayout = layout; }
    /// Runs once the widget knows its layout.
    virtual void postCreate() {}

    /// Reading a tag that was never set creates it as 0.
    int getCustomTagi(const std::string& key) { return intTags_[key]; }
    void setCustomTagi(const std::string& key, int value) { intTags_[key] = value; }
    float getCustomTagf(const std::string& key) { return floatTags_[key]; }
    void setCustomTagf(const std::string& key, float value) { floatTags_[key] = value; }
    bool hasCustomTags() const { return !intTags_.empty() || !floatTags_.empty(); }

    std::string widgetName;
    std::string kindName;
    /// The layout whose file created the widget. Not owned.
    PlacableLayout* parentLayout = nullptr;
    /// The rectangle, in window points, that the widget and its children are clipped to; all zero for none.
    engine::Rect scissorRect;
    /// For widgets that are plain nodes: keep within an enclosing clip, as sprite widgets always do.
    bool clipToEnclosingScissor = false;

protected:
    /// Inside another clip, `rect` keeps its horizontal span and takes the vertical span of that clip.
    engine::Rect computeScissorRect(const engine::Rect& rect);
    bool wantsGreyProgram() const;

    bool scissorWasEnabled = false;
    engine::Rect savedScissorBox;

private:
    std::map<std::string, int> intTags_;
    std::map<std::string, float> floatTags_;
};

/// The widget that the node is, or null: a dynamic_cast to the interface, for a fraction of its cost. The widgets
/// are the plain nodes and the sprites of the toolkit, and those two tests are remembered for each class of node.
PlacableBaseInterface* widgetOf(engine::Node* node);
const PlacableBaseInterface* widgetOf(const engine::Node* node);

} // namespace velloquin
