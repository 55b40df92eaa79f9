#pragma once

#include "Layouts/Framework/SceneDataBase.h"

#include <string>

namespace velloquin {

/// What the tour popup says and shows, and who answers its buttons. Guided flows build it from JSON and answer through
/// the inherited button-1 and button-2 delegates, matched by label; code that opens it fills the delegates below.
class TourPopupData : public Cloneable<TourPopupData> {
public:
    void parseJson(const GameJSONValue& json) override;

    /// Stored as given: the caller localizes.
    void setText(std::string titleText, std::string bodyText)
    {
        title = std::move(titleText);
        body = std::move(bodyText);
    }
    void setButtonLabels(std::string first, std::string second)
    {
        buttonText1 = std::move(first);
        buttonText2 = std::move(second);
    }
    /// A picture downloaded into "avatar_share".
    void setUrl(std::string address, int pictureVersion)
    {
        url = std::move(address);
        version = pictureVersion;
    }
    /// A packaged picture shown in "img".
    void setImgFilePath(std::string path, int pictureVersion)
    {
        imgFilePath = std::move(path);
        version = pictureVersion;
    }
    void setIsFinalNufPopup(bool final) { isFinalNufPopup = final; }
    bool getIsFinalNufPopup() const { return isFinalNufPopup; }

    int version = -1;
    std::string title;
    std::string body;
    std::string url;
    std::string imgFilePath;
    std::string buttonText1;
    std::string buttonText2;
    /// Closing takes every popup away, not only this one.
    bool popAllPopups = false;
    /// The first action button closes, beside a Facebook invite.
    bool showFbInvite = false;
    /// The picture is the new player's style picture, whatever `imgFilePath` says.
    bool useNufImage = false;
    /// The back key does nothing.
    bool returnOnKeyRelease = false;
    /// After the first tap that runs a handler, every button is dead.
    bool lockAfterFirstTap = false;
    /// The continue button and the back key.
    TapHandler closeDelegate;
    /// "btn_action_1" and "btn_action_2".
    TapHandler action1Delegate;
    TapHandler action2Delegate;
    /// A tap that runs `action1Delegate` first disables every button.
    bool disableButtonsOnAction1 = false;
    /// When false, "btn_action_2" answers every tap, not only the first.
    bool action2FiresOnce = true;
    /// The last popup of the new player's tour.
    bool isFinalNufPopup = false;
};

} // namespace velloquin
