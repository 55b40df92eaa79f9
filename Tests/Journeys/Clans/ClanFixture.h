#pragma once

#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Tests/Support/Journey.h"

#include <string>

namespace test {

/// What the server's notice says that answers a leave in place of its reply.
inline constexpr const char* kLeaveNoticeMessage = "Houses close their doors at noon.";

/// The player says yes to the question whether to leave her house, and a server notice, which orders no restart,
/// answers the leave in place of its reply; she answers the notice, and the game settles.
inline void confirmALeaveThatANoticeAnswers(GameDriver& game, TestServer& server)
{
    server.order("Clan", 2,
                 std::string(R"({"title": "Not now", "message": ")") + kLeaveNoticeMessage +
                     R"(", "button_text": "OK"})");
    game.tapText("OK");
    game.answerAlert("OK");
    game.settle();
}

/// A player of the modern interface and the fashion houses of the local server. House 4 is private, 6 full, 2 and 3
/// public with room; the player has closet level 1 unless a test says otherwise.
class ClanFixture : public Journey {
protected:
    explicit ClanFixture(const TestServer::Options& options = {}) : Journey(options) {}

    static constexpr const char* kClanless = "{}";

    void launch(const std::string& account = kClanless, const desktop::DeviceProfile& device = test::kPhone)
    {
        game.launch({.device = {.profile = device}, .account = account});
    }

    std::int32_t playerId() const { return server.account()["id"].GetInt(); }

    /// Files an application of the player to the house, as the server knows it; the client learns of it when the
    /// player's data next arrives.
    void applyTo(int clanId)
    {
        const std::string id = std::to_string(playerId());
        server.control("set_clan", R"({"clan_id": )" + std::to_string(clanId) + R"(, "fields": {"applications": {")" +
                                       id + R"(": 1}}})");
        server.setAccount(R"({"pending_clan_id": )" + std::to_string(clanId) + "}");
    }

    /// Puts the player in a house with a role: "leader", "coleader", "pending_leader" or "member".
    void joinAs(int clanId, const std::string& role)
    {
        server.control("set_clan", R"({"clan_id": )" + std::to_string(clanId) + R"(, "role": ")" + role + R"("})");
    }

    /// Has the game fetch the player's data, after the server changed it.
    void refreshPlayer()
    {
        velloquin::hud().loadUserData();
        game.settle();
    }

    /// The requests of an action with that operation, oldest first.
    std::vector<TestServer::Request> clanCalls(const std::string& operation) const
    {
        std::vector<TestServer::Request> found;
        for (const TestServer::Request& call : server.calls("Clan")) {
            if (call["operation"] == operation)
                found.push_back(call);
        }
        return found;
    }

    template <class Popup>
    static Popup& popup()
    {
        auto* shown = velloquin::sceneStack().currentPopupAs<Popup>();
        if (!shown)
            throw std::runtime_error("that popup is not on top");
        return *shown;
    }
};

} // namespace test
