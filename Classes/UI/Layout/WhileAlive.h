#pragma once

#include "UI/Layout/PlacableLayout.h"
#include "UI/UIHost.h"

#include <memory>
#include <utility>

namespace velloquin {

/// A handler for what may outlive its owner, such as a row that the owner left in a list of another screen or a
/// dialog that is still up: it calls `handler` while `owner` lives, and `orphaned` once the owner is gone. The owner
/// holds the handler (`PlacableLayout::createSharedPtr`), so an owner that hands one handler to many rows makes it
/// once and hands out copies.
inline TapHandler whileAlive(PlacableLayout& owner, const TapHandler& handler, TapHandler orphaned = {})
{
    return
        [life = std::weak_ptr(owner.createSharedPtr(handler)), orphaned = std::move(orphaned)](engine::Node* sender) {
            if (const auto live = life.lock())
                (*live)(sender);
            else
                orphaned(sender);
        };
}

/// The `orphaned` of a dialog's answers: once whoever asked has gone, an answer only closes the dialog.
inline void closeOrphanedDialog(engine::Node*)
{
    UIHost::current().popTopPopup();
}

} // namespace velloquin
