#pragma once

#include "Layouts/PushedScenes/Framework/LevelOne.h"

#include <cstdint>
#include <optional>
#include <string>

namespace velloquin {

class BaseController;
class ClanChatLayout;
class GameJSONValue;

/// The player's own clan in the modern interface: one list under a tab bar whose tabs are the clan's card and
/// members, its runway rally and its chat. Every load asks the server for the clan, and the remembered tab is built
/// again from the reply; a player who has no clan any more is sent away.
class ClanScene : public LevelOne {
public:
    enum Tab : int { kAboutTab = 0, kRallyTab = 1, kChatTab = 2, kNoTab = 3 };

    /// True while a clan scene shows its chat tab: the chat client hands live messages to it then.
    static inline bool isAlive = false;

    ClanScene();
    ~ClanScene() override;

    void onEnter() override;
    void onExit() override;
    void reloadScene() override;
    void onApplicationWillEnterForeground() override;
    void sceneRegainedFocus() override;
    void runRequests() override;

    void setupTabBar() override;
    void removeTabBar() override;
    void tabActionOne(engine::Node* sender = nullptr) override;
    void tabActionTwo(engine::Node* sender = nullptr) override;
    void tabActionThree(engine::Node* sender = nullptr) override;

    /// Shows the chat tab; the rally tab sends players there who may not start a rally.
    void goToChat() { tabActionThree(); }
    /// Builds the rally tab again, even while it shows.
    void refreshRallyTab(engine::Node* sender = nullptr);
    /// Opts the player in to the clan's runway rally.
    void setRallyParticipationOn();
    /// A live message of the clan's room.
    void addMessage(std::int64_t senderId, const char* senderName, const char* messageJson);
    /// The chat tab's label, with the members online.
    void updateTabText();
    /// Deferred, the chat view goes at the start of the next frame.
    void deleteChatLayout(bool deferred);

    void runClanAction();
    void clanCallback(const GameJSONValue& data, bool success, bool handled);

    bool getShouldReloadScene() const { return shouldReload_; }
    void setShouldReloadScene(bool reload) { shouldReload_ = reload; }
    /// While the image picker that the about card opened is up, the scene asks nothing of the server.
    bool getPickingImage() const { return pickingImage_; }
    void setPickingImage(bool picking) { pickingImage_ = picking; }
    int getCurrentTab() const { return currentTab_; }
    BaseController* getController() const { return controller_; }

private:
    void addTabBarToList(PlacableScrollView* list);
    void showAlerts();
    void removeChatView();
    void destroyController();

    int currentTab_ = kNoTab;
    engine::Ref<BaseController> controller_;
    engine::Ref<ClanChatLayout> chatView_;
    /// A failed "getinfo" is retried while this is at most 3: once.
    int failureCount_ = 3;
    /// Set by the about card after the player left the clan.
    bool shouldReload_ = false;
    bool focusCheckDone_ = false;
    bool forceRallyRefresh_ = false;
    bool pickingImage_ = false;
    /// What the chat tab was last given by `updateTabText`: its label, and whether its alert was on. A busy room asks
    /// for the tab's text with every message, and laying the same label out twice each time cost as much as half of
    /// building the message's rows. Anything else that sets the chat tab's label or alert forgets it.
    struct ChatTabShown {
        std::string label;
        bool alert = false;
        bool operator==(const ChatTabShown&) const = default;
    };
    std::optional<ChatTabShown> chatTabShown_;
};

} // namespace velloquin
