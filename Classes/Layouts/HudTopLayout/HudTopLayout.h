#pragma once

#include "Data/Models/Observable.h"
#include "Data/Models/User/UserDetailsDataObject.h"
#include "Engine/Base/Timer.h"
#include "Layouts/HudTopLayout/BarState.h"
#include "Layouts/HudTopLayout/SessionState.h"
#include "Network/DroppedCalls.h"
#include "Network/ServerCall.h"
#include "Platform/Language.h"
#include "UI/Layout/PlacableLayout.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velloquin {

class Garment;
class TourPopupData;
class UserGarmentsDataObject;

using SupportedLanguage = Language;

/// The bar at the top of every screen, and the hub of the player's session.
///
/// A reload replaces the object, so keep no pointer to it: ask `hud()` each time. What is static needs no object and,
/// unless it says otherwise, serves any thread; the rest is for the main thread.
class HudTopLayout : public PlacableLayout, public Observer {
public:
    static constexpr int kClassicVersion = 2;
    static constexpr int kModernVersion = 3;
    /// The user variable that holds a promo code until it can be redeemed.
    static constexpr const char* quenbryKey = "quenbryKey";

    HudTopLayout();
    ~HudTopLayout() override;
    /// Created on first use. Main thread only.
    static HudTopLayout* getInstance();
    /// Lets go of the object and forgets the session, but for the user's id and token. Main thread only.
    static void teardown();

    /// The icon font's glyph of that name, or the name itself.
    static std::string getFontSymbol(std::string_view name);

    // The session (Session.cpp)

    /// 0 while nobody is signed in.
    static std::int32_t getCachedUserID();
    static std::string getCachedUserIDAsString() { return std::to_string(getCachedUserID()); }
    /// Also tells the outside services who plays.
    void setCachedUserID(std::int32_t id, const std::string& fyberId = {}, const std::string& fyberKey = {});
    static std::string getUserUTK();
    static void setUserUTK(const std::string& utk, bool persist);
    static std::string getCurrentSeason();
    static void setCurrentSeason(const std::string& season);
    static std::string getCountry();
    static void setCountry(const std::string& country);

    /// 2 or 3; 3 until the user's model has arrived. They may take the model cache's read lock.
    static int getUserUIVersion();
    static int getUserAvatarVersion();
    /// These store a version for the next launch's cover picture; the user's model decides for this one.
    static void setUserUIVersion(int version);
    static void setUserAvatarVersion(int version);
    static void clearCachedUserUIAvatarVersion();

    /// The device's language code as it was first read, or read again with `refresh`.
    std::string getCurrentLocale(bool refresh = false);
    int getCurrentAvatarId() const { return CurrentAvatarId; }
    void setCurrentAvatarId(int avatarId) { CurrentAvatarId = avatarId; }

    int getCachedApiConnectTimeOut() const { return CachedApiConnectTimeOut; }
    void setCachedApiConnectTimeOut(int seconds) { CachedApiConnectTimeOut = seconds; }
    int getCachedApiReadTimeOut() const { return CachedApiReadTimeOut; }
    void setCachedApiReadTimeOut(int seconds) { CachedApiReadTimeOut = seconds; }
    bool getCachedShouldLogLatency() const { return CachedShouldLogLatency; }
    void setCachedShouldLogLatency(bool should) { CachedShouldLogLatency = should; }

    static inline int launchCount = 0;
    std::string cachedBundleVersion;
    Likes likes;
    LandingData landing;
    ServerFacts facts;
    Wardrobe wardrobe;
    /// The tutorials' variables.
    std::map<std::string, std::string> userVariableMap;

    // Languages (Languages.cpp)

    /// "English", "Portuguese" and so on; also the key of the language's name in the text table.
    static std::string getLanguageByEnum(SupportedLanguage language);
    /// English for a code that the game does not speak.
    static std::string getLanguageByLanguageCode(std::string_view code);
    static SupportedLanguage getLanguageEnumByCode(std::string_view code);
    static std::optional<SupportedLanguage> getLanguageEnumByName(std::string_view name);
    /// The saved choice, else the device's language.
    static SupportedLanguage getSelectedLanguage();
    static const char* getSelectedLanguageCode() { return languageCode(getSelectedLanguage()); }
    static void setSelectedLanguage(SupportedLanguage language);
    /// Tells the server of the selected language.
    void setUserLanguage(ServerCallback callback = {});

    // The user's data (UserData.cpp)

