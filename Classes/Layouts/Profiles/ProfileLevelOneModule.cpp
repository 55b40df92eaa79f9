/*
 * Fills a member's card from cached models and connects its taps. Entering the scene and
 * clanGetInfoCallback both lead to setupContent, which clears the admin buttons, writes the name
 * and figures and then hands over to updateButtons. That step derives a Standing from the profile
 * and the clan, and uses it both for the role text and, with the viewer's status, for the choice
 * of admin buttons. Taps on those buttons end in the handlers that the owner has assigned, with
 * the member's id as the button's tag.
 */
#include "Layouts/Profiles/ProfileLevelOneModule.h"

#include "Chat/ChatClient.h"
#include "Data/Models/Clans/ClanDataObject.h"
#include "Data/Models/Game/Feature.h"
#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/Profiles/UserFacebookProfileDataObject.h"
#include "Data/Models/Profiles/UserProfileDataObject.h"
#include "Data/Models/User/UserDataObject.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Profiles/ModalProfileSceneData.h"
#include "Layouts/Profiles/ProfileLinks.h"
#include "Layouts/Profiles/ProfilePicLayout.h"
#include "Platform/LocalizationManager.h"
#include "UI/Widgets/PlacableButton.h"
#include "Utilities/StringUtil.h"

#include <algorithm>

