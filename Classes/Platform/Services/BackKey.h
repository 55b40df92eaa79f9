#pragma once

#include <utility>

namespace engine {
class Event;
class Node;
} // namespace engine

namespace velloquin {

/// Who asks for the back key.
enum class BackKeyKind {
    DressingScene = 0, ///< Gets it while a dressing scene is current and no popup is open.
    Scene = 1,         ///< Gets it as the current scene with no popup open, unless it is the shop's garment list.
    Uncovered = 2,     ///< Gets it while no popup is open.
    Popup = 3,         ///< Gets it as the top popup.
    Banner = 4,        ///< The notification banner, which always gets it.
};

/// The gate that every screen asks before it acts on the back key. While a notification banner shows, only the banner
/// passes. A true answer also stops the event, so that one press closes one thing.
bool handleBackKey(BackKeyKind kind, engine::Event* event, engine::Node* layer);

/// A popup's back key: through the gate, then `close`. `busy` is held while it runs, so that a press that closing
/// hands on again does not reach the same popup a second time.
template <class Close>
void closePopupOnBackKey(bool& busy, engine::Event* event, engine::Node* popup, Close&& close)
{
    if (std::exchange(busy, true))
        return;
    if (handleBackKey(BackKeyKind::Popup, event, popup))
        close();
    busy = false;
}

} // namespace velloquin