    /// The session's first "GetUserData"; nothing while nobody is signed in.
    void loadUserData(FastDelegate0 onLoaded = {});
    void updateUserData();
    /// On the return from the background: the closet is asked for again once the user data is in, since a purchase
    /// whose reply the background dropped may have gone through.
    void updateUserDataAfterBackground();
    void setUserDataCompletion(FastDelegate0 onLoaded) { userDataCompletion_ = std::move(onLoaded); }
    void parseUserCallbackData(const GameJSONValue& data, std::int32_t userId);
    bool getRunningGetUserData() const { return RunningGetUserData; }
    void setRunningGetUserData(bool running) { RunningGetUserData = running; }

    /// After a purchase whose reply never came: takes the wallet and the closet from the server again.
    void askWhatAPurchaseLeft();

    /// Asks for the closet again. `onDone` runs once after the reply, whatever it says.
    void getLatestUserGarments();
    void getLatestUserGarments(FastDelegate0 onDone);
    /// Null until the closet has arrived. The caller holds a lock of the model cache while it uses the model.
    UserGarmentsDataObject* getUserGarments() const;
    void setupBrandData(const GameJSONValue& data);
    /// An owner of the pending `onDone` clears this before it goes.
    FastDelegate0 garmentsCompletion;

    // Linking, logging out and quitting (Account.cpp, Logout.cpp)

    /// These ask whether to link the identity that has no account yet to this one.
    void facebookNewUserLoginFlow();
    void emailNewUserLoginFlow();
    /// These send the link.
    void facebookLoggedIn();
    void emailLinking();
    /// Puts "Already have an account?" into the bar.
    void createSignInHeader();
    void resetLoadingStateAndReinitialize();
    void logoutUser(bool deletedUser);
    void logoutUserWorker() { logoutUser(false); }
    void logoutUserAddWelcomeScene();
    void showBadVersionAlert();
    static void forceQuit();
    static void finalizeClearCache();

    bool getRunningInstallGame() const { return RunningInstallGame; }
    void setRunningInstallGame(bool running) { RunningInstallGame = running; }
    bool getILoggedOut() const { return ILoggedOut; }
    void setILoggedOut(bool loggedOut) { ILoggedOut = loggedOut; }
    std::string getEmailAccount() const { return EmailAccount; }
    void setEmailAccount(std::string email) { EmailAccount = std::move(email); }

    FatalAlert badVersion;
    PendingLinks linkChosen;

    // Every frame, and the way back to the main thread (FrameUpdate.cpp, Connectivity.cpp)

    void update(float dt) override;
    /// Has `update` run every frame, also while the bar is not on screen.
    void keepUpdating();
    void onApplicationWillEnterForeground();
    /// Once the return's check of the connection has emptied the client's queues, which cut the launch call that
    /// `onApplicationWillEnterForeground` sent, and with it the only way to the first screen.
    void resendCutInstallAction();
    void runOnMainThread(FastDelegate0 work, const char* name = nullptr);

    // Platform threads leave these for the next update.
    static void addToUpdatePremiumModuleQueue(const std::string& productId);
    static void addToNativePixlogQueue(std::vector<std::pair<std::string, std::string>> pairs);
    static void setShouldUpdatePremiumModule(bool should);
    static void setShouldUpdateDiamondAlert(bool should);
    static void setShouldShowDiamondAlert(bool should);
    static void setShouldOpenEmailPermissionPopup(bool should);
    static void setShouldProcessNativePixlogQueue(bool should);

    /// Keeps a message, across launches, until the clan's room is joined: the room of the player's clan of the moment,
    /// and no other; when the chat comes back in another clan's room, the message is dropped. False and no message
    /// empties the queue.
    void setShouldSendChatMessageWhenConnected(bool send, const std::string& message);
    bool getShouldSendChatMessageWhenConnected();

    void internetConectivityChange();
    /// 1 for Wi-Fi, 2 for a mobile network, 0 for neither.
    static int getNetworkConnectivityType();
    static bool isConnectedWithTheType(UserDetailsDataObject::UserDownloadSettings setting);

    // The bar (HudTopLayout.cpp). What displays something does nothing until the layout has been placed.

    std::string getObjectType() const override { return "HudTopLayout"; }
    void parseLayout() override;
    void onEnter() override;
    void onExit() override;
    void setContentSize(engine::Size size) override;
    bool buttonActionHandler(engine::Node*, const std::string& name, bool, engine::Touch*) override
    {
        return name == "menu";
    }
    void updateAllTextures();
    /// Only tells the tutorials.
    void setIsHudVisible(bool visible);

