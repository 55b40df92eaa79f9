#pragma once

#include "Controllers/Framework/BaseController.h"

namespace velloquin {

class ClanPopup;

/// The runway rally tab of the clan popup: the clan's board, its events and its own footer.
// TODO: not built yet. The tab stays empty.
class FrenzyTabController : public BaseController {
public:
    FrenzyTabController(PlacableScrollView* list, ClanPopup* /*popup*/) : BaseController(list) {}

    void initialize() override {}
    /// Asks for the board and shows it.
    void loadFrenzyTabData() {}
};

} // namespace velloquin
