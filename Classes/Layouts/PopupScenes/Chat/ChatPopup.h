#pragma once

#include "Engine/Base/Ref.h"
#include "Layouts/PopupScenes/Framework/ModalPopupScene.h"

#include <cstdint>

namespace velloquin {

class ClanChatLayout;
class PlacableScrollView;

/// The clan chat as a page of its own, over whatever screen opened it. The chat client hands it the room's live
/// messages and asks it to rewrite its title when members come and go.
class ChatPopup : public ModalPopupScene {
public:
    ChatPopup();
    ~ChatPopup() override;

    void onEnter() override;
    void onExit() override;
    void reloadScene() override;
    PlacableScrollView* getScrollView() override;
    void onApplicationWillEnterForeground() override;
    void actionSequenceFinished(engine::Node* node, Transition transition) override;
    void popupRegainedFocus() override;
    void onBackBtnPressed(engine::Node* sender = nullptr) override;
    void onCloseBtnPressed(engine::Node* sender = nullptr) override;

    void addMessage(std::int64_t senderId, const char* senderName, const char* json);
    /// The clan's name and, for the player's own clan, how many members are in the room.
    void updateHeaderText();
    void layoutRequestFinishedCallback(engine::Node* sender = nullptr);
    void enableButtons(bool enabled);
    void setupFooter();
    engine::Node* getMainContainer();
    void backBtnhandler();

    std::int64_t getClanId() const { return clanId; }
    void setClanId(std::int64_t id) { clanId = id; }
    bool getShouldGoBackAfterRequest() const { return shouldGoBackAfterRequest; }
    void setShouldGoBackAfterRequest(bool goBack) { shouldGoBackAfterRequest = goBack; }
    bool getRequestRunning() const { return requestRunning; }
    void setRequestRunning(bool running) { requestRunning = running; }

    ClanChatLayout* getChatView() const { return chatView.get(); }

private:
    void onBackKey(engine::Event* event) override;
    void destroyChatView();

    std::int64_t clanId = -1;
    bool shouldGoBackAfterRequest = false;
    bool requestRunning = false;
    engine::Ref<PlacableScrollView> scrollView;
    engine::Ref<ClanChatLayout> chatView;
    bool handlingBackKey_ = false;
};

} // namespace velloquin
