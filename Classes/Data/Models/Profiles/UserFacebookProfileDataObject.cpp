/*
 * Maps the JSON keys of a Facebook friend's profile to members through one constant table.
 */
#include "Data/Models/Profiles/UserFacebookProfileDataObject.h"

#include "Data/Models/ModelField.h"

namespace velloquin {

// The span points at the table rather than holding a copy, and all objects of the class share the
// same rows.
std::span<const ModelField> UserFacebookProfileDataObject::fields() const
{
    // Static storage keeps the rows alive after the return; with an automatic array the returned
    // span would dangle.
    static constexpr ModelField kFields[] = {
        {"id", &Self::id, Via::Int32},
        {"$", &Self::kindName},
        {"user_id", &Self::userId},
        {"user_facebook_id", &Self::userFacebookId},
        {"user_name", &Self::userName},
        {"user_photo", &Self::userPhoto},
        {"user_likes", &Self::userLikes},
        {"user_friends_count", &Self::userFriendsCount},
        {"user_closet_value", &Self::userClosetValue},
        {"user_seasonal_closet_value", &Self::userSeasonalClosetValue},
        {"closet_level", &Self::closetLevel},
        {"user_style_rating", &Self::userStyleRating},
        {"user_style_stars", &Self::userStyleStars},
        {"user_career_stars", &Self::userCareerStars},
        {"user_sub_loc", &Self::userSubLoc},
        {"clan_id", &Self::clanId},
        {"clan_profile_name", &Self::clanProfileName},
        {"clan_profile_sub_title", &Self::clanProfileSubTitle},
    };
    return kFields;
}

} // namespace velloquin
