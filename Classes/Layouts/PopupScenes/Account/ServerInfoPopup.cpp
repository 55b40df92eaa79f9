/*
 * Builds one row per server environment and turns a tap on another environment's row into a
 * confirmed log-out and restart. onEnter fills the list from the environment in use, then attaches
 * the handlers, which go through askToSwitch; that locks the rows, stores targetServer and opens a
 * dialog. Yes leads through okConfirmed to logoutUser on a later frame, and no leads to
 * cancelConfirmed, which unlocks the rows. Two numberings meet here: rows count from 0 and
 * environments from 1, and buttons_ and labels_ are indexed by the environment's number.
 */
#include "Layouts/PopupScenes/Account/ServerInfoPopup.h"

#include "Avatar/GarmentManager.h"
#include "Chat/ChatClient.h"
#include "Data/Catalogue/BinaryDataManager.h"
#include "Layouts/Filters/Model/FilterData.h"
#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Account/ServerInfoPopupSceneData.h"
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"
#include "Layouts/Shell/GameApplication.h"
#include "Network/ActionManager.h"
#include "Network/NetworkManager.h"
#include "Platform/CacheFolders.h"
#include "Platform/Preferences.h"
#include "Platform/Services/BackKey.h"
#include "Platform/Services/Facebook.h"
#include "Platform/UUIDManagerCPP.h"
#include "Platform/UpdateHelper.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/PlacableLabel.h"
#include "Utilities/ConfigFileLoader.h"
#include "Utilities/StringUtil.h"

#include <array>

