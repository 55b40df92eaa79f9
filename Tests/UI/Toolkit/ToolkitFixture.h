#pragma once

#include "Engine/Base/Director.h"
#include "Tests/Support/EngineFixture.h"
#include "Tests/Support/Journey.h"
#include "UI/Layout/PlacableLayout.h"
#include "UI/Layout/Placer.h"
#include "UI/UIHost.h"

#include <string>
#include <vector>

namespace test {

/// A layout that stands for a popup, or for a tab scene.
class FakeScreen : public velloquin::PlacableLayout {
public:
    using PlacableLayout::PlacableLayout;

    std::optional<velloquin::PopupTraits> popupTraits() const override { return traits; }

    std::optional<velloquin::PopupTraits> traits;
};

class RecordingHost : public velloquin::UIHost {
public:
    void fireGuidedFlowEvent(const std::string& event, engine::Node*) override { events.push_back(event); }
    bool isTabScenePageShowing() const override { return onTabScene; }
    std::int64_t cachedUserId() const override { return 7; }

    std::vector<std::string> events;
    bool onTabScene = false;
};

/// A 720 x 1280 phone whose layout files the test writes itself. Unless the test sets another stage first, the stage
/// is the window, so authored numbers are points.
class ToolkitFixture : public DeviceFixture {
protected:
    explicit ToolkitFixture(const GameDriver::Device& device = {});
    ~ToolkitFixture() override;

    /// One element of a layout file; `more` holds further members.
    static std::string element(const std::string& klass, const std::string& name, engine::Rect box,
                               const std::string& more = {});
    static std::string quad(const std::string& name, engine::Rect box, int rgb, const std::string& more = {});
    static std::string label(const std::string& name, engine::Rect box, int fontSize, const std::string& more = {});
    /// Red when normal, green when pressed and blue when disabled.
    static std::string button(const std::string& name, engine::Rect box);
    static std::string group(const std::string& name, engine::Rect box, const std::vector<std::string>& children);

    void writeFile(const std::string& name, const std::string& text);
    void writeLayout(const std::string& name, const std::vector<std::string>& elements);
    /// Writes, parses and shows a layout, whose top is put at the top of the window.
    velloquin::PlacableLayout* show(const std::vector<std::string>& elements);

    void press(engine::Vec2 point) { screen.touch(engine::TouchPhase::Began, point); }
    void moveTo(engine::Vec2 point) { screen.touch(engine::TouchPhase::Moved, point); }
    void lift(engine::Vec2 point) { screen.touch(engine::TouchPhase::Ended, point); }
    /// Drags and comes to rest, with the finger still down.
    void holdDrag(engine::Vec2 from, engine::Vec2 to);

    EngineDriver& screen = game.engine();
    engine::Scene& scene = *engine::director().getRunningScene();
    RecordingHost host;
};

} // namespace test
