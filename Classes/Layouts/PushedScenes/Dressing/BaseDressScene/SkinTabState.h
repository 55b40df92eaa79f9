#pragma once

#include "Engine/Base/Ref.h"

#include <vector>

namespace velloquin {

class AvatarIconLayout;
class PersonIconLayout;

/// The icons of the fourth tab: skin tones for the classic body, persons for the modern one.
struct SkinTabState {
    std::vector<engine::Ref<AvatarIconLayout>> skinIcons;
    std::vector<engine::Ref<PersonIconLayout>> personIconLayouts;
};

} // namespace velloquin
