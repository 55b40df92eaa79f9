#pragma once

#include "Layouts/Framework/SceneDataBase.h"

#include <cstdint>

namespace velloquin {

/// What the popup of one fashion house is opened with.
class ClanPopupPopupData : public SceneDataBase {
public:
    /// A copy of the house and the tab; the chat and opt-in marks start off again.
    engine::Ref<SceneDataBase> clone() const override;

    bool needsChat() const override { return needsChatConnection; }
    void setNeedsChat(bool needs) { needsChatConnection = needs; }
    bool getShowOptInPopup() const { return showOptInPopup; }
    void setShowOptInPopup(bool show) { showOptInPopup = show; }

    std::int64_t clanId = -1;
    /// 0 the first tab, 1 the second, 2 the chat.
    int tab = 0;

private:
    /// The popup is the player's own house: its place in the popup stack is dropped, not restored, while the chat is
    /// down.
    bool needsChatConnection = false;
    /// Asks whether the new member takes part in the runway rally when the popup opens.
    bool showOptInPopup = false;
};

} // namespace velloquin
