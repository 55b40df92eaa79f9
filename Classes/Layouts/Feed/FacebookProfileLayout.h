#pragma once

#include "UI/Layout/PlacableLayout.h"

#include <cstdint>
#include <string>

namespace velloquin {

/// One player of a hot list: picture, rank, name, place, clan and the statistic that the list ranks by. It fills
/// itself on its first draw, from the player's cached profile.
class FacebookProfileLayout : public PlacableLayout {
public:
    /// Which model the row reads, and which statistic it shows with which glyph. Below 6 a Facebook friend's profile.
    enum ProfileType : int {
        kFacebookStyleRating = 0,
        kFacebookClosetValue = 1,
        kFacebookLikes = 2,
        kFacebookStyleStars = 3,
        kFacebookCareerStars = 4,
        kFacebookFriendsCount = 5,
        kProfileStyleRating = 7,
        kProfileClosetValue = 8,
        kProfileLikes = 9,
        kProfileStyleStars = 10,
        kProfileCareerStars = 11,
        kCustom = 12,
        kProfileFriendsCount = 13,
    };

    /// The statistics of a profile that a row may show.
    struct Statistics {
        std::int32_t styleRating = 0;
        std::int32_t closetValue = 0;
        std::int32_t likes = 0;
        float styleStars = 0;
        float careerStars = 0;
        std::int32_t friendsCount = 0;
    };

    /// The type of a list's "type" and "data"; an unknown pair ranks by style rating.
    static ProfileType profileTypeOf(const std::string& type, const std::string& statistic);
    static std::string scoreText(ProfileType type, const Statistics& statistics, float customScore);
    static const char* scoreGlyph(ProfileType type);
    static bool readsFacebookProfile(ProfileType type) { return type < 6; }

    FacebookProfileLayout(ProfileType type, long userId, int rank);
    FacebookProfileLayout(ProfileType type, long userId, int rank, float customScore);

    std::int64_t getObjectDataId() const override { return userId_; }
    std::string getObjectType() const override { return "FacebookProfileLayout"; }
    void onEnter() override;
    void visit(engine::Renderer& renderer, const engine::Transform& parentToWorld) override;

    void buildUI();
    void showUserProfile(engine::Node* sender);

private:
    ProfileType profileType_;
    long userId_;
    int rank_;
    float customScore_ = 0;
    bool built_ = false;
};

} // namespace velloquin
