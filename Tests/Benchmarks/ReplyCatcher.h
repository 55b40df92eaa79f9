#pragma once

#include "Data/Json/GameJSONValue.h"

/// Keeps a reply's "Data" as the request layer hands it to a screen, so that a benchmark can hand it to the screen
/// again and time what the screen does with it.
struct ReplyCatcher {
    velloquin::GameJSONValue data;
    bool arrived = false;

    void caught(const velloquin::GameJSONValue& reply, bool success, bool)
    {
        data = reply;
        arrived = success;
    }
};
