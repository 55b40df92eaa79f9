/*
 * Animates the first level-up panel from the cached user's model, which is read once while the
 * banner is built. Building leaves the picture small and hidden and stores the start and end of
 * the closet count. Timed actions then start the pop and the two tweens, whose steps come back
 * through updateTweenAction and are told apart by key. The body text and the badge both take the
 * new level from previousLevel, so that field has to be set before the actions run.
 */
#include "Layouts/Inbox/Modular/ModularLevelUpBanner1.h"

#include "Data/Models/Game/ClosetValueTierDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Engine/Actions/Actions.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/Inbox/LevelUpRules.h"
#include "Layouts/Inbox/Modular/LevelUpEffectStrip.h"
#include "Layouts/Inbox/Modular/ModularModules.h"
#include "Layouts/PopupScenes/Inbox/ModularLevelUpPopup.h"
#include "Layouts/Profiles/ProfilePicLayout.h"
#include "Layouts/Profiles/ProfilePicMeter.h"
#include "Platform/LocalizationManager.h"
#include "Utilities/StringUtil.h"

namespace velloquin {

using namespace engine::actions;

namespace {

// The starting scale is absolute, while the overshoot multiplies the content's own scale: content
// laid out at 0.8 starts at 0.4, peaks at 0.88 and settles at 0.8.
constexpr float kPopScale = 0.4f;
constexpr float kOvershoot = 1.1f;
/// The share of the pop's length that grows past the full size; the rest settles back.
constexpr float kOvershootShare = 0.15f;
constexpr float kMeterFull = 100;

// Each tween is started with one of these keys and hands it back with every step, so both places
// must use the same constant.
constexpr const char* kLevelKey = "scale_in_level_progress";
constexpr const char* kClosetValueKey = "scale_in_closet_value_progress";

} // namespace

ModularLevelUpBanner1::ModularLevelUpBanner1() : ModularBase("level_up_banner_1") {}

// Defined here because the header only forward declares the picture and meter classes that the
// references hold; this file includes them in full.
ModularLevelUpBanner1::~ModularLevelUpBanner1() = default;

ModularBase* ModularLevelUpBanner1::create(const GameJSONValue&, ModularPopup*)
{
    auto* banner = engine::create<ModularLevelUpBanner1>();
    banner->parseLayout();
    // The picture is set up only when the layout has the strip, but the closet values are read
    // either way.
    if (engine::Node* strip = banner->findOptional("fx")) {
        addLevelUpEffectStrip(strip, {{"level_up_fireworks_large.plist", {0.5f, 0.5f}},
                                      {"level_up_fireworks_small.plist", {0.5f, 0.5f}}});
        banner->setUpPicture();
    }
    banner->readClosetValues();
    return banner;
}

/// The picture waits, small and hidden, for its pop; its badges show the level just left.
void ModularLevelUpBanner1::setUpPicture()
{
    if (engine::Node* content = findOptional("content")) {
        const engine::Size size = content->getContentSize();
        // Centred where it stands, so that it grows from its middle.
        const engine::Vec2 anchor = content->getAnchorPoint();
        // Moving the anchor alone would shift the content on screen, so the position makes up for
        // it. For unscaled content of 200 by 100 anchored at (0, 1), the shift is (100, -50).
        const engine::Vec2 shift{(engine::kAnchorMiddle.x - anchor.x) * size.width * content->getScaleX(),
                                 (engine::kAnchorMiddle.y - anchor.y) * size.height * content->getScaleY()};
        content->setAnchorPoint(engine::kAnchorMiddle);
        content->setPosition(content->getPosition() + shift);
        // The layout's scale must be saved before the next line overwrites it, since the pop
        // settles back to it.
        contentScale = content->getScale();
        content->setScale(kPopScale);
        content->setVisible(false);
    }
    engine::Node* slot = findOptional("content.profile_pic");
    if (!slot)
        return;
    profilePic = createLayout<ProfilePicLayout>(HudTopLayout::getCachedUserID(), slot,
                                                ProfilePicLayout::LevelSize::Normal, "profile_pic");
    slot->addChild(profilePic.get());
    if (const auto user = readModel<UserDataObject>(HudTopLayout::getCachedUserID())) {
        // For a user whose model already says level 7, this holds 6: the badge starts at 6 and
        // newLevel() gives 7.
        previousLevel = static_cast<float>(user->closetLevel - 1);
        profilePic->setUserProfileLevel(static_cast<int>(previousLevel));
    }
    if (engine::Node* meterSlot = findOptional("content.meter")) {
        profileMeter = createLayout<ProfilePicMeter>(meterSlot, -1.0f, 0.0f);
        meterSlot->addChild(profileMeter.get());
        profileMeter->setPercentage(0);
    }
}

// Both ends of the count are set together or not at all. If the user or the tier isn't found they
// stay 0, and the body shows 0.
void ModularLevelUpBanner1::readClosetValues()
{
    const auto user = readModel<UserDataObject>(HudTopLayout::getCachedUserID());
    if (!user)
        return;
    if (const auto tier = readModel<ClosetValueTierDataObject>(level_up::tierLeft(user->closetLevel))) {
        closetValueFrom = tier->unlockValue;
        closetValueTo = user->closetValue;
    }
}

std::int32_t ModularLevelUpBanner1::newLevel() const
{
    return static_cast<std::int32_t>(previousLevel + 1);
}

// Handles the actions by name and ignores names it doesn't know. The first one fills in the texts
// of sibling modules, which are looked up by name in the popup and so can't be set while this
// banner is being built.
void ModularLevelUpBanner1::runAction(const ModularAction& action)
{
    if (action.name == "post_create_init") {
        showBody(closetValueFrom);
        if (auto* title = dynamic_cast<ModularTitle*>(findNamedModule("modular_level_up_banner_1_title"))) {
            title->setText(
                StringUtil::getUpperString(localized("modular_level_up_banner_1_title"), StringUtil::getLocale()));
        }
        if (auto* popup = dynamic_cast<ModularLevelUpPopup*>(getParentModularPopup()))
            popup->setIsFinalPanel(false);
    } else if (action.name == "scale_in_profile_pic") {
        scaleInProfilePic(action.length);
    } else if (action.name == "scale_in_level_progress") {
        // The qualified name is needed because this class's own runAction, which takes a
        // ModularAction, hides the engine's.
        engine::Node::runAction(tween(action.length, kLevelKey, 0, kMeterFull));
    } else if (action.name == "scale_in_closet_value_progress") {
        engine::Node::runAction(tween(action.length, kClosetValueKey, static_cast<float>(closetValueFrom),
                                      static_cast<float>(closetValueTo)));
    }
}

void ModularLevelUpBanner1::scaleInProfilePic(float length)
{
    engine::Node* content = findOptional("content");
    ModularPopup* popup = getParentModularPopup();
    if (!content || !popup)
        return;
    content->setVisible(true);
    // The pop is two queued steps that together last the given length. For 2 seconds, the content
    // grows to 1.1 times its scale in 0.3 seconds and settles back over the remaining 1.7.
    popup->pushAnimationToQueue(
        {sequence({scaleTo(kOvershootShare * length, kOvershoot * contentScale), popup->getActionCallback()}),
         content});
    popup->pushAnimationToQueue(
        {sequence({scaleTo((1 - kOvershootShare) * length, contentScale), popup->getActionCallback()}), content});
    popup->animationRunNext();
}

void ModularLevelUpBanner1::updateTweenAction(float value, const std::string& key)
{
    if (key == kLevelKey) {
        // The ring stops short of full: on arrival the badge takes the new level instead.
        if (level_up::reached(value, kMeterFull)) {
            if (profilePic)
                profilePic->setUserProfileLevel(newLevel());
        } else if (profileMeter) {
            profileMeter->setPercentage(value);
        }
    } else if (key == kClosetValueKey) {
        // The cast drops the fraction, so a step at 1234.9 shows 1,234.
        showBody(static_cast<std::int32_t>(value));
    }
}

void ModularLevelUpBanner1::showBody(std::int32_t closetValue)
{
    auto* body = dynamic_cast<ModularText*>(findNamedModule("modular_level_up_banner_1_body"));
    if (!body)
        return;
    body->setText(localized("modular_level_up_banner_1_body", newLevel(), HudTopLayout::getFontSymbol("hanger"),
                            StringUtil::FormatWithCommas(closetValue)));
}

} // namespace velloquin
