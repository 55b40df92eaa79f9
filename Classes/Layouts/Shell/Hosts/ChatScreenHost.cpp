/*
 * Gives the chat client its way to the screens: it hands messages to the chat popup, the clan
 * popup or the clan scene, refreshes their headers, and sets the badges on the bars. Screens are
 * looked up on the scene stack for each call and not stored, so a screen that has closed is simply
 * not found. A call for an absent screen does nothing.
 */
#include "Chat/ChatClient.h"
#include "Chat/ChatHost.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Hud/HudBottomLayout.h"
#include "Layouts/HudTopLayout/BarState.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Chat/ChatPopup.h"
#include "Layouts/PopupScenes/Clans/ClanPopup.h"
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"
#include "Layouts/PushedScenes/Clans/ClanScene.h"
#include "Layouts/Shell/Hosts/Hosts.h"
#include "Platform/LocalizationManager.h"

namespace velloquin {
namespace {

ChatPopup* chatPopup()
{
    // Null when no popup has this name or when the one found is of another type, so callers test
    // the result.
    return dynamic_cast<ChatPopup*>(sceneStack().getPopupByName("ChatPopup"));
}

ClanPopup* clanPopup()
{
    return dynamic_cast<ClanPopup*>(sceneStack().getPopupByName("ClanPopup"));
}

ClanScene* clanScene()
{
    return sceneStack().currentSceneAs<ClanScene>();
}

class ShellChatHost : public ChatHost {
public:
    bool isShowing(Screen screen) const override
    {
        switch (screen) {
        case Screen::Chat:
            return chatPopup();
        case Screen::Clan:
            return clanPopup();
        case Screen::ClanHome:
            return clanScene();
        }
        // Reached only for a value outside the enum, as each case returns.
        return false;
    }

    // Unlike isShowing, this does not search the scene stack. The clan screens report their own
    // static flags, and chat counts as alive even when its popup is closed.
    bool isAlive(Screen screen) const override
    {
        switch (screen) {
        case Screen::Chat:
            return true;
        case Screen::Clan:
            return ClanPopup::isAlive;
        case Screen::ClanHome:
            return ClanScene::isAlive;
        }
        return false;
    }

    void deliver(Screen screen, const MessageData& message) override
    {
        // Both pointers borrow from message and are valid only as long as its strings are, so they
        // must not be kept beyond this call.
        const char* name = message.senderUsername.c_str();
        const char* json = message.json.c_str();
        switch (screen) {
        case Screen::Chat:
            if (ChatPopup* popup = chatPopup())
                popup->addMessage(message.senderUserId, name, json);
            break;
        case Screen::Clan:
            if (ClanPopup* popup = clanPopup())
                popup->addMessage(message.senderUserId, name, json);
            break;
        case Screen::ClanHome:
            if (ClanScene* scene = clanScene())
                scene->addMessage(message.senderUserId, name, json);
            break;
        }
    }

    void updateHeaders() override
    {
        if (ChatPopup* popup = chatPopup())
            popup->updateHeaderText();
        if (ClanPopup* popup = clanPopup())
            popup->updateHeaderText();
        // The chat tab of the clan scene is refreshed together with the popup headers, so one call
        // covers all three screens.
        updateClanSceneChatTab();
    }

    void updateClanSceneChatTab() override
    {
        if (ClanScene* scene = clanScene())
            scene->updateTabText();
    }

    void enableChatButton(bool enable) override { hud().enableChatBtn(enable); }
    void showChatBadge(bool show, int count) override { hud().showChatAlert(show, count, false); }

    void setClanAlert(int count) override
    {
        // The clan alert sits on the bottom bar, which belongs to the modern interface; otherwise
        // the count is dropped.
        if (HudTopLayout::getUserUIVersion() == HudTopLayout::kModernVersion)
            HudBottomLayout::getInstance()->setAlertByValue(kMenuClan, count);
    }

    void showLoginConflict() override
    {
        // The answer goes to the chat client and not to this host.
        showConfirmation({.title = localized("chat_disconnected_conflict_title"),
                          .body = localized("chat_disconnected_conflict_text"),
                          .yesLabel = localized("localization_ok"),
                          .yesHandler = {ChatClient::getInstance(), &ChatClient::closeConflictNotificationPopup}},
                         kReplacePrevious);
    }

    void popTopPopup() override { sceneStack().popPopup(); }
};

} // namespace

void installChatHost()
{
    // Built on the first call and alive until the program exits, so the address handed over stays
    // valid.
    static ShellChatHost host;
    ChatHost::install(&host);
}

} // namespace velloquin
