#pragma once

#include "Engine/Forward.h"
#include "Layouts/PopupScenes/Framework/GenericPopup.h"
#include "Network/DroppedCalls.h"

#include <cstdint>

namespace velloquin {

class DynamicButton;
class NufGiftPopupSceneData;

/// The end of the new player's tutorial: the gift's picture and the starting cash and diamonds. Its first button
/// finalizes the player, starts the instruction sets that the reply names and shows the rewards as banners.
class NufGiftPopup : public GenericPopup {
public:
    NufGiftPopup();
    ~NufGiftPopup() override;

    bool init() override;
    void onEnter() override;
    void onApplicationWillEnterForeground() override;

    void btn1Handler(engine::Node* node);
    void btn2Handler(engine::Node* node);
    void btn3Handler(engine::Node* node);
    void closePopup(engine::Node* node = nullptr);
    void finalizeUser(engine::Node* node);

    PlacableLayout* createGenericImgAlt();
    void imageLoaded(DynamicButton* button);
    void finalizeUserCallback(const GameJSONValue& data, bool success, bool handled);

    /// "<cash> 500 and <diamond> 20", glyphs and amounts.
    static std::string amountsText(std::int32_t cash, std::int32_t diamonds);

    bool isGiftImageLoaded() const { return giftImageLoaded; }
    std::int32_t getStartingCash() const { return startingCash; }
    std::int32_t getStartingDiamonds() const { return startingDiamonds; }

protected:
    void onBackKey(engine::Event* event) override;

private:
    NufGiftPopupSceneData& giftData() const;
    void loadGift();
    void readStartingAmounts();
    void showRewardBanners() const;
    void listenForADroppedClaim();

    bool giftImageLoaded = false;
    PlacableLayout* giftLayout = nullptr;
    std::int32_t startingCash = 0;
    std::int32_t startingDiamonds = 0;
    bool backKeyUsed_ = false;
    /// "FinalizeUser" has gone out and not been answered.
    bool claimOut_ = false;
    /// The scene data's first-button handler has run: the flow has heard of the claim.
    bool flowToldOfClaim_ = false;
    DroppedCalls droppedCalls_;
    struct Wallet {
        std::int32_t cash = 0;
        std::int32_t diamonds = 0;
    };
    Wallet walletBeforeGift_;
};

} // namespace velloquin
