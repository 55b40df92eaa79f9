#pragma once

#include "Data/Json/GameJSONValue.h"
#include "Engine/Forward.h"
#include "Layouts/PushedScenes/Dressing/BaseDressScene/BaseDressScene.h"
#include "Network/DroppedCalls.h"

#include <map>
#include <memory>
#include <set>
#include <string>

namespace velloquin {

class BuyItemClass;
class EventDetailsPopupData;
class EventStyleSceneData;
class ModuleLineItemDataObject;
class PopupScene;

/// The dressing room for one styling event, up to the entered look: it puts the right look on the avatar, locks
/// what the event prescribes, counts the rules met, runs the entry through the event's card and the server, and
/// shows what follows. Each concern has a source file beside this one. Main thread only.
class EventStyle : public virtual BaseDressScene {
public:
    EventStyle();
    ~EventStyle() override;

    // ---- The scene (Scene.cpp)

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void onApplicationDidEnterBackground() override;
    void onApplicationWillEnterForeground() override;

    /// Selects the event's season in the filters, where the scene data and the player's progress allow it.
    void setSeasonAsNeeded() override;
    /// Selects the event's season in the filters, and applies it to the list.
    void selectEventSeason();
    /// The requirements counter and the submit button's label.
    void updateAdviceReady(int met, int total) override;
    /// Worn garment ids in the avatar's order, joined by commas; empty when nothing is worn.
    std::string getGarmentList();

    void showTabLockedInfo(const std::string& title, const std::string& body);
    void activateHairBtnLocked(engine::Node* sender);
    void activateMakeupBtnLocked(engine::Node* sender);
    void activateSkinBtnLocked(engine::Node* sender);

    void activateBtnInfo(engine::Node* sender) override;
    void showTipPopup(engine::Node* sender);
    void loadHiddenRequirementsUrl(engine::Node* sender);
    void activateFilterFromRestictionPopup(engine::Node* sender);
    void readStory(engine::Node* sender);
    void closePopup(engine::Node* /*sender*/) { timerSensitivePopPopup(); }
    void backCallback(engine::Node* /*sender*/) { timerSensitivePopPopup(); }

    void gotoLevelone(engine::Node* sender = nullptr);
    void loadJudging(engine::Node* sender = nullptr);
    void challengeTimerExpired(engine::Node* sender = nullptr);
    void enableHowVotingWorksButton(bool enabled);

    bool getIsSubmitting() const override { return isSubmitting; }
    void setIsSubmitting(bool submitting);
    long getOutOfTimeCounter() const { return outOfTimeCounter; }
    void setOutOfTimeCounter(long counter) { outOfTimeCounter = counter; }

    // ---- Dressing the avatar for the event (Avatar.cpp)

    void initializeAvatar() override;
    void loadResubmitGarments();
    void resubmitGarmentDownloaded(GarmentId garmentId);
    /// The per-frame check that the prescribed starting look stays on.
    void watchInitialGarments();

    // ---- The join timer (JoinTimer.cpp)

    void checkIfOutOfTimeToJoin() override;
    void setTimerLabel(const std::string& text);
    /// Pops the top popup: at once when the window to join closes within seconds, else on the next frame.
    void timerSensitivePopPopup();

    // ---- Submitting the look (Submission.cpp)

    void callOneTimePopup(engine::Node* sender);
    void callRestrictionPopup(engine::Node* sender);
    /// The borrowing hint's two answers.
    void okButtonPressed(engine::Node* sender);
    void cancelButtonPressed(engine::Node* sender);
    /// `offer` holds the card's unworn suggestions; null when the player has declined them.
    void activateBtnSubmitYesHandler(engine::Node* sender, EventDetailsPopupData* offer);
    void activateBurnUnwornGarment(engine::Node* sender, std::int64_t garmentId);
    void activateBtnSubmit(engine::Node* sender);
    void buyConfirmed(engine::Node* sender);
    void removeGarmentConfirmed(engine::Node* sender);
    void cancelConfirmed(engine::Node* sender);
    void getCreateOutfitData(const GameJSONValue& data, bool success, bool handled);
    virtual void loadEventResult();
    void enterEventData(const GameJSONValue& data, bool success, bool handled);
    /// Hears of the room's entry check, entry or picture of its look given up on without a reply, from now until the
    /// scene goes.
    void listenForDroppedCalls();
    void callDropped(const DroppedCall& call);

    bool showDecentPopup();
    bool showRequirementsPopup();
    bool showBuyGarmentsPopup();
    bool showLowTicketsPopup();

    // ---- What follows an entry (FollowUps.cpp)

    void pushEventPopup();
    void pushInstantEventCompletePopup();
    void pushFailEventPopup();
    /// Where the failure dialog's Continue leaves the room, without the dialog: for a failure whose words a server
    /// notice has shown already.
    void giveSubmissionBack();
    void eventFailPopup();
    void showErrorAlert();
    void removeEventListener();
    void eventConfirmed(engine::Node* sender);
    void okConfirmed(engine::Node* sender);
    void backConversionCallback(engine::Node* sender);
    void buyCallback(engine::Node* sender);

