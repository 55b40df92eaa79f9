#pragma once

#include "Layouts/Framework/SceneDataBase.h"

#include <cstdint>

namespace velloquin {

/// What the voting introduction, or the question whether to report a look, is about.
class JudgeAlertPopupData : public Cloneable<JudgeAlertPopupData> {
public:
    std::int64_t eventId = -1;
    /// The introduction offers a way out of voting.
    bool showExit = false;
    /// Asks whether to report the look instead of introducing the event.
    bool reportMode = false;
    std::int64_t outfitId = 0;
};

} // namespace velloquin
