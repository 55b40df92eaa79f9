#pragma once

#include "UI/Layout/PlacableLayout.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace velloquin {

class DynamicButton;

/// A player's round picture with the closet level on it, scaled to the height of a placeholder.
///
///     auto* picture = createLayout<ProfilePicLayout>(userId, placeholder);
///     placeholder->addChild(picture);
///     picture->setButtonHandler({this, &Row::openProfile}, true);
class ProfilePicLayout : public PlacableLayout {
public:
    enum class LevelSize : int { None = 0, Small = 1, Normal = 2, Big = 3 };
    /// The user id of a picture that is given by its URL.
    static constexpr std::int32_t kUserByUrl = -100;

    /// `level` shows when no model of the user gives one. `placeholder` may be null.
    ProfilePicLayout(std::int32_t userId, engine::Node* placeholder, LevelSize size = LevelSize::Normal,
                     std::string layout = "profile_pic", int level = 0);
    ProfilePicLayout(std::string url, int version, int level, engine::Node* placeholder, LevelSize size,
                     std::string layout = "profile_pic");

    std::string getObjectType() const override { return "ProfilePicLayout"; }
    std::int64_t getObjectDataId() const override { return userId_; }
    void parseLayout() override;
    void onEnter() override;
    void onExit() override;

    /// The handler can read `metadata`, a key and its value, from the button.
    void setButtonHandler(const TapHandler& handler, bool swallow,
                          const std::pair<std::string, std::string>& metadata = {});
    DynamicButton* getBtn() const;

    /// Works the badge out anew and downloads `pictureUrl`, which the models supply while it is empty.
    void updateUserProfilePicture();
    /// Writes the number into all three badges.
    void setUserProfileLevel(int level);
    /// Writes it into the normal badge only.
    void setLevel(int level);
    /// Hides all three badges, as a message's sender is shown.
    void hideLevel();
    void setLevelSize(LevelSize size) { levelSize = size; }
    void resetPic();

    bool showLevel = true;
    bool useFacebookProfile = false;
    bool loadPicture = true;
    std::string pictureUrl;

private:
    std::optional<int> levelToShow() const;
    void showBadge(LevelSize size);
    void updateBadge();
    void downloadPicture();
    void profileImageLoaded(DynamicButton* button);

    std::int32_t userId_;
    std::optional<float> placeholderHeight_;
    int pictureVersion_ = 0;
    int fallbackLevel_;
    LevelSize levelSize;
};

/// The picture of a message's sender in `slot`, without the level. When the sender is a player, a tap on it runs
/// `onTap`, which finds the sender's id in the button's tag.
ProfilePicLayout* addSenderPicture(engine::Node& slot, std::int32_t senderId, const TapHandler& onTap);

} // namespace velloquin
