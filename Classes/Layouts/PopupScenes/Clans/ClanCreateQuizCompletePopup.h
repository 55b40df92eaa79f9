#pragma once

#include "Layouts/PopupScenes/Clans/ClanQuizMessagePopup.h"

namespace velloquin {

/// Closes the creation of a clan through the quiz; its button opens the new clan.
class ClanCreateQuizCompletePopup : public ClanQuizMessagePopup {
public:
    void onEnter() override;
    void tapHandler(engine::Node* sender = nullptr);
};

} // namespace velloquin
