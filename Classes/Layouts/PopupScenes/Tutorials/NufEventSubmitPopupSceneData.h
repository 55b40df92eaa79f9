#pragma once

#include "Layouts/PopupScenes/Framework/GenericPopupSceneData.h"

#include <cstdint>
#include <string>

namespace velloquin {

/// The new player's first entered look and the texts around its card, all text keys.
class NufEventSubmitPopupSceneData : public GenericPopupSceneData {
public:
    void parseJson(const GameJSONValue& json) override;

    virtual std::int64_t getUserOutfitId() const { return userOutfitId; }
    virtual void setUserOutfitId(std::int64_t id) { userOutfitId = id; }
    virtual std::int32_t getEventId() const { return eventId; }
    virtual void setEventId(std::int32_t id) { eventId = id; }
    virtual const std::string& getBtnText1() const { return btnText1; }
    virtual void setBtnText1(std::string text) { btnText1 = std::move(text); }
    virtual const std::string& getBtnText2() const { return btnText2; }
    virtual void setBtnText2(std::string text) { btnText2 = std::move(text); }
    virtual const std::string& getBtnText3() const { return btnText3; }
    virtual void setBtnText3(std::string text) { btnText3 = std::move(text); }
    virtual const std::string& getText() const { return text; }
    virtual void setText(std::string message) { text = std::move(message); }
    using GenericPopupSceneData::setText;
    virtual const std::string& getSubTitle() const { return subTitle; }
    virtual void setSubTitle(std::string line) { subTitle = std::move(line); }
    virtual const std::string& getSubSubTitle() const { return subSubTitle; }
    virtual void setSubSubTitle(std::string line) { subSubTitle = std::move(line); }

private:
    std::int64_t userOutfitId = 0;
    std::int32_t eventId = 0;
    std::string btnText1;
    std::string btnText2;
    std::string btnText3;
    std::string text;
    std::string subTitle;
    std::string subSubTitle;
};

} // namespace velloquin
