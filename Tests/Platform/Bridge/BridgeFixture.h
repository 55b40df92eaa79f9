/*
 * Supplies the fixture for bridge tests: a started game with the real activity, and a Shell that
 * takes the place of the game code above the bridge. The Shell installs itself as three hosts at
 * once, answers their questions from public fields that a test sets, and stores what it is told in
 * other fields for the test to read.
 */
#pragma once

#include "Engine/Scene/Node.h"
#include "Platform/ArchiveManifestHost.h"
#include "Platform/PlatformHost.h"
#include "Platform/PlatformScreenHost.h"
#include "Tests/Support/GameDriver.h"

#include <gmock/gmock.h>

namespace test {

/// Plays the shell above the bridge: a session and a scene stack whose state a test sets, and reads afterwards.
struct Shell : velloquin::PlatformHost, velloquin::PlatformScreenHost, velloquin::ArchiveManifestHost {
    Shell() { installAll(this); }
    ~Shell() override { installAll(nullptr); }

    // Passing null uninstalls all three hosts, so that none keeps a pointer to a destroyed shell.
    static void installAll(Shell* shell)
    {
        PlatformHost::install(shell);
        PlatformScreenHost::install(shell);
        ArchiveManifestHost::install(shell);
    }

    int32_t cachedUserID() const override { return userId; }
    velloquin::Language selectedLanguage() const override { return language; }
    int userAvatarVersion() const override { return avatarVersion; }
    // Keeps the latest pixel only; a test that expects several has to read the field between them.
    void addToNativePixlogQueue(PixelFields fields) override { queuedPixel = std::move(fields); }

    engine::Node* currentScene() const override { return scene; }
    engine::Node* currentPopup() const override { return popup; }
    bool isNotificationBannerShowing() const override { return bannerShows; }
    // Any popup counts as one that offers the settings.
    bool popupOffersNotificationSettings() const override { return popup; }
    void setLaunchLinkParams(const LinkParams& params) override { link = params; }
    void addCachedPixlog(const LinkParams& fields) override { linkPixel = fields; }

    std::map<std::string, int> tarVersions() const override { return archives; }
    void addTarVersionToManifest(const std::string& name, int version) override { archives[name] = version; }
    void clearTarVersions() override { archives.clear(); }
    void addArchiveToUnpack(const std::string& name, int version) override { toUnpack[name] = version; }

    int32_t userId = 7;
    velloquin::Language language = velloquin::Language::English;
    int avatarVersion = 2;
    PixelFields queuedPixel;
    engine::Ref<engine::Node> scene;
    engine::Ref<engine::Node> popup;
    bool bannerShows = false;
    LinkParams link;
    LinkParams linkPixel;
    std::map<std::string, int> archives;
    std::map<std::string, int> toUnpack;
};

/// The real activity below the bridge, and that shell above it.
struct BridgeFixture : testing::Test {
    BridgeFixture() { game.start(); }

    // Declared before the game so that the hosts are installed when it starts and stay until it
    // has been destroyed.
    Shell shell;
    GameDriver game;
};

} // namespace test