    bool getHasSeenFeatureLaunchStory() const { return HasSeenFeatureLaunchStory; }
    void setHasSeenFeatureLaunchStory(bool seen) { HasSeenFeatureLaunchStory = seen; }
    /// The story that the what's-hot screen opened at launch; the article popup reports its view.
    std::int32_t featureLaunchStoryId = 0;
    /// The player changed location sharing: the what's-hot screen sends the location with its next header request.
    bool locationChanged = false;

    // The currency line and the reward banners (Currency.cpp)

    void notify(const char* kindName, std::int32_t id, const std::vector<UpdatedProperty>& changes) override;
    void addUserDataObserver();
    virtual void updateHUDItems();
    /// Rewrites the currency line "txt" from the user's model, when both exist.
    void rewriteCurrencyLine();
    /// Shows the server's message of the day.
    virtual void updateAlertTxt();
    /// These count from the value shown to the model's.
    void updateCash();
    void updateDiamonds();
    void updateTickets();
    void nufUpdateCurrency();
    void updateTweenAction(float value, const std::string& key) override;
    /// A negative value brings the player's own back.
    void setFakeCashValue(int value);
    void setFakeDiamondValue(int value);
    virtual void disableCashTicketDiamondsForNuf() { setChildEnabled("btn", false); }
    virtual void enableCashTicketDiamondsAfterNuf() { setChildEnabled("btn", true); }

    // What the store asks (StoreQueries.cpp). Without the user's model the answers are 0 or false.

    int getTickets() const;
    int getDiamonds() const;
    bool ticketsMaxed() const;
    bool ticketsLow() const;
    /// -1 without the user's model.
    int getDailyUserVideoCount() const;
    int userBuffRemainingTime() const;
    bool isUserBuffActive() const { return userBuffRemainingTime() > 0; }
    bool isWalletBuffActive();
    bool getIsSaleActive() const;
    void updateSaleData() { rePositionHUDForSaleAlert(); }
    /// No bar makes room for a sale.
    void rePositionHUDForSaleAlert() {}

    std::string getIapPromoText() const { return store_.promoText; }
    void setIapPromoText(std::string text) { store_.promoText = std::move(text); }
    std::string getIapPromoType() const { return store_.promoType; }
    void setIapPromoType(std::string type) { store_.promoType = std::move(type); }
    bool getCanClaimAllowance() const { return store_.canClaimAllowance; }
    void setCanClaimAllowance(bool can) { store_.canClaimAllowance = can; }
    bool getDelayedUpdateSaleData() const { return store_.delayedUpdateSaleData; }
    void setDelayedUpdateSaleData(bool delayed) { store_.delayedUpdateSaleData = delayed; }
    int getPopupWatchCount() const { return store_.popupWatchCount; }
    void setPopupWatchCount(int count) { store_.popupWatchCount = count; }
    int getPopupVideoWatchCount() const { return getPopupWatchCount(); }
    void incrementPopupWatchCount() { setPopupWatchCount(getPopupWatchCount() + 1); }
    void resetPopupWatchCount() { setPopupWatchCount(0); }

    // Badges (Alerts.cpp)

    /// Switches the alert of a `MenuEntry`.
    void setAlert(int index, bool on);
    bool isAlertOn(int index) const;
    void showDiamondAlert(bool show);
    /// A count below 1 shows as "!". With `useSaved` the last call's arguments count instead.
    void showChatAlert(bool show, int count, bool useSaved);
    int getSavedChatAlertCount() const { return chat_.savedCount; }
    bool getChatAlertStatus() const { return chat_.showing; }
    void setChatAlertStatus(bool showing) { chat_.showing = showing; }
    bool getRallyPendingAlert() const { return chat_.rallyPending; }
    void setRallyPendingAlert(bool pending) { chat_.rallyPending = pending; }

    // Buttons and the back key (Buttons.cpp)

    /// While off, a tutorial has the bar to itself: its buttons neither act nor change.
    bool getIsHudButtonsEnabled() const { return IsHudButtonsEnabled; }
    void setIsHudButtonsEnabled(bool enabled) { IsHudButtonsEnabled = enabled; }
    /// The chat and currency buttons.
    void setEnableButtons(bool enabled);
    /// The back button takes the place of the menu button.
    void showBackBtn(bool show);
    void setEnableBackButton(bool enabled);
    void enableVisibleBackBtn();
    void showChatBtn(bool show);
    void enableChatBtn(bool enable);
    bool isChatBtnVisible() const;

