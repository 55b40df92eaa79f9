#pragma once

#include "Data/Models/Profiles/UserOutfitDataObject.h"
#include "Layouts/PopupScenes/Framework/ModalPopupScene.h"
#include "Network/DroppedCalls.h"
#include "Platform/ScreenListeners.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace velloquin {

class AvatarPlacableLayout;
class DynamicButton;
class EventDataObject;
class EventResultsData;
class EventShareLayout;
class FriendsResultLayout;
class GameJSONValue;
class PlacableLabel;
class PlacableScrollView;
class RatingLayout;
class ScrollCell;
class TabbedLayout;

/// The outcome of an event the player entered: the look on the event's scenery, a score breakdown that counts up row by
/// row, the prizes won by rating, the style score, the share buttons, and tabs with the event's top looks. It is opened
/// with an EventResultsData and the layout "modal"; "EventResultsFashionFix" is its variant for fashion-fix events.
class EventResults : public ModalPopupScene, public ShareSheetListener {
public:
    /// One step of the reveal.
    struct animData {
        enum Kind { kShown = 0, kFadeAndCount = 1, kFadeOnly = 2 };

        engine::Node* node = nullptr;
        /// Null means the row's "txt_num".
        PlacableLabel* label = nullptr;
        float fromValue = 0;
        float toValue = 0;
        int kind = kShown;
        std::string format;
        bool pauseAfterFade = false;
        bool showsStars = false;
        /// Seconds; 0 means the usual 0.45.
        float countDuration = 0;
        bool pauseAfter = false;
        ScrollCell* cell = nullptr;
    };

    /// One entry of the tab bar.
    struct ResultsTab {
        enum Type { kEmpty = -1, kOwnResult = 0, kTopLooks = 1, kFriendsLooks = 2, kClanLooks = 3 };

        int type = kEmpty;
        std::string label;
        TapHandler handler;
    };

    EventResults();
    ~EventResults() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onBackKey(engine::Event* event) override;
    void actionSequenceFinished(engine::Node* node, Transition transition) override;
    void popupRegainedFocus() override;
    void onApplicationWillEnterForeground() override;
    void onCloseBtnPressed(engine::Node* sender = nullptr) override;
    void updateTweenAction(float value, const std::string& key) override;
    void shareSheetClosed() override;

    virtual void setupEventElements();
    virtual bool getUseNewPrizeLayout() const { return useNewPrizeLayout_; }
    virtual void setUseNewPrizeLayout(bool useNew) { useNewPrizeLayout_ = useNew; }
    virtual void createModulesSetup();
    virtual void createModules();
    virtual bool getDidDownloadAvatar() const { return didDownloadAvatar_; }
    virtual void setDidDownloadAvatar(bool downloaded) { didDownloadAvatar_ = downloaded; }

    bool didWinPrize() const;
    /// Whether a row was added.
    bool addGarmentReward(float threshold, std::int32_t garmentId, std::int32_t diamonds, bool isLast, bool animate);
    void startAnimation();

    // The tabs and their lists.

    void setupTabBar();
    /// The position of the first tab of that type, or -1.
    int getTabNumFromType(int type) const;
    void showHideContentContainer(bool showOwnResult);
    void loadMoreEventResults();
    /// Ends a further page of friends' looks that a return from the background dropped.
    void endDroppedLoadMore();
    void getTopLooksResultsCallbk(const GameJSONValue& reply, bool success, bool handled);
    /// Returns how many cards were made.
    int createProfileModules(const std::vector<std::int64_t>& ids);
    void loadCell(ScrollCell* cell);
    void unloadCell(ScrollCell* cell);

protected:
    EventResultsData* data() const;
    /// The content layout "event_results", which holds the own result, the lists and the buttons.
    PlacableLayout* content() const { return content_.get(); }
    PlacableScrollView* resultsList() const { return resultsList_.get(); }

    /// The event of the result, none while it is not cached; none either for a result without its inbox message,
    /// which closes the popup.
    std::optional<EventDataObject> eventToShow();
    /// The event's background and foreground behind the look.
    void showScenery(const EventDataObject& event);
    void addSpacer();
    void addSectionHeader(const std::string& title);
    /// A row of "event_results_score_total" showing the star glyph and the rating; a reveal step when `counted`.
    void addTotalRow(float rating, bool counted, bool pauseAfter);
    /// The row of stars; with `animateNow` they show at once, else at their reveal step.
    void addRatingRow(float rating, bool animateNow, bool asRevealStep);
    void fitDimBackground();
    void setupButtons();

