#pragma once

#include "UI/Layout/PlacableLayout.h"

#include <cstdint>

namespace velloquin {

class GameJSONValue;

/// The card above a clan's members while its lead is being handed over: the leader may withdraw the offer, and the
/// co-leader it was made to may accept or decline it.
class ClanProfileAlert : public PlacableLayout {
public:
    explicit ClanProfileAlert(std::int64_t clanId);

    std::string getObjectType() const override { return "ClanProfileAlert"; }
    /// Parses only once.
    void parseLayout() override;
    void onEnter() override;

    void activateAcceptButton(engine::Node* sender);
    void activateDeclineButton(engine::Node* sender);
    void activateCancelButton(engine::Node* sender);
    void clanRequestCb(const GameJSONValue& data, bool success, bool handled);

private:
    void send(const char* operation);

    std::int64_t clanId_;
};

} // namespace velloquin
