#pragma once

#include "UI/Layout/PlacableLayout.h"

#include <string>

namespace velloquin {

class LevelOne;

/// The one-line alert banner of the feeds and the voting scene.
// TODO: not built yet. It shows nothing.
class EventAlertLayout : public PlacableLayout {
public:
    EventAlertLayout(std::string /*title*/, bool /*removeOnClose*/, int /*touchPriority*/, bool /*arrowSwallows*/,
                     int /*style*/, TapHandler /*arrowHandler*/)
    {}

    void setLinkId(int /*sceneType*/) {}
    void setScrollViewReference(LevelOne* /*scene*/) {}
};

} // namespace velloquin
