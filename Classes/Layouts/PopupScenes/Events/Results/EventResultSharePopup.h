#pragma once

#include "Layouts/PopupScenes/Framework/GenericPopup.h"
#include "Platform/ScreenListeners.h"

#include <cstdint>

namespace velloquin {

class EventShareLayout;

/// What the share popup of a look is opened with.
class EventResultSharePopupSceneData : public GenericPopupSceneData {
public:
    std::int64_t lookId = 0;
    std::int64_t eventId = 0;
};

/// Asks the player to share the look just seen: a preview of its share card, a line of text, and "share" or "no
/// thanks". It opens after the results close when they ask for it.
class EventResultSharePopup : public GenericPopup, public ShareSheetListener {
public:
    /// Opens the popup, unless one is on top already.
    static void createAndShow(std::int64_t lookId, std::int64_t eventId);

    EventResultSharePopup();
    ~EventResultSharePopup() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void shareSheetClosed() override { setEnableButtons(true); }

    /// While a share runs the buttons are blocked.
    void setEnableButtons(bool enabled) { shareRunning_ = !enabled; }
    void shareCallback() { shareRunning_ = false; }

protected:
    /// The popup closes through its buttons only.
    void onBackKey(engine::Event* event) override;

private:
    EventResultSharePopupSceneData* data() const;
    void addPreview();
    void activateNoThanks();
    void shareHandler();

    bool shareRunning_ = false;
    engine::Ref<EventShareLayout> preview_;
    engine::Ref<EventShareLayout> sharing_;
};

} // namespace velloquin
