#pragma once

#include "Engine/Base/Object.h"
#include "Engine/Base/Ref.h"
#include "Network/DroppedCalls.h"

#include <vector>

namespace engine {
class Node;
}

namespace velloquin {

class ClanFrenzyLayout;
class ClanPopup;
class GameJSONValue;
class PlacableScrollView;

/// The runway rally tab of the clan popup. It does the work of the clan scene's rally tab, but keeps its actions in
/// the popup's footer: prizes and start while no rally runs, prizes alone while the clan's runs without the player,
/// and no footer at all while the player's runs, when the list takes the footer's place.
class FrenzyTabController : public engine::Object {
public:
    enum StoryTypes : int { kAvailable = 0, kDaily = 1, kInVoting = 2, kEntered = 3, kCompleted = 4 };

    explicit FrenzyTabController(PlacableScrollView* list);
    ~FrenzyTabController() override;

    virtual PlacableScrollView* getScrollView() const { return list_.get(); }
    virtual void setScrollView(PlacableScrollView* list);
    virtual ClanPopup* getClanPopup() const { return clanPopup_; }
    virtual void setClanPopup(ClanPopup* popup) { clanPopup_ = popup; }
    virtual bool getInitialActionReturned() const { return initialActionReturned_; }
    virtual void setInitialActionReturned(bool returned) { initialActionReturned_ = returned; }

    void loadFrenzyTabData();
    void getFrenzyBoardDataCallback(const GameJSONValue& reply, bool success, bool handled);
    int showStartingPopup();
    void ShowEventFeed(const GameJSONValue& reply);
    void addFeedHeader(StoryTypes type);
    void createFeedModules(std::vector<int> eventIds);
    void setUpPrizeButtonFooter();

    void activateFooterBtn(engine::Node* sender);
    void activateShowPrizePopup(engine::Node* sender);
    void closePopup(engine::Node* sender);
    void onApplicationWillEnterForeground();
    void popupRegainedFocus() {}
    /// Takes the tab's handlers off the popup's footer, whose buttons outlive the tab and serve the next one, and
    /// lets go of the popup. The popup calls it as it drops the tab, which a reply on its way may still hold.
    void releaseFooter();

    ClanFrenzyLayout* getRallyPage() const { return rallyPage_.get(); }

private:
    void freezeList();
    void thawList();
    void requestBoard();
    void putAwayHeadsFooter();
    void removeFooterHandlers();
    void growListOverFooter();

    // Held, since the controller touches the list as it ends, which may come after its popup has let go of it.
    engine::Ref<PlacableScrollView> list_;
    ClanPopup* clanPopup_ = nullptr;
    bool initialActionReturned_ = false;
    bool availableHeaderShown_ = false;
    engine::Ref<ClanFrenzyLayout> rallyPage_;
    /// Hears of the board that a notice on another call drops.
    DroppedCalls droppedBoard_;
};

} // namespace velloquin
