/*
 * Lets a module reach its siblings through the popup that holds it; without a popup the lookup
 * gives null.
 */
#include "Layouts/Inbox/Modular/ModularBase.h"

#include "Layouts/PopupScenes/Inbox/ModularPopup.h"
#include "UI/Layout/Placer.h"

namespace velloquin {

ModularBase* ModularBase::findNamedModule(const std::string& uniqueName) const
{
    return parentPopup ? parentPopup->findModule(uniqueName) : nullptr;
}

float ModularBase::layoutScale()
{
    return Placer::getMinScale();
}

} // namespace velloquin