    void backBtnActivated(engine::Node* sender = nullptr);
    void chatBtnPressed(engine::Node* sender = nullptr);
    void activateBtnDiamonds(engine::Node* sender = nullptr);
    void activateHelpBtn(engine::Node* sender = nullptr);
    /// The answers to other screens' invitations to join a clan.
    void redirectToClanScene(engine::Node* sender = nullptr);
    void cancelRedirectToClanScene(engine::Node* sender = nullptr);
    /// The no of the questions about linking an account.
    void noPopup(engine::Node* sender = nullptr);

    // The slide-out menu (MenuSlide.cpp)

    enum class animationStatus : int { Open = 0, Close = 1, SettleByPosition = 2 };

    /// Opens the menu, or closes it.
    void settingsBtnPressed(engine::Node* sender = nullptr);
    /// Follows a drag by one step, which is positive to the left.
    void openSettingsButton(float step);
    /// Settles the menu after a drag or a flick.
    void playSlideEffect(animationStatus status);
    /// Another scene is coming: the menu closes.
    void notifySceneChange();
    void lockSettings(bool locked) { menu_.locked = locked; }
    /// Has the menu rebuilt before it next opens.
    void refreshSettings(bool withAlerts);
    void rebuildSettingsMenu();
    void recreatePicMeterOnAndroid(float);

    /// Null until the menu is first uncovered.
    SettingsLayout* getSettingsLayout() const { return menu_.layout; }
    bool hasSettingsMenu() const { return getSettingsLayout() != nullptr; }
    bool isMenuOpen() const { return menu_.open; }
    bool isMenuSliding() const { return menu_.sliding; }
    PushedSceneBase* getCurrentLevelOne() const { return menu_.scene; }
    void setCurrentLevelOne(PushedSceneBase* scene) { menu_.scene = scene; }
    void setMenuClosedDelegate(FastDelegate0 onClosed) { menu_.onClosed = std::move(onClosed); }
    bool getIsClanSettingsMenuOptionAdded() const { return menu_.hasClanEntry; }
    void setIsClanSettingsMenuOptionAdded(bool added) { menu_.hasClanEntry = added; }

    // The inbox and small prompts (Prompts.cpp)

    void refreshUserInbox(bool unused = false);
    /// The handler of an inbox reply, also of one that a screen asked for.
    void refreshUserInboxCallback(const GameJSONValue& data, bool success, bool handled);
    void updateUserInbox();
    void toolBoxYesHandler();
    void closeToolboxAlertPopup();
    void syncClientServerNotificationStatus();
    /// Asks whether the player wants push notifications, and stores the answer before the data's own handler hears it.
    void showNotificationPopup(TourPopupData* data, bool queue);
    void notificationPopupYes(engine::Node* sender);
    void notificationPopupNo(engine::Node* sender);
    void ratePopupClicked(int button);
    void hudVideoUpsell();
    void clearVideoUpsell() { store_.videoUpsell = false; }

    // The closet (Closet.cpp); the rules themselves are in Layouts/Hud/ClosetRules.h

    /// Chooses the "UserGarmentsData" model in use, counts its garments and tells the filters.
    void setUserGarmentDataID(std::int32_t id);
    /// Owned garments of a user filter type, or "All", in the filters' seasons. "Total" is the whole closet.
    int getUserGarmentCountByType(const std::string& type) const;
    /// 0 for a style without a black variant.
    std::int32_t getBlackIdForHairName(const std::string& name);
    /// The closet level that unlocks the item, or 0.
    int getHairMakeUpLevel(bool hair, bool makeup, std::int32_t garmentId);
    /// Forgets the black variants of the hair styles and the unlock levels of hair and makeup.
    void clearClosetLookups();
    void updateClanClosetValueBy(int delta);
    /// A look's two bonuses. The garment `viewedId` counts as owned and unworn.
    float calculateBonusNum(float divisor, float cap, const std::vector<Garment*>& look, std::int64_t eventId,
                            std::int32_t viewedId) const;
    float calculateSeasonNum(float percentCap, const std::vector<Garment*>& look, std::int64_t eventId,
                             std::int32_t viewedId) const;
    void saveAdviceEventImgList(std::int64_t eventId);
    void loadAdviceEventImgList(std::int64_t eventId);

