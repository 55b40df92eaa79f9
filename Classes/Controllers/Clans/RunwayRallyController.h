#pragma once

#include "Controllers/Framework/BaseController.h"
#include "Network/DroppedCalls.h"
#include "TouchHandler/TouchEventType.h"
#include "UI/Layout/WhileAlive.h"

#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace velloquin {

class ClanFrenzyLayout;
class GameJSONValue;
class PushedSceneBase;

/// The runway rally tab of the clan scene. It asks for "GetFrenzyBoard", tells from the cached models which state
/// the rally is in, fills the scene's list with the rally page and the rows around it (the goals and the feed of the
/// rally's events while the player's rally runs; the start, prizes and information rows while it does not), and
/// opens the claim popup for pieces that the player has won but not claimed.
class RunwayRallyController : public BaseController {
public:
    /// The kinds of section header of the feed.
    enum StoryTypes : int { kAvailable = 0, kDaily = 1, kInVoting = 2, kEntered = 3, kCompleted = 4 };

    explicit RunwayRallyController(PushedSceneBase* scene);
    ~RunwayRallyController() override;

    virtual bool getInitialActionReturned() const { return initialActionReturned_; }
    virtual void setInitialActionReturned(bool returned) { initialActionReturned_ = returned; }
    virtual bool getUserIsMemberOfClan() const { return memberOfClan_; }
    virtual void setUserIsMemberOfClan(bool member) { memberOfClan_ = member; }
    virtual bool getUserIsMemeberOfOtherClan() const { return memberOfOtherClan_; }
    virtual void setUserIsMemeberOfOtherClan(bool member) { memberOfOtherClan_ = member; }
    virtual bool getUserIsHeadOfClan() const { return headOfClan_; }
    virtual void setUserIsHeadOfClan(bool head) { headOfClan_ = head; }
    virtual bool getUserIsCoLeaderOfClan() const { return coLeaderOfClan_; }
    virtual void setUserIsCoLeaderOfClan(bool coLeader) { coLeaderOfClan_ = coLeader; }
    virtual long getClanID() const { return clanId_; }
    virtual void setClanID(long clanId) { clanId_ = clanId; }

    void initialize() override;
    void onApplicationWillEnterForeground() override;
    void reloadScene() override;

    void getFrenzyBoardDataCallback(const GameJSONValue& reply, bool success, bool handled);
    /// Opens the claim popup for the first group of pending pieces; the number of pieces in the group.
    int showStartingPopup();
    void ShowEventFeed(const GameJSONValue& reply);
    void addFeedHeader(StoryTypes type);
    void createFeedModules(std::vector<int> eventIds);
    void addStartFrenzyButton();

    void activateFooterBtn(engine::Node* sender);
    void activateShowPrizePopup(engine::Node* sender);
    void closePopup(engine::Node* sender);
    void setParticationState(bool on);

    ClanFrenzyLayout* getRallyPage() const { return rallyPage_.get(); }

private:
    void freezeList();
    void thawList();
    void clearRowsOfTheTabBefore();
    void requestBoard();
    void addOptionRow(const std::string& titleKey, const std::string& subtitleKey, const TapHandler& handler,
                      const std::string& tag);

    bool initialActionReturned_ = false;
    bool memberOfClan_ = false;
    bool memberOfOtherClan_ = false;
    bool headOfClan_ = false;
    bool coLeaderOfClan_ = false;
    long clanId_ = 0;
    bool availableHeaderShown_ = false;
    engine::Ref<ClanFrenzyLayout> rallyPage_;
    /// Hears of the board that a notice on another call drops.
    DroppedCalls droppedBoard_;
    /// The tab's rows stay in the list until the next tab's page is built, which waits for a board that may be
    /// refused: their handlers answer while this lasts.
    Life life_ = makeLife();
};

} // namespace velloquin
