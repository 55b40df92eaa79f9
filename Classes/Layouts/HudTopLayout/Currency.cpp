// The currency line, its count-ups, and the banners that a gain raises.
#include "Data/Models/ModelsCache.h"
#include "Data/Models/Profiles/UserProfileDataObject.h"
#include "Data/Models/User/UserDataObject.h"
#include "Engine/Actions/Actions.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Layouts/Hud/NotificationManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/Shell/GameApplication.h"
#include "Network/WorkQueue.h"
#include "Platform/Jni/Activity.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Services/LeaderboardManager.h"
#include "UI/Widgets/PlacableLabel.h"
#include "Utilities/StringUtil.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velloquin {
namespace {

namespace actions = engine::actions;
using User = UserDataObject;
using Reward = NotificationData::Reward;

constexpr float kCountUpSeconds = 0.5f;
constexpr float kCountUpRate = 0.2f;

// Ties a property of the user to the kind of banner and the title that announce a gain in it. A
// property missing from the table below, such as the closet level, raises no banner.
struct RewardKind {
    const char* property;
    Reward reward;
    const char* titleKey;
};

constexpr RewardKind kRewardKinds[] = {
    {User::PROPERTY_CASH, Reward::Cash, "notification_layout_title_reward_has"},
    {User::PROPERTY_DIAMONDS, Reward::Diamonds, "notification_layout_title_reward"},
    {User::PROPERTY_TICKETS, Reward::Tickets, "notification_layout_title_reward"},
    {User::PROPERTY_CLOSET_VALUE, Reward::ClosetValue, "notification_layout_title_reward_has"},
};

/// Tickets earned by voting are multiplied; the modern interface votes on a tab of the events scene.
bool isVotingSceneCurrent()
{
    const SceneType type = SwitchSceneManager::getSceneTypeFromName(sceneStack().currentSceneName);
    return type == SceneType::Voting ||
           (type == SceneType::Events && HudTopLayout::getUserUIVersion() == HudTopLayout::kModernVersion);
}

void addRewardBanner(NotificationManager::Batch& batch, const std::string& property, std::int32_t from, std::int32_t to)
{
    for (const RewardKind& kind : kRewardKinds) {
        if (property != kind.property)
            continue;
        // The title is itself localized and has the localized property name put into it. The
        // multiplier is marked for tickets alone, and just while a voting scene is current.
        batch.push({.title = localized(kind.titleKey, localized(property)),
                    .type = NotificationData::Type::Reward,
                    .oldValue = from,
                    .newValue = to,
                    .reward = kind.reward,
                    .ticketMultiplier = kind.reward == Reward::Tickets && isVotingSceneCurrent()});
    }
}

// Converting a number outside the integer's range is undefined in C++, so the value is clamped
// first: 3,000,000,000 becomes 2,147,483,647. The fraction is cut off, so 12.9 becomes 12.
std::int32_t wholeAmount(double value)
{
    using Limits = std::numeric_limits<std::int32_t>;
    return static_cast<std::int32_t>(std::clamp<double>(value, Limits::min(), Limits::max()));
}

} // namespace

void HudTopLayout::addUserDataObserver()
{
    const std::int32_t userId = getCachedUserID();
    // After a change of account the former user's model must stop reporting to the bar before the
    // new one starts.
    if (observedUserId_ != userId)
        removeUserDataObserver();
    if (const auto user = readModel<User>(userId)) {
        user->addObserver(this, {User::PROPERTY_CASH, User::PROPERTY_DIAMONDS, User::PROPERTY_TICKETS,
                                 User::PROPERTY_CLOSET_VALUE, User::PROPERTY_CLOSET_LEVEL});
        // Set just when the model was there to observe. If the user has not loaded yet, the method
        // has to be called again later.
        observedUserId_ = userId;
    }
}

void HudTopLayout::removeUserDataObserver()
{
    // The id is zeroed even if the model has already gone, so the bar does not go on believing
    // that it observes that user.
    if (const auto user = readModel<User>(std::exchange(observedUserId_, 0)))
        user->removeObserver(this);
}

