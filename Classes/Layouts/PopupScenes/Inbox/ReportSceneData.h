#pragma once

#include "Layouts/Framework/SceneDataBase.h"

#include <cstdint>
#include <string>

namespace velloquin {

/// What a report is about: a chat message and its sender, a clan, or a player seen on a profile. The opener sets one
/// of the three flags; were several set, a chat report would win over a clan report, and that over a player report.
class ReportSceneData : public SceneDataBase {
public:
    bool isClanReport = false;
    bool isUserReport = false;
    bool isChatReport = false;
    /// The reported player, for player and chat reports.
    std::int32_t offenderId = 0;
    /// The reported clan, or for a chat report the reporter's own clan.
    std::int32_t clanId = 0;
    /// The reported chat message.
    std::string text;
};

} // namespace velloquin
