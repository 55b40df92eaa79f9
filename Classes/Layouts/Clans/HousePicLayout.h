#pragma once

#include "UI/Layout/PlacableLayout.h"

#include <string>
#include <utility>

namespace velloquin {

class DynamicButton;

/// A fashion house's picture: round and tappable, fitted to the node that it stands in for, with a backdrop that
/// marks a private house.
class HousePicLayout : public PlacableLayout {
public:
    HousePicLayout(std::string picture, int version, bool isPrivate, engine::Node* placeholder);

    std::string getObjectType() const override { return "HousePicLayout"; }
    std::int64_t getObjectDataId() const override { return -100; }
    void parseLayout() override;
    void onEnter() override;
    void onExit() override;

    /// Binds the picture's taps; `metadata` goes with them when both of its texts are set.
    void setButtonHandler(const TapHandler& handler, bool swallow, bool swallowInPopup, bool swallowElsewhere,
                          const std::pair<std::string, std::string>& metadata = {});
    /// Shows the picture of the current address, unless there is none.
    void updateUserProfilePicture();
    void setPhotoUrl(std::string url) { picture_ = std::move(url); }
    const std::string& getPhotoUrl() const { return picture_; }
    DynamicButton* getBtn() const;

private:
    void pictureLoaded(DynamicButton* button);

    std::string picture_;
    int version_;
    bool isPrivate_;
    engine::Node* placeholder_;
    /// Set with a tap handler: the picture then takes taps even while there is none to show.
    bool tappable_ = false;
};

} // namespace velloquin
