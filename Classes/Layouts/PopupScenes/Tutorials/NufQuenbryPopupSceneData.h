#pragma once

#include "Layouts/PopupScenes/Tutorials/NufPopupSceneData.h"

#include <string>

namespace velloquin {

/// A picture from the content server, a message, a description and up to three labels; the texts are keys.
class NufQuenbryPopupSceneData : public NufPopupSceneData {
public:
    void parseJson(const GameJSONValue& json) override;

    /// Appended to the content server's address as it stands, so it begins with "/"; empty for no picture.
    virtual const std::string& getImgPath() const { return imgPath; }
    virtual void setImgPath(std::string path) { imgPath = std::move(path); }
    virtual const std::string& getDescription() const { return description; }
    virtual void setDescription(std::string message) { description = std::move(message); }

private:
    std::string imgPath;
    std::string description;
};

} // namespace velloquin
