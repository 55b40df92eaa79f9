/*
 * Carries two identities of one friend, the user id and the Facebook id, along with social,
 * closet, rating and clan data.
 */
#pragma once

#include "Data/Models/DataObject.h"

#include <cstdint>
#include <string>

namespace velloquin {

/// The profile of a Facebook friend.
class UserFacebookProfileDataObject final : public Model<UserFacebookProfileDataObject> {
public:
    // ModelsCache::get<Kind>() finds a model by this text and casts it without a check, so no
    // other class may use the same value.
    static constexpr std::string_view kKind = "UserFacebookProfileData";

    std::int32_t userId = 0;
    // 64 bits wide, unlike userId, because Facebook ids go beyond the 32-bit range.
    std::int64_t userFacebookId = 0;
    std::string userName;
    std::string userPhoto;
    std::int32_t userLikes = 0;
    std::int32_t userFriendsCount = 0;
    std::int32_t userClosetValue = 0;
    std::int32_t userSeasonalClosetValue = 0;
    std::int32_t closetLevel = 0;
    std::int32_t userStyleRating = 0;
    float userStyleStars = 0;
    float userCareerStars = 0;
    std::string userSubLoc;
    std::int32_t clanId = 0;
    std::string clanProfileName;
    std::string clanProfileSubTitle;

private:
    std::span<const ModelField> fields() const override;
};

} // namespace velloquin
