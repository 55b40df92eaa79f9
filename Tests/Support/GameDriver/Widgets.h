#pragma once

#include "Engine/Forward.h"
#include "Engine/Math/Geometry.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace velloquin {
class PlacableLayout;
}

/// Reads the running scene as the player sees it. GameDriver.h explains the paths.
namespace test::widgets {

/// Visits the visible nodes from `root` down, in drawing order. A null root stands for the running scene.
void forEachVisible(const std::function<void(engine::Node&)>& visit, engine::Node* root = nullptr);

/// The best match, or null.
engine::Node* find(std::string_view path);

/// The part of the node's box that the screen and the lists around it let through; empty when it is hidden.
engine::Rect visibleArea(const engine::Node& node);
bool isOnScreen(const engine::Node& node);

std::string className(const engine::Node& node);
bool isOfClass(const engine::Node& node, std::string_view name);
/// Whether the node is the game's own class of that name, or fills it in a test, and not a stand-in for a screen the
/// game lacks.
bool isGameScreen(const engine::Node& node, std::string_view name);
velloquin::PlacableLayout* topPopup();

/// The texts of the visible labels from `root` down, without inline tags.
std::vector<std::string> textsBelow(engine::Node& root);
std::vector<std::string> textsOnScreen();

std::string describe();

} // namespace test::widgets
