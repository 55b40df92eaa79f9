#pragma once

#include "Data/Json/GameJSONValue.h"
#include "Layouts/Framework/SceneDataBase.h"

#include <cstdint>

namespace velloquin {

/// What the results of one entered look open with.
// TODO: not built yet. Only the inbox fills it.
class EventResultsData : public SceneDataBase {
public:
    std::int32_t eventId = 0;
    /// The event's entry of the inbox's "UserEventResults".
    GameJSONValue messageData;
    bool isRead = false;
    std::int64_t messageId = 0;
    /// Always false from the inbox.
    bool reservedFlag = false;
    /// 3 opens the results share popup on closing; 4 offers the rating prompt when it is due.
    int afterClosePopupIndex = 0;
    bool showFriendsResults = false;
    std::int64_t lookId = -1;
    /// Goes with the friends' results: the look is given by its id.
    bool oldTopLook = false;
    bool postEnabled = true;
    bool styleScoreEnabled = true;
    bool shareEnabled = true;
    bool enableRateAppPopup = true;
    bool closeButtonEnabled = true;
};

} // namespace velloquin
