/*
 * Cancels whatever callbacks are still registered when an owner's base is destroyed.
 */
#include "Network/NetworkCallbackThread.h"

#include "Network/NetworkManager.h"

namespace velloquin {

NetworkCallbackThread::~NetworkCallbackThread()
{
    NetworkManager::GetInstance()->cancelCallBacks(this);
}

} // namespace velloquin
