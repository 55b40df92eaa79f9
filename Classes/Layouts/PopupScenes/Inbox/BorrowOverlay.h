#pragma once

#include "Layouts/PopupScenes/Dressing/FlyoutOverlay.h"
#include "UI/Scroll/PlacableScrollView.h"

#include <cstdint>
#include <string>

namespace velloquin {

/// The flyout in which the player picks a friend or the clan to borrow from.
// TODO: not built yet. It opens and closes, but lists nobody.
class BorrowOverlay : public FlyoutOverlay {
public:
    /// Whose closet the player has picked.
    struct Choice {
        /// A friend, or the marker of the clan closet.
        std::int32_t userId = -1;
        /// 1 for a clan mate, 2 for a Facebook friend, -1 for any other.
        std::int32_t kind = -1;
        std::string name = {};
        bool isSleeping = false;
        /// The player's clan for a clan mate, else -1.
        std::int32_t clanId = -1;
    };

    /// What the dressing room knows of the player's clan.
    struct ClanInfo {
        bool userHasJoinedClan = false;
        std::string name;
        bool userHasLinkedFacebook = false;
        std::int32_t closetValue = 0;
        bool clanBorrowFeature = false;
        bool clanBorrowFeatureV2 = false;
    };

    BorrowOverlay() : FlyoutOverlay("BorrowOverlay", false) {}

    /// Forgets what the overlay kept of the last dressing scene, which is nothing yet.
    static void clearPreservedData() {}

    void setClanData(ClanInfo info) { clanInfo_ = std::move(info); }
    void loadInitialGarments() { setLocalizedText("header.txt_title", "borrow_item", Fit::Shrink); }
    void closeBorrowOverlay() { slideOut(); }

    bool isResubmit = false;
    std::int32_t eventId = 0;
    FastDelegate1<const Choice&> borrowItemDelegate;

private:
    void didOpen() override { getScrollView()->dataLoaded(); }

    ClanInfo clanInfo_;
};

} // namespace velloquin
