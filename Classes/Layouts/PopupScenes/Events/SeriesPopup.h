#pragma once

#include "Data/Models/Feed/ModuleLineItemDataObject.h"
#include "Layouts/PopupScenes/Framework/GenericPopup.h"

namespace velloquin {

class PlacableScrollView;
class SeriesPopupData;

/// The whole of an event series: a row for each of its modules (bullets, checks, progress, texts and spacers) and a
/// strip of the prizes that taking part and the leaderboard win. Opening it tells the server that the player has seen
/// the series. It is opened with a SeriesPopupData and the layout "generic".
class SeriesPopup : public GenericPopup {
public:
    using Prize = ModuleLineItemDataObject::prizeStruct;

    void onEnter() override;
    void activateBtnClose(engine::Node* sender = nullptr) override;

    void createModules();
    /// The row of a module, or null for a module that has none; some modules add spacers or a prize strip instead.
    PlacableLayout* getModuleLayout(const ModuleLineItemDataObject* module);
    /// Appends a prize's tile to `view`; a prize of an unknown type adds nothing.
    void createPrizeModule(PlacableScrollView* view, const Prize& prize);
    /// A garment prize's tile; the node's tag is the garment.
    void activatePrize(engine::Node* sender);

protected:
    void onBackKey(engine::Event* event) override;

private:
    const SeriesPopupData* seriesData() const;

    void addSpacer(float height);
    void addPrizeBlock(const ModuleLineItemDataObject& module);
    void showGarmentPrize(PlacableLayout& tile, std::int32_t garmentId);
    void showDiamondPrize(PlacableLayout& tile, const Prize& prize);
};

} // namespace velloquin
