#pragma once

#include "Data/Models/Observable.h"
#include "Data/Models/User/UserDetailsDataObject.h"
#include "Engine/Base/Timer.h"
#include "Layouts/HudTopLayout/SessionState.h"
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
    void setUserDataCompletion(FastDelegate0 onLoaded) { userDataCompletion_ = std::move(onLoaded); }
    void parseUserCallbackData(const GameJSONValue& data, std::int32_t userId);
    bool getRunningGetUserData() const { return RunningGetUserData; }
    void setRunningGetUserData(bool running) { RunningGetUserData = running; }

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
    void runOnMainThread(FastDelegate0 work, const char* name = nullptr);

    // Platform threads leave these for the next update.
    static void addToUpdatePremiumModuleQueue(const std::string& productId);
    static void addToNativePixlogQueue(std::vector<std::pair<std::string, std::string>> pairs);
    static void setShouldUpdatePremiumModule(bool should);
    static void setShouldUpdateDiamondAlert(bool should);
    static void setShouldShowDiamondAlert(bool should);
    static void setShouldOpenEmailPermissionPopup(bool should);
    static void setShouldProcessNativePixlogQueue(bool should);

    /// Keeps a message, across launches, until the clan's room is joined. False and no message empties the queue.
    void setShouldSendChatMessageWhenConnected(bool send, const std::string& message);
    bool getShouldSendChatMessageWhenConnected();

    void internetConectivityChange();
    /// 1 for Wi-Fi, 2 for a mobile network, 0 for neither.
    static int getNetworkConnectivityType();
    static bool isConnectedWithTheType(UserDetailsDataObject::UserDownloadSettings setting);

    // The bar

    void notify(const char* kindName, std::int32_t id, const std::vector<UpdatedProperty>& changes) override;
    void addUserDataObserver();
    virtual void updateHUDItems();
    /// Rewrites the currency line "txt" from the user's model, when both exist.
    void rewriteCurrencyLine();
    virtual void updateAlertTxt();
    void updateSaleData();
    void updateAllTextures();
    void setAlert(int index, bool on);
    void showDiamondAlert(bool show);
    void setRallyPendingAlert(bool pending);
    void setIapPromoText(std::string text);
    void setIapPromoType(std::string type);

    void showChatAlert(bool show, int count, bool useSaved);
    void showChatBtn(bool show);
    void enableChatBtn(bool enable);
    bool isChatBtnVisible() const;

    bool hasSettingsMenu() const;
    bool getIsClanSettingsMenuOptionAdded() const;
    void rebuildSettingsMenu();
    void recreatePicMeterOnAndroid(float);

    void refreshUserInbox(bool unused = false);
    void syncClientServerNotificationStatus();
    void toolBoxYesHandler();
    void closeToolboxAlertPopup();
    void noPopup(engine::Node* sender = nullptr);

    void setUserGarmentDataID(std::int32_t id);
    /// Forgets the black variants of the hair styles and the unlock levels of hair and makeup.
    void clearClosetLookups();

protected:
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
    void launchGameCallback(const GameJSONValue& data, bool success, bool handled);
    void forgetUser();

    // Every frame
    void chatClientUpdate(float dt);
    void repeatDeferredBarCalls();
    void drainHandOff();
    void showToolboxAlert();
    void internetConnectivityShowAlert();
    void internetConnectivityHideAlert();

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

    engine::Timer chatTimer_;
    /// Nothing until the preference has been read.
    std::optional<bool> chatMessagesWaiting_;
};

/// The session hub and top bar:  hud().showBackBtn(true);
inline HudTopLayout& hud()
{
    return *HudTopLayout::getInstance();
}

} // namespace velloquin
