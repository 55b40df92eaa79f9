/*
 * Gives the snapshot its size by looking up "bg" afresh on each call.
 */
#include "Layouts/Inbox/ShareLayout.h"

namespace velloquin {

engine::Size ShareLayout::getTotlaSize() const
{
    const engine::Node* background = findOptional("bg");
    return background ? background->getContentSize() : engine::Size();
}

} // namespace velloquin
