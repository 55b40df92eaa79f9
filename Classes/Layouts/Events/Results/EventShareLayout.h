#pragma once

#include "UI/Layout/PlacableLayout.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace velloquin {

class DynamicButton;

/// The card that shares an entered look outside the game: its rendered figure in a top-look or plain frame, its label,
/// its stars and the logos of the brands worn, from the layout "share".
///
/// Given a completion, the card is never put in a scene: it loads its pictures, draws itself into a picture, hands
/// that to the platform's share sheet, calls the completion and frees itself. Without one it is a preview, an ordinary
/// layout that never shares.
class EventShareLayout : public PlacableLayout {
public:
    using Done = std::function<void()>;

    /// Longest wait for the pictures of an off-stage card before it gives up, unshared.
    static constexpr float kPatienceSeconds = 15;

    EventShareLayout(std::int64_t lookId, std::int64_t eventId, Done done);
    ~EventShareLayout() override;

    /// Autoreleased. With `done` the card keeps itself alive until it has shared, and starts at once.
    static EventShareLayout* create(std::int64_t lookId, std::int64_t eventId, Done done = {});

    void setup();
    void takeSnap(std::function<void(engine::Image*)> callback);
    void snapAndShare();
    bool checkAndFireIfReady();
    void readyForSnapShotCallback(DynamicButton* button);
    void brandLogoDownloaded(DynamicButton* button);
    /// The owner is going: the card delivers nothing more and only frees what it holds.
    void ownerIsGone() { cancelled_ = true; }

    void onEnter() override;
    void onExit() override;
    void parseLayout() override;
    std::string getObjectType() const override { return "EventShareLayout"; }

    /// The look's picture failed, or took too long: the card ends unshared.
    void giveUp();

private:
    void showStars(float rating, bool isTopLook);
    void addLogos();
    void centreLogos(const std::vector<DynamicButton*>& shown);
    void showTopLookTag();
    void share(engine::Image* image);
    void finish();

    std::int64_t lookId_;
    std::int64_t eventId_;
    int pendingLogos_ = 0;
    std::vector<std::int32_t> garmentIds_;
    Done done_;
    std::function<void(engine::Image*)> snapCallback_;
    bool avatarReady_ = false;
    engine::Ref<engine::RenderTexture> picture_;
    bool cancelled_ = false;
    /// Once queued, a card shares once, however often its pictures report.
    bool queued_ = false;
    bool finished_ = false;
    bool isRunningSetUp_ = false;
    /// An off-stage card holds itself until it has finished.
    engine::Ref<EventShareLayout> self_;
};

} // namespace velloquin