namespace velloquin {

/// What the card shows of either kind of profile.
struct ProfileLevelOneModule::Member {
    std::string name;
    float styleStars;
    std::int32_t closetValue;
    std::int32_t seasonalClosetValue;
    // Taken from the profile itself, except for a Facebook profile, where the id given to the
    // constructor is used.
    std::int32_t clanId;
};

namespace {

constexpr int kLongestOwnName = 30;
constexpr int kLongestName = 50;

struct AdminButton {
    const char* glyph;
    void (ProfileLevelOneModule::*handler)(engine::Node*);
};

/// In the order of AdminAction.
constexpr AdminButton kAdminButtons[] = {
    {"yes", &ProfileLevelOneModule::activateApprove},      {"no", &ProfileLevelOneModule::activateReject},
    {"crown_up", &ProfileLevelOneModule::activatePromote}, {"crown_down", &ProfileLevelOneModule::activateDemote},
    {"exit", &ProfileLevelOneModule::activateKick},
};

// The test for a positive id keeps two users without a clan, both holding 0, from counting as
// clanmates.
bool isPlayersClan(std::int32_t clanId)
{
    return clanId > 0 && clanId == readField(HudTopLayout::getCachedUserID(), &UserDataObject::clanId);
}

std::string presenceDot(std::int32_t userId)
{
    const auto& present = ChatClient::getInstance()->getUserStatus();
    const auto status = present.find(userId);
    // A user missing from the status map counts as offline, just like one recorded as false.
    const bool isOnline = status != present.end() && status->second;
    return StringUtil::addTagToText(isOnline ? StringUtil::kTagGreen : StringUtil::kTagGray, "•");
}

} // namespace

// Only stores its arguments; models are first read in onEnter. The user id may be kCurrentPlayer,
// which memberId resolves.
ProfileLevelOneModule::ProfileLevelOneModule(std::string layout, int outfits, int likeCount, bool useFacebookProfile,
                                             std::int32_t userId, std::int32_t clanId, ClanStatus viewerStatus,
                                             bool showClanRole)
    : PlacableLayout(std::move(layout)), outfitCount(outfits), likes(likeCount),
      useFacebookProfile_(useFacebookProfile), userId_(userId), clanId_(clanId), viewerStatus_(viewerStatus),
      showClanRole_(showClanRole)
{}

// Defined here because ProfilePicLayout, held by picture_, is only forward-declared in the header.
ProfileLevelOneModule::~ProfileLevelOneModule() = default;

// The order of the result is the order on the card: the first action goes to "btn_1", the next to
// "btn_2". A leader looking at a co-leader gets Demote, Promote and Kick on buttons 1 to 3.
// Viewers who are neither leader nor co-leader get none.
std::vector<ProfileLevelOneModule::AdminAction> ProfileLevelOneModule::adminActions(ClanStatus viewer,
                                                                                    const Standing& member)
{
    using enum AdminAction;
    if (viewer != ClanStatus::Leader && viewer != ClanStatus::CoLeader)
        return {};
    // Covers people outside a clan and also the viewer's own card. Only an open request to join
    // brings buttons here.
    if (!member.isFellowMember)
        return member.hasRequested ? std::vector{Reject, Approve} : std::vector<AdminAction>{};

    // A co-leader already named as pending leader can only be kicked, so neither Promote nor
    // Demote is offered.
    if (viewer == ClanStatus::Leader && member.isCoLeader)
        return member.isPendingLeader ? std::vector{Kick} : std::vector{Demote, Promote, Kick};
    // What a leader may do to a co-leader is settled above, so this mainly stops a co-leader from
    // acting on the leader or on an equal.
    if (member.isLeader || member.isCoLeader || member.hasRequested)
        return {};
    return viewer == ClanStatus::Leader ? std::vector{Promote, Kick} : std::vector{Kick};
}

void ProfileLevelOneModule::onEnter()
{
    // Comes first because setupContent looks up the card's children by name.
    parseIfEmpty();
    PlacableLayout::onEnter();
    setupContent();
}

void ProfileLevelOneModule::clanGetInfoCallback()
{
    // Safe to repeat: setupContent first hides the buttons and drops their handlers, and
    // createProfileImg keeps an existing picture.
    setupContent();
}

std::int32_t ProfileLevelOneModule::memberId() const
{
    // Turns the placeholder -1 into the real id, so model lookups, button tags and the popup all
    // work with the same number.
    return userId_ == kCurrentPlayer ? HudTopLayout::getCachedUserID() : userId_;
}

const UserProfileDataObject* ProfileLevelOneModule::getUserProfileData() const
{
    const auto profile = readModel<UserProfileDataObject>(memberId());
    // Null if the profile is not cached. The handle ends with this function, so the pointer is
    // good only under the caller's own lock.
    return profile ? &*profile : nullptr;
}

std::optional<ProfileLevelOneModule::Member> ProfileLevelOneModule::readMember() const
{
    // A generic lambda, since the two profile classes are different types that share these field
    // names.
    const auto describe = [](const auto& profile, std::int32_t clanId) {
        return Member{profile.userName, profile.userStyleStars, profile.userClosetValue,
                      profile.userSeasonalClosetValue, clanId};
    };
    if (useFacebookProfile_) {
        if (const auto profile = readModel<UserFacebookProfileDataObject>(userId_))
            return describe(*profile, clanId_);
    } else if (const auto profile = readModel<UserProfileDataObject>(userId_)) {
        return describe(*profile, profile->clanId);
    }
    return std::nullopt;
}

ProfileLevelOneModule::Standing ProfileLevelOneModule::readStanding(const UserProfileDataObject& profile) const
{
    // With social features off, every flag stays false, and adminActions then returns no buttons.
    if (!readField(&GameDataObject::socialFeaturesEnabled))
        return {};
    const std::int32_t id = memberId();
    // Someone who has only asked to join has no clan yet: clanId 0 makes this false, while the
    // clan's request list sets hasRequested below, and together they yield Reject and Approve.
    Standing standing{.isFellowMember = profile.clanId > 0 && id != HudTopLayout::getCachedUserID()};
    if (const auto clan = readModel<ClanDataObject>(clanId_)) {
        // Only the first entry counts as leader; the test for an empty list must precede the
        // dereference.
        standing.isLeader = !clan->leaders.empty() && *clan->leaders.begin() == id;
        standing.isCoLeader = clan->coleaders.contains(id);
        standing.isPendingLeader = clan->pendingLeader == id;
        standing.hasRequested = clan->requested.contains(id);
    }
    return standing;
}

void ProfileLevelOneModule::setupContent()
{
    // An admin button that is merely absent from this member's card must not take taps meant for the card.
    for (const char* name : {"btn_1", "btn_2", "btn_3"}) {
        setVisibleAndEnabled(name, false);
        removeTapHandlers(name);
    }
    setChildVisible("div_2", false);
    setChildVisible("div_3", false);

    if (userId_ == kCurrentPlayer) {
        // Without a model the method ends before setVisible, with the admin buttons already
        // hidden; a later clanGetInfoCallback tries again.
        if (!readModel<UserDataObject>(memberId()))
            return;
        std::string name = readField(memberId(), &UserDataObject::userName);
        StringUtil::truncateString(name, kLongestOwnName);
        setText("txt_name", name, Fit::Shrink);
    } else if (const auto member = readMember()) {
        showMember(*member);
        // The own card gets no picture in its branch above; assignProfileBtnCallback creates that
        // one.
        createProfileImg(userId_);
    } else {
        return;
    }
    updateButtons();
    setVisible(true);
}

void ProfileLevelOneModule::showMember(const Member& member)
{
    std::string name = member.name;
    // Shortened before the presence dot is put in front, so the cut cannot fall inside the dot's
    // colour tag.
    StringUtil::truncateString(name, kLongestName);
    setText("txt_name", isPlayersClan(member.clanId) ? presenceDot(userId_) + " " + name : name, Fit::Shrink);

    const std::string hanger = HudTopLayout::getFontSymbol("hanger");
    // Style stars get two decimals, 4.5 becoming "4.50". The blank at the end parts this from the
    // seasonal figures that may follow.
    std::string stats = StringUtil::format("%s %1.2f %s $%s ", HudTopLayout::getFontSymbol("star_full"),
                                           member.styleStars, hanger, StringUtil::formatBMK(member.closetValue));
    if (isFeatureOn(Feature::FacebookBorrowWithClan))
        stats += StringUtil::format("%s %s %d $%s", hanger, readField(&GameDataObject::currentSeason),
                                    readField(&GameDataObject::currentYear),
                                    StringUtil::formatBMK(member.seasonalClosetValue));
    setText("txt_stats", stats, Fit::Shrink);
}

void ProfileLevelOneModule::updateButtons()
{
    // A Facebook card needs this full profile too: without it the name and figures are shown, but
    // no role and no buttons. Being a copy, it holds no model while the steps below read others.
    const auto profile = copyModel<UserProfileDataObject>(memberId());
    if (!profile)
        return;
    const Standing standing = readStanding(*profile);
    showRole(*profile, standing);

    if (viewerStatus_ == ClanStatus::None)
        setChildEnabled("btn", false);
    else if (PlacableSprite* card = onTap("btn", &ProfileLevelOneModule::activateProfilePopup); card && swallow)
        card->setDoesSwallowTouch(true);

    const std::vector<AdminAction> actions = adminActions(viewerStatus_, standing);
    // adminActions returns at most three entries, which matches the three buttons that
    // setupContent resets.
    for (std::size_t i = 0; i < actions.size(); ++i)
        showAdminButton("btn_" + std::to_string(i + 1), actions[i]);
    // Both dividers go with Promote, so they appear for two or three buttons of a clan member but
    // not for Reject and Approve.
    const bool divided = std::ranges::count(actions, AdminAction::Promote) > 0;
    setChildVisible("div_2", divided);
    setChildVisible("div_3", divided);
}

void ProfileLevelOneModule::showRole(const UserProfileDataObject& profile, const Standing& standing)
{
    // The cases run from general to special, and the first match wins: the name itself is hidden
    // here, although showMember has already written it.
    if (!readField(&GameDataObject::socialFeaturesEnabled)) {
        setChildVisible("txt_rank", false);
        setChildVisible("txt_name", false);
    } else if (!showClanRole_) {
        setText("txt_rank", profile.clanProfileName, Fit::Shrink);
    } else if (isPlayersClan(profile.clanId)) {
        std::string rank = profile.clanProfileSubTitle;
        // The dash only parts a subtitle from the rally's mark: a member without a subtitle had a line that began with
        // it. The tagged mark comes with a blank before it, which such a line does without too.
        if (isFeatureOn(Feature::FrenzyGame) && takesPartInRally()) {
            const std::string mark =
                StringUtil::addTagToText(StringUtil::kTagGold, localized("runway_rally_participant"));
            // A subtitle "Captain" gives "Captain - " and the mark; with no subtitle the mark
            // stands alone.
            rank = rank.empty() ? StringUtil::removeExtraWhiteSpace(mark) : rank + " - " + mark;
        }
        setText("txt_rank", rank, Fit::Shrink);
        setText("txt_status", profile.lastEventEntered, Fit::Shrink);
    } else if (standing.hasRequested) {
        setLocalizedText("txt_rank", "pending_request", Fit::Shrink);
    } else {
        setText("txt_rank", profile.clanProfileSubTitle, Fit::Shrink);
        // Emptied so that a status written by an earlier pass does not stay beside the new role.
        setText("txt_status", "");
    }
}

bool ProfileLevelOneModule::takesPartInRally() const
{
    // Asked in place: every row of a member list asks, and a copy of the set would cost each of them the whole clan.
    const auto clan = readModel<ClanDataObject>(clanId_);
    return clan && clan->activeFrenzyUsers.contains(memberId());
}

void ProfileLevelOneModule::showAdminButton(const std::string& name, AdminAction action)
{
    PlacableButton* button = findButton(name);
    if (!button)
        return;
    // The enum value is the index into the table, so both must keep the same order: Demote is 3
    // and finds "crown_down".
    const AdminButton& kind = kAdminButtons[static_cast<int>(action)];
    button->setTag(memberId());
    button->setVisibleAndEnabled(true);
    setGlyph(name, kind.glyph);
    onSwallowedTap(name, kind.handler);
    // Undone for other actions because a button can change its role between passes: "btn_1" may be
    // Kick at first and Demote after the clan is renewed.
    if (action == AdminAction::Kick)
        button->setDisabledSpinningWheel();
    else
        button->removeDisabledSpinningWheel();
}

void ProfileLevelOneModule::activateProfilePopup(engine::Node*)
{
    const auto data = engine::make<ModalProfileSceneData>();
    data->userId = memberId();
    slideToProfilePopup(data);
}

void ProfileLevelOneModule::createProfileImg(std::int32_t userId)
{
    // The id test turns away kCurrentPlayer, and the second test stops repeated passes from adding
    // another picture.
    if (userId >= 1 && !picture_)
        picture_ = addProfilePicture(find("profile_pic"), userId);
}

void ProfileLevelOneModule::updateProfileImage(const std::string& url)
{
    if (!picture_)
        return;
    picture_->pictureUrl = url;
    picture_->updateUserProfilePicture();
}

void ProfileLevelOneModule::assignProfileBtnCallback(const TapHandler& handler)
{
    // Uses memberId, not userId_, so that the player's own card gets a picture as well. If there
    // is still none, the handler is dropped.
    createProfileImg(memberId());
    if (picture_)
        picture_->setButtonHandler(handler, true);
}

void ProfileLevelOneModule::assignCreateLookBtnCallback(const TapHandler& handler)
{
    onTap("btn_create", handler);
}

} // namespace velloquin
