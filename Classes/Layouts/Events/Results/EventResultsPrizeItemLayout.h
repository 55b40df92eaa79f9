#pragma once

#include "UI/Layout/PlacableLayout.h"

#include <cstdint>

namespace velloquin {

class GarmentIcon;

/// One prize row of an event's results: a prize garment (icon, brand, name, season, price; a tap opens its page) or
/// a diamond prize, with the rating that wins it. A prize that was not won is drawn grey once its icon is in.
class EventResultsPrizeItemLayout : public PlacableLayout {
public:
    EventResultsPrizeItemLayout(std::int64_t eventId, float threshold, std::int32_t garmentId, std::int32_t diamonds,
                                bool won, bool useNewPrizeLayout);
    ~EventResultsPrizeItemLayout() override;

    virtual bool getUseNewPrizeLayout() const { return useNewPrizeLayout_; }
    virtual void setUseNewPrizeLayout(bool useNew) { useNewPrizeLayout_ = useNew; }

    void onEnter() override;
    void onExit() override;
    void parseLayout() override;
    void visit(engine::Renderer& renderer, const engine::Transform& toWorld) override;
    std::string getObjectType() const override { return "EventResultsPrizeItemLayout"; }
    std::int64_t getObjectDataId() const override { return objectDataId_; }

    /// The reveal keeps the icon of a row that is still to fade in from fading in by itself.
    GarmentIcon* getGarmentIcon() const { return garmentIcon_.get(); }

private:
    void fillNewGarmentRow();
    void fillNewDiamondRow();
    void fillOldGarmentRow();
    void fillOldDiamondRow();
    void addIcon(const std::string& holder);
    void greyOut();
    void onActivateGarment(engine::Node* sender);

    std::int64_t objectDataId_;
    bool useNewPrizeLayout_;
    engine::Ref<GarmentIcon> garmentIcon_;
    std::int32_t garmentId_;
    std::int32_t diamonds_;
    bool won_;
    float threshold_;
};

/// The block that a tour's results show in place of prizes. The results screen fills it.
class EventResultsTravelScoreLayout : public PlacableLayout {
public:
    EventResultsTravelScoreLayout();

    void onEnter() override;
    void onExit() override;
    std::string getObjectType() const override { return "EventResultsTravelScoreLayout"; }

private:
    bool flag_ = false;
};

} // namespace velloquin
