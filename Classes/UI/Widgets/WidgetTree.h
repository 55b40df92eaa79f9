#pragma once

#include <string_view>

namespace engine {
class Node;
}

/// Operations on the widgets below a node. Each does nothing for a null node.
namespace velloquin {

/// Undoes, in the node's width, the scaling of a window broader than the stage.
void setContentSizeForNexus9(engine::Node* node);
/// Enables or disables the buttons among the direct children.
void setButtonsEnabled(engine::Node* node, bool enabled);
/// The first direct child that is a widget of that name.
engine::Node* getPlacableChildByName(engine::Node* node, std::string_view name);
/// Renders every text below the node again, after a change of language.
void updateAllTexturesOnNode(engine::Node* node);

} // namespace velloquin