namespace velloquin {

using Server = GameConstants::Server;

REGISTER_SCENE(ServerInfoPopup);

namespace {

// Indexed by the value of ServerButton, so the order has to follow that enum: ContentTeam is 2 and
// finds "contentteam". The names become part of the row names in addItem.
constexpr const char* kRowNames[] = {"stage", "prod", "contentteam", "dev", "qa", "serverinuse"};

/// The rows for each environment in use, top first.
constexpr std::array<ServerInfoPopup::ServerButton, 5> rowsFor(Server inUse)
{
    using B = ServerInfoPopup::ServerButton;
    std::array<B, 5> rows = {B::Stage, B::Prod, B::ContentTeam, B::Dev, B::Qa};
    // Environments count from 1 and rows from 0. With dev in use, 4 - 1 = 3, so the fourth row
    // becomes ServerInUse and the list reads stage, prod, content team, in use, QA. A number
    // outside 1 to 5 fails the range test and leaves the five rows under their own names.
    const int index = static_cast<int>(inUse) - 1;
    if (index >= 0 && index < 5)
        rows[static_cast<std::size_t>(index)] = B::ServerInUse;
    return rows;
}

/// The table's environment of a row that names one.
Server serverOf(ServerInfoPopup::ServerButton button)
{
    // The reverse of the step in rowsFor: Qa is row 4 and gives environment 5. ServerInUse would
    // give 6, which is past the end of buttons_, so addItem handles that row before it gets here.
    return static_cast<Server>(static_cast<int>(button) + 1);
}

std::string nameOf(Server server)
{
    return GameConstants::serverName(server);
}

} // namespace

std::string ServerInfoPopup::getValueByEnum(ServerButton button)
{
    // A negative value turns into a very large unsigned index, so the one comparison catches both
    // ends of the range and yields "None".
    const auto index = static_cast<std::size_t>(button);
    return index < std::size(kRowNames) ? kRowNames[index] : "None";
}

ServerInfoPopup::ServerInfoPopup()
{
    layoutName = "account";
    setKeypadEnabled(true);
}

ServerInfoPopup::~ServerInfoPopup()
{
    setKeypadEnabled(false);
}

const ServerInfoPopupSceneData* ServerInfoPopup::serverData() const
{
    return sceneDataAs<ServerInfoPopupSceneData>();
}

Server ServerInfoPopup::inUse()
{
    return GameConstants::getInstance()->currentServer;
}

void ServerInfoPopup::onEnter()
{
    // The layout has to be parsed before the set-up below, which looks up its elements by name.
    parseIfEmpty();
    PopupScene::onEnter();
    // Without its scene data the popup stays as parsed: no texts are set, no rows are added and no
    // handlers are attached. setupSceneLabels relies on this check, because it reads the data
    // without testing it.
    if (!serverData())
        return;
    setupSceneLabels();
    setupButtons();
}

void ServerInfoPopup::setupSceneLabels()
{
    if (serverData()->keepLayoutTexts)
        return;
    setText("header.txt_title", "Server Info", Fit::Shrink);
    setText("txt_message", "Select a server to switch to.", Fit::Shrink);
}

void ServerInfoPopup::setupButtons()
{
    // The rows come first because addItem fills buttons_, and setupButtonHandlers skips the
    // entries that are still null.
    setupButtonOrder();
    setupButtonHandlers();
    closeButton = findButton("btn_close");
    if (closeButton) {
        closeButton->setLabel("Close", Fit::Shrink);
        closeButton->setActivateHandler({this, &ServerInfoPopup::activateBtnClose});
    }
}

void ServerInfoPopup::setupButtonOrder()
{
    int index = 0;
    for (ServerButton button : rowsFor(inUse()))
        addItem(index++, button);
}

// Builds one row and files its button and label under the environment's number, whichever of the
// two kinds of row it is. The position in the list comes from the order of the calls, so the index
// is not read.
void ServerInfoPopup::addItem(int, ServerButton button)
{
    PlacableLayout* row = createAndParseLayout("account_item");
    row->setAnchorPoint({0, 1});
    row->setName(row->layoutName + "_" + getValueByEnum(button));
    PlacableButton* rowButton = row->findButton("btn");
    // A row layout without "btn" stores a null reference, which the loops over buttons_ step over.
    if (rowButton) {
        rowButton->setIsTouchEnabled(true);
        rowButton->setSwallowTouches(true);
        rowButton->setLabel("");
    }
    showIcon(row, "alert");
    PlacableLabel* label = row->findLabel("txt_label");

    if (button == ServerButton::ServerInUse) {
        // The row of any other number stands for the content team's.
        Server server = inUse();
        // An environment that is none of the four named here is filed as the content team's, so
        // the index stays within the table even when addItem is called for this row directly.
        if (server != Server::Stage && server != Server::Production && server != Server::Dev && server != Server::Qa)
            server = Server::ContentTeam;
        buttons_[static_cast<std::size_t>(server)] = rowButton;
        labels_[static_cast<std::size_t>(server)] = label;
        row->setText("txt_label", StringUtil::format("%s is your current server.", nameOf(server)), Fit::Shrink);
        // The tick marks the environment in use; the other branch gives its rows a cross. This row
        // receives no tap handler in setupButtonHandlers.
        row->setGlyph("btn", "tick", Fit::Shrink);
    } else {
        const Server server = serverOf(button);
        buttons_[static_cast<std::size_t>(server)] = rowButton;
        labels_[static_cast<std::size_t>(server)] = label;
        row->setGlyph("btn", "cross", Fit::Shrink);
        row->setText("txt_label", StringUtil::format("%s Server", nameOf(server)), Fit::Shrink);
    }
    row->setGlyph("txt_alert", "alert", Fit::Shrink);
    // The alert glyph is prepared but hidden, so a row starts without a visible warning.
    row->setChildVisible("txt_alert", false);
    if (PlacableScrollView* list = getScrollView())
        list->addRow(row);
}

void ServerInfoPopup::showIcon(PlacableLayout* row, const std::string& glyphName)
{
    if (row)
        row->setGlyph("txt_icn", glyphName, Fit::Shrink);
}

void ServerInfoPopup::setupButtonHandlers()
{
    // Outside 1 to 5 no row is marked as the one in use, and the rows are left without handlers:
    // the list can be read, but a tap starts no switch.
    const int current = static_cast<int>(inUse());
    if (current < 1 || current > 5)
        return;
    // The empty first entry lets the environment's number serve as the index, in step with
    // buttons_. With stage in use, the loop skips 1 and attaches entries 2 to 5.
    const std::array<TapHandler, 6> handlers = {
        TapHandler{},
        TapHandler{this, &ServerInfoPopup::activateStageBtn},
        TapHandler{this, &ServerInfoPopup::activateProdBtn},
        TapHandler{this, &ServerInfoPopup::activateContentBtn},
        TapHandler{this, &ServerInfoPopup::activateDevBtn},
        TapHandler{this, &ServerInfoPopup::activateQaBtn},
    };
    for (int server = 1; server <= 5; ++server) {
        if (server != current && buttons_[server])
            buttons_[server]->setActivateHandler(handlers[server]);
    }
}

PlacableButton* ServerInfoPopup::buttonOf(Server server) const
{
    return buttons_[static_cast<std::size_t>(server)].get();
}

// Covers the row in use as well, so that locking and unlocking treat the whole list alike. Index 0
// belongs to no environment and is left out.
void ServerInfoPopup::enableButtons(bool enable, bool flag)
{
    for (int server = 1; server <= 5; ++server) {
        if (buttons_[server])
            buttons_[server]->setEnabled(enable, flag, true);
    }
}

void ServerInfoPopup::activateStageBtn(Node* sender)
{
    askToSwitch(Server::Stage, sender);
}

void ServerInfoPopup::activateProdBtn(Node* sender)
{
    if (sender == buttonOf(Server::Production))
        setText("header.txt_title", "Server Info", Fit::Shrink);
    askToSwitch(Server::Production, sender);
}

void ServerInfoPopup::activateContentBtn(Node* sender)
{
    askToSwitch(Server::ContentTeam, sender);
}

void ServerInfoPopup::activateDevBtn(Node* sender)
{
    askToSwitch(Server::Dev, sender);
}

void ServerInfoPopup::activateQaBtn(Node* sender)
{
    askToSwitch(Server::Qa, sender);
}

// The common path of the five row handlers. The sender must be the button filed for the target,
// otherwise nothing changes.
void ServerInfoPopup::askToSwitch(Server target, Node* sender)
{
    if (sender != buttonOf(target))
        return;
    // The rows stay locked while the question is open, so a second tap cannot replace targetServer
    // under it. cancelConfirmed unlocks them.
    enableButtons(false, false);
    targetServer = target;
    // The handlers hold a counted reference, so the popup is still alive when the dialog answers,
    // even if it has left the stack by then.
    const engine::Ref<ServerInfoPopup> self(this);
    showConfirmation({.title = StringUtil::format("%s is your current server.", nameOf(inUse())),
                      .body = StringUtil::format("Switch to %s?", nameOf(target)),
                      .yesLabel = "Switch",
                      .noLabel = "Cancel",
                      .yesHandler = [self] { okConfirmed(self.get()); },
                      .noHandler = [self] { cancelConfirmed(self.get()); }});
}

void ServerInfoPopup::okConfirmed(ServerInfoPopup* popup)
{
    // The switch removes this popup and the dialog whose button called: it runs on the next frame, and the target is
    // taken while the popup is still there.
    const engine::Ref<ServerInfoPopup> keep(popup);
    const Server target = popup->targetServer;
    UpdateHelper::addPreUpdateFunc("server_info_switch", [keep, target] {
        keep->targetServer = target;
        keep->logoutUser();
    });
}

void ServerInfoPopup::cancelConfirmed(ServerInfoPopup* popup)
{
    // Takes the dialog off the stack before the rows of the popup below accept taps again.
    sceneStack().popPopup();
    popup->enableButtons(true, false);
}

// Clears the session in stages and ends at the welcome scene. It expects to run outside the
// dialog's tap handling, which is why okConfirmed defers it.
void ServerInfoPopup::logoutUser()
{
    // The target is copied and the popup is held before anything is popped, because the pops below
    // can drop the stack's own reference while this method is still running.
    const Server target = targetServer;
    const engine::Ref<ServerInfoPopup> keepAlive(this);
    GameApplication* application = GameApplication::getInstance();

    removeManifestFile();
    flushGarmentImages();
    BinaryDataManager::getInstance()->clearBinManagers();

    // An empty function replaces the exit transition before the pop, so no transition set earlier
    // runs while the game layer is being emptied.
    sceneStack().setCurrentPopupExitTransitionFunc({});
    sceneStack().popPopup(true);
    application->removeGameLayerChildren();

    ChatClient* chat = ChatClient::getInstance();
    // The chat client is a singleton and outlives the scenes, so its flags and its background
    // timestamp are reset by hand before it is stopped.
    chat->inClanPopupAtBackground = false;
    chat->holdUnreadUntilNewer = false;
    chat->setDidEnterBackgroundLatestMessageTimestamp(0);
    chat->stop();

    sceneStack().popAllPopup(false, false);
    sceneStack().clearAllData();

    logoutFromFacebook();
    UUIDManagerCPP::getInstance()->deleteGameBundleID();
    UUIDManagerCPP::getInstance()->deleteUTKBundle();
    GarmentManager::singleton()->init();
    // Replies still on their way belong to the old session. Their callbacks are cancelled before
    // the user's identity is wiped below.
    NetworkManager::GetInstance()->cancelAllCallbacks();
    removeManifestFile();

    HudTopLayout& bar = hud();
    // The top bar keeps facts about the user outside the popup stack, so clearing the stack does
    // not reach them. The cached id becomes 0, and the UTK and the session id become empty.
    bar.facts.promo = false;
    bar.facts.emailPermissions = false;
    bar.likes = {};
    bar.wardrobe.chosenGarments.clear();
    bar.setCachedUserID(0, "", "");
    HudTopLayout::setUserUTK("", true);
    ActionManager::singleton()->setSessionId("");

    setPrefsLong("default_hair", -1);
    setPrefsLong("default_makeup", -1);
    setPrefsString("default_skin", "");

    FilterData::singleton()->clearFilterData();
    bar.setUserGarmentDataID(-1);

    // The choice is written twice, as a number in the preferences and as a name in the
    // "ServerInfo" section. For QA that is 5 and whatever nameOf returns for it.
    setPrefsInt("selectedServer", static_cast<int>(target));
    ConfigFileLoader::mgr.setConfigValuesForSection("ServerInfo", "server", nameOf(target));

    // Every switch lands on production: that is the only environment that this game talks to.
    GameConstants::getInstance()->setCurrentServer();
    clearAllCachedData();
    application->addWelcomeScene({.newUserInstall = false, .loggedOut = false, .showSignOutNotice = true});
}

void ServerInfoPopup::activateBtnClose(Node*)
{
    GameApplication* application = GameApplication::getInstance();
    // When no loading is under way, the earlier loading state is put back before the popup goes;
    // during any other state it is left alone.
    if (application->getLoadingState() == LoadingState::Idle)
        application->restoreLastLoadingState();
    sceneStack().popPopup();
}

void ServerInfoPopup::onBackKey(engine::Event* event)
{
    // handleBackKey decides whether the key is meant for this popup; if so, it acts exactly like
    // the close button.
    if (handleBackKey(BackKeyKind::Popup, event, this))
        activateBtnClose();
}

} // namespace velloquin
