#pragma once

#include "Layouts/Framework/PushedSceneBase.h"
#include "Layouts/PushedScenes/Framework/LevelTwoData.h"

#include <cstdint>
#include <string>

namespace velloquin {

class TabbedLayout;

/// The base of the scenes one step below a tab scene, which show a story or a shop page under the back button.
class LevelTwo : public PushedSceneBase {
public:
    LevelTwo();
    explicit LevelTwo(const StoryDataObject& shownStory);
    ~LevelTwo() override;

    void onEnter() override;
    void onExit() override;
    std::string getObjectType() const override { return "LevelTwo"; }

    /// Creates `tabBar`.
    virtual void setupTabBar() {}
    virtual void tabActionOne(engine::Node* = nullptr) { selectTab(0); }
    virtual void tabActionTwo(engine::Node* = nullptr) { selectTab(1); }
    virtual void tabActionThree(engine::Node* = nullptr) { selectTab(2); }

protected:
    engine::Ref<TabbedLayout> tabBar;
    StoryDataObject story;
    std::int64_t eventId = -1;
    bool eventPageFlag = false;
    /// Counted from 1 once a tab has been tapped.
    int currentTab = 0;

private:
    void hideUnusedParts();
    void selectTab(int index);
};

} // namespace velloquin
