#pragma once

#include "Data/Models/Feed/ModuleLineItemDataObject.h"
#include "Layouts/PopupScenes/Framework/GenericPopup.h"

#include <optional>

namespace velloquin {

/// What the prize list of a module line is opened with. The line is copied in: a refresh of the models may replace
/// the cached one before the popup reads it.
class EventPrizePopupSceneData : public GenericPopupSceneData {
public:
    const ModuleLineItemDataObject* getModuleLineDataObject() const { return line ? &*line : nullptr; }
    void setModuleLineDataObject(const ModuleLineItemDataObject* item)
    {
        line = item ? std::optional(*item) : std::nullopt;
    }

private:
    std::optional<ModuleLineItemDataObject> line;
};

/// The prizes of one module line: its participation prizes, then its leaderboard prizes, each a tile under a header.
/// A garment's tile opens its page.
class EventPrizePopup : public GenericPopup {
public:
    void onEnter() override;
    void onExit() override;

protected:
    /// The popup closes through its close button only.
    void onBackKey(engine::Event*) override {}

private:
    void addSection(const std::string& header, const std::vector<ModuleLineItemDataObject::prizeStruct>& prizes);
    PlacableLayout* createPrizeModule(const ModuleLineItemDataObject::prizeStruct& prize);
    PlacableLayout* createGarmentTile(std::int32_t garmentId);
    PlacableLayout* createDiamondTile(const ModuleLineItemDataObject::prizeStruct& prize);
    void activatePrize(engine::Node* sender);
};

} // namespace velloquin
