#pragma once

#include "Data/Models/Inbox/UserMessageDataObject.h"
#include "Layouts/PopupScenes/Framework/GenericPopupSceneData.h"

#include <string>

namespace velloquin {

/// An inbox message to show in a popup, with its own copy of the message, so that the popup outlives the row.
class InboxMessagePopupSceneData : public GenericPopupSceneData {
public:
    /// Empty for the game itself.
    std::string senderName;
    UserMessageDataObject message;
    /// Replaces the popup's own closing when set.
    TapHandler closeDelegate;
};

/// Whether the message offers its link: the link itself is always its deep link.
inline bool inboxMessageHasLink(const UserMessageDataObject& message)
{
    const auto isSet = [](const std::string& text) { return !text.empty() && text != "null"; };
    return isSet(message.linkType) || isSet(message.linkUrl);
}

} // namespace velloquin
