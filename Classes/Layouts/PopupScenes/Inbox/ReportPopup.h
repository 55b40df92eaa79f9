#pragma once

#include "Layouts/Framework/PopupScene.h"

namespace velloquin {

class ReportSceneData;

/// Lets the player report another player's name, picture or chat message, or a clan's name or description: each ticked
/// item goes to the server as one flag, and a banner thanks the player.
class ReportPopup : public PopupScene {
public:
    ReportPopup();
    ~ReportPopup() override;

    void onEnter() override;
    void onApplicationWillEnterForeground() override;

    void activateBtnUsername(engine::Node* sender);
    void activateBtnProfilePicture(engine::Node* sender);
    void activateBtnChatMessage(engine::Node* sender);
    void activateBtnClanname(engine::Node* sender);
    void activateBtnClanDiscription(engine::Node* sender);
    void activateSubmitBtn(engine::Node* sender);
    void activateBtnClose(engine::Node* sender);
    void updateTexture();

protected:
    void onBackKey(engine::Event* event) override;

private:
    enum class Context { None, Chat, Clan, Player };

    Context context() const;
    void setUpItems(Context context);
    void foldUnusedItem();
    /// Sends one flag for each ticked item, in the order the server expects; the number sent.
    int sendFlags(const ReportSceneData& data, Context context) const;

    bool chatMessageTicked = false;
    bool usernameTicked = false;
    bool profilePictureTicked = false;
    bool clanNameTicked = false;
    bool clanDescriptionTicked = false;
};

} // namespace velloquin
