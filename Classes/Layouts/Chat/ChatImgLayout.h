#pragma once

#include "Engine/Base/Ref.h"
#include "UI/Layout/PlacableLayout.h"

#include <string>

namespace velloquin {

class DynamicButton;
class SpinningWheelLayout;

/// A picture shared in the clan chat. A tap shows it at full size.
class ChatImgLayout : public PlacableLayout {
public:
    explicit ChatImgLayout(const std::string& layoutName);

    std::string getObjectType() const override { return "ChatImgLayout"; }
    void parseLayout() override;
    void onEnter() override;
    void onExit() override;

    void setImage(const std::string& url);
    void activateImagePopup(engine::Node* sender = nullptr);
    void avatarImageLoaded(DynamicButton* button);

    const std::string& getImageURL() const { return imageURL; }

private:
    engine::Ref<DynamicButton> picture;
    engine::Ref<SpinningWheelLayout> loadingImage;
    std::string imageURL;
};

} // namespace velloquin
