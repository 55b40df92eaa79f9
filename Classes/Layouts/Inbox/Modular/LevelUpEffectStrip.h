#pragma once

#include "Engine/Math/Geometry.h"

#include <initializer_list>

namespace engine {
class Node;
}

namespace velloquin {

/// One particle effect of a level-up banner's strip, and where in the strip it starts, as a share of its size.
struct LevelUpEffect {
    const char* plist;
    engine::Vec2 origin;
};

/// Blackens the strip "fx" and sets the effects going on it, each held within the strip.
void addLevelUpEffectStrip(engine::Node* strip, std::initializer_list<LevelUpEffect> effects);

} // namespace velloquin
