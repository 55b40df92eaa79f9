#pragma once

#include "Engine/Forward.h"
#include "Layouts/PopupScenes/Framework/GenericPopup.h"
#include "Network/DroppedCalls.h"
#include "Platform/Services/Pictures.h"

#include <string>

namespace velloquin {

class NufChangeNamePopupSceneData;
class ProfilePicLayout;
class TextEditBox;

/// The new player names themselves and picks a picture: the picture opens the photo picker and uploads at once, the
/// second button saves the name, and a name that the server refuses can be tried again or left for later. A guided
/// flow opens it and hears its buttons.
class NufChangeNamePopup : public GenericPopup, public ImagePickerDelegate {
public:
    NufChangeNamePopup();
    ~NufChangeNamePopup() override;

    bool init() override;
    void onEnter() override;
    void onApplicationWillEnterForeground() override;

    void imageSelected(const std::string& picture, int width, int height) override;
    void imageSelectionCancelled() override;

    void btn1Handler(engine::Node* node);
    void btn2Handler(engine::Node* node);
    void btn3Handler(engine::Node* node);
    void activateProfile(engine::Node* node);
    void closePopup(engine::Node* node = nullptr);
    void laterCallback(engine::Node* node);
    void tryAgainCallback(engine::Node* node);
    void toSmallPopupCallback(engine::Node* node);

    PlacableLayout* createProfileModule();
    PlacableLayout* addGenericInput();
    void createTextBox(PlacableLayout* row);
    void textEditBegan();
    void changeName();
    void showTooSmallPopup(float);

    void changeNameCallback(const GameJSONValue& data, bool success, bool handled);
    void imageUploaded(const GameJSONValue& data, bool success, bool handled);

    TextEditBox* getTextBox() const { return textBox; }
    ProfilePicLayout* getProfilePic() const { return profilePic; }
    bool isInputEnabled() const { return inputEnabled; }
    bool isUploadInProgress() const { return uploadInProgress; }

protected:
    void onBackKey(engine::Event* event) override;

private:
    NufChangeNamePopupSceneData& nameData() const;
    void hideLevelBadges();
    void handTouchBack();
    void callDropped(const std::string& action);
    static void tutorialPixel(const std::string& source);

    bool inputEnabled = true;
    PlacableLayout* inputLayout = nullptr;
    TextEditBox* textBox = nullptr;
    ProfilePicLayout* profilePic = nullptr;
    PlacableLayout* profileLayout = nullptr;
    bool uploadInProgress = false;
    std::string currentUserName;
    bool backKeyUsed_ = false;
    bool nameOnItsWay_ = false;
    /// While the name or the picture is on its way: hears of a call that the request layer gives up on.
    DroppedCalls droppedCalls_;
};

} // namespace velloquin
