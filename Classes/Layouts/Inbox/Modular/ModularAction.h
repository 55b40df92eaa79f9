#pragma once

#include "Data/Json/GameJSONValue.h"

#include <string>

namespace velloquin {

/// One timed action of a modular popup: at `time` seconds the module named `target` runs it.
struct ModularAction {
    /// The whole action object, from which the module reads what else it needs.
    GameJSONValue json;
    std::string name;
    std::string target;
    float time = 0;
    float length = 0;
};

} // namespace velloquin
