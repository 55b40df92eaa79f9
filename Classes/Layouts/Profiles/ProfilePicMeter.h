#pragma once

#include "UI/Layout/PlacableLayout.h"

namespace engine {
class RadialProgress;
}

namespace velloquin {

/// The ring around a player's picture that shows how far the closet's value has come within its tier.
class ProfilePicMeter : public PlacableLayout {
public:
    /// The ring is open at the bottom, for the level badge, so it runs between these percentages.
    static constexpr float kEmpty = 14;
    static constexpr float kFull = 86;

    /// Fits the ring into `placeholder`. A negative progress, and a range of 0, are taken from the current player.
    explicit ProfilePicMeter(const engine::Node* placeholder, float progress = -1, float range = 0);
    ~ProfilePicMeter() override;

    /// The ring's percentage; full for a tier without a range.
    static float percentageOf(float progress, float range);

    std::string getObjectType() const override { return "ProfilePicMeter"; }
    std::int64_t getObjectDataId() const override;
    void parseLayout() override;
    void onEnter() override;

    void setPercentage(float percentage);
    float getPercentage() const;
    /// Uncovers the darker track, which is made for a tinted ground.
    void showAltBG();

private:
    void fitIntoPlaceholder();
    void createRing();
    float resolvePercentage();

    engine::Size room_;
    float progress_;
    float range_;
    engine::Ref<engine::RadialProgress> ring_;
};

} // namespace velloquin
