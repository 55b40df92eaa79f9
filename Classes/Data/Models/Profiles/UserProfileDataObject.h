/*
 * Gathers what one player shows to others: name and photo, closet and style figures, and clan
 * data.
 */
#pragma once

#include "Data/Models/DataObject.h"

#include <cstdint>
#include <string>

namespace velloquin {

/// A player's public profile, cached under the user id.
class UserProfileDataObject final : public Model<UserProfileDataObject> {
public:
    // Names the cache's map that profiles are kept in: readModel<UserProfileDataObject>(7) looks
    // for key 7 in the map "UserProfileData".
    static constexpr std::string_view kKind = "UserProfileData";

    std::int32_t userId = 0;
    std::string userName;
    std::string userPhoto;
    std::int32_t userPhotoVersion = 0;
    std::int32_t userLikes = 0;
    std::int32_t userClosetValue = 0;
    std::int32_t userSeasonalClosetValue = 0;
    std::int32_t closetLevel = 0;
    std::int32_t userOutfitCount = 0;
    std::int32_t userStyleRating = 0;
    float userStyleStars = 0;
    float userCareerStars = 0;
    std::int32_t userFriendsCount = 0;
    // Facebook ids do not fit into the 32 bits that userId has, so do not narrow this member.
    std::int64_t userFacebookId = 0;
    std::string userSubLoc; ///< Where the player lives.
    // Starts at -1, while clanId starts at 0, so the two need different tests for an unset id.
    std::int32_t cardId = -1;
    std::int32_t clanId = 0;
    std::string clanProfileName;
    std::string clanProfileSubTitle;
    std::int32_t clanLendCount = 0;
    std::string lastEventEntered;

private:
    std::span<const ModelField> fields() const override;
};

} // namespace velloquin
