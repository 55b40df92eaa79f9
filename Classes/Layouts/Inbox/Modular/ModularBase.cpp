#include "Layouts/Inbox/Modular/ModularBase.h"

#include "UI/Layout/Placer.h"

namespace velloquin {

float ModularBase::layoutScale()
{
    return Placer::getMinScale();
}

} // namespace velloquin
