#pragma once

#include "Layouts/PopupScenes/Events/Results/EventResults.h"

namespace velloquin {

/// The results of a fashion fix: the look's rating and a tile for each garment of the look, which opens the garment's
/// page on its maker's website, in place of the score breakdown and prizes. The tabs have one list fewer.
class EventResultsFashionFix : public EventResults {
public:
    EventResultsFashionFix() = default;
    ~EventResultsFashionFix() override;

    void onEnter() override;
    void setupEventElements() override;
    void createModules() override;

private:
    void addGarmentTile(std::int32_t garmentId);
    void onActivateGarment(engine::Node* sender);
};

} // namespace velloquin
