/*
 * Checks the server that stands in for the real one in tests: its accounts, products and address
 * must outlive a stop and a start, and a wrong name in a test's setup must throw instead of
 * passing unnoticed.
 */
#include "Tests/Support/TestServer.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(TestServer, KeepsItsStateAndAddressAcrossARestart)
{
    test::TestServer server;
    const std::string url = server.url();
    const auto dress = server.product(R"({"type": "Dresses", "owned": false})");
    // Set before the account is created, so the new account must pick up the 7.
    server.setAccount(R"({"cash": 7})");
    // The account owns just this dress, so its closet_value must equal the dress's price.
    const auto login = server.createAccount(R"({"garments": [)" + std::to_string(dress.id) + "]}");

    server.stop();
    EXPECT_THROW(server.calls(), std::runtime_error);
    server.start();

    EXPECT_EQ(server.url(), url);
    EXPECT_EQ(server.account(login.userId)["cash"].GetInt(), 7);
    EXPECT_EQ(server.account()["closet_value"].GetInt(), dress.price);
}

TEST(TestServer, AMistakeInATestIsAnError)
{
    test::TestServer server;
    EXPECT_THROW(server.setAccount(R"({"csah": 7})"), std::runtime_error);
    EXPECT_THROW(server.setToggle("no_such_toggle", true), std::runtime_error);
    EXPECT_THROW(server.product(R"({"type": "Armour"})"), std::runtime_error);
}

} // namespace
