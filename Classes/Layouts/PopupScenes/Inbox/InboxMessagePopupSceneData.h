#pragma once

#include "Data/Models/Inbox/UserMessageDataObject.h"
#include "Layouts/PopupScenes/Framework/GenericPopupSceneData.h"
#include "Utilities/StringUtil.h"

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
    return StringUtil::isPresent(message.linkType) || StringUtil::isPresent(message.linkUrl);
}

} // namespace velloquin
