// The engine's delegates under the game's namespace.
#pragma once

#include "Engine/Base/FastDelegate.h"

namespace velloquin {

using engine::Delegate;
using engine::FastDelegate0;
using engine::FastDelegate1;
using engine::FastDelegate2;
using engine::FastDelegate3;

} // namespace velloquin
