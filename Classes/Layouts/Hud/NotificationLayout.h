#pragma once

#include "UI/Layout/PlacableLayout.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velloquin {

class ProfilePicMeter;
class VQAnimation;

/// What one banner says.
struct NotificationData {
    enum class Type : std::int32_t { Generic = 1, Reward = 2 };
    enum class Reward : std::int32_t {
        None = 0,
        Cash = 1,
        Diamonds = 2,
        Tickets = 3,
        ClosetValue = 4,
        ClanClosetValue = 5, ///< Without the meter.
    };
    static constexpr std::int32_t kNoProgress = -1;

    /// The second line of a generic banner.
    std::string message = {};
    std::string title = {};
    /// Runs when the player closes the banner, and not when it leaves by itself.
    FastDelegate0 onClose = {};
    Type type = Type::Generic;
    std::int32_t oldValue = 0;
    std::int32_t newValue = 0;
    /// With either of these, "3/5" stands in place of the gain.
    std::int32_t progressCount = kNoProgress;
    std::int32_t progressTotal = kNoProgress;
    Reward reward = Reward::None;
    /// Tickets show the icon of the player's multiplier.
    bool ticketMultiplier = false;
};

/// A banner that drops in from the top edge, counts its reward up and leaves again. NotificationManager shows them.
class NotificationLayout final : public PlacableLayout {
public:
    using NotificationData = velloquin::NotificationData;

    explicit NotificationLayout(NotificationData data);
    ~NotificationLayout() override;

    std::string getObjectType() const override { return "NotificationLayout"; }
    void parseLayout() override;
    void onEnter() override;
    void onExit() override;
    void visit(engine::Renderer& renderer, const engine::Transform& parentToWorld) override;
    void updateTweenAction(float value, const std::string& key) override;

    /// Drops in from above the middle of the window.
    void startAnimation();
    void closedNotification(engine::Node* sender = nullptr);
    bool isTypeClosetIcon() const;
    static void showLevelUpPopup();

private:
    /// The closet values between which the meter runs.
    struct Tiers {
        std::int32_t level = 0;
        std::int32_t previousStart = 0;
        std::int32_t start = 0;
        std::int32_t nextStart = 0;
        /// The meter is still in the previous tier, and `level` is that tier's.
        bool crossing = false;

        std::int32_t floor() const { return crossing ? previousStart : start; }
        std::int32_t span() const { return (crossing ? start : nextStart) - floor(); }
    };

    static std::optional<Tiers> readTiers();
    bool isReward() const { return data_.type == NotificationData::Type::Reward; }
    bool showsProgress() const;
    std::string amountText(std::int64_t amount) const;
    std::string gainText() const;
    const char* iconName() const;

    void buildGeneric();
    void buildReward();
    void buildMeter();
    void listenForBackKey();

    void stepDisplay();
    void fadeOutInitVal();
    void changeInitValToOldVal();
    void fadeInOldVal();
    void changeOldValToNewVal();
    void pulse(const char* path);
    void stepMeter(float earned);
    void passLevelUp();
    void animateOutFinished();

    NotificationData data_;
    engine::Ref<ProfilePicMeter> meter_;
    Tiers tiers_;
    /// The drop-in has finished, and the banner has not begun to leave.
    bool shown_ = false;
    /// In milliseconds of the engine's clock; set when it becomes the current banner.
    std::optional<std::int64_t> leaveAt_;
    std::vector<engine::Ref<VQAnimation>> pulses_;
};

} // namespace velloquin
