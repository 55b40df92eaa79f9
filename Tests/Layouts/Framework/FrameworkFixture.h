#pragma once

#include "Engine/Input/EventDispatcher.h"
#include "Layouts/PopupScenes/Framework/GenericPopup.h"
#include "Layouts/PushedScenes/Framework/LevelOne.h"
#include "Layouts/PushedScenes/Framework/LevelTwo.h"
#include "Tests/Support/FrameworkRig.h"
#include "Tests/Support/Journey.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

namespace test {

/// A tab scene that counts its loads.
class TestTab : public velloquin::LevelOne {
public:
    void runRequests() override
    {
        LevelOne::runRequests();
        ++loads;
    }

    int loads = 0;
};

class PreservedTab : public TestTab {
public:
    PreservedTab() { preserveWhenCovered = true; }
};

/// A second-level scene that does not need the layout of the scene it stands for.
class TestPage : public velloquin::LevelTwo {
public:
    bool init() override
    {
        layoutName = "base";
        return LevelTwo::init();
    }
};

/// A generic popup with one line of text.
class TestDialog : public velloquin::GenericPopup {
public:
    void onEnter() override
    {
        layoutName = "generic";
        GenericPopup::onEnter();
        addRow(createSpacer());
        addRow(createMessage("A message."));
        resizePopupToContent();
    }
};

/// The framework on a device, with stand-ins for the game's destinations.
class FrameworkFixture : public DeviceFixture, public FrameworkRig {
protected:
    using Names = std::vector<std::string>;

    explicit FrameworkFixture(const GameDriver::Device& device = {}) : DeviceFixture(device)
    {
        standIn<TestTab>({"WhatsHotLevelOne", "EventsScene", "ProfileScene", "ProfileLevelOne", "InboxLevelOne",
                          "ShopLevelOne", "StoriesLevelOne", "ClanScene", "ClanStartScene"});
        standIn<PreservedTab>({"EventLevelOne"});
        standIn<TestPage>({"ShopLevelTwo", "ArticleLevelTwo", "EventStyleUltra", "CreateLookUltra"});
        standIn<TestDialog>({"First", "Second", "Third", "GenericTipPopup", "IAPSalePopup", "IAPPlusEarnPopup"});
    }

    static velloquin::PushedSceneManager& stack() { return velloquin::sceneStack(); }
    static bool touchIsOn() { return engine::eventDispatcher().isEnabled(); }

    /// Pushes one of the test dialogs and lets it arrive.
    velloquin::PopupScene* open(const std::string& name, const velloquin::PopupOptions& options = {})
    {
        velloquin::PopupScene* popup = stack().pushPopup(name, "generic", {}, options);
        game.settle();
        return popup;
    }

    void closeTop()
    {
        stack().popPopup();
        game.settle();
    }

    /// The class names of the popups that are on the game layer, bottom first.
    static Names popupsOnLayer();

    /// Collects "EVENT ClassName" for each of these guided-flow events from now on.
    static std::shared_ptr<Names> record(std::initializer_list<const char*> events);
};

} // namespace test
