#pragma once

#include "Data/Models/Profiles/UserProfileDataObject.h"
#include "Engine/Base/Ref.h"
#include "UI/Layout/PlacableLayout.h"

#include <cstdint>
#include <optional>
#include <string>

namespace velloquin {

class ProfilePicLayout;
class ProfilePicMeter;

/// The head of a profile's about page: the player's picture, name, fashion house and role, the ring of the closet's
/// value around the player's own picture and, in the modern interface, the buttons that change the name and open the
/// settings.
class ProfileHeaderAlt : public PlacableLayout {
public:
    static constexpr int kLongestName = 30;

    ProfileHeaderAlt(std::string layoutName, std::int32_t userId);
    ~ProfileHeaderAlt() override;

    std::string getObjectType() const override { return "ProfileHeaderAlt"; }
    std::int64_t getObjectDataId() const override { return userId; }
    void onEnter() override;
    void onExit() override;

    /// Cut to 30 characters.
    void setProfileName(const std::string& name);
    /// The picture's button calls the handler.
    void assignProfileBtnCallback(const TapHandler& handler);
    void updateProfileImage(const std::string& url);
    void createProfileImg(std::int32_t userId);
    /// A copy of the player's cached profile, if there is one.
    std::optional<UserProfileDataObject> getUserProfileData() const;

    void changeNameButton(engine::Node* sender);
    void settingsButton(engine::Node* sender);
    void editNameSuccess();

    ProfilePicLayout* getPicture() const { return picture.get(); }

private:
    bool isOwnProfile() const;
    void showClan(const std::string& clanName, const std::string& role);

    std::int32_t userId;
    engine::Ref<ProfilePicLayout> picture;
    engine::Ref<ProfilePicMeter> meter;
    TapHandler pictureHandler;
    bool fashionFixAvailable = false;
};

} // namespace velloquin
