#pragma once

// Two ways of reaching a screen for its picture, beside the driver's own: the screenshots of build/screens show the
// game as a player meets it, so a stage of a test's own, or a screen cut in half by its list, keeps out of them.

#include "Tests/Support/GameDriver.h"
#include "Tests/Support/GameDriver/Widgets.h"
#include "UI/Layout/PlacableLayout.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Scroll/ScrollCell.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace test {

/// As GameDriver::waitForPopup, but leaves no screenshot: for a popup that only stands under or around what a test
/// looks at, or that shows a state which another test photographs as the popup's own picture.
inline void waitForPopupUnphotographed(GameDriver& game, const std::string& name)
{
    game.waitUntil(
        [&] {
            const engine::Node* popup = widgets::topPopup();
            return popup && widgets::isOfClass(*popup, name);
        },
        "the popup " + name);
    game.settle();
}

/// As GameDriver::waitForScene, but leaves no screenshot: for a scene that a test opens on data of its own, which shows
/// less of it than the tests that photograph it.
inline void waitForSceneUnphotographed(GameDriver& game, const std::string& name)
{
    game.waitUntil(
        [&] {
            const engine::Node* scene = widgets::find(name);
            return scene && widgets::isOfClass(*scene, name) && widgets::isOnScreen(*scene);
        },
        "the scene " + name);
    game.settle();
}

/// Scrolls the list until the cell that holds the widget starts at the list's top, as the list itself aligns a cell,
/// so that a picture does not open on a row cut in half.
inline void scrollToTopOf(GameDriver& game, std::string_view path)
{
    game.scrollTo(path);
    engine::Node* target = game.find(path);
    // The path may name the cell itself, or a widget in it.
    auto* cell = dynamic_cast<velloquin::ScrollCell*>(target);
    if (!cell && target)
        cell = target->findAncestor<velloquin::ScrollCell>();
    auto* list = cell ? cell->findAncestor<velloquin::PlacableScrollView>() : nullptr;
    if (!list)
        throw std::runtime_error(std::string(path) + " is in no list");
    list->moveCellToVisibility(cell, true, true);
    game.settle();
}

} // namespace test
