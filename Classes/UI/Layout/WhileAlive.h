#pragma once

#include "UI/Layout/PlacableLayout.h"
#include "UI/UIHost.h"

#include <memory>
#include <type_traits>
#include <utility>

namespace velloquin {

/// What tells the handlers that an owner hands out whether it still lives: an owner that is no layout keeps one, made
/// by `makeLife`, and lets go of it as it goes.
using Life = std::shared_ptr<const void>;

inline Life makeLife()
{
    return std::make_shared<char>();
}

/// A handler for what may outlive its owner, such as a row that the owner left in a list of another screen or a
/// dialog that is still up: it calls `handler` while the owner's `life` lasts, and `orphaned` once the owner is gone.
///
///     row->removeHandler = whileAlive(*this, TapHandler(this, &Owner::removeRow));
template <class... Args>
Delegate<void(Args...)> whileAlive(std::weak_ptr<const void> life, Delegate<void(Args...)> handler,
                                   std::type_identity_t<Delegate<void(Args...)>> orphaned = {})
{
    return [life = std::move(life), handler = std::move(handler), orphaned = std::move(orphaned)](Args... args) {
        if (!life.expired())
            handler(args...);
        else
            orphaned(args...);
    };
}

/// The same for a layout, which holds what tells it (`PlacableLayout::createSharedPtr`), one for each call: a layout
/// that hands one handler to many rows makes it once and hands out copies.
template <class... Args>
Delegate<void(Args...)> whileAlive(PlacableLayout& owner, Delegate<void(Args...)> handler,
                                   std::type_identity_t<Delegate<void(Args...)>> orphaned = {})
{
    return whileAlive(std::weak_ptr<const void>(owner.createSharedPtr({})), std::move(handler), std::move(orphaned));
}

/// The `orphaned` of a dialog's answers: once whoever asked has gone, an answer only closes the dialog.
inline void closeOrphanedDialog(engine::Node*)
{
    UIHost::current().popTopPopup();
}

} // namespace velloquin
