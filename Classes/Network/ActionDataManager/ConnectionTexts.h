/*
 * Supplies the fallback title and body for connection failures, looked up through
 * localizedBuiltin() on each call, so nothing is cached here.
 */
#pragma once

#include "Platform/LocalizationManager.h"

#include <string>

namespace velloquin {

inline std::string connectionErrorTitle()
{
    return localizedBuiltin("Connection Error");
}

inline std::string pleaseRestartMessage()
{
    return localizedBuiltin(
        "There was an error communicating with the game servers. Please tap restart to restart the game.");
}

} // namespace velloquin