    /// The story that the article popup of an event opens; -1 for none.
    std::int32_t currentStoryId = -1;
    /// The pictures that the player has asked the clan's advice on, by event id.
    std::map<std::int64_t, std::vector<std::string>> adviceEventImgList;

protected:
    /// Places the bar and binds its buttons, on entering the scene.
    virtual void setUpBar();
    void setUpCommonWidgets();
    /// The player's own figures; zeroes without the user's model.
    static Balances readBalances();
    static std::string formatBalances(const Balances& balances);
    void setCurrencyText(const std::string& text);
    void revealChatIfEnabled();
    void submitLeaderboardScores();

    ToolboxAlert toolbox_;
    DeferredBarCalls deferred_;

private:
    static void resetSharedSession();
    static void forgetSelectedLanguage();

    // The user's data
    void getUserCallbackData(const GameJSONValue& data, bool success, bool handled);
    void updatedUserDataCallbk(const GameJSONValue& data, bool success, bool handled);
    void takeFirstUserData(const GameJSONValue& data);
    void takeRefreshedUserData(const GameJSONValue& data);
    void readPermissionsAndLanding(const GameJSONValue& data);
    void userDataLoaded();
    void getUserGarmentData(const GameJSONValue& data, bool success, bool handled);

    // Linking and logging out
    void yesPopup();
    void yesEmailPopup();
    void continueAfterLinkChosen();
    void showLinkedSameAccountFacebookConfirmationPopup();
    void sendFacebookUserDetails();
    void signUpDataCallbk(const GameJSONValue& data, bool success, bool handled);
    void activateSignInHeader();
    void sendInstallAction();
    /// Sends again the launch's install action or first user data that a notice on another call dropped.
    void hearDroppedLaunch();
    void launchGameCallback(const GameJSONValue& data, bool success, bool handled);
    void forgetUser();

    // Every frame
    void chatClientUpdate(float dt);
    void repeatDeferredBarCalls();
    void drainHandOff();
    void showToolboxAlert();
    void internetConnectivityShowAlert();
    void internetConnectivityHideAlert();

    // The bar
    static bool isChatEnabled();
    void listenForBackKey();
    void onBackKey(engine::Event* event);
    void goBack();
    void enableHelpButton(float);
    void updateTexture();
    void removeUserDataObserver();
    void applyUserChanges(const std::vector<UpdatedProperty>& changes);
    Balances shownBalances() const;
    void countUp(const char* key, std::int32_t from, std::int32_t to);
    void updateMenuBadge();
    void showChatBadgeOnDressingScene(bool on, int count, const std::string& text);
    int answerToolboxAlert(bool accepted);

    // The slide-out menu
    bool canMoveMenu() const;
    void buildMenu();
    void removeMenu();
    void uncoverMenu();
    void slideWithScene(float toX, FastDelegate0 done);
    void slideInFinished();
    void slideOutFinished();
    void coverMenu();
    void abortSlide();

    /// Holds a reference from `getInstance` until `teardown`.
    static HudTopLayout* hudTopLayout;

    std::string deviceLocale_;
    std::string EmailAccount;
    int CurrentAvatarId = 0;
    int CachedApiConnectTimeOut = 30;
    int CachedApiReadTimeOut = 30;
    bool CachedShouldLogLatency = true;
    bool RunningInstallGame = false;
    bool RunningGetUserData = false;
    bool ILoggedOut = false;
    FastDelegate0 userDataCompletion_;
    /// Hears of the launch's calls that a notice on another call drops.
    DroppedCalls droppedLaunch_;
    /// The next refreshed user data asks for the closet too.
    bool closetDueWithUserData_ = false;

    engine::Timer chatTimer_;
    /// Nothing until the preference has been read.
    std::optional<bool> chatMessagesWaiting_;

    CurrencyDisplay currency_;
    ChatBadge chat_;
    SlideOutMenu menu_;
    StoreNotes store_;
    KeptAnswers notificationAnswers_;
    ClosetLookups closet_;
    /// By `MenuEntry`.
    std::map<int, bool> alerts_;
    /// By leaderboard kind.
    std::map<int, std::int32_t> submittedScores_;
    /// Whose model the bar observes; by the time it stops, the session may have another user.
    std::int32_t observedUserId_ = 0;
    bool IsHudButtonsEnabled = true;
    bool HasSeenFeatureLaunchStory = false;
    bool backButtonShown_ = false;
    bool handlingBackKey_ = false;
    bool parsing_ = false;
};

/// The session hub and top bar:  hud().showBackBtn(true);
inline HudTopLayout& hud()
{
    return *HudTopLayout::getInstance();
}

} // namespace velloquin
