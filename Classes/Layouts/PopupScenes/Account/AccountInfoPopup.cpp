/*
 * Runs the account screen: a list of option rows in the order the server gives, each with a button
 * that starts a login, changes a setting, opens another popup or restarts the game. As the popup
 * opens, the rows are built, given an action and filled with their state; a tap then goes through
 * touchRow to runAction, which picks the flow by the action stored in the row. Flows that wait for
 * the server or the platform end in callbacks that repaint rows or open dialogs. The switch
 * settings also note which reply they await, so that a dropped call can be answered in its place.
 */
#include "Layouts/PopupScenes/Account/AccountInfoPopup.h"

#include "Avatar/GarmentManager.h"
#include "Data/Catalogue/BinaryDataManager.h"
#include "Data/Json/GameJSONValue.h"
#include "Data/Models/Game/FeatureTogglesDataObject.h"
#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Layouts/Account/Links/AccountLinks.h"
#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Account/AccountInfoPopupSceneData.h"
#include "Layouts/PopupScenes/Account/BandwidthOptionPopupSceneData.h"
#include "Layouts/PopupScenes/Account/LayoutGenericLinkAccountAlertSceneData.h"
#include "Layouts/PopupScenes/Account/SignUpPopupSceneData.h"
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"
#include "Layouts/PopupScenes/Framework/SelectionPopupData.h"
#include "Layouts/PushedScenes/Feed/WhatsHotLevelOne.h"
#include "Layouts/Shell/GameApplication.h"
#include "Layouts/Shell/ReplyException.h"
#include "Network/ServerCall.h"
#include "Network/WorkQueue.h"
#include "Platform/CacheFolders.h"
#include "Platform/Jni/Activity.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Pixlog.h"
#include "Platform/Preferences.h"
#include "Platform/Services/BackKey.h"
#include "Platform/Services/Facebook.h"
#include "Platform/Services/Location.h"
#include "Platform/Services/NativeAlerts.h"
#include "Platform/Services/Notifications.h"
#include "Platform/Services/System.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/PlacableLabel.h"
#include "UI/Widgets/WidgetTree.h"
#include "Utilities/StringUtil.h"

#include <array>
#include <utility>

