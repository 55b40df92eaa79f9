#pragma once

#include "Layouts/PopupScenes/Framework/GenericPopupSceneData.h"

#include <string>

namespace velloquin {

/// The labels of the new player's gift popup, and its message: a key whose text takes one argument, the amounts.
class NufGiftPopupSceneData : public GenericPopupSceneData {
public:
    void parseJson(const GameJSONValue& json) override;

    virtual const std::string& getBtnText1() const { return btnText1; }
    virtual void setBtnText1(std::string text) { btnText1 = std::move(text); }
    virtual const std::string& getBtnText2() const { return btnText2; }
    virtual void setBtnText2(std::string text) { btnText2 = std::move(text); }
    virtual const std::string& getBtnText3() const { return btnText3; }
    virtual void setBtnText3(std::string text) { btnText3 = std::move(text); }
    virtual const std::string& getText() const { return text; }
    virtual void setText(std::string message) { text = std::move(message); }
    using GenericPopupSceneData::setText;

private:
    std::string btnText1;
    std::string btnText2;
    std::string btnText3;
    std::string text;
};

} // namespace velloquin
