#pragma once

#include "Layouts/PopupScenes/Framework/GenericPopup.h"

namespace velloquin {

/// Closes the creation of a clan through the quiz; its button opens the new clan.
class ClanCreateQuizCompletePopup : public GenericPopup {
public:
    void onEnter() override;
    void tapHandler(engine::Node* sender = nullptr);

protected:
    void onBackKey(engine::Event* event) override;

private:
    bool backKeyHandled_ = false;
};

} // namespace velloquin
