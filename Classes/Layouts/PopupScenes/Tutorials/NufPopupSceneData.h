#pragma once

#include "Layouts/PopupScenes/Framework/GenericPopupSceneData.h"

#include <string>

namespace velloquin {

/// What every new-player popup is given: up to three footer labels and a message, all text keys.
class NufPopupSceneData : public GenericPopupSceneData {
public:
    virtual const std::string& getBtnText1() const { return btnText1; }
    virtual void setBtnText1(std::string text) { btnText1 = std::move(text); }
    virtual const std::string& getBtnText2() const { return btnText2; }
    virtual void setBtnText2(std::string text) { btnText2 = std::move(text); }
    virtual const std::string& getBtnText3() const { return btnText3; }
    virtual void setBtnText3(std::string text) { btnText3 = std::move(text); }
    virtual const std::string& getText() const { return text; }
    virtual void setText(std::string message) { text = std::move(message); }
    using GenericPopupSceneData::setText;

protected:
    /// Which footer labels a popup takes from JSON; the others only code sets.
    enum class JsonLabels { FirstTwo, AllThree };

    /// Reads "btn_text_1", "btn_text_2", then "btn_text_3" when it is taken, and "text", each only when present.
    void readLabelsAndText(const GameJSONValue& json, JsonLabels labels);

private:
    std::string btnText1;
    std::string btnText2;
    std::string btnText3;
    std::string text;
};

} // namespace velloquin
