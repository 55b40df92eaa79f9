#pragma once

#include "Layouts/Framework/PopupScene.h"
#include "Layouts/PopupScenes/Events/EventDetailsPopupData.h"
#include "Network/DroppedCalls.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velloquin {

class EventDataObject;
class GameJSONValue;
class PlacableButton;
class ScalableImageLayout;

/// The card that slides in to describe one styling event: its title and time, the theme or an illustrated article, the
/// rules, what entering pays and the prizes by rating, with the buttons that enter it. The same card is a dressing
/// scene's last step before a look is entered (the rules ticked off, the look's bonuses, a confirm button), and a view
/// of the event from where it cannot be entered. It is opened with an EventDetailsPopupData and the layout
/// "event_details".
///
/// The card also takes the player into the event: before the dressing scene may open, the server must have answered
/// "InitializeEvent" and, for an entry that asks for them, the event's garment rules and the clan's closet.
class EventDetailsPopup : public PopupScene {
public:
    using WeakHandler = EventDetailsPopupData::WeakHandler;

    EventDetailsPopup();
    ~EventDetailsPopup() override;

    // ---- The card (EventDetailsPopup.cpp)

    void onEnter() override;
    void onExit() override;
    void postOnEnter() override;
    void actionSequenceFinished(engine::Node* node, Transition transition) override;
    void popupRegainedFocus() override;
    void onApplicationWillEnterForeground() override;
    void updateTweenAction(float value, const std::string& key) override;
    void transitionSlideContainerRight(const TransitionCallback& done) override;
    void transitionSlideContainerLeft(const TransitionCallback& done) override;

    virtual bool getUseNewPrizeLayout() const { return useNewPrizeLayout; }
    virtual void setUseNewPrizeLayout(bool use) { useNewPrizeLayout = use; }
    virtual bool getHasScalebleImg() const { return hasScalableImage_; }
    virtual void setHasScalebleImg(bool has) { hasScalableImage_ = has; }
    virtual bool getLaunchEventStyleWhenActionsFinish() const { return launchEventStyleWhenActionsFinish; }
    virtual void setLaunchEventStyleWhenActionsFinish(bool launch) { launchEventStyleWhenActionsFinish = launch; }
    virtual bool getShowGarmentEntryPrizes() const { return showGarmentEntryPrizes_; }
    virtual void setShowGarmentEntryPrizes(bool show) { showGarmentEntryPrizes_ = show; }

    /// While on, nothing in the list takes touches.
    void setIsSubmitting(bool submitting);
    void enableSubmitButton(bool enabled);
    void enableHowVotingWorksButton(bool) {}
    /// Set by a dressing scene that leaves for voting while the card is on top: the card's taps do nothing then.
    void setIsLeaving(bool leaving) { isLeaving = leaving; }

    bool isGarmentInEventSeason(std::int64_t garmentId) const;
    /// What is left of the entries or, in voting, of the voting; empty without an end.
    static std::string getTimeLeftInfoText(const EventDataObject* event);

    // ---- Entering (Entry.cpp)

    /// Enters the event without showing the card, as though its rules and the clan's closet had arrived.
    void gotoEvent(std::int64_t eventId);
    /// The style-look or edit-look button; null when the card is not shown.
    void btnAction(engine::Node* sender);
    void InitializeEventSuccess(const GameJSONValue& reply, bool success, bool handled);
    void tmpInitializeEventSuccess();
    void getRestrictedGarmentsCB(const GameJSONValue& reply, bool success, bool handled);
    void runClanAction(bool withReply);
    void clanCallback(const GameJSONValue& reply, bool success, bool handled);
    void launchEventStyle(const std::string& validGarmentIds);

    // ---- The buttons, the alerts and the submission (Buttons.cpp)

    void handleEventStates();
    void addAllRequirements();
    void yesHandlerWithData(engine::Node* sender);
    void showAlertPopup(const std::string& title, const std::string& message, const WeakHandler& handler);
    void showNotEnoughAlertPopup(const std::string& title, const std::string& message, const std::string& label1,
                                 const std::string& label2, const WeakHandler& handler1, const WeakHandler& handler2);

    // ---- The prizes and the bonuses (Prizes.cpp)

    void addItem(const std::string& text, bool withMeter, const std::string& valueText, float fraction);
    void addRewards();
    void addAllEventPrizeModules();
    void addScoringHeader(float rating);
    void addEventPrizeModule(float rating, int garmentId, int diamonds, int index);
    void addEventPrizeModuleOldLayout(float rating, int garmentId, int diamonds, int index);
    void addGarmentModuleNewLayout(std::int64_t garmentId);
    void addBonusAndPrizesContainer();
    void calculateUnwornBonusGarments();
    void onActivateGarment(engine::Node* sender);
    void onActivateDiamonds(engine::Node* sender);

protected:
    void onBackKey(engine::Event* event) override;

    // The fashion-fix story card builds on these.
    EventDetailsPopupData* data() const { return sceneDataAs<EventDetailsPopupData>(); }
    /// A copy of the cached event, or nothing.
    std::optional<EventDataObject> event() const;
    PlacableScrollView* list() { return getScrollView(); }
    void addRow(PlacableLayout* row, bool anchorTopLeft = false);

