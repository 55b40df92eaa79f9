#pragma once

namespace velloquin {

class InboxController;

/// A scene that shows the inbox's lists and owns their controller: the classic inbox scene, or the profile with its
/// inbox tabs. The rows find their controller through it.
class InboxHost {
public:
    virtual ~InboxHost() = default;

    /// Null while no inbox tab is shown.
    virtual InboxController* getInboxController() const = 0;
    /// The last unread message has been claimed: a host with a badge of its own on the inbox tab clears it.
    virtual void clearInboxTabAlert() {}
};

} // namespace velloquin
