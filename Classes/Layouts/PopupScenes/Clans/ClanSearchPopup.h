#pragma once

#include "Layouts/Clans/ClanSearchState.h"
#include "Layouts/PopupScenes/Framework/ModalPopupScene.h"
#include "Network/DroppedCalls.h"
#include "UI/Layout/WhileAlive.h"

#include <string>

namespace velloquin {

class GameJSONValue;

/// The full page in which a player looks for clans by keyword, page by page. A player without a clan may start
/// creating one from its footer; one whose application waits may take it back from the row at the top.
class ClanSearchPopup : public ModalPopupScene, public ClanSearchState {
public:
    ClanSearchPopup();
    ~ClanSearchPopup() override;

    void onEnter() override;
    void onExit() override;
    PlacableScrollView* getScrollView() override;
    void onApplicationWillEnterForeground() override;
    void actionSequenceFinished(engine::Node* node, Transition transition) override;
    void popupRegainedFocus() override;
    void popupLostFocus() override;
    void onBackBtnPressed(engine::Node* sender = nullptr) override;
    void onCloseBtnPressed(engine::Node* sender = nullptr) override;

    // Taps
    void searchPressed(engine::Node* sender = nullptr);
    void searchNext() override { searchPressed(nullptr); }
    void activateCreateClan(engine::Node* sender = nullptr);
    void activateCancelClanRequest(engine::Node* sender = nullptr);
    void activateBtnClose(engine::Node* sender = nullptr);

    // The list
    void loadCell(ScrollCell* cell) { loadResultCell(cell); }
    void unloadCell(ScrollCell* cell) { unloadResultCell(cell); }
    void loadData();

    // Replies
    void searchClanCB(const GameJSONValue& data, bool success, bool handled);
    void clanCancelRequest(const GameJSONValue& data, bool success, bool handled);

    // Answers of the confirmations
    void closeBarrierPoup(engine::Node* sender = nullptr);
    void stayInPendingClan(engine::Node* sender = nullptr);
    void cancelPendingAndCreateClan(engine::Node* sender = nullptr);

    void reloadPopup();
    void setSearchText(const std::string& text);
    void setSearchResponseJSON(const GameJSONValue& json);

private:
    void onBackKey(engine::Event* event) override;
    void enableSearchButton(bool enabled) override;

    void setUpFooter();
    void createScrollView();
    void addPendingAlert();
    void createModules(bool initial);
    PlacableLayout* createSearchComponent();
    void showFooter(bool show);
    void enableButtons(bool enabled);
    void setTextBoxEnabledAndVisible(bool show);
    void enableDisableTextBox(bool /*enabled*/) {}
    void enableSearchHeaderLayoutButtons();
    void startSearch(bool initialSearch);
    void sendSearch(bool initialSearch);
    void runClanCancelAction();
    void sendCancel();
    void restoreAfterFailedCancel();
    void hearDroppedRequest();
    void endDroppedRequest();
    void backBtnhandler();
    void showInvitationOrTextBox();
    /// Rows above the results: the pending-request row, if any, and the search row.
    int fixedRowCount() const { return pendingAlert ? 2 : 1; }

    engine::Ref<PlacableScrollView> scrollView_;
    engine::Ref<PlacableLayout> pendingAlert;
    /// The footer offers the create button.
    bool footerOffered_ = false;
    /// The call on its way is a search, not a cancel.
    bool searchSent_ = false;
    /// Hears of the search or the cancel that a notice on another call drops.
    DroppedCalls droppedRequest_;
    /// The player's reload, after a refused cancel, may come once the search has closed: it builds the popup again
    /// while this lasts. One for the popup, however many refusals come.
    Life life_ = makeLife();
};

} // namespace velloquin
