/*
 * Carries an outfit id, an event id and two more lines of text on top of the labels and message
 * that the new player's popups share. The accessors are virtual, so a subclass can answer in place
 * of the stored fields.
 */
#pragma once

#include "Layouts/PopupScenes/Tutorials/NufPopupSceneData.h"

#include <cstdint>
#include <string>

namespace velloquin {

/// The new player's first entered look and the texts around its card, all text keys.
class NufEventSubmitPopupSceneData : public NufPopupSceneData {
public:
    void parseJson(const GameJSONValue& json) override;

    virtual std::int64_t getUserOutfitId() const { return userOutfitId; }
    virtual void setUserOutfitId(std::int64_t id) { userOutfitId = id; }
    virtual std::int32_t getEventId() const { return eventId; }
    virtual void setEventId(std::int32_t id) { eventId = id; }
    virtual const std::string& getSubTitle() const { return subTitle; }
    virtual void setSubTitle(std::string line) { subTitle = std::move(line); }
    virtual const std::string& getSubSubTitle() const { return subSubTitle; }
    virtual void setSubSubTitle(std::string line) { subSubTitle = std::move(line); }

private:
    // Twice as wide as the event id: 3000000000 fits here and would not fit there.
    std::int64_t userOutfitId = 0;
    std::int32_t eventId = 0;
    std::string subTitle;
    std::string subSubTitle;
};

} // namespace velloquin
