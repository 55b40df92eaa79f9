/*
 * Shows a banner that drops in at the top, plays a reward's amount from its old value to the new
 * one, and leaves when its time is up, on a tap or on the back key. The end of the drop sets
 * `shown_`; from then on, drawing the current banner calls `stepDisplay`, which starts the chain
 * of fades and counts and later the exit. Tween values arrive by key in `updateTweenAction`. Both
 * ways out meet in `animateOutFinished`, which tells the manager and queues the removal. Banners
 * share the manager's level-up flag, so that one of them announces it.
 */
#include "Layouts/Hud/NotificationLayout.h"

#include "Data/Json/GameJSONDocument.h"
#include "Data/Models/Game/ClosetValueTierDataObject.h"
#include "Data/Models/Game/Feature.h"
#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Engine/Actions/Actions.h"
#include "Engine/Base/Clock.h"
#include "Engine/Input/EventDispatcher.h"
#include "Engine/Input/EventListener.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Hud/NotificationManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Inbox/ModularPopupData.h"
#include "Layouts/Profiles/ProfilePicMeter.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Services/BackKey.h"
#include "Platform/UpdateHelper.h"
#include "UI/Animation/AnimationManager.h"
#include "UI/Layout/Placer.h"
#include "UI/Opacity.h"
#include "UI/Widgets/PlacableLabel.h"
#include "Utilities/StringUtil.h"

#include <algorithm>

