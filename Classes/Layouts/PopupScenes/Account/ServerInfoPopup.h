#pragma once

#include "Layouts/Framework/PopupScene.h"
#include "Network/GameConstants.h"

#include <array>
#include <string>

namespace velloquin {

class PlacableButton;
class PlacableLabel;
class PlacableLayout;
class ServerInfoPopupSceneData;

/// A tool for the game's own team: lists the server environments, marks the one in use and, once confirmed, forgets
/// the account and every cache, records the choice and starts again at the welcome. Its texts are plain English.
class ServerInfoPopup : public PopupScene {
public:
    /// The popup's own numbering of its rows.
    enum class ServerButton : int { Stage = 0, Prod = 1, ContentTeam = 2, Dev = 3, Qa = 4, ServerInUse = 5 };

    static std::string getValueByEnum(ServerButton button);

    ServerInfoPopup();
    ~ServerInfoPopup() override;

    void onEnter() override;

    void setupSceneLabels();
    void setupButtons();
    void setupButtonOrder();
    void setupButtonHandlers();
    void addItem(int index, ServerButton button);
    void showIcon(PlacableLayout* row, const std::string& glyphName);
    void enableButtons(bool enable, bool flag);

    void activateStageBtn(engine::Node* sender);
    void activateProdBtn(engine::Node* sender);
    void activateContentBtn(engine::Node* sender);
    void activateDevBtn(engine::Node* sender);
    void activateQaBtn(engine::Node* sender);
    static void okConfirmed(ServerInfoPopup* popup);
    static void cancelConfirmed(ServerInfoPopup* popup);
    void logoutUser();
    void activateBtnClose(engine::Node* sender = nullptr);

    GameConstants::Server getTargetServer() const { return targetServer; }

protected:
    void onBackKey(engine::Event* event) override;

private:
    using Server = GameConstants::Server;

    const ServerInfoPopupSceneData* serverData() const;
    static Server inUse();
    /// Of an environment; stage is 1 to QA 5.
    PlacableButton* buttonOf(Server server) const;
    void askToSwitch(Server target, engine::Node* sender);

    Server targetServer = Server::Unknown;
    /// By the table's number of each environment, 1 to 5.
    std::array<engine::Ref<PlacableButton>, 6> buttons_;
    std::array<engine::Ref<PlacableLabel>, 6> labels_;
    engine::Ref<PlacableButton> closeButton;
};

} // namespace velloquin
