/*
 * Shows one ranked player of a list, with a single ProfileType deciding which model is read, which
 * statistic is shown and which glyph goes before it. The constructor only stores its arguments.
 * Entering the scene parses the layout and blanks the texts, and the first draw fills them from
 * cached models, so a row that is not drawn reads no profile. A tap on the picture opens the
 * player's profile popup from the same kind of model as the row.
 */
#include "Layouts/Feed/FacebookProfileLayout.h"

#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/Profiles/UserFacebookProfileDataObject.h"
#include "Data/Models/Profiles/UserProfileDataObject.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Profiles/ModalProfileSceneData.h"
#include "Layouts/Profiles/ProfilePicLayout.h"
#include "Platform/DeviceInfo.h"
#include "Utilities/StringUtil.h"

#include <fmt/format.h>

#include <map>
#include <optional>
#include <utility>

namespace velloquin {

namespace {

/// Names are cut to this many bytes, with "...".
constexpr int kPhoneNameLimit = 13;
constexpr int kTabletNameLimit = 15;

/// What a row shows of the player's model, whichever kind it is.
struct RowModel {
    std::string name;
    std::string location;
    std::string clan;
    FacebookProfileLayout::Statistics statistics;
};

// A template, because the two profile models offer the same field names. The statistics are filled
// by position and must follow the order of the Statistics members; swapping two of the same type
// would compile and show the wrong number.
template <class Profile>
RowModel rowOf(const Profile& profile)
{
    return {profile.userName,
            profile.userSubLoc,
            profile.clanProfileName,
            {profile.userStyleRating, profile.userClosetValue, profile.userLikes, profile.userStyleStars,
             profile.userCareerStars, profile.userFriendsCount}};
}

// Empty when the player's model is not cached. Types from 6 up, kCustom among them, read
// UserProfileDataObject.
std::optional<RowModel> readRow(FacebookProfileLayout::ProfileType type, long userId)
{
    if (FacebookProfileLayout::readsFacebookProfile(type)) {
        const auto profile = readModel<UserFacebookProfileDataObject>(userId);
        return profile ? std::optional(rowOf(*profile)) : std::nullopt;
    }
    const auto profile = readModel<UserProfileDataObject>(userId);
    return profile ? std::optional(rowOf(*profile)) : std::nullopt;
}

} // namespace

FacebookProfileLayout::ProfileType FacebookProfileLayout::profileTypeOf(const std::string& type,
                                                                        const std::string& statistic)
{
    // Comes before the table, as a custom score has one type whatever the kind of user.
    if (statistic == "custom")
        return kCustom;
    // Each pair holds the Facebook type first and the ordinary one second: "user_likes" gives
    // kFacebookLikes for "facebook_user" and kProfileLikes for any other type. A new statistic
    // needs a row here and cases in scoreText and scoreGlyph, or it falls back to style rating.
    static const std::map<std::string, std::pair<ProfileType, ProfileType>> kByStatistic = {
        {"user_style_rating", {kFacebookStyleRating, kProfileStyleRating}},
        {"user_closet_value", {kFacebookClosetValue, kProfileClosetValue}},
        {"user_likes", {kFacebookLikes, kProfileLikes}},
        {"user_style_stars", {kFacebookStyleStars, kProfileStyleStars}},
        {"user_career_stars", {kFacebookCareerStars, kProfileCareerStars}},
        {"user_friends_count", {kFacebookFriendsCount, kProfileFriendsCount}},
    };
    const auto found = kByStatistic.find(statistic);
    if (found == kByStatistic.end())
        return type == "facebook_user" ? kFacebookStyleRating : kProfileStyleRating;
    return type == "facebook_user" ? found->second.first : found->second.second;
}

// Whole numbers get commas and star averages two decimals: a closet value of 1234567 reads
// "$1,234,567", and 3.5 style stars read "3.50". customScore counts for kCustom alone.
std::string FacebookProfileLayout::scoreText(ProfileType type, const Statistics& statistics, float customScore)
{
    switch (type) {
    case kFacebookClosetValue:
    case kProfileClosetValue:
        return "$" + StringUtil::FormatWithCommas(statistics.closetValue);
    case kFacebookLikes:
    case kProfileLikes:
        return StringUtil::FormatWithCommas(statistics.likes);
    case kFacebookStyleStars:
    case kProfileStyleStars:
        return fmt::format("{:1.2f}", statistics.styleStars);
    case kFacebookCareerStars:
    case kProfileCareerStars:
        return fmt::format("{:1.2f}", statistics.careerStars);
    case kFacebookFriendsCount:
    case kProfileFriendsCount:
        return StringUtil::FormatWithCommas(statistics.friendsCount);
    case kCustom:
        return fmt::format("{:.2f}", customScore);
    case kFacebookStyleRating:
    case kProfileStyleRating:
    // Shares the style rating's text, so a number outside the enum, such as 6, still shows
    // something.
    default:
        return StringUtil::FormatWithCommas(statistics.styleRating);
    }
}

const char* FacebookProfileLayout::scoreGlyph(ProfileType type)
{
    switch (type) {
    case kFacebookClosetValue:
    case kProfileClosetValue:
        return "hanger";
    case kFacebookLikes:
    case kProfileLikes:
        return "heart";
    case kFacebookCareerStars:
    case kProfileCareerStars:
        return "jet";
    case kFacebookFriendsCount:
    case kProfileFriendsCount:
        return "persons";
    // Style rating, style stars and custom scores all share the star.
    default:
        return "star_full";
    }
}

// For rows without a score of their own; the 0 is not shown unless the type is kCustom.
FacebookProfileLayout::FacebookProfileLayout(ProfileType type, long userId, int rank)
    : FacebookProfileLayout(type, userId, rank, 0)
{}

FacebookProfileLayout::FacebookProfileLayout(ProfileType type, long userId, int rank, float customScore)
    : PlacableLayout("hot_list_item"), profileType_(type), userId_(userId), rank_(rank), customScore_(customScore)
{
    sheetTextureFromPlist = true;
}

void FacebookProfileLayout::onEnter()
{
    parseIfEmpty();
    PlacableLayout::onEnter();
    // Clears the texts only until the row is filled. Without this test, a row that enters the
    // scene again would lose its texts, as visit does not build a second time.
    if (!built_) {
        for (const char* label : {"txt_location", "txt_first", "txt_score"})
            setText(label, "");
    }
}

// Fills the row before the base draws it, so the first frame already has its texts.
void FacebookProfileLayout::visit(engine::Renderer& renderer, const engine::Transform& parentToWorld)
{
    if (!built_) {
        // Set before the build, so that a draw started from within buildUI could not build again.
        // It is not reset, so a profile cached later does not reach a row already drawn.
        built_ = true;
        buildUI();
    }
    PlacableLayout::visit(renderer, parentToWorld);
}

// The rank and picture are set before the profile is tested, so a player without a cached model
// still shows both.
void FacebookProfileLayout::buildUI()
{
    const std::optional<RowModel> row = readRow(profileType_, userId_);
    const auto game = copyModel<GameDataObject>();
    // Without game data the social features count as off, and the clan label is hidden.
    const bool socialFeatures = game && game->socialFeaturesEnabled;
    setChildVisible("txt_clan", socialFeatures);
    setText("rank.txt_rank", std::to_string(rank_), Fit::Shrink);

    if (auto* holder = findOptional("profile_img")) {
        // Read from UserProfileDataObject even when the row's texts come from the Facebook model;
        // the id is 0 if that profile is not cached.
        const std::int32_t pictureUser = readField(userId_, &UserProfileDataObject::userId, 0);
        auto* picture =
            createLayout<ProfilePicLayout>(pictureUser, holder, ProfilePicLayout::LevelSize::Small, "profile_pic", 0);
        holder->addChild(picture);
        picture->setButtonHandler({this, &FacebookProfileLayout::showUserProfile}, false);
    }
    // Without the player's model the texts stay empty.
    if (!row)
        return;
    // Works on a copy, because truncateIfLong changes the text in place.
    std::string name = row->name;
    StringUtil::truncateIfLong(name, DeviceInfo::isDevicePhoneType() ? kPhoneNameLimit : kTabletNameLimit, "...");
    const bool clanInBoards = game && game->clanNameInLeaderboards;
    // Two switches govern the clan: with social features on but clan names off for leaderboards,
    // the label is visible and empty.
    if (socialFeatures)
        setText("txt_clan", clanInBoards ? row->clan : "", Fit::Shrink);
    setText("txt_first", name);
    setText("txt_location", row->location, Fit::Shrink);
    // Glyph and number share one label: 1200 likes show as the heart glyph, a space and "1,200".
    setText("txt_score",
            HudTopLayout::getFontSymbol(scoreGlyph(profileType_)) + " " +
                scoreText(profileType_, row->statistics, customScore_),
            Fit::Shrink);
}

void FacebookProfileLayout::showUserProfile(engine::Node*)
{
    if (hud().isMenuOpen())
        return;
    auto data = engine::make<ModalProfileSceneData>();
    // The popup's data holds a 32-bit id, so the row's long is narrowed here.
    data->userId = static_cast<std::int32_t>(userId_);
    // Makes the popup follow the row's choice of model, since a friend's profile may be cached
    // only as the Facebook kind.
    data->useFacebookProfile = readsFacebookProfile(profileType_);
    sceneStack().pushPopup(getModalProfilePopupName(), getModalProfilePopupLayoutName(), data, kReplacePrevious);
}

} // namespace velloquin
