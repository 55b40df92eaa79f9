/*
 * Shows a player's picture, cut to a circle, with a level badge in one of three sizes. Parsing
 * scales the layout to its placeholder and runs updateUserProfilePicture(), which chooses the
 * badge, looks up a missing URL in the cached models and starts the download. Once the image is
 * ready, the background is hidden and the circle shader applied. The public flags are read during
 * that update, so a later change shows only after another one.
 */
#include "Layouts/Profiles/ProfilePicLayout.h"

#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/Profiles/UserFacebookProfileDataObject.h"
#include "Data/Models/Profiles/UserProfileDataObject.h"
#include "UI/Pictures/DynamicButton.h"
#include "Utilities/StringUtil.h"

namespace velloquin {

ProfilePicLayout::ProfilePicLayout(std::int32_t userId, engine::Node* placeholder, LevelSize size, std::string layout,
                                   int level)
    : PlacableLayout(std::move(layout)), userId_(userId), fallbackLevel_(level), levelSize(size)
{
    // Only the height is kept, not the node, so the placeholder isn't needed any more when the
    // layout is parsed.
    if (placeholder)
        placeholderHeight_ = placeholder->getContentSize().height;
}

// The id kUserByUrl is negative, so levelToShow() passes over the models and uses the given level.
ProfilePicLayout::ProfilePicLayout(std::string url, int version, int level, engine::Node* placeholder, LevelSize size,
                                   std::string layout)
    : ProfilePicLayout(kUserByUrl, placeholder, size, std::move(layout), level)
{
    pictureUrl = std::move(url);
    pictureVersion_ = version;
}

void ProfilePicLayout::parseLayout()
{
    PlacableLayout::parseLayout();
    // Without a placeholder the layout keeps its own scale and anchor. A placeholder 60 high and a
    // layout 120 high give a scale of 0.5.
    if (placeholderHeight_ && getContentSize().height > 0) {
        setAnchorPoint(engine::kAnchorBottomLeft);
        setScale(*placeholderHeight_ / getContentSize().height);
    }
    updateUserProfilePicture();
}

void ProfilePicLayout::onEnter()
{
    parseIfEmpty();
    PlacableLayout::onEnter();
}

void ProfilePicLayout::onExit()
{
    // A download that finishes after the exit must not call back into this layout.
    if (DynamicButton* button = getBtn())
        button->onImageReady.clear();
    PlacableLayout::onExit();
}

DynamicButton* ProfilePicLayout::getBtn() const
{
    return findOptional<DynamicButton>("btn");
}

void ProfilePicLayout::setButtonHandler(const TapHandler& handler, bool swallow,
                                        const std::pair<std::string, std::string>& metadata)
{
    DynamicButton* button = getBtn();
    if (!button)
        return;
    button->setActivateHandler(handler);
    button->setDoesSwallowTouch(swallow);
    if (!metadata.first.empty() && !metadata.second.empty())
        button->setMetadata(metadata.first, metadata.second);
}

void ProfilePicLayout::updateUserProfilePicture()
{
    if (!getPlacer())
        return;
    setChildVisible("bg_1", true);
    // Tested before the URL is filled in below: ids 0 and -1 count as nobody only while no URL was
    // given.
    const bool isNobody = pictureUrl.empty() && (userId_ == 0 || userId_ == -1);
    showBadge(isNobody ? LevelSize::None : levelSize);
    if (pictureUrl.empty()) {
        pictureUrl = useFacebookProfile ? readField(userId_, &UserFacebookProfileDataObject::userPhoto)
                                        : readField(userId_, &UserProfileDataObject::userPhoto);
    }
    // Comes after showBadge() above, because updateBadge() can only take a badge away, not bring
    // one up.
    if (hasPlacedElement("level.txt"))
        updateBadge();
    downloadPicture();
}

std::optional<int> ProfilePicLayout::levelToShow() const
{
    if (!showLevel)
        return std::nullopt;
    // The player's own profile goes before the Facebook one, and the constructor's level comes
    // last, where 0 means none. Ids of 0 and below skip both models.
    if (const auto profile = readModel<UserProfileDataObject>(userId_); profile && userId_ > 0)
        return profile->closetLevel;
    if (const auto profile = readModel<UserFacebookProfileDataObject>(userId_); profile && userId_ > 0)
        return profile->closetLevel;
    return fallbackLevel_ != 0 ? std::optional(fallbackLevel_) : std::nullopt;
}

void ProfilePicLayout::updateBadge()
{
    const std::optional<int> level = levelToShow();
    if (level)
        setUserProfileLevel(*level);
    if (!level || !readField(&GameDataObject::closetLevelBonusFlag, true))
        showBadge(LevelSize::None);
}

void ProfilePicLayout::showBadge(LevelSize size)
{
    setChildVisible("level_small", size == LevelSize::Small);
    setChildVisible("level", size == LevelSize::Normal);
    setChildVisible("level_big", size == LevelSize::Big);
}

void ProfilePicLayout::setUserProfileLevel(int level)
{
    // All three labels are written or none, so a layout that lacks one of them keeps its texts.
    if (!hasPlacedElement("level.txt") || !hasPlacedElement("level_small.txt") || !hasPlacedElement("level_big.txt"))
        return;
    for (const char* label : {"level.txt", "level_small.txt", "level_big.txt"})
        setText(label, level, Fit::Shrink);
}

void ProfilePicLayout::setLevel(int level)
{
    setText("level.txt", level, Fit::Shrink);
}

void ProfilePicLayout::hideLevel()
{
    for (const char* badge : {"level", "level_big", "level_small"})
        setChildVisible(badge, false);
}

void ProfilePicLayout::downloadPicture()
{
    DynamicButton* button = getBtn();
    if (!button)
        return;
    const bool hasPicture = loadPicture && StringUtil::isPresent(pictureUrl);
    if (hasPicture) {
        button->fadeInOnLoad = false;
        button->cropToFill = true;
        // Set before showPicture(), so that an image which is ready at once still reaches the
        // handler.
        button->onImageReady = {this, &ProfilePicLayout::profileImageLoaded};
        button->showPicture(pictureUrl, pictureVersion_);
    }
    button->setVisible(hasPicture);
}

void ProfilePicLayout::profileImageLoaded(DynamicButton* button)
{
    setChildVisible("bg_1", false);
    button->createCircleShader();
}

void ProfilePicLayout::resetPic()
{
    // With the URL empty, the next updateUserProfilePicture() reads it from the models again.
    pictureUrl.clear();
    if (DynamicButton* button = getBtn()) {
        button->clear();
        button->setTexture(nullptr);
    }
    showBadge(LevelSize::None);
}

ProfilePicLayout* addSenderPicture(engine::Node& slot, std::int32_t senderId, const TapHandler& onTap)
{
    auto* picture =
        createLayout<ProfilePicLayout>(senderId, &slot, ProfilePicLayout::LevelSize::Normal, "profile_pic", 0);
    slot.addChild(picture);
    picture->hideLevel();
    // Senders with an id of 0 or below aren't players: they get neither handler nor tag.
    if (senderId > 0) {
        picture->setButtonHandler(onTap, true);
        if (DynamicButton* button = picture->getBtn())
            button->setTag(senderId);
    }
    return picture;
}

} // namespace velloquin
