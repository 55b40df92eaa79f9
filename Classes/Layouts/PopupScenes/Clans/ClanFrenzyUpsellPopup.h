#pragma once

#include "Layouts/PopupScenes/Clans/ClanFrenzyUpsellPopupData.h"
#include "Layouts/PopupScenes/Framework/GenericPopup.h"

#include <map>
#include <string>
#include <vector>

namespace velloquin {

class GameJSONValue;

/// Invites the player to play the runway rally with a clan: the rally's picture, a title and a message by the reason
/// it opened, and in three of its four states the active clans that the server suggests, each a card that opens its
/// clan. Leaving it logs how the player left.
class ClanFrenzyUpsellPopup : public GenericPopup {
public:
    using PopupState = ClanFrenzyUpsellPopupData::PopupState;
    /// How the player leaves the popup.
    enum ActionTaken : int { kClosed = 1, kSuggestionsShown = 2, kWentToClan = 3 };

    ClanFrenzyUpsellPopup();
    ~ClanFrenzyUpsellPopup() override;

    virtual PopupState getCurrPopupState() const { return currentState_; }
    virtual void setCurrPopupState(PopupState state) { currentState_ = state; }
    virtual ActionTaken getCurrAction() const { return currentAction_; }
    virtual void setCurrAction(ActionTaken action) { currentAction_ = action; }
    virtual const std::string& getGameUrl() const { return gameUrl_; }
    virtual void setGameUrl(std::string url) { gameUrl_ = std::move(url); }

    void onEnter() override;
    void onExit() override;
    void activateBtnClose(engine::Node* sender = nullptr) override;

    void displayUpsellState();
    void upsellStateOne();
    void upsellStateTwo();
    void upsellStateThree();
    void upsellStateFour();

    void createImg(const std::string& url);
    void createTitle(const std::string& text);
    void createMsg(const std::string& text);
    void createHeader(const std::string& text);

    void showFooter(bool shown);
    void enableButtons(bool enabled);
    void setupFooter();
    void activateClanFrenzy(engine::Node* sender);
    void goToSearch(engine::Node* sender);
    void searchActiveClan();
    void searchActiveClanCB(const GameJSONValue& data, bool success, bool handled);
    void enableScrolling();

    /// The pixel's "type" of a state; 0 for any state but the four.
    int pixelTypeOf(PopupState state) const;

private:
    void foldEmptyHeading();
    void addModule(engine::Node* row);
    /// The rows of the states that list active clans, before the list.
    void addSuggestionRows(const std::string& titleKey, const std::string& messageKey);

    PopupState currentState_ = PopupState::kFourth;
    ActionTaken currentAction_ = kClosed;
    std::map<long, long> leaderIds_;
    std::map<long, std::vector<long>> memberIds_;
    std::map<PopupState, int> pixelTypes_;
    std::string gameUrl_;
    engine::Size footerSize_;
};

} // namespace velloquin