namespace velloquin {
namespace {

namespace actions = engine::actions;
using Reward = NotificationData::Reward;

constexpr float kDropSeconds = 1;
constexpr float kLeaveSeconds = 0.5f;
constexpr float kElasticPeriod = 2;
constexpr float kFadeSeconds = 0.25f;
constexpr float kPauseSeconds = 0.5f;
constexpr float kCountSeconds = 1;
constexpr float kTicketCountSeconds = 0.4f;
constexpr float kNextTierSeconds = 0.5f;
// Counted from the first step after the drop. The amount's chain takes 0.25 + 0.5 + 0.25 + 0.5 + 1
// = 2.5 seconds, so it ends before the banner leaves.
constexpr std::int64_t kDisplayMilliseconds = 3000;
// Crossing into the next tier adds another 0.5 seconds to the chain, 3 in all, which would end
// just as the banner leaves without the longer stay.
constexpr std::int64_t kLevelUpDisplayMilliseconds = 3500;
constexpr int kFloatTolerance = 4;

constexpr const char* kAmountLabel = "reward.txt_num_new";
constexpr const char* kLevelLabel = "reward.meter.level.txt";

NotificationManager& manager()
{
    return *NotificationManager::getInstance();
}

// `done` is the last step of the action, so stopping the banner's actions also cancels it.
engine::Ref<engine::Action> moveAndThen(float seconds, float rise, std::function<void()> done)
{
    const auto move = actions::moveBy(seconds, {0, rise});
    return actions::sequence(
        {actions::ease(engine::Easing::ElasticInOut, move, kElasticPeriod), actions::call(std::move(done))});
}

engine::Ref<engine::Action> count(float seconds, const char* key, std::int64_t from, std::int64_t to)
{
    return actions::tween(seconds, key, static_cast<float>(from), static_cast<float>(to));
}

} // namespace

NotificationLayout::NotificationLayout(NotificationData data) : PlacableLayout("notify"), data_(std::move(data))
{
    listenForBackKey();
}

NotificationLayout::~NotificationLayout() = default;

void NotificationLayout::listenForBackKey()
{
    auto listener = engine::make<engine::KeyListener>();
    listener->onKeyReleased = [this](engine::KeyCode key, engine::Event* event) {
        // `shown_` is tested first, so the banner does not answer the key while it drops or
        // leaves.
        if (key == engine::KeyCode::Back && shown_ && handleBackKey(BackKeyKind::Banner, event, this))
            closedNotification();
    };
    engine::eventDispatcher().addListener(listener, this);
}

void NotificationLayout::onEnter()
{
    parseIfEmpty();
    PlacableLayout::onEnter();
}

// A reload or a logout takes the banner off the layer, and must not leave the manager waiting for it.
void NotificationLayout::onExit()
{
    for (VQAnimation* animation : std::exchange(pulses_, {}))
        AnimationManager::getInstance()->killAnimation(animation);
    PlacableLayout::onExit();
    // A normal exit reports twice, from `animateOutFinished` and again from here when the node is
    // removed, so the manager must accept a banner that has already ended.
    manager().notificationEnded(this);
}

// Building

bool NotificationLayout::isTypeClosetIcon() const
{
    return data_.reward == Reward::ClosetValue || data_.reward == Reward::ClanClosetValue;
}

bool NotificationLayout::showsProgress() const
{
    constexpr auto kNone = NotificationData::kNoProgress;
    return !isTypeClosetIcon() && (data_.progressCount != kNone || data_.progressTotal != kNone);
}

std::string NotificationLayout::amountText(std::int64_t amount) const
{
    return (isTypeClosetIcon() ? "$" : "") + StringUtil::FormatWithCommas(amount);
}

std::string NotificationLayout::gainText() const
{
    if (showsProgress())
        return StringUtil::format("%d/%d", data_.progressCount, data_.progressTotal);
    // Widened before the subtraction, so that the difference cannot overflow 32 bits. Going from
    // 1200 to 3700 gives "+2,500", or "+$2,500" for a closet value.
    return "+" + amountText(std::int64_t{data_.newValue} - data_.oldValue);
}

const char* NotificationLayout::iconName() const
{
    switch (data_.reward) {
    case Reward::Cash:
        return "cash";
    case Reward::Diamonds:
        return "diamond";
    case Reward::Tickets: {
        // The user's buff is read only when the reward is subject to it; a value other than 2 or 3
        // shows the plain ticket.
        const int multiplier =
            data_.ticketMultiplier ? readField(HudTopLayout::getCachedUserID(), &UserDataObject::ticketBuff) : 1;
        return multiplier == 3 ? "ticket_x3" : multiplier == 2 ? "ticket_x2" : "ticket";
    }
    case Reward::ClosetValue:
    case Reward::ClanClosetValue:
        return "hanger";
    default:
        return "";
    }
}

void NotificationLayout::parseLayout()
{
    // Building twice would add a second meter, so a parsed banner is left as it is.
    if (getPlacer())
        return;
    PlacableLayout::parseLayout();
    if (isReward())
        buildReward();
    else if (data_.type == NotificationData::Type::Generic)
        buildGeneric();
}

void NotificationLayout::buildGeneric()
{
    setChildVisible("reward", false);
    onSwallowedTap("generic.btn", &NotificationLayout::closedNotification);
    setText("generic.txt_title", data_.title, Fit::Shrink);
    setText("generic.txt_num_new", data_.message, Fit::Shrink);
}

void NotificationLayout::buildReward()
{
    setChildVisible("generic", false);
    onSwallowedTap("reward.btn", &NotificationLayout::closedNotification);
    // Has to come before the meter's group is shown or hidden, which depends on whether `meter_`
    // was made.
    if (data_.reward == Reward::ClosetValue && readField(&GameDataObject::closetLevelBonusFlag))
        buildMeter();
    setChildVisible("reward.meter", meter_ != nullptr);

    setGlyph("reward.icn.txt_icn", iconName());
    setText("reward.txt_title", data_.title, Fit::Shrink);
    setText(kAmountLabel, gainText());
    setText("reward.txt_num_old", localized("notification_layout_old_value", amountText(data_.oldValue)), Fit::Shrink);
    if (engine::Node* disc = find("reward.icn.bg"); disc && Placer::isDeviceWiderThanTaller())
        disc->setScaleX(disc->getScaleY()); // Widths follow the window, which would make the disc an oval.
}

/// Nothing when a tier that the meter needs is not cached.
std::optional<NotificationLayout::Tiers> NotificationLayout::readTiers()
{
    using Tier = ClosetValueTierDataObject;
    Tiers tiers{.level = readField(HudTopLayout::getCachedUserID(), &UserDataObject::closetLevel)};
    const auto tier = readModel<Tier>(tiers.level);
    if (!tier)
        return std::nullopt;
    tiers.start = tier->unlockValue;
    tiers.nextStart = readField(tier->nextTierId, &Tier::unlockValue, tiers.start);
    if (!manager().getShowLevelUpPopup())
        return tiers;

    // While a level-up is pending, `closetLevel` already holds the new level, so the meter starts
    // one tier lower: for level 8 it begins at 7, and `stepMeter` raises it to 8. The lookup
    // relies on tier ids that follow each other without gaps.
    const auto previous = readModel<Tier>(--tiers.level);
    if (!previous)
        return std::nullopt;
    tiers.previousStart = previous->unlockValue;
    tiers.crossing = true;
    return tiers;
}

void NotificationLayout::buildMeter()
{
    const std::optional<Tiers> tiers = readTiers();
    engine::Node* placeholder = find("reward.meter.meter_placeholder");
    if (!tiers || !placeholder)
        return;
    tiers_ = *tiers;
    // An old value below the tier's floor starts the meter empty.
    const auto earned = static_cast<float>(std::max(0, data_.oldValue - tiers_.floor()));
    meter_ = createLayout<ProfilePicMeter>(placeholder, earned, static_cast<float>(tiers_.span()));
    placeholder->addChild(meter_);
    setText(kLevelLabel, tiers_.level, Fit::Shrink);
}

// Showing

void NotificationLayout::startAnimation()
{
    const float width = getChildSize(isReward() ? "reward" : "generic").width;
    setPosition((Placer::winWidth - width) / 2, Placer::winHeight);
    // The banner starts at the window's top edge and moves down by its own height. The timer and
    // the back key wait for `shown_`, which is set when the move ends.
    runAction(moveAndThen(kDropSeconds, -getContentSize().height, [this] { shown_ = true; }));
}

void NotificationLayout::visit(engine::Renderer& renderer, const engine::Transform& parentToWorld)
{
    if (shown_ && manager().isCurrentNotification(this))
        stepDisplay();
    PlacableLayout::visit(renderer, parentToWorld);
}

void NotificationLayout::stepDisplay()
{
    const std::int64_t now = engine::Clock::milliseconds();
    // The time starts with the first step as the current banner, not with creation, so waiting for
    // its turn costs no display time.
    if (!leaveAt_) {
        const bool levelsUp = isTypeClosetIcon() && manager().getShowLevelUpPopup();
        leaveAt_ = now + (levelsUp ? kLevelUpDisplayMilliseconds : kDisplayMilliseconds);
        if (isReward())
            fadeOutInitVal();
    }
    if (now >= *leaveAt_) {
        // Keeps later draws from starting the exit again.
        shown_ = false;
        runAction(moveAndThen(kLeaveSeconds, getContentSize().height, [this] { animateOutFinished(); }));
    }
}

// The gain fades out, the old amount fades in, and then it counts up to the new one. Each stage
// starts the next from its last action.
void NotificationLayout::fadeOutInitVal()
{
    runAction(actions::sequence({count(kFadeSeconds, "fade", 255, 0), actions::delay(kPauseSeconds),
                                 actions::call([this] { changeInitValToOldVal(); })}));
}

void NotificationLayout::changeInitValToOldVal()
{
    setText(kAmountLabel, amountText(data_.oldValue));
    fadeInOldVal();
}

void NotificationLayout::fadeInOldVal()
{
    runAction(actions::sequence({count(kFadeSeconds, "fade", 0, 255), actions::delay(kPauseSeconds),
                                 actions::call([this] { changeOldValToNewVal(); })}));
}

void NotificationLayout::changeOldValToNewVal()
{
    if (meter_) {
        const std::int64_t floor = tiers_.floor();
        // A crossing meter fills to the end of the old tier, not to the new value; `stepMeter`
        // then carries the rest into the next tier.
        runAction(count(kCountSeconds, "meter", data_.oldValue - floor,
                        tiers_.crossing ? tiers_.span() : data_.newValue - floor));
    }
    const float seconds = data_.reward == Reward::Tickets ? kTicketCountSeconds : kCountSeconds;
    // The tween runs in floats, which cannot hold every whole number above 16,777,216, so the
    // exact amount is written at the end.
    runAction(actions::sequence({count(seconds, "text", data_.oldValue, data_.newValue),
                                 actions::call([this] { setText(kAmountLabel, amountText(data_.newValue)); })}));
    if (!showsProgress()) {
        pulse("reward.meter");
        pulse("reward.icn");
    }
}

void NotificationLayout::pulse(const char* path)
{
    const auto animation = AnimationManager::getInstance()->createWithJSONFileName("animation_notify");
    if (engine::Node* actor = find(path); actor && animation) {
        animation->setAnimActor(actor);
        animation->playAnimationLabel("notify_pulse");
        pulses_.push_back(animation);
    }
}

void NotificationLayout::updateTweenAction(float value, const std::string& key)
{
    if (key == "fade") {
        if (const PlacableLabel* amount = findLabel(kAmountLabel))
            amount->getLbl()->setOpacity(toOpacity(value));
    } else if (key == "text") {
        setText(kAmountLabel, amountText(static_cast<std::int64_t>(value)));
    } else if (key == "meter") {
        stepMeter(value);
    } else {
        PlacableLayout::updateTweenAction(value, key);
    }
}

void NotificationLayout::stepMeter(float earned)
{
    const auto span = static_cast<float>(tiers_.span());
    meter_->setPercentage(ProfilePicMeter::percentageOf(earned, span));
    // Rounding may leave the last value slightly off the span, so the comparison allows a
    // tolerance.
    if (!tiers_.crossing || !Placer::AlmostEqual2sComplement(earned, span, kFloatTolerance))
        return;

    // Cleared first, so that the steps of the second tween do not raise the level again. If the
    // new tier starts at 15,000 and the new value is 16,000, that tween runs from 0 to 1,000.
    tiers_.crossing = false;
    passLevelUp();
    setText(kLevelLabel, ++tiers_.level, Fit::Shrink);
    runAction(count(kNextTierSeconds, "meter", 0, std::int64_t{data_.newValue} - tiers_.start));
}

/// The first banner to get here tells the player.
void NotificationLayout::passLevelUp()
{
    if (!manager().getShowLevelUpPopup())
        return;
    // Cleared before the popup opens, so that another banner does not open it again.
    manager().setShowLevelUpPopup(false);
    showLevelUpPopup();
}

void NotificationLayout::showLevelUpPopup()
{
    if (sceneStack().isCurrentPopup("ModularLevelUpPopup"))
        return;
    if (!isFeatureOn(Feature::LevelUpRewards)) {
        sceneStack().pushPopup("LevelUpPopupScene", "level", {}, {.hidePrevious = true});
        return;
    }
    auto data = engine::make<ModularPopupData>();
    data->layoutData = parseJson(getJSONdata("module_level_up_banner"));
    sceneStack().pushPopup("ModularLevelUpPopup", "generic", data, {.hidePrevious = true});
}

// Leaving

void NotificationLayout::closedNotification(engine::Node*)
{
    shown_ = false;
    removeTapHandlers(isReward() ? "reward.btn" : "generic.btn");
    // Also cancels an exit under way, and with it the callback that would end the banner, so the
    // end is called directly.
    stopAllActions();
    animateOutFinished();
    std::exchange(data_.onClose, {})();
    // Closing may stop the meter before it reaches the next tier, so the pending level-up is
    // announced here. This comes after the banner has ended.
    passLevelUp();
}

void NotificationLayout::animateOutFinished()
{
    // The exit and a tap can both lead here; the removal is queued for the first of them.
    if (!manager().isNotificationActive(this))
        return;
    // Keeps the banner alive should the manager let go of it in the next call; the queued function
    // then holds a reference of its own.
    const engine::Ref<NotificationLayout> banner = this;
    manager().notificationEnded(this);
    const std::string name = std::to_string(reinterpret_cast<std::uintptr_t>(this));
    // Removal is put off because this may run inside the banner's own action or tap handler. The
    // address in the name keeps the entries of two live banners apart.
    UpdateHelper::addPreUpdateFunc("NotificationLayout::animateOutFinished" + name,
                                   [banner] { banner->removeFromParent(); });
}

} // namespace velloquin
