/*
 * Ties the JSON of a look to its members: owner, event, clothes, borrowed items, pictures and
 * scores. The table is the one place where a key, its member and, for some rows, the way of
 * reading the value meet. Rows without a third entry leave that way to ModelField.
 */
#include "Data/Models/Profiles/UserOutfitDataObject.h"

#include "Data/Models/ModelField.h"

namespace velloquin {

// Uses no state of the object, so the result is the same for every look, filled or empty.
std::span<const ModelField> UserOutfitDataObject::fields() const
{
    // The two garment lists differ in their members: `garments` is a vector, which can hold an
    // order and repeats, while `unwornGarments` is a set. Ids 7, 3 and 7 put into the set leave 3
    // and 7.
    static constexpr ModelField kFields[] = {
        // Departure: the id is read whole. Look ids are 64-bit, the key that the cache keeps the look under too, and a
        // 32-bit read gave a look past 2^31 the id 0.
        {"id", &Self::id, Via::Int64},
        {"$", &Self::kindName},
        {"user_id", &Self::userId, Via::Int64},
        {"event_id", &Self::eventId},
        {"person_id", &Self::personId},
        {"garments", &Self::garments, Via::Int64},
        {"skin_tone", &Self::skinTone},
        {"is_tucked", &Self::isTucked},
        {"is_classic_layout", &Self::isClassicLayout},
        {"borrowed_user_id", &Self::borrowedUserId},
        {"borrowed_garment_id", &Self::borrowedGarmentId},
        {"borrowed_clan_id", &Self::borrowedClanId},
        {"unworn_garments", &Self::unwornGarments, Via::Double},
        {"burn_unworn_garment_id", &Self::burnUnwornGarmentId},
        {"background_image", &Self::backgroundImage},
        {"background_image_version", &Self::backgroundImageVersion},
        {"foreground_image", &Self::foregroundImage},
        {"foreground_mask", &Self::foregroundMask},
        {"avatar_url", &Self::avatarUrl},
        {"avatar_icon_url", &Self::avatarIconUrl},
        {"share_avatar_url", &Self::shareAvatarUrl},
        {"mini_share_avatar_url", &Self::miniShareAvatarUrl},
        {"label", &Self::label},
        {"likes", &Self::likes},
        {"look_rating", &Self::lookRating},
        {"bonus_look_rating", &Self::bonusLookRating},
        {"bonus_season_rating", &Self::bonusSeasonRating},
        {"bonus_closet_rating", &Self::bonusClosetRating},
        {"look_score_before_stars", &Self::lookScoreBeforeStars},
        {"look_score_after_stars", &Self::lookScoreAfterStars},
        {"is_personal_best", &Self::isPersonalBest},
        {"is_top_look", &Self::isTopLook},
        {"congratulated", &Self::congratulated},
    };
    // The array converts to a span with its address and length, so a row added to the table needs
    // no count updated.
    return kFields;
}

} // namespace velloquin
