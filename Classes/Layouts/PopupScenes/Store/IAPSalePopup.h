#pragma once

#include "Layouts/Framework/PopupScene.h"
#include "Layouts/PopupScenes/Store/PurchaseListLock.h"

namespace velloquin {

class IAPSaleItem;

/// A sale of a diamond pack that the server has granted the player for a while: the pack at a lower price, the regular
/// price struck, and a countdown to the end. Its one row buys the sale's product; while that purchase runs, the store
/// locks the row and the close button.
class IAPSalePopup : public PopupScene, public PurchaseListLock {
public:
    IAPSalePopup();
    ~IAPSalePopup() override;

    void onEnter() override;
    void onExit() override;
    void onApplicationWillEnterForeground() override;

    void activateBtnYes(engine::Node* sender);
    void activateBtnClose(engine::Node* sender);
    void closeBtnEnabled(bool enabled) override;
    void updateAllTextures();

    PlacableScrollView* getIAPScrollView() override { return content_; }

protected:
    void onBackKey(engine::Event* event) override;

private:
    /// A child of the list; null without the player's data.
    IAPSaleItem* item_ = nullptr;
    PlacableScrollView* content_ = nullptr;
};

} // namespace velloquin
