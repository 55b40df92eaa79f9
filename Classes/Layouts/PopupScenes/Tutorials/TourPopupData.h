#pragma once

#include "Layouts/Framework/SceneDataBase.h"

#include <string>

namespace velloquin {

/// What the tour popup says and shows. Its two action buttons run the first two button delegates.
class TourPopupData : public Cloneable<TourPopupData> {
public:
    void setText(std::string titleText, std::string bodyText)
    {
        title = std::move(titleText);
        body = std::move(bodyText);
    }
    void setImgFilePath(std::string path, int version)
    {
        imagePath = std::move(path);
        imageVersion = version;
    }
    void setButtonLabels(std::string first, std::string second)
    {
        firstLabel = std::move(first);
        secondLabel = std::move(second);
    }

    std::string title;
    std::string body;
    std::string imagePath;
    int imageVersion = 0;
    std::string firstLabel;
    std::string secondLabel;
    /// A tap on the first button also disables both.
    bool firstButtonDisablesButtons = false;
    /// The second button's handler runs once, whatever the taps.
    bool secondButtonIsOneShot = true;
};

} // namespace velloquin
