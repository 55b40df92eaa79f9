#pragma once

namespace velloquin {

/// The connection to the clan's chat room.
// TODO: not built yet. It never connects.
class ChatClient {
public:
    static ChatClient* getInstance()
    {
        static ChatClient instance;
        return &instance;
    }

    bool isConnected() const { return false; }
};

} // namespace velloquin
