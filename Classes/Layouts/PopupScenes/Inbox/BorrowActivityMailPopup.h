#pragma once

#include "Engine/Base/Ref.h"
#include "Layouts/PopupScenes/Framework/ModalPopupScene.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace velloquin {

class BorrowActivityMailPopupPopupData;
class GameJSONValue;
class PlacableLayout;
class PlacableScrollView;
class ScrollCell;
class UserOutfitDataObject;

/// What one cell of the lender's mail was built from, so that it can be built again when it comes back into view.
struct BorrowMailCellData {
    /// The cell's kind, which is also its tag.
    enum Kind : std::int64_t {
        kHeader = 99881,
        kLook = 99882,
        kCongratulate = 99883,
        kSpacer = 99884,
        kDivider = 99885,
    };

    std::int64_t cellKind = kSpacer;
    std::int64_t outfitId = 0;
    /// Headers only.
    int garmentId = 0;
    int ticketAmount = 0;
    /// 0 once collected.
    int ticketsToCollect = 0;
};

/// A lender's daily mail: for each look that wore one of the player's garments, the borrower, the piece, the look with
/// its stars and likes and, for a five-star look, an invitation to congratulate the borrower; above them the tickets
/// earned, and below a button that collects them. The mail of the day's top looks offers to congratulate them all.
class BorrowActivityMailPopup : public ModalPopupScene {
public:
    BorrowActivityMailPopup();
    ~BorrowActivityMailPopup() override;

    void onEnter() override;
    void onExit() override;
    PlacableScrollView* getScrollView() override;
    void onApplicationWillEnterForeground() override {}
    void actionSequenceFinished(engine::Node* node, Transition transition) override;
    void popupRegainedFocus() override;
    void onCloseBtnPressed(engine::Node* sender = nullptr) override { activateBtnClose(sender); }

    int getTotalTicketsToEarn() const { return totalTicketsToEarn; }
    bool getAddedCongratulateAll() const { return addedCongratulateAll; }

private:
    BorrowActivityMailPopupPopupData* data() const;
    void onBackKey(engine::Event* event) override;

    void intializeTicketValues(const std::vector<int>& tickets, const std::vector<int>& grantedTickets);
    void createModules();
    void addTicketsAlert(bool firstOpening);
    void appendCell(BorrowMailCellData cellData);
    /// The layout of the cell's kind; null for a congratulation that is no longer due.
    PlacableLayout* build(const BorrowMailCellData& cellData);
    PlacableLayout* addSpacer();
    PlacableLayout* addDivider();
    PlacableLayout* addHeader(const BorrowMailCellData& cellData);
    PlacableLayout* safeAddEventData(const BorrowMailCellData& cellData);
    PlacableLayout* safeAddCongratulateLayout(const BorrowMailCellData& cellData);
    void showLikes(PlacableLayout& lookLayout, const UserOutfitDataObject& look);
    void setUpStars(float rating, PlacableLayout& layout);
    bool canCongratulateAll() const;
    /// A five-star look of the mail has been congratulated.
    bool congratulatedAny() const;
    void updateCongratulateModules();
    void setFooterToAllreadyCongratulated();
    void setFooterLabelNoTickets();
    void showZeroTicketAnimation(int tickets, int cap);
    void loadCell(ScrollCell* cell);
    void unloadCell(ScrollCell* cell);
    void clearCellIndexToData();

    /// The look that a look's button acts on; 0 for any other node.
    static std::int64_t lookOf(engine::Node* sender);
    void activateShowUserProfile(engine::Node* sender);
    void activateLikeButton(engine::Node* sender);
    void activateUnlikeButton(engine::Node* sender);
    void likecallbk(const GameJSONValue& data, bool success, bool handled);
    void pushItemLookResultPopup(engine::Node* sender);
    void activateBtnCongratulate(engine::Node* sender);
    void activateCongratulateAll(engine::Node* sender);
    void activateSendCongratulateMessage(engine::Node* sender);
    void activateClaimTickets(engine::Node* sender);
    void claimTicketsCallback(const GameJSONValue& data, bool success, bool handled);
    void showCollectButton();
    void activateBtnClose(engine::Node* sender);
    void avatarImageLoaded(engine::Node* picture);

    int totalTicketsToEarn = 0;
    bool unInitialized = true;
    std::int64_t messageId = -1;
    bool addedCongratulateAll = false;
    /// The footer offers to collect the tickets.
    bool collectOffered = false;
    engine::Ref<PlacableScrollView> list_;
    engine::Ref<PlacableLayout> ticketBanner;
    std::vector<int> rowTickets;
    std::map<int, std::unique_ptr<BorrowMailCellData>> cellIndexToData;
};

} // namespace velloquin
