#pragma once

#include "Layouts/Framework/SceneDataBase.h"

#include <cstdint>

namespace velloquin {

/// The clan whose chat "ChatPopup" shows.
class ChatPopupPopupData : public Cloneable<ChatPopupPopupData> {
public:
    std::int64_t clanId = -1;
};

} // namespace velloquin