// This runs on a reply's thread, under the models' write lock, where neither the scene nor a model may be read.
void HudTopLayout::notify(const char*, std::int32_t, const std::vector<UpdatedProperty>& changes)
{
    // The changes are copied into the posted work, because the reference may not outlive this call
    // while the work runs later.
    if (!changes.empty())
        postWork(this, "hud_user_changes", [this, changes] { applyUserChanges(changes); });
}

// Runs as posted work, away from the thread of the reply. For each change it stores the old amount
// as the start of a count and posts the method that counts to the current one. A loss counts down
// in the same way but raises no banner.
void HudTopLayout::applyUserChanges(const std::vector<UpdatedProperty>& changes)
{
    NotificationManager::Batch banners;
    for (const UpdatedProperty& change : changes) {
        std::int32_t from = 0;
        std::int32_t to = 0;
        change.getOldValue(from);
        change.getNewValue(to);

        if (change.name == User::PROPERTY_CASH) {
            // A fake amount of 0 or more stands in for both ends. With a fake of 500, a real
            // change from 100 to 150 becomes 500 to 500: the line stays still, and no banner gives
            // the real gain away.
            if (currency_.fakeCash >= 0)
                from = to = currency_.fakeCash;
            currency_.displayed.cash = from;
            postWork(this, "update_cash", &HudTopLayout::updateCash);
        } else if (change.name == User::PROPERTY_DIAMONDS) {
            if (currency_.fakeDiamonds >= 0)
                from = to = currency_.fakeDiamonds;
            currency_.displayed.diamonds = from;
            postWork(this, "update_diamonds", &HudTopLayout::updateDiamonds);
        } else if (change.name == User::PROPERTY_TICKETS) {
            currency_.displayed.tickets = from;
            postWork(this, "update_tickets", &HudTopLayout::updateTickets);
        }

        // A higher closet level asks for the level-up popup in place of a banner.
        if (to > from && change.name == User::PROPERTY_CLOSET_LEVEL)
            NotificationManager::getInstance()->setShowLevelUpPopup(true);
        else if (to > from)
            addRewardBanner(banners, change.name, from, to);
    }
    NotificationManager::getInstance()->showNotification(std::move(banners));
}

Balances HudTopLayout::readBalances()
{
    const auto user = readModel<User>(getCachedUserID());
    // The values are matched to the fields by position, so the order here must follow that of
    // Balances. Without a user all amounts are zero.
    return user ? Balances{user->cash, user->tickets, user->ticketCap, user->diamonds} : Balances{};
}

Balances HudTopLayout::shownBalances() const
{
    // Everything that draws the line goes through here, so a fake amount holds in counts and plain
    // updates alike. A negative fake means that there is none.
    Balances balances = readBalances();
    if (currency_.fakeCash >= 0)
        balances.cash = currency_.fakeCash;
    if (currency_.fakeDiamonds >= 0)
        balances.diamonds = currency_.fakeDiamonds;
    return balances;
}

std::string HudTopLayout::formatBalances(const Balances& balances)
{
    return StringUtil::format("%s %s  %s %d/%d  %s %s", getFontSymbol("cash"),
                              StringUtil::FormatWithCommas(balances.cash), getFontSymbol("ticket"), balances.tickets,
                              balances.ticketCap, getFontSymbol("diamond"),
                              StringUtil::FormatWithCommas(balances.diamonds));
}

void HudTopLayout::setCurrencyText(const std::string& text)
{
    PlacableLabel* line = findLabel("txt");
    // An unchanged text is not set again, which spares the label a new fitting.
    if (line && line->getText() != text)
        line->setText(text, Fit::Shrink);
}

void HudTopLayout::updateHUDItems()
{
    if (!getPlacer())
        return;
    if (!GameApplication::isUserInTutorial())
        revealChatIfEnabled();
    // The text is written before the sale alert is repositioned, so that the alert is placed with
    // the current line.
    setCurrencyText(formatBalances(shownBalances()));
    submitLeaderboardScores();
    rePositionHUDForSaleAlert();
}