    // ---- Sharing, advice and pokes (Sharing.cpp)

    void activateShared(engine::Node* sender) override;
    void activateAndroidShared(engine::Node* sender);
    void sharePressed() { activateAndroidShared(nullptr); }
    void activatePin(engine::Node* sender);
    void activateAdviceButton(engine::Node* sender);
    void activateBtnClanUpsell(engine::Node* sender);
    void activateBtnShare(engine::Node* sender);
    void getOutfitUrlCB(const GameJSONValue& data, bool success, bool handled);
    void shareClose(engine::Node* sender) override;
    void updateAdviceAlert();
    void showPokeFriendPopup() override;
    void showPokeClanFriendPopup() override;
    void pokeFriend(engine::Node* sender);
    void pokeClanFriend(engine::Node* sender);

    bool androidShareRunning = false;
    bool joinCheckStopped = false;
    bool openOnce = false;
    bool videoUpsell = false;
    /// The last entry reply's "rating_eligible".
    bool ratingEligible = false;
    /// Waits for a level-up popup to close before the entry's success shows.
    engine::CustomListener* removePopupListener = nullptr;
    std::string resultLink;
    GameJSONValue lastSubmitReply;
    /// Pictured when sharing; the avatar layout when null.
    engine::Ref<engine::Node> shareNode;
    std::shared_ptr<TapHandler> noticeActionHandler;
    std::shared_ptr<TapHandler> noticeAltHandler;
    /// The entry action, which the card holds weakly.
    std::shared_ptr<void> submitYesHandler;
    engine::Ref<PopupScene> judgeResultPopup;
    bool leaving = false;
    /// The next picture of the look goes to the clan's chat, not to the advice composer.
    bool showPostToChat = false;
    bool timeUpShown = false;
    bool outfitUrlPending = false;
    engine::Ref<BuyItemClass> currentPurchase;
    std::map<std::string, std::string> submitParams;
    bool submissionInFlight = false;
    /// An entry that the request layer gave up on has sent the room to the events: a return from the background that
    /// follows has nothing left to end.
    bool leftAfterADroppedEntry = false;
    bool isSubmitting = false;
    bool initialGarmentCheck = false;
    bool initialGarmentRedownload = false;
    int missingInitialGarmentCount = 0;
    std::int64_t burnUnwornGarmentId = 0;
    int showPopupIndex = 0;
    /// In the order of the reply.
    std::vector<std::shared_ptr<const ModuleLineItemDataObject>> seriesModules;
    bool revealAvatarPending = false;
    /// The offer of the event's pack is made once for each time the scene opens.
    bool packPreambleQueued = false;
    long outOfTimeCounter = 0;
    /// When entries close, in server seconds; 0 until the first check reads it.
    std::int64_t countDownEndTime = 0;
    /// The seconds left at the last check.
    std::int64_t countDownTime = 0;
    bool countDownShown = false;

protected:
    DroppedCalls droppedCalls_;
    /// What the scene adds to leaving the stage and to each frame, for the variants to call.
    void leaveEvent();
    void frameChecks();
    /// The base's last step of dressing the avatar.
    virtual void baseInitializeAvatar() { BaseDressScene::initializeAvatar(); }

    EventStyleSceneData* eventOptions() const;
    /// The submit button's handler as the scene's state asks.
    TapHandler chooseSubmitHandler();
    void setUpAdviceButton();
    void setUpSubmitButton();
    void scheduleReminder();
    /// The event's prescribed skin, "_" and its first name; empty when it prescribes none.
    std::string prescribedSkin() const;
    bool hasInitialGarments() const { return !sceneEvent.data.initialGarmentsList.empty(); }
    bool initialGarmentsOfType(const std::string& superType) const;
    void downloadInitialGarments(std::function<void(const GarmentIds&)> done);
    void rebuildLockedTabs();
    /// The garments, hair and make-up tabs: hair and make-up are locked where the starting look brings some.
    void setUpLockableTabs();
    void finishAvatar();
    void enableIfShown(const std::string& path);
    void lockedTab(StyleTab tab, const char* titleKey, const char* bodyKey);
    /// The buttons that the CanEnterEvent reply and the failure paths turn on again.
    void enableSubmitButton(bool enabled);
    /// The information and submit buttons on, and a second entry allowed, after a failed one.
    void allowSubmittingAgain();
    void setInfoButton(bool on);
    bool isClanLender() const;
    /// The player may choose among the event's persons.
    virtual bool multiplePersonsChoice() const { return false; }
    void endWithoutSending();
    void buildCanEnterParams(std::int64_t unwornPick);
    static int offeredPrice(GarmentId garmentId);
    void rememberEntry();
    bool wornUnownedGarment(GarmentId& found);
    /// How an unowned garment may be offered; false when it cannot be bought.
    bool canOfferGarment(GarmentId garmentId, bool& inDiamonds) const;
    void offerUnownedGarment();
    void showNotPurchasable();
    void pushDetailsPopup(bool entryRole);
    void conversionShortfall();
    void runVideoUpsell();
    void switchToHub();
    std::string adviceButtonPath() const;
};

} // namespace velloquin
