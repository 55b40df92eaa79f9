// The about page: the header and the player's figures, each of which opens the story that explains it.

#include "Data/Models/Clans/ClanDataObject.h"
#include "Data/Models/Feed/StoryDataObject.h"
#include "Data/Models/Game/Feature.h"
#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/Profiles/UserProfileDataObject.h"
#include "Data/Models/User/UserDataObject.h"
#include "Layouts/Events/EventAlertLayout.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Feed/ArticleLevelTwoPopupSceneData.h"
#include "Layouts/PopupScenes/Inbox/LevelProgressionPopupSceneData.h"
#include "Layouts/Profiles/ProfileHeaderAlt.h"
#include "Layouts/Profiles/ProfileLayout.h"
#include "Layouts/Profiles/ProfileStat.h"
#include "Platform/DeviceInfo.h"
#include "Platform/LocalizationManager.h"
#include "UI/Layout/Placer.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableSprite.h"
#include "Utilities/StringUtil.h"

#include <cmath>

namespace velloquin {

namespace {

/// The alert's arrow leads to the events.
constexpr int kEventsSceneType = 2;
constexpr float kPhoneSpacer = 30;
constexpr float kTabletSpacer = 60;

/// The figures in the order of the page: two rows of three.
constexpr int kFirstRow[] = {ProfileLayout::kStyleStars, ProfileLayout::kCareerStars, ProfileLayout::kLikes};

} // namespace

// The header is made first and kept in a member, so getHeader() has it even when there is no list
// to put it in. The rows then go in from top to bottom, since the order of the add calls is the
// order on the page: alert if due, header, first row of figures, second row, with spacers between.
void ProfileLayout::createAboutModules()
{
    aboutBuilt = true;
    header = engine::make<ProfileHeaderAlt>("profile_header", userId);
    header->parseIfEmpty();
    // The flag is read while the header is built, so a later setCanChangePicture(true) does not by
    // itself give the picture button its callback.
    if (canChangePicture && isOwnProfile())
        header->assignProfileBtnCallback({this, &ProfileLayout::showImagePicker});
    if (!scrollView)
        return;

    // Zero stands in for a profile that is not cached, which keeps the alert below from showing on
    // missing data.
    float styleStars = 0;
    if (const auto profile = readModel<UserProfileDataObject>(userId))
        styleStars = profile->userStyleStars;
    // A score below zero carries a shortfall of rated looks: -3 puts 3 in the alert's text. Only
    // the player's own page says so.
    if (isOwnProfile() && styleStars < 0) {
        const std::string text = localized("must_have_more_rated_looks", std::fabs(styleStars));
        auto* alert = engine::create<EventAlertLayout>(text, false, host ? host->getsavedHistoryCount() : 0, false,
                                                       EventAlertLayout::kBlueStyle);
        alert->setLinkId(kEventsSceneType);
        alert->parseIfEmpty();
        scrollView->addRow(alert);
    }

    scrollView->addRow(header);
    addSpacer();
    for (const int kind : kFirstRow)
        createStatModule(kind);
    addSpacer();
    createStatModule(kClosetValue);
    // With the feature off, this row holds two figures, closet value and friends.
    if (isFeatureOn(Feature::FacebookBorrowWithClan))
        createStatModule(kSeasonalClosetValue);
    createStatModule(kFriends);
    addSpacer();
    scrollView->dataLoaded();
}

void ProfileLayout::addSpacer()
{
    // The base height is scaled with the layout: at a minimum scale of 0.5 a phone's spacer is 15
    // high.
    const float height = (DeviceInfo::isDevicePhone() ? kPhoneSpacer : kTabletSpacer) * Placer::getMinScale();
    scrollView->addRow(createBaseSpacer(Placer::winWidth, height));
}

// The tile is added even when setStatModule returns early for lack of data, so the later figures
// keep their places in the row.
void ProfileLayout::createStatModule(int kind)
{
    auto* stat = engine::create<ProfileStat>();
    stat->parseIfEmpty();
    setStatModule(*stat, kind);
    scrollView->addData(stat);
}

// Each case supplies a figure, a caption and a story id, and the shared tail writes them to the
// tile. An early return leaves the tile without text, tag or tap handler.
void ProfileLayout::setStatModule(ProfileStat& stat, int kind)
{
    const auto profile = readModel<UserProfileDataObject>(userId);
    const auto game = readModel<GameDataObject>();
    if (!profile || !game)
        return;

    const auto glyph = [](const char* name) { return HudTopLayout::getFontSymbol(name); };
    std::string figure;
    std::string caption;
    int storyId = -1;
    switch (kind) {
    case kStyleStars:
        // Two decimals are kept, so 4.5 reads as 4.50 after the icon.
        figure = StringUtil::format("%s %1.2f", glyph("star_full"), profile->userStyleStars);
        caption = localized("style_score");
        storyId = game->styleScoreStoryId;
        break;
    case kCareerStars:
        figure = StringUtil::format("%s %1.2f", glyph("jet"), profile->userCareerStars);
        caption = localized("travel_score");
        storyId = game->travelScoreStoryId;
        break;
    case kClosetValue:
        figure = StringUtil::format("%s $%s", glyph("hanger"), StringUtil::FormatWithCommas(profile->userClosetValue));
        caption = localized("closet_value");
        // This id comes from the layout's own member instead of the game model, and may still be
        // -1.
        storyId = closetValueTierStoryId;
        break;
    case kSeasonalClosetValue:
        figure = StringUtil::format("%s $%s", glyph("hanger"), std::to_string(profile->userSeasonalClosetValue));
        caption = StringUtil::format("%s %d %s", game->currentSeason, game->currentYear, localized("closet"));
        storyId = game->seasonScoreStoryId;
        break;
    case kLends:
        figure = StringUtil::format("%s %d", glyph("gift"), profile->clanLendCount);
        caption = localized("lends");
        storyId = game->lendsStoryId;
        break;
    case kLikes:
        figure = StringUtil::format("%s %d", glyph("heart"), profile->userLikes);
        caption = localized("likes");
        storyId = game->likeStoryId;
        break;
    case kFriends:
        figure = StringUtil::format("%s %d", glyph("persons"), profile->userFriendsCount);
        caption = localized("friends");
        storyId = game->friendStoryId;
        break;
    case kFashionHouse: {
        // The clan is looked up through the profile's clan id, and its member count is the figure.
        const auto clan = readModel<ClanDataObject>(profile->clanId);
        if (!clan)
            return;
        figure = StringUtil::format("%s %d", glyph("people"), static_cast<int>(clan->members.size()));
        caption = localized("fashion_house");
        storyId = game->fashionHouseStoryId;
        break;
    }
    default:
        return;
    }
    stat.setText(figure);
    stat.setSubText(caption);
    // The tag carries the story id to toggleStatDisplay, which has nothing else to tell the
    // figures apart. It is fixed here: a closet value story id set later does not reach a tile
    // already built.
    stat.setTag(storyId);
    stat.onTap("btn", TapHandler(this, &ProfileLayout::toggleStatDisplay));
    // With no tier story set, the closet value is still shown but its button takes no touches.
    if (kind == kClosetValue && closetValueTierStoryId == -1) {
        if (auto* button = stat.findOptional<PlacableSprite>("btn"))
            button->setIsTouchEnabled(false);
    }
}

void ProfileLayout::toggleStatDisplay(engine::Node* sender)
{
    // The tap comes from a button inside the tile, so the tile that holds the tag is found by
    // climbing from the sender.
    const auto* stat = sender ? sender->findAncestor<ProfileStat>() : nullptr;
    if (!stat)
        return;
    const int storyId = stat->getTag();
    // A story that cannot be read from the models opens nothing.
    if (!readModel<StoryDataObject>(storyId))
        return;
    const PopupOptions options{.removePrevious = true, .hidePrevious = true, .animate = true};
    // Every story but the closet value's opens as an article; that one leads to a level popup
    // chosen below.
    if (storyId != closetValueTierStoryId) {
        auto data = engine::make<ArticleLevelTwoPopupSceneData>();
        data->setModuleDataId(storyId);
        sceneStack().pushPopup("ArticleLevelTwoPopup", "modal", data, options);
        return;
    }
    // A user who is not cached counts as having no level-up rewards and gets RewardsLevelTwoPopup.
    bool levelUpRewards = false;
    if (const auto user = readModel<UserDataObject>(userId))
        levelUpRewards = user->levelUpRewards;
    if (levelUpRewards)
        sceneStack().pushPopup("LevelProgressionPopup", "generic", engine::make<LevelProgressionPopupSceneData>(),
                               options);
    else
        sceneStack().pushPopup("RewardsLevelTwoPopup", "modal", {}, options);
}

} // namespace velloquin
