#pragma once

#include "Layouts/PopupScenes/Framework/GenericPopupSceneData.h"

#include <string>

namespace velloquin {

/// The clan's match-me message, for the popup that sends the clan more members. It can remove the message's row.
class GenericSendMembersPopupSceneData : public GenericPopupSceneData {
public:
    std::string messageContent;
    std::string messageSubject;
    /// The message was already read when the popup was opened.
    bool isRead = false;
    /// The list row of the message, or -1.
    int rowIndex = -1;
    std::string senderId = "-1";
};

} // namespace velloquin
