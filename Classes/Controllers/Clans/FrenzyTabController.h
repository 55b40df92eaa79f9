#pragma once

#include "Engine/Base/Object.h"

namespace velloquin {

class ClanPopup;
class PlacableScrollView;

/// The runway rally tab of the clan popup: the clan's board, its events and its own footer.
// TODO: not built yet. The tab stays empty.
class FrenzyTabController : public engine::Object {
public:
    explicit FrenzyTabController(PlacableScrollView* list) : list_(list) {}

    void setClanPopup(ClanPopup* popup) { clanPopup_ = popup; }
    /// Asks for the board and shows it.
    void loadFrenzyTabData() {}
    void onApplicationWillEnterForeground() {}

private:
    PlacableScrollView* list_;
    ClanPopup* clanPopup_ = nullptr;
};

} // namespace velloquin
