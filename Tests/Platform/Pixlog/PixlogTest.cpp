/*
 * Sends events through Pixlog and inspects the pixels that reach the fixture's server. Identifiers
 * and session state live in the shared logger, so the order of calls within a test matters, and
 * settle comes before the server is read directly.
 */
#include "Platform/Pixlog.h"

#include "Engine/Base/Clock.h"
#include "Tests/Support/ChannelFixture.h"

#include <gmock/gmock.h>

namespace velloquin {
namespace {

using testing::ElementsAre;

using PixlogThreads = test::ChannelFixture;

TEST_F(PixlogThreads, AnEventCarriesItsPairsTheSessionAndTheDevice)
{
    Pixlog& logger = *Pixlog::getInstance();
    logger.addUniqueIdentifier({"tivro_id", "1"});
    // The same name again replaces the value, so the event carries "42" and not "1".
    logger.addUniqueIdentifier({"tivro_id", "42"});
    engine::Clock::advance(7);
    Pixlog::logEvent("Search", {{"text", "a b&c=d+é"}, {"count", -3}});
    settle();

    // The sent time is worked out after the event has gone, so the clock must not move in between.
    // Further parameters are allowed, as only a subset is compared.
    const std::map<std::string, std::string> expected = {{"game", "tivro_android"},
                                                         {"action_item", "Search"},
                                                         {"text", "a b&c=d+é"},
                                                         {"count", "-3"},
                                                         {"tivro_id", "42"},
                                                         {"os", "Android"},
                                                         {"session_age", "7"},
                                                         {"language", "en"},
                                                         {"platform", "Desktop Phone"},
                                                         {"session_id", logger.getSessionId()},
                                                         {"sent_time", std::to_string(engine::Clock::wallSeconds())}};
    const auto first = server.pixels("Event").at(0);
    EXPECT_THAT(first.params, testing::IsSupersetOf(expected));

    // Starts a new session: the identifiers are dropped, the age falls from 7 to 0 and the session
    // id changes, but the device id stays.
    logger.initialize("tivro_android");
    Pixlog::logAction("RT_Install", {}, Pixlog::Endpoint::RealTime, true);
    settle();
    const auto second = server.pixels("RT_Install").at(0);
    EXPECT_TRUE(second.details["realtime"].GetBool());
    EXPECT_FALSE(second.has("tivro_id"));
    EXPECT_EQ(second["session_age"], "0");
    EXPECT_NE(second["session_id"], first["session_id"]);
    EXPECT_EQ(second["deviceid"], first["deviceid"]);
}

TEST_F(PixlogThreads, AnOverlongEventIsReplacedByAnError)
{
    Pixlog::logEvent("Long", {{"text", std::string(3000, 'x')}});
    EXPECT_THAT(pixelValues("Long", "text"), ElementsAre());
    EXPECT_THAT(pixelValues("Error", "error_type"), ElementsAre("url_character_limit_reached"));

    // Now the identifier itself is too long, and an error event would carry it too. Nothing more
    // is sent, and the count stays at the one error from above.
    Pixlog::getInstance()->addUniqueIdentifier({"tivro_id", std::string(3000, '1')});
    Pixlog::logEvent("Short");
    settle();
    EXPECT_EQ(server.pixels().size(), 1U);
}

} // namespace
} // namespace velloquin
