#pragma once

#include "UI/Layout/PlacableLayout.h"

#include <cstdint>
#include <string>

namespace velloquin {

class BrandInfoPopup;
class GameJSONValue;

/// The first row of a brand's page: its logo, its likes, and the player's own like.
class BrandHeaderLayout : public PlacableLayout {
public:
    /// The page's buttons are disabled while a like is on its way; it may be null.
    BrandHeaderLayout(std::int32_t brand, BrandInfoPopup* page);

    void onEnter() override;
    void onExit() override;
    std::string getObjectType() const override { return "BrandHeaderLayout"; }
    std::int64_t getObjectDataId() const override { return brandId; }

private:
    void showLogo();
    void showLikeState();
    void showLikeCount(int count);

    void activateLikeButton() { sendLike("Like"); }
    void activateUnlikeButton() { sendLike("Unlike"); }
    void sendLike(const char* action);
    void likecallbk(const GameJSONValue& data, bool success, bool handled);
    void totalLikesCallbk(const GameJSONValue& data, bool success, bool handled);

    std::int32_t brandId;
    BrandInfoPopup* popup;
    bool likeChanged = false;
};

} // namespace velloquin
