#pragma once

#include "Layouts/Framework/SceneDataBase.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace velloquin {

/// One of the lender's daily mails: the looks for which the player's garments were borrowed, with their tickets.
class BorrowActivityMailPopupPopupData : public SceneDataBase {
public:
    std::vector<std::int64_t> outfitIds;
    /// The player's garment in each look.
    std::map<std::int64_t, int> outfitGarmentIds;
    /// Parallel to the looks: still to collect, 0 once collected.
    std::vector<int> tickets;
    /// Parallel to the looks: as first granted.
    std::vector<int> grantedTickets;
    bool firstOpening = false;
    std::int64_t messageId = 0;
    bool isTopLooksMail = false;
    /// "%m/%d/%y".
    std::string dateText;
    /// The inbox's two flags, which the mail does not read.
    bool isFacebookMail = false;
    bool isUpdatedMail = false;
};

} // namespace velloquin