namespace velloquin {

using AccountButton = AccountInfoPopup::AccountButton;

REGISTER_SCENE(AccountInfoPopup);

namespace {

// Ties a button to the name that the server's ordering list uses for it, and to the short name
// that ends its row's layout name.
struct RowKind {
    AccountButton button;
    const char* serverName;
    const char* shortName;
};

// The size must match the entries. A spare slot would hold null names, and buttonOfServerName
// would then compare a string with a null pointer. A kind left out of the table cannot be ordered
// by the server at all.
constexpr std::array<RowKind, 13> kRowKinds = {{
    {AccountButton::Facebook, "btnFacebook", "facebook"},
    {AccountButton::Email, "btnEmail", "email"},
    {AccountButton::EmailChange, "btnEmailChange", "emailPending"},
    {AccountButton::Notify, "btnNotify", "notify"},
    {AccountButton::Location, "btnLocation", "location"},
    {AccountButton::Logout, "btnLogout", "logout"},
    {AccountButton::Contact, "btnContact", "contact"},
    {AccountButton::Language, "btnLanguage", "language"},
    {AccountButton::Bandwidth, "btnBandwidth", "None"},
    {AccountButton::ClearCache, "btnClearCache", "clearCache"},
    {AccountButton::UISwitchLayout, "btnUISwitchLayout", "None"},
    {AccountButton::SwitchUI, "btnSwitchUI", "None"},
    {AccountButton::FriendsVisibility, "btnFriendsVisibility", "None"},
}};

/// The rows that `enableButtons` reaches: not clear cache, bandwidth or the version switches, which lead away.
constexpr std::array kEnabledTogether = {
    AccountButton::Location,    AccountButton::Facebook, AccountButton::Email,
    AccountButton::EmailChange, AccountButton::Notify,   AccountButton::Logout,
    AccountButton::Contact,     AccountButton::Language, AccountButton::FriendsVisibility};

/// The game is 32-bit on the phones that it was made for, and its version line says so on every build.
constexpr int kBuildBits = 32;
constexpr int kEmailCut = 16;
constexpr int kPendingEmailCut = 12;
constexpr int kFacebookNameCut = 20;
constexpr std::int32_t kNoSliderIndex = -1;
// These two numbers are saved as the player's avatar and interface versions and compared with the
// ones HudTopLayout returns, so they are data as well as names.
constexpr int kClassicVersion = 2;
constexpr int kModernVersion = 3;

// Takes the text by value, so the shortening works on a copy and the caller's address or name
// stays whole.
std::string cut(std::string text, int length)
{
    StringUtil::truncateIfLong(text, length, "...");
    return text;
}

std::string switchLabel(bool on)
{
    return on ? StringUtil::addTagToText(StringUtil::kTagGreen, HudTopLayout::getFontSymbol("toggle_switch_yes"))
              : HudTopLayout::getFontSymbol("toggle_switch_no");
}

// Returns a localization key, or null for a mode outside 0 to 3; fillStates then shows the
// "bandwidth_saver" title with nothing after its colon.
const char* bandwidthText(int mode)
{
    switch (mode) {
    case 0:
        return "bandwidth_none";
    case 1:
        return "wifi";
    case 2:
        return "cellular";
    case 3:
        return "wifi/cellular";
    default:
        return nullptr;
    }
}

/// The subtitles of the avatar and interface rows, by the pair of versions that the player has.
std::pair<const char*, const char*> versionSubtitles(int interface, int avatar)
{
    if (interface == kClassicVersion && avatar == kClassicVersion)
        return {"account_menu_avatar_classic_line3", "account_menu_classic_line2"};
    if (interface == kModernVersion && avatar == kModernVersion)
        return {"account_menu_avatar_modern_line2", "account_menu_modern_line3"};
    if (interface == kModernVersion && avatar == kClassicVersion)
        return {"account_menu_avatar_classic_line2", "account_menu_modern_line2"};
    // Reached by a classic interface with a modern avatar, and by versions other than 2 and 3.
    return {"", ""};
}

/// What every version switch leaves behind it: the defaults of the look, the garment caches and the versions.
void forgetLookAndCatalogues()
{
    setPrefsLong("default_hair", -1);
    setPrefsLong("default_makeup", -1);
    setPrefsString("default_skin", "");
    removeManifestFile();
    flushGarmentImages();
    GarmentManager::GarmentManagerTeardown();
    BinaryDataManager::getInstance()->clearBinManagers();
    // The cached versions are dropped before the saved ones are written again from the user model.
    // The avatar follows isClassicLayout and the interface isClassicUi: true saves 2, false saves
    // 3. Without a user model nothing is saved.
    HudTopLayout::clearCachedUserUIAvatarVersion();
    if (const auto user = readModel<UserDataObject>(HudTopLayout::getCachedUserID())) {
        saveUserAvatarVersion(user->isClassicLayout ? kClassicVersion : kModernVersion);
        saveUserUIVersion(user->isClassicUi ? kClassicVersion : kModernVersion);
    }
}

} // namespace

// The result is not unique: the bandwidth, friends visibility and two version rows share "None".
// Use it for naming a layout, not for finding a row.
std::string AccountInfoPopup::getValueByEnum(AccountButton button)
{
    for (const RowKind& kind : kRowKinds) {
        if (kind.button == button)
            return kind.shortName;
    }
    return "None";
}

// The match is exact, and a name that the table does not know gives nullopt, which buildRows
// skips. A newer server can therefore send kinds that this build has no row for.
std::optional<AccountButton> AccountInfoPopup::buttonOfServerName(const std::string& name)
{
    for (const RowKind& kind : kRowKinds) {
        if (name == kind.serverName)
            return kind.button;
    }
    return std::nullopt;
}

AccountInfoPopup::AccountInfoPopup()
{
    layoutName = "generic";
    setKeypadEnabled(true);
}

// The Facebook and location callbacks point at this popup, so they are taken back before it goes.
// Stopping the dropped-call listener here as well covers a popup destroyed without passing through
// onExit.
AccountInfoPopup::~AccountInfoPopup()
{
    droppedCalls_.stop();
    removeLocationDelegates();
    clearFacebookDelegatesOf(this);
    setKeypadEnabled(false);
}

// Null when the popup was pushed with scene data of another type; onEnter then stops before
// building any row.
const AccountInfoPopupSceneData* AccountInfoPopup::accountData() const
{
    return sceneDataAs<AccountInfoPopupSceneData>();
}

void AccountInfoPopup::onEnter()
{
    // Button 1 is asked for although it has no handler, because setUpVersionFooter turns it into
    // the version line. This comes before GenericPopup::onEnter, while the scene data can still
    // shape the popup's buttons.
    if (auto* data = sceneDataAs<AccountInfoPopupSceneData>())
        data->setupButtonByIndex(1, "", {}, {.showWithoutHandler = true});
    parseIfEmpty();
    GenericPopup::onEnter();

    closeButton = findButton("header.btn");
    if (closeButton) {
        // Clears any handler already on the button, so that the cross runs activateBtnClose alone.
        closeButton->removeAllActivateHandlers();
        closeButton->setActivateHandler({this, &AccountInfoPopup::activateBtnClose});
        closeButton->setLabel(HudTopLayout::getFontSymbol("cross"), Fit::Shrink);
    }
    if (!accountData())
        return;

    setUpVersionFooter();
    if (PlacableScrollView* list = getScrollView())
        list->setScrollDirection(PlacableScrollView::ScrollDirection::Vertical);
    setLocalizedText("header.txt_title", "account_info", Fit::Shrink);
    // The order matters: handlers, actions and states are applied to the entries of rows_, which
    // buildRows creates, and the popup is resized once the rows have their final texts.
    buildRows();
    installHandlers();
    fillStates();
    resizePopupToContent();
    // Without this the popup gets no update calls, and the texture refresh asked for on return to
    // the foreground would not happen.
    scheduleUpdate();
}

void AccountInfoPopup::setUpVersionFooter()
{
    if (PlacableButton* version = findButton("btn_set_1.btn_1")) {
        // A disabled button serves as a plain text line here.
        version->setEnabled(false);
        version->setLabel(StringUtil::format("Version %s (%d-bit)", getBundleVersion(), kBuildBits), Fit::Shrink);
    }
    setChildVisible("btn_set_4", false);
    setChildVisible("btn_set_1_alt", false);
}

void AccountInfoPopup::buildRows()
{
    const account_links::Links links = account_links::currentLinks();
    if (!links.isLinked())
        addNoticeRow();

    // The names are copied out first, so the user model is not held while the rows and their
    // layouts are built. The language toggle below is read into a plain bool for the same effect.
    std::vector<std::string> order;
    if (const auto user = readModel<UserDataObject>(HudTopLayout::getCachedUserID())) {
        for (const UserDataObject::buttonOrdering& entry : user->buttonOrderingList)
            order.push_back(entry.type);
    }
    const bool languageOn = [] {
        const auto toggles = readModel<FeatureTogglesDataObject>();
        return toggles && toggles->isFeatureAvailable(Feature::Localization);
    }();
    for (const std::string& name : order) {
        const std::optional<AccountButton> button = buttonOfServerName(name);
        // Skips unknown and repeated names: "btnEmail", "btnOther", "btnEmail" gives one e-mail
        // row. The row stays where the name first appears.
        if (!button || rows_.contains(*button))
            continue;
        // The pending e-mail row exists only while an address waits for its confirmation; later
        // code must expect it to be missing.
        if (*button == AccountButton::EmailChange && !links.hasPendingEmail())
            continue;
        if (*button == AccountButton::Language && !languageOn)
            continue;
        addRow(*button);
    }
}

void AccountInfoPopup::addNoticeRow()
{
    PlacableLayout* notice = createAndParseLayout("generic_alert_1");
    notice->setLocalizedText("txt", "alert_account", Fit::GrowHeight);
    // The base class is named because this class's own addRow takes an AccountButton and hides the
    // other one. The notice goes in before the option rows, which makes it cell 0, the cell that
    // showLinksAgain removes.
    GenericPopup::addRow(notice);
    noticeShown = true;
}

// Not among the popup's own steps, which fill the rows once, as the popup opens: a Facebook link made here left the
// Facebook row inviting the player to connect, its button offering the first link again, and the notice saying that
// the closet lives on this device only. The reply has brought the account's details: the rows' actions and the
// Facebook row are filled again from them, and the notice, the first row, goes once the account counts as linked.
void AccountInfoPopup::showLinksAgain()
{
    const account_links::Links links = account_links::currentLinks();
    if (noticeShown && links.isLinked()) {
        if (PlacableScrollView* list = getScrollView())
            list->removeCell(0);
        // Cleared so that the removal happens once. A second pass with the flag still set would
        // take away cell 0 again, which by then is an option row.
        noticeShown = false;
        resizePopupToContent();
    }
    chooseActions();
    fillFacebookState(links);
}

void AccountInfoPopup::addRow(AccountButton button)
{
    PlacableLayout* layout = createAndParseLayout("generic_option_sub_txt");
    layout->setAnchorPoint({0, 1});
    // The Facebook row's name ends in "_facebook", for example.
    layout->setName(layout->layoutName + "_" + getValueByEnum(button));
    Row& row = rows_[button];
    row.layout = layout;
    row.button = layout->findButton("btn");
    row.title = layout->findLabel("txt_title");
    row.subtitle = layout->findLabel("txt_subtitle");
    if (row.button) {
        row.button->setSwallowTouches(true);
        row.button->setLabel("");
        // The tag carries the enum value back to touchRow, which is how one shared handler tells
        // the rows apart. Changing the tag elsewhere would cut the button off from its row.
        row.button->setTag(static_cast<int>(button));
    }
    setUpRowLook(button, row);
    GenericPopup::addRow(layout);
}

// Sets the parts of a row that do not depend on the account's links: title, button label and icon.
// Switch rows start with the "off" symbol, and fillStates paints the real value over it through
// showSwitch.
void AccountInfoPopup::setUpRowLook(AccountButton button, Row& row)
{
    PlacableLayout& layout = *row.layout;
    // An empty label leaves the button's text as it is, and a null icon blanks the icon label
    // instead of setting a glyph.
    const auto look = [&](const std::string& title, const std::string& label, const char* icon) {
        layout.setText("txt_title", title, Fit::Shrink);
        if (row.button && !label.empty())
            row.button->setLabel(label, Fit::Shrink);
        if (icon)
            layout.setGlyph("txt_icn", icon, Fit::Shrink);
        else
            layout.setText("txt_icn", "");
    };
    const std::string edit = StringUtil::getUpperString(localized("localize_edit"), StringUtil::getLocale());
    const std::string offSwitch = HudTopLayout::getFontSymbol("toggle_switch_no");
    const std::string arrow = HudTopLayout::getFontSymbol("arrow_right");
    switch (button) {
    case AccountButton::Facebook:
        look(localized("facebook"), edit, "facebook");
        break;
    case AccountButton::Email:
        look(localized("localization_email"), edit, "mail");
        break;
    case AccountButton::EmailChange:
        // This row and clear cache have no label of their own; the arrow keeps their buttons from showing blank.
        look(localized("pending_verificaton"), arrow, "mail");
        break;
    case AccountButton::Notify:
        look(localized("notifications"), offSwitch, "alert");
        break;
    case AccountButton::Location:
        look(localized("share_location"), offSwitch, "target");
        break;
    case AccountButton::Logout:
        look("", arrow, "lock");
        layout.setLocalizedText("txt_subtitle", "logout_message", Fit::Shrink);
        break;
    case AccountButton::Contact: {
        std::string title;
        // The title comes from the game model; if that is not loaded the row is still built, with
        // a blank title.
        if (const auto game = readModel<GameDataObject>())
            title = game->emailPermissionsPopupButton;
        look(title, offSwitch, "megaphone");
        break;
    }
    case AccountButton::Language:
        look(localized("language_selection_title"), edit, "world");
        break;
    case AccountButton::Bandwidth:
        look(localized("data_usage"), edit, "alert");
        break;
    case AccountButton::ClearCache:
        look(localized("clear_cached_data"), arrow, "gear");
        layout.setChildVisible("txt_subtitle", false);
        break;
    case AccountButton::UISwitchLayout:
        // The title names the version in use now, not the one that the tap would switch to.
        look(localized(HudTopLayout::getUserAvatarVersion() == kClassicVersion ? "account_menu_avatar_classic_line1"
                                                                               : "account_menu_avatar_modern_line1"),
             arrow, nullptr);
        break;
    case AccountButton::SwitchUI:
        look(localized(HudTopLayout::getUserUIVersion() == kClassicVersion ? "account_menu_classic_line1"
                                                                           : "account_menu_modern_line1"),
             arrow, nullptr);
        break;
    case AccountButton::FriendsVisibility:
        look(localized("btn_friends_visibility"), offSwitch, "gear");
        break;
    }
    if (button == AccountButton::UISwitchLayout || button == AccountButton::SwitchUI) {
        // Both rows take their subtitle from the same pair, since each text depends on the
        // interface and the avatar together. The interface version is the first argument.
        const auto [avatarSubtitle, interfaceSubtitle] =
            versionSubtitles(HudTopLayout::getUserUIVersion(), HudTopLayout::getUserAvatarVersion());
        const char* subtitle = button == AccountButton::UISwitchLayout ? avatarSubtitle : interfaceSubtitle;
        layout.setText("txt_subtitle", *subtitle ? localized(subtitle) : std::string(), Fit::Shrink);
    }
}

// The touch handler is installed once and reads the row's action at the moment of the tap. That
// lets chooseActions run again after a link without touching the handlers.
void AccountInfoPopup::installHandlers()
{
    for (auto& [button, row] : rows_) {
        if (row.button)
            row.button->setActivateTouchHandler({this, &AccountInfoPopup::touchRow});
    }
    chooseActions();
}

// Derives each row's action from the current links. It can be called repeatedly, and must be
// whenever the links change, because a tap follows the stored action and does not look at most
// links again.
void AccountInfoPopup::chooseActions()
{
    const account_links::Links links = account_links::currentLinks();
    for (auto& [button, row] : rows_) {
        if (!row.button)
            continue;
        switch (button) {
        case AccountButton::Facebook:
            // The first link is offered when the details are known and hold no Facebook id. With
            // an id, or with no details to tell, the row changes the login instead, which logs out
            // of Facebook first.
            row.action =
                links.hasDetails && links.facebookId == 0 ? RowAction::LinkFacebook : RowAction::ChangeFacebook;
            break;
        case AccountButton::Email:
        case AccountButton::EmailChange:
            // The order of the tests decides: an address that waits for confirmation wins over a
            // linked one, so an account with both gets ResendActivation. The e-mail and pending
            // e-mail rows share the result. Without details a tap does nothing.
            if (!links.hasDetails)
                row.action = RowAction::None;
            else if (links.hasPendingEmail())
                row.action = RowAction::ResendActivation;
            else if (links.isEmailLinked())
                row.action = RowAction::ChangeEmail;
            else
                row.action = RowAction::AddEmail;
            break;
        case AccountButton::Notify:
            row.action = RowAction::Notifications;
            break;
        case AccountButton::Location:
            row.action = RowAction::Location;
            break;
        case AccountButton::Logout:
            row.action = RowAction::Logout;
            break;
        case AccountButton::Contact:
            row.action = RowAction::Promotions;
            break;
        case AccountButton::Language:
            row.action = RowAction::Language;
            break;
        case AccountButton::Bandwidth:
            row.action = RowAction::Bandwidth;
            break;
        case AccountButton::ClearCache:
            row.action = RowAction::ClearCache;
            break;
        case AccountButton::UISwitchLayout:
            row.action = RowAction::AvatarVersion;
            break;
        case AccountButton::SwitchUI:
            row.action = RowAction::InterfaceVersion;
            break;
        case AccountButton::FriendsVisibility:
            row.action = RowAction::FriendsVisibility;
            break;
        }
    }
}

// Fills subtitles and switches from the links, the saved settings and the top bar's facts. The
// helpers skip rows that the server did not order, so most lines need no check of their own.
void AccountInfoPopup::fillStates()
{
    const account_links::Links links = account_links::currentLinks();
    if (rows_.contains(AccountButton::Email)) {
        // Missing details count as linked, so the row does not invite the player to add an address
        // that may already be there. A pending address counts too; the linked address, when there
        // is one, replaces the general text just below.
        const bool linked = !links.hasDetails || links.isEmailLinked() || links.hasPendingEmail();
        setSubtitle(AccountButton::Email, localized(linked ? "email_linked" : "link_email"));
        if (PlacableButton* email = buttonOf(AccountButton::Email))
            email->setToggled(linked);
        if (links.isEmailLinked())
            setSubtitle(AccountButton::Email, cut(links.email, kEmailCut));
    }
    if (links.hasPendingEmail())
        setSubtitle(AccountButton::EmailChange, cut(links.pendingEmail, kPendingEmailCut));

    fillFacebookState(links);
    showSwitch(AccountButton::FriendsVisibility, links.friendsVisible);
    showSwitch(AccountButton::Location, loadLocationSharingEnabled());
    // Kept as a member because toggleNotifications flips this shown value instead of loading the
    // setting again.
    notificationsShownOn = loadNotificationStatus();
    showSwitch(AccountButton::Notify, notificationsShownOn);
    showSwitch(AccountButton::Contact, hud().facts.emailPermissions);

    // The check comes before operator[], which would otherwise insert an empty Row with no layout,
    // and the next line would use it.
    if (Row* logout = rows_.contains(AccountButton::Logout) ? &rows_[AccountButton::Logout] : nullptr)
        logout->layout->setLocalizedText("txt_title", "log_out", Fit::Shrink);
    setSubtitle(AccountButton::Language,
                localized(HudTopLayout::getLanguageByEnum(HudTopLayout::getSelectedLanguage())));
    const char* mode = bandwidthText(links.bandwidthMode);
    setSubtitle(AccountButton::Bandwidth, localized("bandwidth_saver") + ": " + (mode ? localized(mode) : ""));

    for (AccountButton button : {AccountButton::Facebook, AccountButton::Email, AccountButton::Notify,
                                 AccountButton::Contact, AccountButton::Language, AccountButton::Bandwidth})
        showNormal(button);
}

// Shared by the first fill and by showLinksAgain. Without details the row is left untouched, so
// that it claims neither a linked nor an unlinked account. A linked account without a name gets
// the general "facebook_linked" text.
void AccountInfoPopup::fillFacebookState(const account_links::Links& links)
{
    if (!links.hasDetails || !rows_.contains(AccountButton::Facebook))
        return;
    if (links.isFacebookLinked()) {
        if (PlacableButton* facebook = buttonOf(AccountButton::Facebook))
            facebook->setToggled(true);
        setSubtitle(AccountButton::Facebook,
                    StringUtil::isPresent(links.facebookName)
                        ? localized("linked_account", cut(links.facebookName, kFacebookNameCut))
                        : localized("facebook_linked"));
    } else {
        setSubtitle(AccountButton::Facebook, localized("link_facebook"));
    }
}

// Uses find, so asking for a row does not create it. Null means that the row is missing or that
// its layout has no "btn"; callers must check.
PlacableButton* AccountInfoPopup::buttonOf(AccountButton button) const
{
    const auto found = rows_.find(button);
    return found == rows_.end() ? nullptr : found->second.button.get();
}

void AccountInfoPopup::setSubtitle(AccountButton button, const std::string& text)
{
    if (const auto found = rows_.find(button); found != rows_.end())
        found->second.layout->setText("txt_subtitle", text, Fit::Shrink);
}

// Paints the switch and its "on" or "off" subtitle but stores nothing; callers save the setting
// themselves. A row without a button is skipped whole, its subtitle included.
void AccountInfoPopup::showSwitch(AccountButton button, bool on)
{
    PlacableButton* control = buttonOf(button);
    if (!control)
        return;
    control->setToggled(on);
    control->showNormalState();
    control->setLabel(switchLabel(on), Fit::Shrink);
    setSubtitle(button, localized(on ? "on" : "off"));
}

void AccountInfoPopup::showNormal(AccountButton button)
{
    if (PlacableButton* control = buttonOf(button))
        control->showNormalState();
}

void AccountInfoPopup::showActive(AccountButton button)
{
    if (PlacableButton* control = buttonOf(button))
        control->showActiveState();
}

// Turns the listed rows on or off as a group. Flows that leave for a login or another popup switch
// them off, and each way back has to switch them on again.
void AccountInfoPopup::enableButtons(bool enabled, bool keepRemembered)
{
    for (AccountButton button : kEnabledTogether) {
        if (PlacableButton* control = buttonOf(button))
            control->setEnabled(enabled, keepRemembered, true);
    }
}

void AccountInfoPopup::touchRow(Node* node, TouchEventType phase)
{
    auto* control = dynamic_cast<PlacableButton*>(node);
    if (!control)
        return;
    const auto button = static_cast<AccountButton>(control->getTag());
    const auto found = rows_.find(button);
    // The tag alone is not enough: the button must also be the one that the row holds, so another
    // button with an equal tag is ignored.
    if (found == rows_.end() || found->second.button != control)
        return;
    // The press only highlights the row; the action waits for the tap. Other touch phases change
    // nothing here.
    if (phase == TouchEventType::Began)
        control->showActiveState();
    else if (phase == TouchEventType::Tap)
        runAction(found->second.action, button);
}

void AccountInfoPopup::runAction(RowAction action, AccountButton button)
{
    switch (action) {
    case RowAction::None:
        break;
    case RowAction::LinkFacebook:
        startFacebookLogin(false);
        break;
    case RowAction::ChangeFacebook:
        startFacebookLogin(true);
        break;
    case RowAction::AddEmail:
        // The 0, 1 and 2 in these three cases are cast to SignUpPopupSceneData::Mode by
        // openSignUp, so they have to follow the values of that enum.
        openSignUp(button, 0);
        break;
    case RowAction::ChangeEmail:
        openSignUp(button, 1);
        break;
    case RowAction::ResendActivation:
        openSignUp(button, 2);
        break;
    case RowAction::Notifications:
        toggleNotifications();
        break;
    case RowAction::Location:
        toggleLocation();
        break;
    case RowAction::Logout:
        askToLogOut();
        break;
    case RowAction::Promotions:
        openPromotions(button);
        break;
    case RowAction::Language:
        openLanguage();
        break;
    case RowAction::Bandwidth:
        openBandwidth();
        break;
    case RowAction::ClearCache:
        askToClearCache(button);
        break;
    case RowAction::AvatarVersion:
        askToSwitchVersion(true);
        break;
    case RowAction::InterfaceVersion:
        askToSwitchVersion(false);
        break;
    case RowAction::FriendsVisibility:
        askFriendsVisibility();
        break;
    }
}

// Facebook

void AccountInfoPopup::startFacebookLogin(bool alwaysLogOutFirst)
{
    showNormal(AccountButton::Facebook);
    // The rows stay off during the login; the success and the failure callback each switch them
    // back on.
    enableButtons(false, false);
    // Both callbacks are in place before the login starts, so its outcome cannot arrive without a
    // listener.
    setFBLoginCallback({this, &AccountInfoPopup::facebookLoggedIn});
    setFBLoginFailCallback({this, &AccountInfoPopup::facebookLoginFailed});
    // A change of account drops the present session whatever its state, while a first link does so
    // only if one is open. Either way the login below starts without the old session.
    if (alwaysLogOutFirst || isLoggedIntoFacebook())
        logoutFromFacebook();
    loginToFacebook();
}

void AccountInfoPopup::facebookLoggedIn()
{
    // Logging in with the account that is already linked needs no call to the server, so the
    // player is just told. Both dialogs are posted as work and not pushed from inside the login
    // callback.
    if (account_links::currentLinks().isSameFacebookLogin()) {
        postWork(this, "show_linked_same_account_facebook_confirmation_popup",
                 &AccountInfoPopup::showLinkedSameAccountFacebookConfirmationPopup);
        enableButtons(true, false);
        return;
    }
    postWork(this, "show_link_facebook_confirmation_popup", &AccountInfoPopup::showLinkFacebookConfirmationPopup);
    showActive(AccountButton::Facebook);
    enableButtons(true, false);
}

void AccountInfoPopup::showLinkedSameAccountFacebookConfirmationPopup()
{
    account_links::showSameFacebookLoginDialog();
}

void AccountInfoPopup::showLinkFacebookConfirmationPopup()
{
    // Being logged in does not link anything yet: yes sends the link to the server, and no logs
    // out of Facebook again.
    account_links::askToLinkFacebook({this, &AccountInfoPopup::sendFacebookLink},
                                     {this, &AccountInfoPopup::cancelFacebookLink});
}

// Puts the row back to match the account: highlighted if a Facebook id is linked, normal if not.
// The reply handler below uses it for a refused link as well.
void AccountInfoPopup::facebookLoginFailed()
{
    enableButtons(true, false);
    if (account_links::currentLinks().facebookId > 0)
        showActive(AccountButton::Facebook);
    else
        showNormal(AccountButton::Facebook);
}

void AccountInfoPopup::cancelFacebookLink(Node*)
{
    // Turned off before the dialog is popped, so that a second tap during its way out cannot
    // answer it again.
    if (auto* dialog = sceneStack().currentPopupAs<ConfirmationPopup>())
        dialog->enableButtons(false);
    // The login was made for this link alone, so a refusal ends the session too.
    logoutFromFacebook();
    sceneStack().popPopup();
    enableButtons(true, false);
    showNormal(AccountButton::Facebook);
}

void AccountInfoPopup::sendFacebookLink(Node*)
{
    if (auto* dialog = sceneStack().currentPopupAs<ConfirmationPopup>())
        dialog->enableButtons(false);
    sceneStack().popPopup();
    enableButtons(true, false);
    // Without link details no call is sent; the dialog is closed and the rows are on again by
    // then.
    const std::optional<ActionParams> params = account_links::facebookLinkDetails("Account Info Popup");
    if (!params)
        return;
    callServer(this, "SetUserDetails", *params, &AccountInfoPopup::signUpDataCallbk);
}

void AccountInfoPopup::signUpDataCallbk(const GameJSONValue& reply, bool success, bool handled)
try {
    // The reply may come after the player has moved on. With another popup on top, or none,
    // nothing is repainted and no alert is raised.
    if (sceneStack().currentPopup != this)
        return;
    if (success) {
        if (auto* home = sceneStack().currentSceneAs<WhatsHotLevelOne>())
            home->runRequests();
        showLinksAgain();
        enableButtons(true, false);
        return;
    }
    // A failure marked as handled gets no second message here, but the row and the Facebook
    // session are still put back below.
    if (!handled) {
        // The text is kept in a member and passed on to the alert from there.
        failMessage = account_links::failureMessage(reply, "localization_login_error");
        account_links::showFailureAlert(failMessage);
    }
    facebookLoginFailed();
    logoutFromFacebook();
    enableButtons(true, false);
} catch (...) {
    rethrowWithReply("AccountInfoPopup::signUpDataCallbk()", reply);
}

// E-mail and the settings

void AccountInfoPopup::openSignUp(AccountButton button, int mode)
{
    showNormal(button);
    // Switches off the tapped row alone, unlike enableButtons, which works on the group.
    if (const auto found = rows_.find(button); found != rows_.end())
        setButtonsEnabled(found->second.layout, false);
    auto data = engine::make<SignUpPopupSceneData>();
    data->mode = static_cast<SignUpPopupSceneData::Mode>(mode);
    sceneStack().pushPopup("SignUpPopupScene", "signup", data, kReplacePrevious);
}

void AccountInfoPopup::toggleNotifications()
{
    // What is shown is the value that saveNotificationStatus returns, not the one asked for, so
    // the switch stays true to what was stored.
    notificationsShownOn = saveNotificationStatus(!notificationsShownOn, true, false, true);
    showSwitch(AccountButton::Notify, notificationsShownOn);
}

void AccountInfoPopup::toggleLocation()
{
    // Turning sharing off takes effect at once: the flag, slider index and coordinates are reset
    // before the home scene reloads, so it reads the new values. Turning it on has to pass a
    // confirmation and wait for a position.
    if (loadLocationSharingEnabled()) {
        saveLocationSharingEnabled(false);
        saveLocationSliderIndex(kNoSliderIndex);
        saveLocationData(0, 0);
        showSwitch(AccountButton::Location, false);
        hud().locationChanged = true;
        if (auto* home = sceneStack().currentSceneAs<WhatsHotLevelOne>())
            home->reloadScene();
        return;
    }
    showConfirmation({.title = localized("location_update"),
                      .body = localized("set_location_text"),
                      .yesLabel = localized("localization_ok"),
                      .noLabel = localized("cancel"),
                      .yesHandler = {this, &AccountInfoPopup::startLocationUpdates},
                      .noHandler = closeTopPopup});
}

void AccountInfoPopup::startLocationUpdates(Node*)
{
    enableButtons(true, false);
    sceneStack().popPopup();
    // Registered before the updates start, so the first position or failure finds its listener.
    registerLocationDelegates();
    // The namespace is needed: this method has the same name, and an unqualified call would look
    // up the member instead of the platform function.
    velloquin::startLocationUpdates();
}

void AccountInfoPopup::locationUpdated(double latitude, double longitude)
{
    // Sharing counts as on from here, when a position has arrived, and not from the player's yes.
    // Position and flag are saved before the home scene reloads; the row's own repaint is posted
    // as work.
    saveLocationData(latitude, longitude);
    saveLocationSharingEnabled(true);
    hud().locationChanged = true;
    postWork(this, "btnlocation_change", &AccountInfoPopup::locationChanged);
    if (auto* home = sceneStack().currentSceneAs<WhatsHotLevelOne>())
        home->reloadScene();
}

void AccountInfoPopup::locationChanged()
{
    enableButtons(true, false);
    showSwitch(AccountButton::Location, true);
}

// Nothing was saved for this attempt, so reloading the popup shows the switch as it is stored.
void AccountInfoPopup::locationFailed()
{
    enableButtons(true, false);
    showInfoAlert(localized("error"), localized("location_service"), localized("localization_ok"));
    reloadScene();
}

void AccountInfoPopup::registerLocationDelegates()
{
    setLocationUpdateDelegate({this, &AccountInfoPopup::locationUpdated});
    setLocationFailDelegate({this, &AccountInfoPopup::locationFailed});
}

// Empties both slots without asking who filled them. They are taken back when the app goes to the
// background and when the popup is destroyed.
void AccountInfoPopup::removeLocationDelegates()
{
    setLocationUpdateDelegate({});
    setLocationFailDelegate({});
}

void AccountInfoPopup::openPromotions(AccountButton button)
{
    if (const auto found = rows_.find(button); found != rows_.end())
        setButtonsEnabled(found->second.layout, false);
    showNormal(button);
    sceneStack().pushPopup("EmailPermissionPopup", "promotion", {}, kReplacePrevious);
}

void AccountInfoPopup::openLanguage()
{
    enableButtons(false, false);
    showNormal(AccountButton::Language);
    auto data = engine::make<SelectionPopupData>();
    // The callbacks hold a Ref, which keeps this popup alive for as long as the selection popup's
    // data keeps them; a bare this could outlive its object.
    data->onConfirm = [self = engine::Ref<AccountInfoPopup>(this)](Node*, int, const std::string&) {
        // The game restarts in the new language whatever the server says; it is stored on the device already.
        self->awaitSwitchReply(AwaitedReply::Language);
        hud().setUserLanguage([] { GameApplication::getInstance()->reloadGame(); });
    };
    // Undoes the enableButtons(false, false) made before the selection popup was pushed.
    data->onClose = [self = engine::Ref<AccountInfoPopup>(this)] {
        self->enableButtons(true, false);
        if (PlacableButton* language = self->buttonOf(AccountButton::Language))
            language->setEnabled(true);
    };
    sceneStack().pushPopup("LanguageSelectionPopup", "select", data);
}

void AccountInfoPopup::openBandwidth()
{
    auto data = engine::make<BandwidthOptionPopupSceneData>();
    data->title = "bandwidth_saver";
    data->setDescription("bandwidth_desc");
    sceneStack().pushPopup("BandwidthOptionPopup", "generic", data, {.hidePrevious = true});
}

void AccountInfoPopup::askToSwitchVersion(bool avatar)
{
    const char* body =
        avatar ? (HudTopLayout::getUserAvatarVersion() == kModernVersion ? "account_popup_avatar_modern_line1"
                                                                         : "account_popup_avatar_classic_line1")
               : (HudTopLayout::getUserUIVersion() == kModernVersion ? "account_popup_modern_line1"
                                                                     : "account_popup_classic_line1");
    // The yes handler is a lambda because it has to carry which version to switch; one dialog
    // serves both rows.
    showConfirmation(
        {.title = localized("are_you_absolutely_sure"),
         .body = localized(body),
         .yesLabel = localized("sure"),
         .noLabel = localized("cancel"),
         .yesHandler = [self = engine::Ref<AccountInfoPopup>(this), avatar] { self->switchVersion(avatar); },
         .noHandler = {this, &AccountInfoPopup::cancelVersionSwitch},
         .setSpinningWheel = true},
        {.hidePrevious = true});
}

void AccountInfoPopup::switchVersion(bool avatar)
{
    ActionParams params;
    // The two requests differ in kind. The interface is switched by a plain toggle, so sending it
    // twice would switch back, while the avatar request names its target: a player with
    // isClassicLayout true sends "false".
    if (!avatar) {
        params.set({"switch_ui", "true"});
    } else if (const auto user = readModel<UserDataObject>(HudTopLayout::getCachedUserID())) {
        params.set({"is_classic_layout", user->isClassicLayout ? "false" : "true"});
    }
    // Noted before the call goes out, so that a drop at any later moment is recognised.
    awaitSwitchReply(AwaitedReply::VersionSwitch);
    callServer(this, "SetUserDetails", params, &AccountInfoPopup::versionSwitchCallback);
}

void AccountInfoPopup::versionSwitchCallback(const GameJSONValue&, bool, bool)
{
    // Cleared first, so that a drop reported after the reply finds nothing awaited and does not
    // run this a second time.
    awaitedReply_ = AwaitedReply::None;
    // A failed switch restarts too, into the version that the player has.
    forgetLookAndCatalogues();
    GameApplication::getInstance()->reloadGame();
}

void AccountInfoPopup::cancelVersionSwitch(Node*)
{
    if (PlacableButton* logout = buttonOf(AccountButton::Logout))
        logout->setEnabled(true);
    sceneStack().popPopup();
}

void AccountInfoPopup::askFriendsVisibility()
{
    // The question is worded by the present value, and a yes sends the opposite one.
    const bool visible = account_links::currentLinks().friendsVisible;
    showConfirmation({.title = localized("are_you_sure"),
                      .body = localized(visible ? "account_popup_friends_visibility_message_on"
                                                : "account_popup_friends_visibility_message_off"),
                      .yesLabel = localized("sure"),
                      .noLabel = localized("cancel"),
                      .yesHandler = {this, &AccountInfoPopup::sendFriendsVisibility},
                      .noHandler = closeTopPopup,
                      .setSpinningWheel = true},
                     {.hidePrevious = true});
}

void AccountInfoPopup::sendFriendsVisibility(Node*)
{
    const account_links::Links links = account_links::currentLinks();
    if (!links.hasDetails) {
        // Nothing to switch, so no reply will close the dialog: its yes has made it busy, and it would stay so.
        sceneStack().popPopup();
        return;
    }
    awaitSwitchReply(AwaitedReply::FriendsVisibility);
    callServer(this, "SetUserDetails", {{"toggle_friends_visibility", links.friendsVisible ? "false" : "true"}},
               &AccountInfoPopup::friendsVisibilityCallback);
}

void AccountInfoPopup::friendsVisibilityCallback(const GameJSONValue&, bool, bool)
{
    awaitedReply_ = AwaitedReply::None;
    sceneStack().popPopup();
    // The reply's own flags are ignored. The switch is drawn from the links as they stand after
    // the call, so a refused change shows the value that is still in force.
    showSwitch(AccountButton::FriendsVisibility, account_links::currentLinks().friendsVisible);
}

void AccountInfoPopup::awaitSwitchReply(AwaitedReply reply)
{
    // One reply is awaited at a time: a new wait replaces the old value, and the old listener is
    // stopped before the new one starts.
    awaitedReply_ = reply;
    // The language goes to the server as the top bar's call, which outlives this popup.
    const Owner caller = reply == AwaitedReply::Language ? Owner(&hud()) : Owner(this);
    droppedCalls_.stop();
    droppedCalls_.listen(caller, [this](const std::string& action) { callDropped(action); });
}

// Not among the popup's own steps. A call that the request layer gives up on, as the return from the background does
// with the calls still on their way, never answers: the switch's dialog, whose yes has made it busy and which ignores
// the back key, would wait for it for good over the whole game, and a new language would stay on the device alone,
// with the popup's buttons off and no restart, until the next load took the server's language back. The setting then
// ends as its reply would have ended it whatever the outcome: a version switch and the language restart into what the
// server holds (sent again, "switch_ui" could switch twice), and friends visibility closes its dialog and shows what
// the popup knows. On a later frame, out of the request layer's own step.
void AccountInfoPopup::callDropped(const std::string& action)
{
    const char* awaitedAction = awaitedReply_ == AwaitedReply::None       ? nullptr
                                : awaitedReply_ == AwaitedReply::Language ? "SetLanguage"
                                                                          : "SetUserDetails";
    // "SetUserDetails" also carries the Facebook link. When that call is dropped no switch is
    // awaited, the expected action is null, and nothing is posted.
    if (awaitedAction && action == awaitedAction)
        postWork(this, "account_info_switch_reply_dropped", &AccountInfoPopup::answerDroppedSwitch);
}

void AccountInfoPopup::answerDroppedSwitch()
{
    const GameJSONValue none;
    // The exchange reads and clears in one step. If the real reply came in between the drop and
    // this work, the value is None already and nothing is answered twice.
    switch (std::exchange(awaitedReply_, AwaitedReply::None)) {
    case AwaitedReply::None:
        break;
    case AwaitedReply::VersionSwitch:
        // The empty reply is enough, since neither of these two callbacks reads its arguments.
        versionSwitchCallback(none, false, false);
        break;
    case AwaitedReply::FriendsVisibility:
        friendsVisibilityCallback(none, false, false);
        break;
    case AwaitedReply::Language:
        GameApplication::getInstance()->reloadGame();
        break;
    }
}

void AccountInfoPopup::askToClearCache(AccountButton button)
{
    // The row's button goes off before the dialog replaces this popup on screen.
    if (const auto found = rows_.find(button); found != rows_.end())
        setButtonsEnabled(found->second.layout, false);
    showConfirmation({.title = localized("are_you_sure"),
                      .body = localized("clear_caches_text"),
                      .yesLabel = localized("localization_ok"),
                      .noLabel = localized("cancel"),
                      .yesHandler = &AccountInfoPopup::clearCache,
                      .noHandler = closeTopPopup,
                      .setSpinningWheel = true},
                     kReplacePrevious);
}

void AccountInfoPopup::clearCache(Node*)
{
    // The game is closed right after the wipe, so it does not go on running with data whose cached
    // files are gone.
    clearAllCachedData();
    android_exitGame(true);
}

// Log out

void AccountInfoPopup::askToLogOut()
{
    // Stays off while the question is open; cancelledLogout turns it on again for both kinds of
    // dialog.
    if (PlacableButton* logout = buttonOf(AccountButton::Logout))
        logout->setEnabled(false);
    // An account with no link gets the popup about linking an account instead of the plain
    // question. Its answers arrive through continueHandler and cancelHandler, which is why its two
    // buttons are set up without handlers.
    if (!account_links::currentLinks().isLinked()) {
        auto data = engine::make<LayoutGenericLinkAccountAlertSceneData>();
        data->title = "keychain_popup_title";
        data->setPopupSize(GenericPopupSceneData::PopupHeight::Large);
        data->setupButtonByIndex(1, "cancel", {}, {.showWithoutHandler = true});
        data->setupButtonByIndex(2, "log_out", {}, {.showWithoutHandler = true});
        data->continueHandler = {this, &AccountInfoPopup::confirmedLogout};
        data->cancelHandler = {this, &AccountInfoPopup::cancelledLogout};
        data->source = "AccountInfoPopup";
        sceneStack().pushPopup("LayoutGenericLinkAccountAlert", "generic", data, {.hidePrevious = true});
        return;
    }
    showConfirmation({.title = localized("are_you_absolutely_sure"),
                      .body = localized("log_out_progress_will_be_lost"),
                      .yesLabel = localized("log_out"),
                      .noLabel = localized("cancel"),
                      .yesHandler = {this, &AccountInfoPopup::confirmedLogout},
                      .noHandler = {this, &AccountInfoPopup::cancelledLogout},
                      .setSpinningWheel = true},
                     {.hidePrevious = true});
}

void AccountInfoPopup::cancelledLogout(Node*)
{
    if (PlacableButton* logout = buttonOf(AccountButton::Logout))
        logout->setEnabled(true);
    sceneStack().popPopup();
}

void AccountInfoPopup::confirmedLogout(Node*)
{
    // A delay of 0 puts the work into a later scheduler step, after the dialog's own button
    // handler has returned. The log-out step removes the popups, that dialog among them.
    scheduleOnce(&AccountInfoPopup::logOutStep, 0);
}

void AccountInfoPopup::logOutStep(float)
{
    unscheduleAllCallbacks();
    // The exit transition's callback is emptied before the popups are popped, so nothing hooked to
    // it runs during the log-out.
    sceneStack().setPopupExitTransitionFunc(this, {});
    sceneStack().popAllPopup(false, false);
    // Departure: the top bar owns the order, not this popup. The popup goes with the popups, and an owner that goes
    // takes its orders with it: the log-out would never run.
    postWork(&hud(), "hud_top_layout_log_out_user", [] { hud().logoutUserWorker(); });
    sceneStack().popPopup();
}

// Life cycle

void AccountInfoPopup::update(float delta)
{
    GenericPopup::update(delta);
    // The exchange lowers the flag as it reads it, so the textures are refreshed once for each
    // return to the foreground and not on each frame.
    if (std::exchange(texturesNeedRefresh, false))
        updateAllTexturesOnNode(this);
}

void AccountInfoPopup::onApplicationWillEnterForeground()
{
    // Puts back the delegates that going to the background removed. The textures are merely marked
    // here, and the next update refreshes them.
    registerLocationDelegates();
    texturesNeedRefresh = true;
}

void AccountInfoPopup::onApplicationDidEnterBackground()
{
    removeLocationDelegates();
}

void AccountInfoPopup::activateBtnClose(Node*)
{
    sceneStack().popPopup();
}

void AccountInfoPopup::onBackKey(engine::Event* event)
{
    // Closes the popup when handleBackKey accepts the key for a popup, by the same path as the
    // cross. The null node is fine there because activateBtnClose ignores its argument.
    if (handleBackKey(BackKeyKind::Popup, event, this))
        activateBtnClose(nullptr);
}

void AccountInfoPopup::onExit()
{
    // From here a dropped call is no longer answered by this popup. The listener's callback holds
    // a bare this, so it must not outlast the popup.
    droppedCalls_.stop();
    unscheduleUpdate();
    GenericPopup::onExit();
}

} // namespace velloquin
