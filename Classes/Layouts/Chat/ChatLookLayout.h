#pragma once

#include "Engine/Base/Ref.h"
#include "Network/DroppedCalls.h"
#include "UI/Layout/PlacableLayout.h"

#include <cstdint>
#include <string>

namespace velloquin {

class DynamicButton;
class GameJSONValue;
class SpinningWheelLayout;

/// A look shared in the clan chat: its picture, event, owner, likes, stars and, from an event's results, its style
/// score. The player likes it, opens it in the look popup or opens the owner's profile. Under the layout name
/// "chat_look" it is the composer's preview, which shows the look and does nothing when tapped.
class ChatLookLayout : public PlacableLayout {
public:
    /// How many times a row asks for a look that the replies keep leaving out of the cache.
    static constexpr int kMaxLookFetches = 5;

    ChatLookLayout(const std::string& layoutName, long lookOwnerUserId, long long lookId, bool sharedByMe);

    std::string getObjectType() const override { return "ChatLookLayout"; }
    void parseLayout() override;
    void onEnter() override;
    void onExit() override;

    void setImage(const std::string& imageUrl, const std::string& eventName, const std::string& ownerName,
                  bool isResultShare);
    void setProfilePicAndClosetLevel(const std::string& photoUrl, int photoVersion, int closetLevel);
    /// Points a row that is kept for reuse at another look; `setImage` follows.
    void resetData(long lookOwnerUserId, long long lookId);

    void initializeLayout();
    void checkForAction(float dt = 0);
    void openLookModal();

    void activateLook(engine::Node* sender = nullptr);
    void activateBtnLike(engine::Node* sender = nullptr);
    void showUserProfile(engine::Node* sender = nullptr);
    void avatarImageLoaded(DynamicButton* button);

    void getOutfitsDataCallback(const GameJSONValue& data, bool success, bool handled);
    void getOutfitUrlCB(const GameJSONValue& data, bool success, bool handled);
    void getSubmitLikeDataCallbk(const GameJSONValue& data, bool success, bool handled);

    bool isDisplayOnly() const { return layoutName == "chat_look"; }
    std::int64_t getLookId() const { return lookId; }
    std::int32_t getLookOwnerUserId() const { return lookOwnerUserId; }
    bool getSharedByMe() const { return sharedByMe; }

private:
    bool isLookCached() const;
    void showLikes();
    void showLikeState(bool liked);
    void showRating(float rating);
    void givePictureBack();

    engine::Ref<DynamicButton> picture;
    engine::Ref<SpinningWheelLayout> loadingImage;
    std::int32_t lookOwnerUserId;
    std::int64_t lookId;
    std::string imageUrl;
    std::string ownerName;
    std::string eventName;
    bool isResultShare = false;
    bool enteredOnce = false;
    bool sharedByMe;
    /// The inner layout "chat_look" of a chat row, or the row itself for the preview.
    PlacableLayout* contentLayout = nullptr;
    int lookFetches = 0;
    /// The picture is off while the look that a tap asked for is on its way.
    bool tapOut = false;
    /// Hears of that call when the request layer gives up on it.
    DroppedCalls droppedTap;
};

} // namespace velloquin
