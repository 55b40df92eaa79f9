#pragma once

#include "Layouts/PopupScenes/Framework/GenericPopup.h"
#include "Network/DroppedCalls.h"
#include "TouchHandler/TouchEventType.h"

#include <map>
#include <optional>
#include <string>

namespace velloquin {

class AccountInfoPopupSceneData;
namespace account_links {
struct Links;
}
class PlacableButton;
class PlacableLabel;

/// The account and its settings: a row for each way to link the account, each switch and each setting, in the order
/// that the server gives them in the user's "button_ordering_list", and the version of the game in the footer.
class AccountInfoPopup : public GenericPopup {
public:
    /// A row, by its value in the server's numbering.
    enum class AccountButton : int {
        Facebook = 0,
        Email = 1,
        EmailChange = 2,
        Notify = 3,
        Location = 4,
        Logout = 5,
        Contact = 6,
        Language = 7,
        Bandwidth = 8,
        ClearCache = 9,
        UISwitchLayout = 10,
        SwitchUI = 12,
        FriendsVisibility = 13,
    };

    /// The short name that a row's layout name gains after "_"; "None" for the four rows that have none.
    static std::string getValueByEnum(AccountButton button);
    /// The row of a server name; none for a name that the popup does not know.
    static std::optional<AccountButton> buttonOfServerName(const std::string& name);

    AccountInfoPopup();
    ~AccountInfoPopup() override;

    void onEnter() override;
    void onExit() override;
    void update(float delta) override;
    void onApplicationWillEnterForeground() override;
    void onApplicationDidEnterBackground() override;
    void activateBtnClose(engine::Node* sender = nullptr) override;
    /// Its notification switch answers a refusal of the system's with the way to the settings.
    bool offersNotificationSettings() const override { return true; }

    /// All rows but clear cache, bandwidth and the two version switches.
    void enableButtons(bool enabled, bool keepRemembered);

    /// Of a row that was built; null for the others.
    PlacableButton* buttonOf(AccountButton button) const;

protected:
    void onBackKey(engine::Event* event) override;

private:
    /// What a tap on a row does; the e-mail and Facebook rows choose by the account's links.
    enum class RowAction {
        None,
        LinkFacebook,
        ChangeFacebook,
        AddEmail,
        ChangeEmail,
        ResendActivation,
        Notifications,
        Location,
        Logout,
        Promotions,
        Language,
        Bandwidth,
        ClearCache,
        AvatarVersion,
        InterfaceVersion,
        FriendsVisibility,
    };

    /// The setting whose reply the popup waits for: the version and friends-visibility switches keep their busy
    /// dialog up for their "SetUserDetails", and the language keeps the popup's buttons off for its "SetLanguage".
    enum class AwaitedReply { None, VersionSwitch, FriendsVisibility, Language };

    struct Row {
        engine::Ref<PlacableLayout> layout;
        engine::Ref<PlacableButton> button;
        engine::Ref<PlacableLabel> title;
        engine::Ref<PlacableLabel> subtitle;
        RowAction action = RowAction::None;
    };

    // Building
    void setUpVersionFooter();
    void buildRows();
    void addNoticeRow();
    void addRow(AccountButton button);
    void setUpRowLook(AccountButton button, Row& row);
    void installHandlers();
    /// What a tap on each row does, by the account's links.
    void chooseActions();
    void fillStates();
    void fillFacebookState(const account_links::Links& links);
    void showLinksAgain();
    void showSwitch(AccountButton button, bool on);
    void setSubtitle(AccountButton button, const std::string& text);
    void showNormal(AccountButton button);
    void showActive(AccountButton button);

    void touchRow(engine::Node* node, TouchEventType phase);
    void runAction(RowAction action, AccountButton button);

    // Facebook
    void startFacebookLogin(bool alwaysLogOutFirst);
    void facebookLoggedIn();
    void facebookLoginFailed();
    void showLinkedSameAccountFacebookConfirmationPopup();
    void showLinkFacebookConfirmationPopup();
    void cancelFacebookLink(engine::Node*);
    void sendFacebookLink(engine::Node*);
    void signUpDataCallbk(const GameJSONValue& reply, bool success, bool handled);

    // E-mail and the settings
    void openSignUp(AccountButton button, int mode);
    void toggleNotifications();
    void toggleLocation();
    void startLocationUpdates(engine::Node*);
    void locationUpdated(double latitude, double longitude);
    void locationFailed();
    void locationChanged();
    void registerLocationDelegates();
    void removeLocationDelegates();
    void openPromotions(AccountButton button);
    void openLanguage();
    void openBandwidth();
    void askToSwitchVersion(bool avatar);
    void switchVersion(bool avatar);
    void versionSwitchCallback(const GameJSONValue& reply, bool success, bool handled);
    void cancelVersionSwitch(engine::Node*);
    void askFriendsVisibility();
    void sendFriendsVisibility(engine::Node*);
    void friendsVisibilityCallback(const GameJSONValue& reply, bool success, bool handled);
    void awaitSwitchReply(AwaitedReply reply);
    void callDropped(const std::string& action);
    void answerDroppedSwitch();
    void askToClearCache(AccountButton button);
    /// The question takes the popup's place, so its answer reads nothing of the popup.
    static void clearCache(engine::Node*);

    // Log out
    void askToLogOut();
    void confirmedLogout(engine::Node*);
    void cancelledLogout(engine::Node*);
    void logOutStep(float);

    const AccountInfoPopupSceneData* accountData() const;

    std::map<AccountButton, Row> rows_;
    /// The notice that the closet lives on this device only heads the list.
    bool noticeShown = false;
    engine::Ref<PlacableButton> closeButton;
    std::string failMessage;
    bool notificationsShownOn = false;
    bool texturesNeedRefresh = false;
    AwaitedReply awaitedReply_ = AwaitedReply::None;
    DroppedCalls droppedCalls_;
};

} // namespace velloquin
