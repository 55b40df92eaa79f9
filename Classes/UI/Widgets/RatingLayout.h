#pragma once

#include "UI/Layout/PlacableLayout.h"

#include <vector>

namespace velloquin {

/// Zero to five stars in halves, shown at once or popping in one after the other.
class RatingLayout : public PlacableLayout {
public:
    static constexpr int kStarCount = 5;

    RatingLayout();
    ~RatingLayout() override;

    /// Adds still stars for `rating` to `holder` at its origin, drawn at `scale`.
    static RatingLayout* addStill(engine::Node& holder, float rating, float scale);

    void setStars(float rating, bool animate = false, float duration = 0);
    void setStarsBase10(int halfStars, bool animate = false, float duration = 0);
    void resetStars();
    void showDarkerStars();

    void parseLayout() override;
    void onEnter() override;
    void onExit() override;
    std::string getObjectType() const override { return "RatingLayout"; }

private:
    struct Star {
        int number;
        engine::Ref<engine::Node> node;
        engine::Ref<engine::Node> half;
        engine::Ref<engine::Node> full;
        engine::Vec2 home;

        void setFills(std::uint8_t opacity, bool visible) const;
    };
    struct PendingAction {
        engine::Ref<engine::Action> action;
        engine::Node* target;
        float startTime;
    };

    void preparePopIn(const Star& star, bool isHalf, float duration);
    void animation_update(float dt);

    std::vector<Star> stars_;
    std::vector<PendingAction> pending_;
    float elapsed_ = 0;
};

} // namespace velloquin