    // The card
    void setupScrollView();
    void fitCardToWindow();
    /// Where the alert's panel stands, bottom and top, in world space.
    struct AlertSpan {
        float bottom;
        float top;
    };
    std::optional<AlertSpan> shownAlertSpan();
    void endListAboveAlert();
    void placeAlertPanel();
    void addTitles();
    void scaleCloseButton();
    void onActivateClose(engine::Node* sender = nullptr);
    void onSwipe(float distance, SwipeDirection direction);
    void offsetContainer();
    void disableFooterBg();
    void enableFooterBg();
    void activateAboutButton(engine::Node* sender = nullptr);
    void activateWebpageBtn(engine::Node* sender = nullptr);
    void activateEmailSignup(engine::Node* sender = nullptr);
    void activatePromoScene(engine::Node* sender = nullptr);
    /// Finds the tapped button's handler in `buttonHandlers`.
    void defaultActionHandler(engine::Node* sender);
    void bindButton(const std::string& path, const WeakHandler& handler);
    /// The same for a button of a row; nothing when the handler is already gone.
    void bindRowButton(PlacableLayout& row, const std::string& path, const WeakHandler& handler);

    // The content (Content.cpp)
    void addEventDetails();
    void finishContent();
    void addEventWithModuleText();
    void addEventWithArticleData();
    void buildArticleCard();
    void downloadImageDone(std::size_t slot);
    void onImageClicked(engine::Node* sender);
    void addAbout();
    void setEventTypeHeader();
    void addTime(const EventDataObject& event, bool keepShortTagForNewPlayers);
    void addInfoHeader();
    void addDetailsTextModule();
    void addTourInfoHeader();
    void addEventDetailsTitle1(const std::string& key);
    void addEventDetailsTitle2(const std::string& key);
    void addTitle(const std::string& key);
    void addEventJudgingText();
    void addEventRequirements();
    void addCriteriaText(const std::string& text, const std::string& rowName);
    void addRequirement(const std::string& text, bool met, int filterId);
    std::string costText(const EventDataObject& event) const;
    static bool isTour(const EventDataObject& event);

    // Entering
    void startPreloads();
    void requestRestrictedGarments();
    /// Sends again each preload still missing whose request is no longer on its way.
    void askAgainForLostPreloads();
    void launchIfPreloaded();
    /// Shown, then closed, though it may still slide out; a card that enters without being shown never closes.
    bool wasClosed() const;
    /// Needs nothing of the card: the notice that calls it replaces the card, which has gone when it is answered.
    static void challengeTimerExpired(engine::Node* sender = nullptr);
    void goShop(engine::Node* sender = nullptr);
    void closeConfirmPopup(engine::Node* sender = nullptr);
    void enteredEventFailCallback(engine::Node* sender = nullptr);

    // The buttons and the submission
    void setUpEntryButton(const std::string& path, const EventDataObject& event);
    void showSubmissionAlert(const EventDataObject& event);
    void finishSubmissionCard();
    void checkClosetValue();
    void hideActionButtons(bool includingWide);
    void openGarmentPopup(std::int32_t garmentId, bool asPrize);

    std::int64_t eventId_ = 0;
    bool restrictedGarmentsLoaded = false;
    bool clanInfoLoaded = false;
    bool launchEventStyleWhenActionsFinish = false;
    /// The clan's free copies of what is partly lent, by garment id.
    std::map<std::int64_t, int> currentEventGarmentCount;
    bool isTourEntered = false;
    int restrictedGarmentsTries_ = 0;
    int clanTries_ = 0;
    /// Hears whether the entry's request was dropped on its way, while the button waits for it.
    DroppedCalls droppedEntry_;
    /// The button that sent the entry: the wide one, or the main one beside a web link.
    engine::Ref<PlacableButton> entryButton_;
    void listenForFailedEntry(bool listen);
    void giveEntryButtonBack();

    bool useNewPrizeLayout = true;
    bool hasScalableImage_ = false;
    bool showGarmentEntryPrizes_ = false;
    bool alertShowing = false;
    bool isLeaving = false;
    bool closing_ = false;
    bool webPageButtonDisabled_ = false;
    /// Where the card stands once it has slid in.
    std::optional<float> containerRestX_;
    engine::Ref<PlacableButton> aboutButtonDisabled_;

    std::map<engine::Node*, WeakHandler> buttonHandlers;
    /// The confirm button's handler, which also receives the data.
    std::shared_ptr<TapHandler> confirmForwarder_;

    // The pictures of an article card, each paired with the element that shows it.
    struct ArticleImage {
        engine::Ref<ScalableImageLayout> layout;
        std::size_t elementIndex = 0;
        bool arrived = false;
    };
    std::vector<ArticleImage> articleImages_;
    int imagesPending_ = 0;
    bool articleBuilt_ = false;
    /// By the image's tag: its link and the link's title.
    std::map<int, std::pair<std::string, std::string>> imageLinks_;
};

} // namespace velloquin
