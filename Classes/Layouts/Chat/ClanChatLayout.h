#pragma once

#include "UI/Layout/PlacableLayout.h"

#include <cstdint>

namespace velloquin {

class PlacableScrollView;
class TabbedLayout;

/// The chat tab of the clan scene and the clan popup: the clan room's messages under the tab bar, and the composer.
// TODO: not built yet. It shows nothing: it has no list, loads no messages and runs no request.
class ClanChatLayout : public PlacableLayout {
public:
    ClanChatLayout(engine::Node* /*parent*/, TabbedLayout* /*tabBar*/) {}

    void initialize() {}
    void loadChat() {}
    void checkToAddPricingAlert() {}
    void addMessage(std::int64_t /*senderId*/, const char* /*senderName*/, const char* /*messageJson*/) {}
    void onApplicationWillEnterForeground() {}
    void popupRegainedFocus() {}

    /// The list of messages.
    PlacableScrollView* getList() const { return nullptr; }
    bool getRequestRunning() const { return false; }
    void setRequestFinishedCallback(FastDelegate1<engine::Node*> /*handler*/) {}
};

} // namespace velloquin
