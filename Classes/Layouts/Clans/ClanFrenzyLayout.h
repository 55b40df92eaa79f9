#pragma once

#include "Engine/Scene/Node.h"
#include "Network/ActionParams.h"
#include "Network/DroppedCalls.h"
#include "TouchHandler/TouchEventType.h"
#include "UI/Layout/WhileAlive.h"

#include <string>

namespace velloquin {

class ClanFrenzyRunwayBoard;
class GameJSONValue;
class PlacableLayout;
class PlacableScrollView;

/// The runway rally page that both rally tabs show: the alert for a member who sits out the clan's rally, the title
/// with the time that the board has left, the runway board, and either the title of the running rally or the
/// participation switch with the description of the rally. It never enters the scene graph: it only fills the list
/// that it was given, and the tab that made it owns it. The tabs also use its spacers, separators and switch row
/// around their feed of events.
class ClanFrenzyLayout : public engine::Node {
public:
    /// The host's tab bar stands in the first row of the list, and stays when the page is rebuilt.
    static constexpr int kFirstPageRow = 1;

    /// Builds the page into the list. `showPendingPiece`: a claim popup opened with it.
    ClanFrenzyLayout(PlacableScrollView* list, bool showPendingPiece);
    ~ClanFrenzyLayout() override;

    /// While true a "FrenzyParticipate" is on its way, and the switch ignores taps.
    virtual bool getIsParticipationBtnActive() const { return participationInFlight_; }
    virtual void setIsParticipationBtnActive(bool active) { participationInFlight_ = active; }
    virtual PlacableScrollView* getScrollView() const { return list_; }
    virtual void setScrollView(PlacableScrollView* list) { list_ = list; }
    virtual bool getRequestRunning() const { return requestRunning_; }
    virtual void setRequestRunning(bool running) { requestRunning_ = running; }
    virtual bool getReloadSceneRequested() const { return reloadRequested_; }
    virtual void setReloadSceneRequested(bool requested) { reloadRequested_ = requested; }
    virtual bool getParticipationStatus() const { return participationStatus_; }
    virtual void setParticipationStatus(bool status) { participationStatus_ = status; }
    virtual bool getShowPendingPiece() const { return showPendingPiece_; }
    virtual void setShowPendingPiece(bool show) { showPendingPiece_ = show; }

    /// Empties the list but for the host's tab bar in its first row, and builds the page again from the models.
    void reloadScene();
    void runRequests();
    void createModules();
    void killCallbacks();

    /// A blank row of a fraction of the spacer's height.
    void addSpacer(float fraction);
    /// A section title, with the information button when `showInfo`, over a paragraph.
    void addStorySeperator(const std::string& title, const std::string& text, bool showInfo);

    /// The participation switch row.
    void addOptionsLayout();
    /// Shows on the switch what the clan's model says.
    void setParticipationStatus();
    void activateSwitchParticipation(engine::Node* sender);
    void cancelSwitchParticipation(engine::Node* sender, TouchEventType phase);
    void switchParticipate(const GameJSONValue& reply, bool success, bool handled);
    /// Switches participation on or off unless it is so already.
    void setParticationState(bool on);

    /// The parameters of the "FrenzyParticipate" on its way; empty when none is.
    const ActionParams& getPendingParticipation() const { return pendingParameters_; }

    /// Opens the article that explains the rally.
    void activateFrenzyStory(engine::Node* sender);

    ClanFrenzyRunwayBoard* getBoard() const { return board_; }
    PlacableLayout* getOptionsLayout() const { return optionsLayout_; }

private:
    void addRow(PlacableLayout* row, const std::string& tag = {});
    void addBoard();
    void addNotParticipatingAlert(int rallySecondsLeft);

    bool participationInFlight_ = false;
    PlacableScrollView* list_ = nullptr;
    bool requestRunning_ = false;
    bool reloadRequested_ = false;
    bool participationStatus_ = false;
    bool showPendingPiece_ = true;
    ActionParams pendingParameters_;
    /// Hears of the change of participation that a notice on another call drops.
    DroppedCalls droppedSwitch_;
    ClanFrenzyRunwayBoard* board_ = nullptr;
    PlacableLayout* optionsLayout_ = nullptr;
    bool userRallyRunning_ = false;
    /// The page's rows stay in the list until the next page is built, which waits for a board that may be refused:
    /// their handlers answer while this lasts.
    Life life_ = makeLife();
};

} // namespace velloquin
