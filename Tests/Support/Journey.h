#pragma once

#include "Tests/Support/GameDriver.h"
#include "Tests/Support/TestServer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace test {

/// For a test of the whole game against a server of its own. Prepare the server, then call `game.launch()`.
class Journey : public ::testing::Test {
protected:
    explicit Journey(const TestServer::Options& options = {}) : server(options), game(&server) {}

    TestServer server;
    GameDriver game;
};

/// For a test of widgets or services without the application: the device is started, with an empty scene.
class DeviceFixture : public ::testing::Test {
protected:
    explicit DeviceFixture(const GameDriver::Device& device = {}) { game.start(device); }

    GameDriver game;
};

} // namespace test
