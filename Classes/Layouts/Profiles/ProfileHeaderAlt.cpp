/*
 * Fills the head of a profile from the cached models and adds the picture, the meter and the edit
 * buttons. Whether the profile belongs to the logged-in player decides where the name comes from
 * and whether the meter and buttons appear. The picture may be requested before the header enters,
 * so its creation parses the layout itself and happens at most once. A tap handler is remembered
 * until there is a picture to carry it.
 */
#include "Layouts/Profiles/ProfileHeaderAlt.h"

#include "Chat/ChatClient.h"
#include "Data/Models/Game/Feature.h"
#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/Profiles/UserProfileDataObject.h"
#include "Data/Models/User/UserDataObject.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Account/AccountInfoPopupSceneData.h"
#include "Layouts/PopupScenes/Account/SignUpPopupSceneData.h"
#include "Layouts/Profiles/ProfilePicLayout.h"
#include "Layouts/Profiles/ProfilePicMeter.h"
#include "Network/ServerCall.h"
#include "Utilities/StringUtil.h"

namespace velloquin {

ProfileHeaderAlt::ProfileHeaderAlt(std::string layoutName, std::int32_t userId)
    : PlacableLayout(std::move(layoutName)), userId(userId)
{}

// Defined here because the header only declares the picture and meter classes, whose full types
// the references need when they release them.
ProfileHeaderAlt::~ProfileHeaderAlt() = default;

bool ProfileHeaderAlt::isOwnProfile() const
{
    return userId == HudTopLayout::getCachedUserID();
}

void ProfileHeaderAlt::onEnter()
{
    parseIfEmpty();
    PlacableLayout::onEnter();
    bool socialEnabled = false;
    bool levelBonus = false;
    if (const auto game = readModel<GameDataObject>()) {
        fashionFixAvailable = isFeatureOn(Feature::FashionFix);
        socialEnabled = game->socialFeaturesEnabled;
        levelBonus = game->closetLevelBonusFlag;
    }

    // The player's own name comes from the user model and another player's from the profile model.
    // If the model is not cached, the name stays empty and the title is blank.
    std::string name;
    if (isOwnProfile()) {
        if (const auto user = readModel<UserDataObject>(userId))
            name = user->userName;
    }
    std::string clanName;
    std::string role;
    if (const auto profile = getUserProfileData()) {
        if (!isOwnProfile())
            name = profile->userName;
        clanName = profile->clanProfileName;
        role = profile->clanProfileSubTitle;
    }
    setProfileName(name);
    // With social features off, the texts are emptied as well as hidden, so nothing from an
    // earlier entry remains in them.
    if (socialEnabled)
        showClan(clanName, role);
    else
        showClan({}, {});
    setChildVisible("txt_subtitle", socialEnabled);
    setChildVisible("txt_rank", socialEnabled);

    createProfileImg(userId);
    setVisible(true);

    engine::Node* meterPlace = findOptional("meter");
    if (levelBonus && meterPlace) {
        // Entering again must not add a second meter, hence the test for an existing one. On
        // another player's profile the place for it is hidden instead.
        if (isOwnProfile() && !meter) {
            meter = engine::make<ProfilePicMeter>(meterPlace, -1, 0);
            meter->parseIfEmpty();
            meterPlace->addChild(meter);
        } else if (!isOwnProfile()) {
            meterPlace->setVisible(false);
        }
    }

    // Both conditions must hold. Otherwise the buttons are hidden and disabled, and no handler is
    // attached on this entry.
    const bool editable = isOwnProfile() && HudTopLayout::getUserUIVersion() == HudTopLayout::kModernVersion;
    if (editable) {
        setGlyph("btn_1", "pencil", Fit::Shrink);
        onTap("btn_1", &ProfileHeaderAlt::changeNameButton);
        setGlyph("btn_2", "gear", Fit::Shrink);
        onTap("btn_2", &ProfileHeaderAlt::settingsButton);
    }
    setVisibleAndEnabled("btn_1", editable);
    setVisibleAndEnabled("btn_2", editable);
}

std::optional<UserProfileDataObject> ProfileHeaderAlt::getUserProfileData() const
{
    return copyModel<UserProfileDataObject>(userId);
}

void ProfileHeaderAlt::onExit()
{
    // Calls made in this header's name are cancelled as it leaves, before the base class exits.
    cancelServerCalls(this);
    PlacableLayout::onExit();
}

void ProfileHeaderAlt::showClan(const std::string& clanName, const std::string& role)
{
    setText("txt_subtitle", clanName, Fit::Shrink);
    setText("txt_rank", role, Fit::Shrink);
}

void ProfileHeaderAlt::setProfileName(const std::string& name)
{
    // Works on a copy, so the caller's string keeps its full length. An empty name skips the cut
    // and clears the title.
    std::string shown = name;
    if (!shown.empty())
        StringUtil::truncateIfLong(shown, kLongestName);
    setText("txt_title", shown, Fit::Shrink);
}

// The handler is stored first, because the picture may not be possible yet. In that case
// `createProfileImg` attaches it when it succeeds later; an existing picture gets the new handler
// at once.
void ProfileHeaderAlt::assignProfileBtnCallback(const TapHandler& handler)
{
    pictureHandler = handler;
    if (!picture)
        createProfileImg(userId);
    if (picture)
        picture->setButtonHandler(handler, true);
}

// The address is not kept when there is no picture, so a call made too early has no effect. It is
// assigned before the refresh that follows.
void ProfileHeaderAlt::updateProfileImage(const std::string& url)
{
    if (!picture)
        return;
    picture->pictureUrl = url;
    picture->updateUserProfilePicture();
}

// The first successful call wins: later calls return at once, even with another id. An id below 1,
// such as -1, or a layout without "profile_pic" gives no picture, and a later call may try again.
void ProfileHeaderAlt::createProfileImg(std::int32_t id)
{
    if (picture || id < 1)
        return;
    parseIfEmpty();
    engine::Node* place = findOptional("profile_pic");
    if (!place)
        return;
    picture = engine::make<ProfilePicLayout>(id, place, ProfilePicLayout::LevelSize::Normal, "profile_pic", 0);
    picture->parseIfEmpty();
    place->addChild(picture);
    if (pictureHandler)
        picture->setButtonHandler(pictureHandler, true);
}

void ProfileHeaderAlt::changeNameButton(engine::Node*)
{
    auto data = engine::make<SignUpPopupSceneData>();
    data->mode = SignUpPopupSceneData::Mode::ChangeUserName;
    // The title changes only when the popup reports success, through `editNameSuccess`.
    data->onSuccess = {this, &ProfileHeaderAlt::editNameSuccess};
    sceneStack().pushPopup("SignUpPopupScene", "signup", data);
}

// Takes the new name from the cached user and not from the popup, so the cache must already hold
// it when this runs. If the user is not cached, the title is cleared. The chat room is left in
// either case.
void ProfileHeaderAlt::editNameSuccess()
{
    std::string name;
    if (const auto user = readModel<UserDataObject>(HudTopLayout::getCachedUserID()))
        name = user->userName;
    setProfileName(name);
    ChatClient::getInstance()->leaveRoom(true);
}

// Unlike the name popup, this one is pushed with `kReplacePrevious` and needs no callback, since
// nothing in the header waits for its result.
void ProfileHeaderAlt::settingsButton(engine::Node*)
{
    auto data = engine::make<AccountInfoPopupSceneData>();
    data->entry = AccountInfoPopupSceneData::Entry::Settings;
    sceneStack().pushPopup("AccountInfoPopup", "generic", data, kReplacePrevious);
}

} // namespace velloquin