    bool isFashionFix_ = false;

private:
    // Building.
    void buildOnce();
    void layOutPage();
    void placeOwnResultParts();
    void addLookPicture();
    void downloadRenderedLook();
    void renderedLookLoaded(DynamicButton* picture);
    void dressLiveAvatar();
    void garmentArrived(int garmentId);
    void dressAvatar();
    void showAvatar();
    void addScoreRows(const EventDataObject& event);
    void addScoreRow(const std::string& label, float value, const std::string& format, bool immediately);
    /// Puts the row, its label set, in the list: its "txt_num" counts from `startText` to `value` in `format` at its
    /// reveal step when `counted`, and shows `value` from the start when not.
    void addCountingRow(PlacableLayout* row, float value, const std::string& format, const std::string& startText,
                        bool counted, animData::Kind kind, bool pauseAfter);
    void addTravelScore(const EventDataObject& event, float rating);
    void showListsOnly();
    void activateEventInfo();

    // Prizes and the style score.
    void addPageDots(int count);
    void addPrizeRows(float rating);
    void addScoringHeader(float threshold);
    void addStyleScore();
    void messageWasRead();

    // The reveal.
    void addStep(animData step);
    void scrollToStep(std::size_t index);
    void endStep(std::size_t index);
    void replayReveal();

    // Buttons and closing.
    void activateShare();
    void shareFinished();
    void activateShareChat();
    bool offerMissedPrize();
    void afterExit();
    /// Whether the screen, replaced by a popup over it, stays on the stack to be built anew when that one closes.
    bool comesBack() const;

    // Tabs.
    void showOwnResult(engine::Node* sender = nullptr);
    void getTopLooks(engine::Node* sender = nullptr);
    void getTopFriendsLooks(engine::Node* sender = nullptr);
    void getTopClanLooks(engine::Node* sender = nullptr);
    /// What every list tab does first. Returns the tab's position.
    int startListTab(int type);
    void showCachedOrRequest(int type, const std::string& action, int offset);
    bool isClanTabUsable() const;
    bool isSocialEnabled() const;
    /// Whether the event's results have a tab bar: a new player's event and a tour have none.
    bool eventHasTabBar() const;
    int firstUsableListTab() const;
    void toggleTab(int position);

    engine::Ref<PlacableLayout> content_;
    engine::Ref<PlacableScrollView> resultsList_;
    engine::Ref<AvatarPlacableLayout> avatarHost_;
    engine::Ref<RatingLayout> rating_;
    engine::Ref<FriendsResultLayout> friendPage_;
    engine::Ref<TabbedLayout> tabBar_;
    engine::Ref<EventShareLayout> shareCard_;

    std::int64_t ownerId_ = 0;
    UserOutfitDataObject look_;
    std::vector<std::int32_t> garmentIds_;
    /// The downloads asked for: one for each garment of the look that the catalogue knows.
    int garmentsRequested_ = 0;
    int garmentsArrived_ = 0;
    bool backgroundLoaded_ = false;
    bool didDownloadAvatar_ = false;
    bool useNewPrizeLayout_ = true;
    int prizeCount_ = 0;

    std::vector<animData> steps_;
    std::size_t currentStep_ = 0;
    std::map<PlacableLabel*, std::string> startTexts_;
    bool messageReadFired_ = false;
    bool shareStarted_ = false;
    int historyCount_ = 0;
    bool entered_ = false;
    bool handlingKey_ = false;

    std::array<ResultsTab, 4> tabs_;
    std::array<std::vector<std::int64_t>, 4> cachedIds_;
    std::map<int, std::vector<std::int64_t>> cellIds_;
    int listType_ = ResultsTab::kTopLooks;
    int friendsOffset_ = 0;
    bool loading_ = false;
    /// Hears of a further page of friends' looks given up on without a reply, while it is out.
    DroppedCalls droppedPage_;
};

} // namespace velloquin
