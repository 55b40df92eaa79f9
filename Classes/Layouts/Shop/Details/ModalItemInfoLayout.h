#pragma once

#include "Layouts/Shop/BuyItemClass.h"
#include "Network/DroppedCalls.h"
#include "UI/Layout/PlacableLayout.h"

#include <cstdint>
#include <string>

namespace velloquin {

class AvatarPlacableLayout;
class BrandDataObject;
class ConversionSceneData;
class GameJSONValue;
class ModalItemPopupData;
class ModalItemPopupScene;

/// The panel on a garment's page: its picture, names, price and tags, the link to its brand's shop, and the buttons
/// that buy it or make it unworn again. It has a purchase road of its own, beside BuyItemClass, which keeps those
/// buttons in step and leaves the page open.
class ModalItemInfoLayout : public PlacableLayout {
public:
    ModalItemInfoLayout(std::int32_t garmentId, ModalItemPopupData* data, AvatarPlacableLayout* avatarLayout,
                        ModalItemPopupScene* host);
    ~ModalItemInfoLayout() override;

    void onEnter() override;
    void onExit() override;
    void visit(engine::Renderer& renderer, const engine::Transform& toWorld) override;
    std::string getObjectType() const override { return "ModalItemInfoLayout"; }
    std::int64_t getObjectDataId() const override { return garmentId_; }

    /// While the page's mannequin is not dressed, the panel's buttons do nothing.
    virtual bool getWaitingToBeReady() const { return waiting_; }
    virtual void setWaitingToBeReady(bool waiting) { waiting_ = waiting; }
    /// The link locks itself when it is used, and the page unlocks it each time it dresses the mannequin.
    void setLinkLocked(bool locked) { linkLocked_ = locked; }
    void setAvatarLayout(AvatarPlacableLayout* avatarLayout) { avatarLayout_ = avatarLayout; }

    /// Whether the player owns the garment. If so, it also sets the buttons for that.
    bool isBought(std::int32_t garmentId);
    /// Whether it counts as unworn.
    static bool hasBonus(std::int32_t garmentId);
    /// The game is back from the background, where a purchase may have lost its reply.
    void cancelBuyCallback();

    void activateBuy(engine::Node* sender = nullptr);
    /// The second button: it offers the reset or, on the way from an event, puts the garment on.
    void resetConfirmationPopup(engine::Node* sender = nullptr);
    void activateBtnLink(engine::Node* sender = nullptr);
    /// Opens the brand's page.
    void activateBtnInfo(engine::Node* sender = nullptr);

    void activateLikeButton(engine::Node* sender = nullptr);
    void activateUnlikeButton(engine::Node* sender = nullptr);
    /// The heart shows whether the player likes the garment, and a tap turns that round. The page has one too.
    void showLikeButton();

    // For buttons that the present layout does not have.
    void activateBtnShare(engine::Node* sender = nullptr);
    void activateBtnCamera(engine::Node* sender = nullptr);
    void activateBtnShareAndroid(engine::Node* sender = nullptr);
    void activateBtnShareAndroidConfirmation(engine::Node* sender = nullptr);
    void closeAllPopups(engine::Node* sender = nullptr);
    void buyInAppPurchaseCallback(engine::Node* sender = nullptr);

private:
    enum class Shown { No, Disabled, Enabled };

    void showButton(std::string_view name, Shown shown);
    void setBuyDisabledLabel(const std::string& key);
    void removeBuyWheel();

    void setUpButtons();
    void showBrand(const BrandDataObject* brand);
    void showLink(bool isRegionLocked);
    void showAvailability();
    void showTags(bool isOwned);
    void showTag(const std::string& name, const std::string& textKey);
    void showPriceAndSeason();
    void addIcon();
    bool isOfCurrentSeason() const;
    bool isNewArrival() const;

    // The outfit being styled
    void offerWearing();
    void showAsWorn();
    bool isWorn() const;
    void wearIt();
    void chooseForOutfit() const;
    void putOnSavedOutfit() const;

    void loadItemUrl();
    void likecallbk(const GameJSONValue& reply, bool success, bool handled);

    // The purchase (ModalItemInfoLayoutPurchase.cpp)
    bool offerBundle();
    void sendPurchase(bool premium);
    void endPurchase();
    void resetYesHandler();
    void keepShoppingCallback();
    void closeResetDialog();

    void boughtGarmentDataCallbk(const GameJSONValue& reply, bool success, bool handled);
    void purchaseSucceeded();
    void showAsBought();
    void tellOpener();
    void callBuyCallback();
    void confirmationSuccessPopup(float);
    void updateSceneUnderneath();
    void purchaseConfirmCallback();

    void purchaseFailed(const GameJSONValue& reply);
    void purchaseFailedAfterThePageClosed(const GameJSONValue& reply);
    void showRefusal(const std::string& message);
    /// False once the page has been closed, though it may still slide out: a reply then opens only the refusal.
    bool isPageOpen() const;
    void errorCallback();
    void restoreButtons();

    void offerDiamonds();
    void scheduleShortfall();
    void confirmationPopup(float);
    ConversionSceneData& newConversion();
    void buyCallback();
    void backCallback();
    void buyDiamondsExitCallback();
    void activateBuyOnConfirmationClose();
    void currencyPurchasePopup(float);

    std::int32_t garmentId_;
    engine::Ref<ModalItemPopupData> data_;
    // Not owned: the page holds both this panel and the avatar's layout.
    AvatarPlacableLayout* avatarLayout_;
    ModalItemPopupScene* host_;

    bool waiting_ = false;
    bool linkLocked_ = false;
    /// The garment's art is on the device.
    bool artReady_ = false;
    bool isReward_ = false;
    bool purchasable_ = false;
    bool unworn_ = false;

    /// The player owns the garment and has worn it, so a purchase is a reset.
    bool resetOffered_ = false;
    /// "btn_reset" offers the reset, and not to wear the garment.
    bool resetMode_ = false;
    bool resetConfirmed_ = false;
    /// BuyGarment::bBuying is this panel's doing.
    bool ownsPurchase_ = false;
    /// Hears of the purchase given up on by a server notice on another call, while it is out.
    DroppedCalls droppedPurchase_;
    bool purchaseDone_ = false;
    bool conversionPending_ = false;
    BuyItemClass::TBuyConfirmationData shortfall_;
    /// Its handlers call this panel, until the panel leaves the scene.
    engine::Ref<ConversionSceneData> conversion_;
};

} // namespace velloquin