void HudTopLayout::rewriteCurrencyLine()
{
    // The check for the user keeps a line of zeros from replacing the text while no user is
    // loaded.
    if (getPlacer() && readModel<User>(getCachedUserID()))
        updateHUDItems();
}

void HudTopLayout::updateAlertTxt()
{
    if (!getPlacer() || getUserUIVersion() != kClassicVersion)
        return;
    const std::string message = readField(getCachedUserID(), &User::hudMessage);
    if (engine::Node* line = find("txt")) {
        const float centredY = (getChildSize("stats").height + line->getContentSize().height) / 2;
        line->setPositionY(message.empty() ? centredY : currency_.lineY);
    }
    setChildVisible("stats.txt_alert", !message.empty());
    setText("stats.txt_alert", message, Fit::Shrink);
}

void HudTopLayout::updateCash()
{
    // The start was stored when the change arrived, but the end is read now, so the count aims at
    // the newest amount.
    countUp("cash", currency_.displayed.cash, shownBalances().cash);
}

void HudTopLayout::updateDiamonds()
{
    countUp("diamonds", currency_.displayed.diamonds, shownBalances().diamonds);
}

void HudTopLayout::updateTickets()
{
    countUp("tickets", currency_.displayed.tickets, shownBalances().tickets);
}

void HudTopLayout::nufUpdateCurrency()
{
    postWork(this, "update_cash", &HudTopLayout::updateCash);
    postWork(this, "update_diamonds", &HudTopLayout::updateDiamonds);
}

void HudTopLayout::countUp(const char* key, std::int32_t from, std::int32_t to)
{
    if (!getPlacer())
        return;
    // The tween hands its values to updateTweenAction under this key, so both must use the same
    // words. Above 16,777,216 a float starts to skip whole numbers.
    const auto count = actions::tween(kCountUpSeconds, key, static_cast<float>(from), static_cast<float>(to));
    // A float cannot hold every large amount, so the line ends on the model's own figures.
    runAction(actions::sequence(
        {actions::ease(engine::Easing::Out, count, kCountUpRate), actions::call([this] { updateHUDItems(); })}));
}

void HudTopLayout::updateTweenAction(float value, const std::string& key)
{
    // Each step takes the shown balances and replaces just the amount being counted. Keys of other
    // tweens go on to the base class.
    Balances balances = shownBalances();
    if (key == "diamonds") {
        balances.diamonds = wholeAmount(std::floor(value));
    } else if (key == "cash") {
        balances.cash = wholeAmount(value);
    } else if (key == "tickets") {
        balances.tickets = wholeAmount(value);
    } else {
        PlacableLayout::updateTweenAction(value, key);
        return;
    }
    setCurrencyText(formatBalances(balances));
}

void HudTopLayout::setFakeCashValue(int value)
{
    // A negative value ends the pretence, while 0 is itself shown as a balance. The line changes
    // at once, without a count.
    currency_.fakeCash = value;
    updateHUDItems();
}

void HudTopLayout::setFakeDiamondValue(int value)
{
    currency_.fakeDiamonds = value;
    updateHUDItems();
}

void HudTopLayout::submitLeaderboardScores()
{
    using Kind = LeaderboardManager::Kind;
    const auto profile = copyModel<UserProfileDataObject>(getCachedUserID());
    if (!profile)
        return;

    // The stars are multiplied by 100 to keep two decimals in a whole number: 4.5 becomes 450.
    const std::pair<Kind, std::int32_t> scores[] = {
        {Kind::ClosetValue, readField(getCachedUserID(), &User::closetValue)},
        {Kind::Likes, profile->userLikes},
        {Kind::Friends, profile->userFriendsCount},
        {Kind::StyleStars, wholeAmount(profile->userStyleStars * 100)},
    };
    for (const auto& [kind, score] : scores) {
        // The exchange remembers the new score and compares the old one with it, so the frequent
        // calls from updateHUDItems send a score just when it differs. It is remembered on every
        // build, though only the Amazon one submits it.
        const bool changed = std::exchange(submittedScores_[static_cast<int>(kind)], score) != score;
        if (changed && android_is_amazon_build())
            LeaderboardManager::getInstance()->submitScore(kind, score);
    }
}

} // namespace velloquin
