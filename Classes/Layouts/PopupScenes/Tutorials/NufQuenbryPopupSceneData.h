#pragma once

#include "Layouts/PopupScenes/Framework/GenericPopupSceneData.h"

#include <string>

namespace velloquin {

/// A picture from the content server, a message, a description and up to three labels; the texts are keys.
class NufQuenbryPopupSceneData : public GenericPopupSceneData {
public:
    void parseJson(const GameJSONValue& json) override;

    virtual const std::string& getBtnText1() const { return btnText1; }
    virtual void setBtnText1(std::string text) { btnText1 = std::move(text); }
    virtual const std::string& getBtnText2() const { return btnText2; }
    virtual void setBtnText2(std::string text) { btnText2 = std::move(text); }
    virtual const std::string& getBtnText3() const { return btnText3; }
    virtual void setBtnText3(std::string text) { btnText3 = std::move(text); }
    /// Appended to the content server's address as it stands, so it begins with "/"; empty for no picture.
    virtual const std::string& getImgPath() const { return imgPath; }
    virtual void setImgPath(std::string path) { imgPath = std::move(path); }
    virtual const std::string& getText() const { return text; }
    virtual void setText(std::string message) { text = std::move(message); }
    using GenericPopupSceneData::setText;
    virtual const std::string& getDescription() const { return description; }
    virtual void setDescription(std::string message) { description = std::move(message); }

private:
    std::string btnText1;
    std::string btnText2;
    std::string btnText3;
    std::string imgPath;
    std::string text;
    std::string description;
};

} // namespace velloquin
