#pragma once

#include "UI/Layout/PlacableLayout.h"

#include <string>

namespace velloquin {

class LevelOne;

/// A one-line alert banner that a list shows as a row or section header. It has either a close button, which takes
/// it out of its list, or an arrow, which calls its owner's handler or switches to the scene of its link.
class EventAlertLayout : public PlacableLayout {
public:
    static constexpr int kBlueStyle = 1;
    static constexpr int kNoLink = -1;

    /// A touch priority of 0 is derived from the popups open when the banner is made.
    EventAlertLayout(std::string title, bool removeOnClose, int touchPriority, bool arrowAlwaysSwallows, int style,
                     TapHandler arrowHandler = {});

    void onEnter() override;
    std::int64_t getObjectDataId() const override { return linkSceneType_; }
    std::string getObjectType() const override { return "EventAlertLayout"; }

    /// The scene type that the arrow switches to.
    void setLinkId(int sceneType);
    /// The tab scene whose alert hooks the banner calls.
    void setScrollViewReference(LevelOne* scene) { owner_ = scene; }
    void toggleButtons(bool enabled);

    void goToThing(engine::Node* sender);
    void closePopup(engine::Node* sender);
    void removeParentCellFromScrollview();

    int getTouchPriority() const { return touchPriority_; }
    bool hasLink() const { return hasLink_; }

private:
    std::string title_;
    bool removeOnClose_;
    int touchPriority_ = 0;
    bool arrowAlwaysSwallows_;
    TapHandler arrowHandler_;
    LevelOne* owner_ = nullptr;
    int linkSceneType_ = kNoLink;
    bool hasLink_ = false;
};

} // namespace velloquin
